#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>

#include "LocalisationScene.h"
#include "engine/core/LogCapture.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Toggle.h"
#include "game/foundation/GameController.h"
#include "game/interface/UIController.h"

namespace {

using engine::SystemLanguage;
using localisation::json;
using localisation::LocalisationTest;

// The toggles of the shipped title menu that are ticked, in order.
std::string Ticked() {
  std::string ticked;
  for (const char* name : {"English", "Spanish", "Portuguese", "French", "Italian"}) {
    auto* toggle = engine::GameObject::Find(std::string("TitleCanvas/Languages/") + name)
                       ->GetComponent<engine::Toggle>();
    if (toggle->isOn) ticked += ticked.empty() ? name : std::string(" ") + name;
  }
  return ticked;
}

struct StartCase {
  const char* what;
  SystemLanguage system;
  const char* preference;  // nullptr: none stored
  const char* row;         // the options row's Language
  const char* language;    // chosen
  Languages_Supported actual;
  const char* storedPreference;  // nullptr: still none
  const char* storedRow;
  const char* lookup;     // GetTextFromEnum(NEW_GAME)
  const char* selection;  // LanguageSelection of the same row
  const char* ticked;
};

void PrintTo(const StartCase& c, std::ostream* out) { *out << c.what; }

class StartUpTest : public LocalisationTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartUpTest, ChoosesTheLanguageOnceTheOptionsRowIsThere) {
  const StartCase& c = GetParam();
  engine::Application::SetSystemLanguage(c.system);
  if (c.preference) engine::PlayerPrefs::SetString("CurrentLanguage", c.preference);
  LoadTitle();
  SetTexts("NEW_GAME", "en", "es", "pt", "fr", "it");

  // Nothing is chosen while the slot check has not handed over a row.
  engine.RunFrames(5);
  EXPECT_EQ(texts->Language, "");
  EXPECT_EQ(texts->GetTextFromEnum(Text_Enums::NEW_GAME), "");

  GiveOptionsRow(c.row);
  engine.RunFrames(1);
  EXPECT_EQ(texts->Language, c.language);
  EXPECT_EQ(texts->actualLanguage, c.actual);
  if (c.storedPreference)
    EXPECT_EQ(engine::PlayerPrefs::GetString("CurrentLanguage"), c.storedPreference);
  else
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("CurrentLanguage"));
  EXPECT_EQ(StoredLanguage(), c.storedRow);
  EXPECT_EQ(texts->GetTextFromEnum(Text_Enums::NEW_GAME), c.lookup);
  EXPECT_EQ(texts->LanguageSelection(texts->lang), c.selection);
  EXPECT_EQ(Ticked(), c.ticked);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StartUpTest,
    ::testing::Values(
        // The template's row says "English"; these start as on a slot whose row holds none.
        StartCase{"GermanDeviceGetsEnglish", SystemLanguage::German, nullptr, "", "English",
                  Languages_Supported::English, "English", "English", "en", "en", "English"},
        StartCase{"SpanishDevice", SystemLanguage::Spanish, nullptr, "", "Spanish",
                  Languages_Supported::Spanish, "Spanish", "Spanish", "es", "es", "Spanish"},
        StartCase{"ItalianDevice", SystemLanguage::Italian, nullptr, "", "Italian",
                  Languages_Supported::Italian, "Italian", "Italian", "it", "it", "Italian"},
        StartCase{"UnknownDeviceGetsEnglish", SystemLanguage::Unknown, nullptr, "", "English",
                  Languages_Supported::English, "English", "English", "en", "en", "English"},
        StartCase{"PreferenceWinsOverTheRow", SystemLanguage::Italian, "Spanish", "French", "Spanish",
                  Languages_Supported::Spanish, "Spanish", "French", "es", "es", "Spanish"},
        StartCase{"RowUsedWithoutPreference", SystemLanguage::English, nullptr, "Portuguese", "Portuguese",
                  Languages_Supported::Portuguese, nullptr, "Portuguese", "pt", "pt", "Portuguese"},
        // A code selects the column for lookups, while the number (and so the labels and the
        // toggles) stays where it was.
        StartCase{"StoredCodeLooksUpButKeepsTheNumber", SystemLanguage::French, nullptr, "SPA", "SPA",
                  Languages_Supported::English, nullptr, "SPA", "es", "en", "English"}),
    [](const ::testing::TestParamInfo<StartCase>& info) { return info.param.what; });

TEST_F(LocalisationTest, LookupsFormattingAndKeyNames) {
  LoadTitle();
  SetTexts("NEW_GAME", "New game", "Nueva partida", "Novo jogo", "Nouvelle partie", "Nuova partita");
  SetTexts("GEAR", "Gear", "Equipo", "Equipamento", "Équipement", "Equipaggiamento");
  GiveOptionsRow("French");
  engine.RunFrames(2);
  ASSERT_EQ(texts->Language, "French");

  EXPECT_EQ(texts->GetTextFromEnum(Text_Enums::NEW_GAME), "Nouvelle partie");
  EXPECT_EQ(texts->GetTextFromEnum(TextEnums2::GEAR), "Équipement");
  EXPECT_EQ(texts->GetTextFromString("NEW_GAME"), "Nouvelle partie");
  EXPECT_EQ(texts->lang.Id, "NEW_GAME");

  // A missing key is an error naming it, with no fallback; the last good text stays.
  try {
    texts->GetTextFromString("NO_SUCH_KEY");
    ADD_FAILURE() << "a missing key must throw";
  } catch (const std::exception& error) {
    EXPECT_NE(std::string(error.what()).find("NO_SUCH_KEY"), std::string::npos) << error.what();
  }
  EXPECT_EQ(texts->retstring, "Nouvelle partie");
  EXPECT_THROW(texts->GetTextFromString("NO_SUCH_KEY"), std::out_of_range);

  // A language that names nothing gives the previous lookup's text.
  texts->Language = "Klingon";
  EXPECT_EQ(texts->GetTextFromEnum(TextEnums2::GEAR), "Nouvelle partie");
  texts->Language = "ITA";
  EXPECT_EQ(texts->GetTextFromEnum(TextEnums2::GEAR), "Equipaggiamento");

  // ChangeTextsLanguage moves the lookups only: nothing stored, the number unchanged.
  texts->ChangeTextsLanguage(Languages_Supported::Portuguese);
  EXPECT_EQ(texts->Language, "Portuguese");
  texts->ChangeTextsLanguage(static_cast<Languages_Supported>(7));
  EXPECT_EQ(texts->Language, "Portuguese");
  EXPECT_EQ(texts->actualLanguage, Languages_Supported::French);
  EXPECT_EQ(StoredLanguage(), "French");

  // Item texts have four languages: Italian gets the empty text, as a text naming no language does.
  const SQL::Tablas::ItemText sword = data->GetItemText(10001);
  EXPECT_EQ(TextManager::ItemTextSelection(sword, "FRA"), sword.French);
  EXPECT_EQ(TextManager::ItemTextSelection(sword, "Portuguese"), sword.Portuguese);
  EXPECT_FALSE(sword.French.empty());
  EXPECT_EQ(TextManager::ItemTextSelection(sword, "Italian"), "");
  EXPECT_EQ(TextManager::ItemTextSelection(sword, "ITA"), "");
  EXPECT_EQ(TextManager::ItemTextSelection(sword, ""), "");

  EXPECT_EQ(texts->FormatText("Two$words$"), "Two\r\nwords\r\n");
  EXPECT_EQ(texts->formatedText, "Two\r\nwords\r\n");

  // KINGDOM is in both lists and comes back from the first; GEAR only from the second.
  EXPECT_EQ(texts->GetTextEnumFromString("KINGDOM"), "KINGDOM");
  EXPECT_EQ(texts->GetTextEnumFromString("GEAR"), "GEAR");
  EXPECT_EQ(texts->GetTextEnumFromString("kingdom"), std::nullopt);
  EXPECT_EQ(texts->GetTextEnumFromString("NO_SUCH_KEY"), std::nullopt);
}

// Rows already read are kept; every text must still be what the game data holds, key by key and
// language by language, whichever language asked first.
TEST_F(LocalisationTest, EveryLookupGivesWhatTheDatabaseHolds) {
  LoadTitle();
  GiveOptionsRow("English");
  engine.RunFrames(2);
  int compared = 0;
  for (Languages_Supported language :
       {Languages_Supported::Italian, Languages_Supported::English, Languages_Supported::French,
        Languages_Supported::Portuguese, Languages_Supported::Spanish}) {
    texts->ChangeTextsLanguage(language);
    texts->actualLanguage = language;
    for (int i = 0; i < Text_EnumsCount; ++i) {
      const auto key = static_cast<Text_Enums>(i);
      const std::string shown = texts->GetTextFromEnum(key);
      ASSERT_EQ(shown, texts->LanguageSelection(data->GetText(std::string(TextKeyName(key)))))
          << TextKeyName(key);
      ++compared;
    }
    for (int i = 0; i < TextEnums2Count; ++i) {
      const auto key = static_cast<TextEnums2>(i);
      ASSERT_EQ(texts->GetTextFromEnum(key),
                texts->LanguageSelection(data->GetText(std::string(TextKeyName(key)))))
          << TextKeyName(key);
      ++compared;
    }
  }
  EXPECT_EQ(compared, 5 * (Text_EnumsCount + TextEnums2Count));
}

// The names read at once are those a key-by-key look-up gives, every one of them; a prefix that matches
// nothing, or that would match only as a pattern, leaves the texts as they are.
TEST_F(LocalisationTest, TextsReadAtOnceByTheirKeysBeginningAreThoseReadOneByOne) {
  LoadTitle();
  GiveOptionsRow("English");
  engine.RunFrames(2);
  texts->ReadTextsStartingWith("CITIZEN_NAME_");
  int names = 0;
  for (const char* sex : {"M", "F"})
    for (int n = 1; n <= 121; ++n) {
      const std::string key = std::string("CITIZEN_NAME_") + sex + std::to_string(n);
      std::string single;
      try {
        single = texts->LanguageSelection(data->GetText(key));
      } catch (const std::exception&) {
        continue;
      }
      EXPECT_EQ(texts->GetTextFromString(key), single) << key;
      ++names;
    }
  EXPECT_GE(names, 100);
  texts->ReadTextsStartingWith("CITIZEN%NAME");
  texts->ReadTextsStartingWith("NO_SUCH_PREFIX_");
  EXPECT_EQ(texts->GetTextFromString("CITIZEN_NAME_M1"), texts->LanguageSelection(data->GetText("CITIZEN_NAME_M1")));
}

TEST_F(LocalisationTest, TickingFrenchStoresAtOnceAndAnnouncesInTheNextFrame) {
  LoadTitle();
  GiveOptionsRow("English");
  engine.RunFrames(3);
  ASSERT_EQ(Ticked(), "English");

  int announced = 0;
  // The event outlives the test: the listener goes however the test ends.
  struct Listener {
    engine::EventToken token;
    ~Listener() { TextManager::newLanguage.Unsubscribe(token); }
  } const listener{TextManager::newLanguage.Subscribe([&] { ++announced; })};
  At<engine::Toggle>("TitleCanvas/Languages/French")->Click();

  EXPECT_EQ(texts->Language, "French");
  EXPECT_EQ(texts->actualLanguage, Languages_Supported::French);
  EXPECT_EQ(StoredLanguage(), "French");
  EXPECT_EQ(engine::PlayerPrefs::GetString("CurrentLanguage"), "French");
  EXPECT_EQ(announced, 0);
  EXPECT_EQ(Ticked(), "French");

  engine.RunFrames(1);
  // Once: the group switching English off did not pick English on the way.
  EXPECT_EQ(announced, 1);
  EXPECT_EQ(Ticked(), "French");
  EXPECT_EQ(StoredLanguage(), "French");

  // Tapping the ticked toggle again changes nothing: the group keeps one language ticked.
  At<engine::Toggle>("TitleCanvas/Languages/French")->Click();
  EXPECT_EQ(Ticked(), "French");
  EXPECT_EQ(texts->Language, "French");
}

TEST_F(LocalisationTest, ChangeLanguageIconsTicksWithoutChoosing) {
  LoadTitle();
  GiveOptionsRow("Spanish");
  engine.RunFrames(2);
  ASSERT_EQ(Ticked(), "Spanish");

  texts->ChangeLanguageIcons("Italian");
  EXPECT_EQ(Ticked(), "Italian");
  // The ticks were code's, not the player's: the language and the row stay.
  EXPECT_EQ(texts->Language, "Spanish");
  EXPECT_EQ(StoredLanguage(), "Spanish");
  EXPECT_FALSE(texts->toggleSettingChange);

  texts->ChangeLanguageIcons("");
  EXPECT_EQ(Ticked(), "English");
  texts->ChangeLanguageIcons("Klingon");
  EXPECT_EQ(Ticked(), "English");
  texts->ChangeLanguageIcons("ITA");
  EXPECT_EQ(Ticked(), "English");
  EXPECT_EQ(texts->Language, "Spanish");
  EXPECT_FALSE(texts->toggleSettingChange);

  // The operations are refused only while code ticks.
  texts->toggleSettingChange = true;
  texts->Portuguese(true);
  EXPECT_EQ(texts->Language, "Spanish");
  texts->toggleSettingChange = false;
  texts->Portuguese(false);
  EXPECT_EQ(texts->Language, "Portuguese");
}

// A game scene: the hub, the UI controller with the options menu's toggles and the text manager beside
// it, and one label.
json GameHub() {
  json toggles = json::array();
  json refs = json::object();
  for (const char* language : {"English", "Spanish", "Portuguese", "French", "Italian"}) {
    toggles.push_back(
        {{"name", language},
         {"components",
          {{{"type", "Toggle"},
            {"fields",
             {{"isOn", std::string(language) == "English"}, {"group", {{"$ref", "Hub/Canvas/Options"}}}}}},
           {{"type", "LanguageToggle"}, {"fields", {{"language", language}}}}}}});
    refs[std::string(language) + "Toogle"] = {{"$ref", std::string("Hub/Canvas/Options/") + language},
                                              {"component", "Toggle"}};
  }
  json options = {{"name", "Options"}, {"components", {{{"type", "ToggleGroup"}}}}, {"children", toggles}};
  json caption = {
      {"name", "Caption"},
      {"components",
       {{{"type", "RichText"}}, {{"type", "LanguageApply"}, {"fields", {{"ID_Text", "OPTIONS"}}}}}}};
  json canvas = {
      {"name", "Canvas"},
      {"components",
       {{{"type", "Canvas"}}, {{"type", "UIController"}, {"fields", refs}}, {{"type", "TextManager"}}}},
      {"children", {options, caption}}};
  return {{"name", "Hub"}, {"components", {{{"type", "GameController"}}}}, {"children", {canvas}}};
}

TEST_F(LocalisationTest, GameSceneSwitchGoesThroughTheHubAndTheOptionsMenu) {
  LoadGame(GameHub());
  ASSERT_EQ(Singleton<GameController>::Instance()->textManager.get(), texts);
  SetTexts("OPTIONS", "Options", "Opciones", "Opções", "Options", "Opzioni");
  GiveOptionsRow("English");
  engine.RunFrames(3);
  ASSERT_EQ(At<engine::RichText>("Hub/Canvas/Caption")->text, "Options");

  At<engine::Toggle>("Hub/Canvas/Options/Spanish")->Click();
  EXPECT_EQ(StoredLanguage(), "Spanish");
  engine.RunFrames(1);
  EXPECT_EQ(At<engine::RichText>("Hub/Canvas/Caption")->text, "Opciones");

  // The UI controller's ChangeLanguage ticks the options menu as the text manager's own would.
  auto* ui = Singleton<GameController>::Instance()->uIC.get();
  ui->ChangeLanguage("Italian");
  EXPECT_TRUE(ui->ItalianToogle->isOn);
  EXPECT_FALSE(ui->SpanishToogle->isOn);
  EXPECT_EQ(texts->Language, "Spanish");
  EXPECT_FALSE(texts->toggleSettingChange);
}

}  // namespace
