#include "game/localisation/LocalisedLabel.h"

#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/NextFrame.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextGraphic.h"
#include "engine/ui/Tooltip.h"
#include "engine/ui/TooltipTrigger.h"
#include "engine/ui/UiPath.h"
#include "game/data/DataManager.h"
#include "game/localisation/TextManager.h"
#include "game/localisation/Utf8Case.h"

namespace {
constexpr const char* bodyTextPlaceholder = "%BodyText%";

// A label's text by its kind of key: a member of one of the key lists, or a key named in full (the
// keys the game puts together from a prefix and a name, such as "BUILDING_REDBANNER").
std::string TextOf(TextManager& texts, Text_Enums key) { return texts.GetTextFromEnum(key); }
std::string TextOf(TextManager& texts, TextEnums2 key) { return texts.GetTextFromEnum(key); }
std::string TextOf(TextManager& texts, const std::string& key) { return texts.GetTextFromString(key); }
const std::string& TextKeyName(const std::string& key) { return key; }
}  // namespace

template <class Key>
LocalisedLabel<Key>::~LocalisedLabel() {
  // The event outlives every scene; a label torn down without its disable call must not stay on it.
  StopListening();
}

template <class Key>
void LocalisedLabel<Key>::StopListening() {
  if (listening != 0) TextManager::newLanguage.Unsubscribe(listening);
  listening = 0;
}

template <class Key>
void LocalisedLabel<Key>::OnEnable() {
  StopListening();
  listening = TextManager::newLanguage.Subscribe([this] { CheckText(); });
  if (hasStarted)
    CheckText();
  else
    StartCoroutine(SetVariables());
}

template <class Key>
void LocalisedLabel<Key>::OnDisable() {
  StopListening();
}

template <class Key>
void LocalisedLabel<Key>::Start() {
  if (engine::TooltipTrigger* trigger = GetComponent<engine::TooltipTrigger>()) {
    tooltip = trigger;
    trigger->SetEnabled(false);
    trigger->SetEnabled(true);
  }
}

template <class Key>
engine::Routine LocalisedLabel<Key>::SetVariables() {
  co_await engine::NextFrame{};
  co_await TextManager::WaitForChosenLanguage(tm);
  hasStarted = true;
  actualLanguage = tm->actualLanguage;
  if (engine::TooltipTrigger* trigger = GetComponent<engine::TooltipTrigger>()) {
    tooltip = trigger;
    isTooltip = true;
  } else {
    isTooltip = false;
    text = GetComponent<engine::RichText>();
  }
  UpdateText();
}

template <class Key>
void LocalisedLabel<Key>::CheckText() {
  // Until the set-up has run, the set-up writes the first text itself.
  if (!hasStarted || !tm) return;
  if (actualLanguage == tm->actualLanguage) return;
  if (UpdateText()) actualLanguage = tm->actualLanguage;
}

template <class Key>
bool LocalisedLabel<Key>::UpdateText() {
  try {
    if (isTooltip) {
      // The tooltip's own field shows the text as stored; the trigger's body parameter carries the
      // formatted one.
      const std::string stored = TextOf(*tm, ID_Text);
      engine::Tooltip* panel = tooltip ? tooltip->tooltip.get() : nullptr;
      if (engine::TextGraphic* field = panel ? panel->FirstTextField() : nullptr)
        field->SetText(stored);
      else
        engine::Log::Error("{} on '{}': its tooltip trigger has no tooltip with a text field", typeName(),
                           engine::UiPath::Of(gameObject()));
      if (tooltip->parameters.empty()) tooltip->AddParameter(bodyTextPlaceholder, "");
      std::string formatted = tm->FormatText(stored);
      tooltip->parameters.front().value = Upper ? Utf8Case::ToUpper(formatted) : formatted;
      return true;
    }
    WriteLabel();
    return true;
  } catch (const std::exception& error) {
    Report(error);
    return false;
  }
}

template <class Key>
void LocalisedLabel<Key>::WriteLabel() {
  std::string formatted = tm->FormatText(TextOf(*tm, ID_Text));
  if (Upper) formatted = Utf8Case::ToUpper(formatted);
  if (text) {
    text->SetText(formatted);
  } else if (engine::Text* plain = GetComponent<engine::Text>()) {
    plain->SetText(formatted);
  } else {
    engine::Log::Error("{} on '{}': the object has no tooltip trigger, rich-text label or label to show {}",
                       typeName(), engine::UiPath::Of(gameObject()), TextKeyName(ID_Text));
  }
}

template <class Key>
void LocalisedLabel<Key>::Report(const std::exception& error) const {
  engine::Log::Error("{} on '{}' ({}): {}", typeName(), engine::UiPath::Of(gameObject()),
                     TextKeyName(ID_Text), error.what());
}

template <class Key>
void LocalisedLabel<Key>::GetActualLanguage() {
  if (TextManager* manager = TextManager::OfScene()) actualLanguage = manager->actualLanguage;
}

template class LocalisedLabel<Text_Enums>;
template class LocalisedLabel<TextEnums2>;
template class LocalisedLabel<std::string>;
