/*
 * Fills a dropdown with translated texts and refills it when the language event fires. Until the
 * set-up has finished, enabling starts SetVariables(), which waits for a chosen language;
 * afterwards it calls CheckText(), which catches a change missed while disabled. Translate()
 * gathers the texts and GiveEntries() hands them to the dropdown.
 */
#include "game/localisation/DropDownLanguageApply.h"

#include <exception>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/EndOfFrame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/NextFrame.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/UiPath.h"
#include "game/data/DataManager.h"
#include "game/localisation/TextManager.h"

THORNVALE_COMPONENT(DropDownLanguageApply, optionTexts);

// The handler captures this, so a destroyed component must not stay subscribed to the event.
DropDownLanguageApply::~DropDownLanguageApply() { StopListening(); }

void DropDownLanguageApply::StopListening() {
  if (listening != 0) TextManager::newLanguage.Unsubscribe(listening);
  listening = 0;
}

void DropDownLanguageApply::OnEnable() {
  // Dropping an earlier subscription first keeps it to one; with token 0 this does nothing.
  StopListening();
  listening = TextManager::newLanguage.Subscribe([this] { CheckText(); });
  if (hasStarted)
    CheckText();
  else
    StartCoroutine(SetVariables());
}

void DropDownLanguageApply::OnDisable() { StopListening(); }

void DropDownLanguageApply::Start() { ClearPlaceholders(); }

void DropDownLanguageApply::ClearPlaceholders() {
  // The entries written in the scene are placeholders. A list first shown during a frame's update is
  // filled at that frame's end, before its Start: whichever comes first clears them, once.
  if (placeholdersCleared) return;
  placeholdersCleared = true;
  if (engine::Dropdown* own = TheDropdown()) own->ClearOptions();
}

engine::Dropdown* DropDownLanguageApply::TheDropdown() {
  if (!dropdown) dropdown = GetComponent<engine::Dropdown>();
  return dropdown.get();
}

engine::Routine DropDownLanguageApply::SetVariables() {
  co_await engine::EndOfFrame{};
  co_await TextManager::WaitForChosenLanguage(tm);
  // From here on CheckText() acts on language events; before, it returned at once and left the
  // first filling to this routine.
  hasStarted = true;
  actualLanguage = tm->actualLanguage;
  // Comes before AddOptions(), as clearing afterwards would wipe the translated entries.
  ClearPlaceholders();
  AddOptions();
}

void DropDownLanguageApply::CheckText() {
  if (!hasStarted || !tm || actualLanguage == tm->actualLanguage) return;
  // Translated first, so that a key without a text leaves the old entries in place.
  if (!Translate()) return;
  if (engine::Dropdown* own = TheDropdown()) own->ClearOptions();
  GiveEntries();
  // Recorded only after a successful translation: if a change from English to French fails, this
  // stays English and the next CheckText() tries again.
  actualLanguage = tm->actualLanguage;
}

bool DropDownLanguageApply::AddOptions() {
  if (!Translate()) return false;
  GiveEntries();
  return true;
}

bool DropDownLanguageApply::Translate() {
  std::vector<std::string> texts;
  texts.reserve(optionTexts.size());
  try {
    for (const std::string& key : optionTexts) texts.push_back(tm->GetTextFromString(key));
  } catch (const std::exception& error) {
    engine::Log::Error("DropDownLanguageApply on '{}': {}", engine::UiPath::Of(gameObject()), error.what());
    return false;
  }
  // Replaced only once every key has its text: if the third of four keys throws, the two texts
  // gathered so far are discarded and translatedOptions is unchanged.
  translatedOptions = std::move(texts);
  return true;
}

void DropDownLanguageApply::GiveEntries() {
  if (engine::Dropdown* own = TheDropdown())
    own->AddOptions(translatedOptions);
  else
    engine::Log::Error("DropDownLanguageApply on '{}': the object has no dropdown",
                       engine::UiPath::Of(gameObject()));
}
