#include "game/localisation/TextManager.h"

#include <stdexcept>

#include "engine/core/Application.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/NextFrame.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Toggle.h"
#include "game/data/DataManager.h"
#include "game/data/GameDataReader.h"
#include "game/foundation/GameController.h"
#include "game/localisation/LanguageColumns.h"

THORNVALE_COMPONENT(TextManager, EnglishToogle, SpanishToogle, PortugueseToogle, FrenchToogle, ItalianToogle);

engine::Event<> TextManager::newLanguage{"TextManager.newLanguage"};

namespace {

constexpr const char* currentLanguageKey = "CurrentLanguage";

// The language a device set to `system` starts in: the four others speak for themselves, every
// language the game lacks gets English.
Languages_Supported FromSystemLanguage(engine::SystemLanguage system) {
  switch (system) {
    case engine::SystemLanguage::French:
      return Languages_Supported::French;
    case engine::SystemLanguage::Italian:
      return Languages_Supported::Italian;
    case engine::SystemLanguage::Portuguese:
      return Languages_Supported::Portuguese;
    case engine::SystemLanguage::Spanish:
      return Languages_Supported::Spanish;
    default:
      return Languages_Supported::English;
  }
}

}  // namespace

TextManager* TextManager::OfScene() {
  if (GameController* hub = GameController::OfScene()) return hub->textManager.get();
  return engine::FindObjectOfType<TextManager>();
}

engine::Routine TextManager::WaitForChosenLanguage(engine::Ref<TextManager>& tm) {
  tm = OfScene();
  while (!tm || tm->Language.empty()) {
    co_await engine::NextFrame{};
    if (!tm) tm = OfScene();
  }
}

DataManager* TextManager::SceneDataManager() const {
  if (GameController* hub = GameController::OfScene()) return hub->dM.get();
  return engine::FindObjectOfType<DataManager>();
}

void TextManager::Awake() {
  if (!DM) DM = SceneDataManager();
}

void TextManager::TakeHub(const GameController& hub) {
  if (hub.dM) DM = hub.dM;
}

void TextManager::Start() { StartCoroutine(ChooseLanguage()); }

engine::Routine TextManager::ChooseLanguage() {
  // The options row arrives while the saved game loads (game scene) or while the slots are checked
  // (title scene).
  do {
    co_await engine::NextFrame{};
  } while (!DM || !DM->playerOptions);

  const engine::SystemLanguage system = engine::Application::systemLanguage();
  Language = engine::PlayerPrefs::GetString(currentLanguageKey);
  if (Language.empty()) Language = DM->playerOptions->Language;
  if (Language.empty()) {
    actualLanguage = FromSystemLanguage(system);
    Language = std::string(LanguageName(actualLanguage));
    engine::PlayerPrefs::SetString(currentLanguageKey, Language);
    engine::PlayerPrefs::Save();
    DM->playerOptions->Language = Language;
    DM->UpdateRecord(*DM->playerOptions);
  } else if (const auto named = LanguageFromName(Language)) {
    actualLanguage = *named;
  }
  // A code ("SPA") or an unknown text leaves actualLanguage as it was.
  if (EnglishToogle) ChangeLanguageIcons(Language);
}

void TextManager::English(bool) { SwitchTo(Languages_Supported::English); }
void TextManager::Spanish(bool) { SwitchTo(Languages_Supported::Spanish); }
void TextManager::Portuguese(bool) { SwitchTo(Languages_Supported::Portuguese); }
void TextManager::French(bool) { SwitchTo(Languages_Supported::French); }
void TextManager::Italian(bool) { SwitchTo(Languages_Supported::Italian); }

void TextManager::SwitchTo(Languages_Supported chosen) {
  if (toggleSettingChange) return;
  Language = std::string(LanguageName(chosen));
  actualLanguage = chosen;
  // The slot's row first; without a row yet (a tick before the slot was read) only the preference
  // keeps the choice, and the start-up choice then finds it there.
  if (DM && DM->playerOptions) {
    DM->playerOptions->Language = Language;
    DM->UpdateRecord(*DM->playerOptions);
  }
  StartCoroutine(AnnounceLanguage());
}

engine::Routine TextManager::AnnounceLanguage() {
  engine::PlayerPrefs::SetString(currentLanguageKey,
                                 DM && DM->playerOptions ? DM->playerOptions->Language : Language);
  engine::PlayerPrefs::Save();
  co_await engine::NextFrame{};
  if (newLanguage.subscriberCount() > 0) newLanguage.Invoke();
  // The title menu's toggles are this text manager's own; a game scene's are the options menu's, whose
  // UI controller hears of the change.
  ChangeLanguageIcons(Language);
  languageChanged.Invoke(Language);
}

std::string TextManager::GetTextFromEnum(Text_Enums ID) { return Lookup(TextKeyName(ID)); }

std::string TextManager::GetTextFromEnum(TextEnums2 ID) { return Lookup(TextKeyName(ID)); }

std::string TextManager::GetTextFromString(const std::string& ID) { return Lookup(ID); }

void TextManager::ReadTextsStartingWith(const std::string& prefix) {
  if (!DM) return;
  try {
    rowsRead.ReadAllStartingWith(DM->GameData(), prefix);
  } catch (const std::exception& e) {
    engine::Log::Error("The texts starting with {} cannot be read at once: {}", prefix, e.what());
  }
}

std::string TextManager::Lookup(std::string_view key) {
  if (!DM) {
    // Before the start-up choice there is nothing to look in, and nothing is expected yet.
    if (!LanguageColumns::Text(lang, LanguageColumns::FromNameOrCode(Language))) return retstring;
    throw std::logic_error("the text manager on '" + name() + "' has no data manager to read \"" +
                           std::string(key) + "\" from");
  }
  lang = rowsRead.Get(DM->GameData(), key);
  if (const std::string* column = LanguageColumns::Text(lang, LanguageColumns::FromNameOrCode(Language)))
    retstring = *column;
  return retstring;
}

std::string TextManager::LanguageSelection(const SQL::Tablas::Language& l) const {
  const std::string* column = LanguageColumns::Text(l, actualLanguage);
  return column ? *column : std::string();
}

std::string TextManager::ItemTextSelection(const SQL::Tablas::ItemText& row, const std::string& language) {
  const std::string* column = LanguageColumns::Text(row, LanguageColumns::FromNameOrCode(language));
  return column ? *column : std::string();
}

std::string TextManager::FormatText(const std::string& incomingText) {
  std::string out;
  out.reserve(incomingText.size() + 8);
  for (const char c : incomingText) {
    if (c == '$')
      out += "\r\n";
    else
      out += c;
  }
  formatedText = out;
  return out;
}

std::optional<std::string> TextManager::GetTextEnumFromString(const std::string& s) const {
  if (Text_EnumsFromName(s) || TextEnums2FromName(s)) return s;
  return std::nullopt;
}

void TextManager::ChangeTextsLanguage(Languages_Supported ls) {
  const std::string_view named = LanguageName(ls);
  if (!named.empty()) Language = std::string(named);
}

void TextManager::ChangeLanguageIcons(const std::string& l) {
  if (!EnglishToogle) return;
  TickLanguageToggles({EnglishToogle.get(), SpanishToogle.get(), PortugueseToogle.get(), FrenchToogle.get(),
                       ItalianToogle.get()},
                      l);
}

void TextManager::TickLanguageToggles(const std::array<engine::Toggle*, languagesSupportedCount>& toggles,
                                      std::string l) {
  // Lowered again however the ticking ends: a listener that throws must not leave the language
  // operations switched off for good.
  struct Lower {
    bool& flag;
    ~Lower() { flag = false; }
  };
  toggleSettingChange = true;
  const Lower lower{toggleSettingChange};
  if (l.empty()) l = "English";
  const auto chosen = LanguageFromName(l);
  if (!chosen) return;
  for (int i = 0; i < languagesSupportedCount; ++i)
    if (toggles[i]) toggles[i]->SetIsOn(i == static_cast<int>(*chosen));
}
