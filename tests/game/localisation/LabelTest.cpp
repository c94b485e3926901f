/*
 * Drives localised labels, dropdowns and tooltips through loaded scenes and compares what they
 * show with texts the tests write into the database. Loading a scene runs one frame and fills the
 * fixture's pointers, so the texts can only be replaced afterwards; GiveOptionsRow then lets the
 * text manager choose a language, and the labels read their new texts. From there the tests run
 * frames by hand, because a switch of language reaches the visible labels a frame later. Labels
 * that show kingdom amounts are covered too; these are written when their object is enabled, so
 * their tests toggle the panel and run no further frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LocalisationScene.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/LogCapture.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/Tooltip.h"
#include "engine/ui/TooltipTrigger.h"
#include "engine/ui/UiPath.h"
#include "game/foundation/GameController.h"
#include "game/kingdom/KingdomController.h"
#include "game/kingdom/KingdomField.h"
#include "game/localisation/LanguageApply.h"

// Shows an object from inside a frame's update once armed, as a menu button does when the player taps it.
class ShowInUpdate : public engine::Component {
 public:
  engine::Ref<engine::GameObject> target;
  // Stays false until the test sets it, so the target is shown in a frame the test picks, after
  // the language has settled.
  bool armed = false;
  void Update() override {
    // The activeSelf check limits this to one SetActive call per showing, although Update keeps
    // running while armed stays true.
    if (armed && target && !target->activeSelf()) target->SetActive(true);
  }
};
// Listing target lets a scene document fill it through a "$ref" path; armed is not listed, so the
// test sets it on the component itself.
THORNVALE_COMPONENT(ShowInUpdate, target);

namespace {

using localisation::json;
using localisation::LocalisationTest;

// Root object of the shipped title layout; the paths given to Rich, Tick and MenuDump start below
// it.
constexpr const char* menu = "TitleCanvas";

class TitleMenuTest : public LocalisationTest {
 protected:
  // The shipped title menu with texts of the test's own for the keys it shows.
  void LoadMenu() {
    // Must come first: SetTexts writes through the data manager that loading finds. The labels are
    // awake by then but have no language yet, so they have not read the shipped wording.
    LoadTitle();
    // What the slot check shows once it is done (these tests run none).
    for (const char* button : {"NewGameButton", "ContinueButton"})
      engine::UiPath::Find(Root(), button)->SetActive(true);
    // The $ marks a line break, shown as "\r\n", and the title is put in capitals: "Welcome$home"
    // becomes "WELCOME\r\nHOME". The French text ends in é to prove that accented letters are
    // raised as well.
    SetTexts("WELCOME", "Welcome$home", "Bienvenido$a casa", "Bem-vindo$a casa",
             "Bienvenue$chez vous, majesté", "Benvenuto$a casa");
    SetTexts("NEW_GAME", "New game", "Nueva partida", "Novo jogo", "Nouvelle partie", "Nuova partita");
    SetTexts("CONTINUE", "Continue", "Continuar", "Continuar", "Continuer", "Continua");
    SetTexts("OPTIONS", "Options", "Opciones", "Opções", "Options", "Opzioni");
    SetTexts("LANGUAGE", "Language", "Idioma", "Idioma", "Langue", "Lingua");
    SetTexts("CHOOSE_DIFFICULTY", "Difficulty", "Dificultad", "Dificuldade", "Difficulté", "Difficoltà");
    // The next four keys are the dropdown's entries in display order, so value=2 in the dumps
    // selects NORMAL.
    SetTexts("PACIFIC", "Peaceful", "Pacífico", "Pacífico", "Pacifique", "Pacifico");
    SetTexts("EASY", "Easy", "Fácil", "Fácil", "Facile", "Facile");
    SetTexts("NORMAL", "Normal", "Normal", "Normal", "Normale", "Normale");
    SetTexts("HARD", "Hard", "Difícil", "Difícil", "Difficile", "Difficile");
    SetTexts("TIPS_PACIFIC_DIFFICULTY", "No waves$only building", "Sin oleadas$solo construir",
             "Sem ondas$só construir", "Pas de vagues$que construire", "Niente ondate$solo costruire");
  }
  // The path must lead to an object that has a RichText, since the result of neither lookup is
  // tested before use.
  static std::string Rich(const std::string& path) {
    return engine::UiPath::Find(Root(), path)->GetComponent<engine::RichText>()->text;
  }
  static engine::GameObject* Root() { return engine::GameObject::Find(menu); }
  // The parts of the menu that hold texts of their own, one after the other.
  static std::string MenuDump() {
    std::string dump;
    for (const char* part :
         {"Title", "NewGameButton", "ContinueButton", "Languages", "Difficulty", "Tooltip"})
      dump += engine::UiDump::Write(engine::UiPath::Find(Root(), part));
    return dump;
  }
  // Clicks the toggle named after the language, so "French" becomes "Languages/French". The click
  // only stores the choice; a caller that wants to see new texts has to run a frame.
  static void Tick(const std::string& language) {
    engine::UiPath::Find(Root(), "Languages/" + language)->GetComponent<engine::Toggle>()->Click();
  }
};

TEST_F(TitleMenuTest, LabelsWaitForTheChoiceThenFollowEverySwitch) {
  LoadMenu();
  // The labels woke in the scene's first frame; with no language chosen yet they keep what the
  // layout wrote.
  engine.RunFrames(4);
  // The database already holds "New game" at this point, so an empty caption proves the label has
  // not read it, even after four more frames.
  EXPECT_EQ(Rich("NewGameButton/Caption"), "");

  GiveOptionsRow("English");
  engine.RunFrames(3);
  // The same text comes out in two forms: the trigger's parameter has its $ turned into a line
  // break, while the tooltip's heading keeps the $ as stored. The body still holds its placeholder
  // because no trigger has been shown yet.
  EXPECT_EQ(MenuDump(),
            "Title rich=\"WELCOME\\r\\nHOME\"\n"
            "NewGameButton fill=1 sprite=\"UI/Button\" button\n"
            "  Caption rich=\"New game\"\n"
            "ContinueButton fill=1 sprite=\"UI/Button\" button\n"
            "  Caption rich=\"Continue\"\n"
            "Languages toggle-group\n"
            "  Caption text=\"Language\"\n"
            "  English fill=1 toggle=on\n"
            "    Label text=\"English\"\n"
            "  Spanish fill=1 toggle=off\n"
            "    Label text=\"Español\"\n"
            "  Portuguese fill=1 toggle=off\n"
            "    Label text=\"Português\"\n"
            "  French fill=1 toggle=off\n"
            "    Label text=\"Français\"\n"
            "  Italian fill=1 toggle=off\n"
            "    Label text=\"Italiano\"\n"
            "Difficulty\n"
            "  Caption rich=\"Difficulty\"\n"
            "  Choice fill=1 sprite=\"UI/ButtonGrey\" dropdown=[\"Peaceful\", \"Easy\", \"Normal\", "
            "\"Hard\"] value=2\n"
            "  PacificInfo tooltip-trigger{\"%BodyText%\"=\"No waves\\r\\nonly building\"}\n"
            "Tooltip [inactive] fill=1 sprite=\"UI/Panel\" tooltip\n"
            "  Heading rich=\"No waves$only building\"\n"
            "  Body rich=\"%BodyText%\"\n");

  // The tick stores the choice at once; the labels hear of it one frame later, all in that frame.
  Tick("French");
  EXPECT_EQ(Rich("NewGameButton/Caption"), "New game");
  engine.RunFrames(1);
  // The dropdown's entries are replaced but value stays 2, so the player's selection moves from
  // "Normal" to "Normale" instead of jumping back to the first entry. The names beside the toggles
  // stay in their own languages.
  EXPECT_EQ(MenuDump(),
            "Title rich=\"BIENVENUE\\r\\nCHEZ VOUS, MAJESTÉ\"\n"
            "NewGameButton fill=1 sprite=\"UI/Button\" button\n"
            "  Caption rich=\"Nouvelle partie\"\n"
            "ContinueButton fill=1 sprite=\"UI/Button\" button\n"
            "  Caption rich=\"Continuer\"\n"
            "Languages toggle-group\n"
            "  Caption text=\"Langue\"\n"
            "  English fill=1 toggle=off\n"
            "    Label text=\"English\"\n"
            "  Spanish fill=1 toggle=off\n"
            "    Label text=\"Español\"\n"
            "  Portuguese fill=1 toggle=off\n"
            "    Label text=\"Português\"\n"
            "  French fill=1 toggle=on\n"
            "    Label text=\"Français\"\n"
            "  Italian fill=1 toggle=off\n"
            "    Label text=\"Italiano\"\n"
            "Difficulty\n"
            "  Caption rich=\"Difficulté\"\n"
            "  Choice fill=1 sprite=\"UI/ButtonGrey\" dropdown=[\"Pacifique\", \"Facile\", \"Normale\", "
            "\"Difficile\"] value=2\n"
            "  PacificInfo tooltip-trigger{\"%BodyText%\"=\"Pas de vagues\\r\\nque construire\"}\n"
            "Tooltip [inactive] fill=1 sprite=\"UI/Panel\" tooltip\n"
            "  Heading rich=\"Pas de vagues$que construire\"\n"
            "  Body rich=\"%BodyText%\"\n");

  // The tooltip shows the trigger's formatted text in place of its placeholder.
  auto* trigger =
      engine::UiPath::Find(Root(), "Difficulty/PacificInfo")->GetComponent<engine::TooltipTrigger>();
  trigger->Show();
  auto* tooltip = engine::UiPath::Find(Root(), "Tooltip")->GetComponent<engine::Tooltip>();
  // The first text is the heading, which has no placeholder and so passes through with its $; the
  // second is the body after %BodyText% was replaced.
  EXPECT_EQ(tooltip->shownTexts(),
            (std::vector<std::string>{"Pas de vagues$que construire", "Pas de vagues\r\nque construire"}));
}

TEST_F(TitleMenuTest, HiddenLabelsCatchUpWhenShownAndTheSameLanguageRewritesNothing) {
  LoadMenu();
  GiveOptionsRow("English");
  engine.RunFrames(3);

  engine::GameObject* difficulty = engine::UiPath::Find(Root(), "Difficulty");
  // Hidden before the switch, so its labels miss the announcement that the visible ones receive.
  difficulty->SetActive(false);
  Tick("Spanish");
  // A visible label needs one frame. Running three shows that the old caption below is due to
  // being hidden and not to the usual delay.
  engine.RunFrames(3);
  EXPECT_EQ(Rich("NewGameButton/Caption"), "Nueva partida");
  EXPECT_EQ(Rich("Difficulty/Caption"), "Difficulty");
  difficulty->SetActive(true);
  // No frame is run after SetActive, so the caption has to catch up while it is being enabled;
  // otherwise the player would see the old language for a frame.
  EXPECT_EQ(Rich("Difficulty/Caption"), "Dificultad");
  EXPECT_EQ(engine::UiPath::Find(Root(), "Difficulty/Choice")->GetComponent<engine::Dropdown>()->options,
            (std::vector<std::string>{"Pacífico", "Fácil", "Normal", "Difícil"}));

  // Announcing the language already shown makes no label write.
  engine::UiPath::Find(Root(), "ContinueButton/Caption")
      ->GetComponent<engine::RichText>()
      ->SetText("scribble");
  // Spanish has been current since the tick above. Two frames are enough for an announcement to
  // arrive, so "scribble" surviving means no label was written, not that the write is still to
  // come.
  texts->Spanish(true);
  engine.RunFrames(2);
  EXPECT_EQ(Rich("ContinueButton/Caption"), "scribble");
}

TEST_F(TitleMenuTest, AKeyWithoutTextIsLoggedAndTheLabelKeepsItsText) {
  LoadMenu();
  // One missing key belongs to a label and the other to a dropdown entry, so both kinds of
  // component meet a failed lookup. The rows go before a language is chosen, which makes the very
  // first write fail.
  data->dbaccess->dbManagerStatic->Execute("DELETE FROM Language WHERE Id=?", std::string("CONTINUE"));
  data->dbaccess->dbManagerStatic->Execute("DELETE FROM Language WHERE Id=?", std::string("HARD"));
  engine::UiPath::Find(Root(), "ContinueButton/Caption")
      ->GetComponent<engine::RichText>()
      ->SetText("Continue?");
  // Has to exist before the language is chosen, as the errors are logged during the frames that
  // follow.
  engine::LogCapture log;
  GiveOptionsRow("English");
  engine.RunFrames(3);

  EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                           "LanguageApply on 'TitleCanvas/ContinueButton/Caption' (CONTINUE)"))
      << log.Text();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no text with key HARD")) << log.Text();
  EXPECT_EQ(Rich("ContinueButton/Caption"), "Continue?");
  // One failed label must not stop the announcement from reaching the others.
  EXPECT_EQ(Rich("NewGameButton/Caption"), "New game");

  // The game goes on, and the next switch reaches every other label.
  Tick("Italian");
  engine.RunFrames(1);
  EXPECT_EQ(Rich("NewGameButton/Caption"), "Nuova partita");
  EXPECT_EQ(Rich("ContinueButton/Caption"), "Continue?");
}

TEST_F(TitleMenuTest, LabelsFollowTheChosenLanguageEvenWhenTheSlotRowHasNone) {
  // A first start: the preference chooses Spanish and the slot's row has no language yet. Labels,
  // dropdowns and tooltips wait only for the text manager's choice, never for the row.
  engine::PlayerPrefs::SetString("CurrentLanguage", "Spanish");
  // The preference has to be stored before this, because loading already runs the scene's first
  // frame.
  LoadMenu();
  GiveOptionsRow("");
  engine.RunFrames(5);
  // Stops here if the choice itself went wrong, so that the label checks below are not blamed for
  // it.
  ASSERT_EQ(texts->Language, "Spanish");
  EXPECT_EQ(Rich("NewGameButton/Caption"), "Nueva partida");
  EXPECT_EQ(
      engine::UiPath::Find(Root(), "Difficulty/Choice")->GetComponent<engine::Dropdown>()->options.size(),
      4u);
  EXPECT_EQ(engine::UiPath::Find(Root(), "Difficulty/PacificInfo")
                ->GetComponent<engine::TooltipTrigger>()
                ->parameters.at(0)
                .value,
            "Sin oleadas\r\nsolo construir");
}

// A menu of one plain label and a dropdown, hidden until a button shows it during a frame.
json PanelShownInUpdate() {
  json label = {{"name", "Heading"},
                {"components",
                 {{{"type", "Text"}, {"fields", {{"text", "heading"}}}},
                  {{"type", "LanguageApply"}, {"fields", {{"ID_Text", "NEW_GAME"}, {"Upper", true}}}}}}};
  // Starts with a single entry and names two keys, so a dropdown that was filled is easy to tell
  // from one still holding its placeholder.
  json choice = {{"name", "Choice"},
                 {"components",
                  {{{"type", "Dropdown"}, {"fields", {{"options", {"placeholder"}}}}},
                   {{"type", "DropDownLanguageApply"}, {"fields", {{"optionTexts", {"HARD", "EASY"}}}}}}}};
  // Inactive from the start, so its components first become active during the button's Update. The
  // button is a sibling, not a child, since it must be active itself to be updated.
  json panel = {{"name", "Panel"}, {"active", false}, {"children", {label, choice}}};
  return {
      {"name", "Menu"},
      {"components", {{{"type", "Canvas"}}, {{"type", "TextManager"}}}},
      {"children",
       {panel,
        {{"name", "Button"},
         {"components", {{{"type", "ShowInUpdate"}, {"fields", {{"target", {{"$ref", "Menu/Panel"}}}}}}}}}}}};
}

TEST_F(LocalisationTest, ADropdownShownDuringAFrameKeepsItsEntries) {
  LoadTitle(PanelShownInUpdate());
  SetTexts("NEW_GAME", "new game", "nueva partida", "novo jogo", "nouvelle partie", "nuova partita");
  SetTexts("HARD", "Hard", "Difícil", "Difícil", "Difficile", "Difficile");
  SetTexts("EASY", "Easy", "Fácil", "Fácil", "Facile", "Facile");
  GiveOptionsRow("Portuguese");
  engine.RunFrames(3);
  ASSERT_EQ(texts->Language, "Portuguese");
  // Armed only once Portuguese is in force, so the panel appears with the language already chosen
  // and no announcement to wait for.
  At<ShowInUpdate>("Menu/Button")->armed = true;
  // The first of these frames shows the panel; the further ones would reveal a later step putting
  // the placeholder back over the entries.
  engine.RunFrames(3);
  EXPECT_EQ(Dump("Menu"),
            "Menu canvas\n"
            "  Panel\n"
            "    Heading text=\"NOVO JOGO\"\n"
            "    Choice dropdown=[\"Difícil\", \"Fácil\"] value=0\n"
            "  Button\n");
}

}  // namespace

namespace {

// The label's text starts as its own name, so a label nobody wrote to is recognised at once. The
// source travels as the enum's number because the field is read from JSON.
json AmountLabel(const std::string& name, KingdomField source) {
  return {{"name", name},
          {"components",
           {{{"type", "RichText"}, {"fields", {{"text", name}}}},
            {{"type", "SetTextOnEnable"}, {"fields", {{"source", static_cast<int>(source)}}}}}}};
}

// Starts hidden so that each test decides when the labels are enabled, and can set the stock
// first.
json AmountPanel() {
  return {{"name", "Amounts"},
          {"active", false},
          {"children",
           {AmountLabel("Food", KingdomField::Food), AmountLabel("Gold", KingdomField::Gold),
            AmountLabel("Beer", KingdomField::Beer)}}};
}

TEST_F(LocalisationTest, SetTextOnEnableShowsTheStockEachTimeItIsShown) {
  LoadGame({{"name", "Hub"},
            {"components", {{{"type", "GameController"}}, {{"type", "KingdomController"}}}},
            {"children", {AmountPanel()}}});
  auto* kingdom = Singleton<GameController>::Instance()->kingdomControl.get();
  ASSERT_NE(kingdom, nullptr);
  // Leaves ample room for the amounts below, so the expected 1234 does not depend on how a full
  // store is treated.
  kingdom->SetStorage(5000);
  kingdom->SetFood(1234);
  kingdom->SetGold(0);
  engine::GameObject* panel = engine::UiPath::Find(Node("Hub"), "Amounts");
  panel->SetActive(true);
  // Gold shows that a stock of zero is written as "0" and not skipped, while Beer keeps the text
  // it was built with.
  EXPECT_EQ(Dump("Hub/Amounts"), "Amounts\n  Food rich=\"1234\"\n  Gold rich=\"0\"\n  Beer rich=\"Beer\"\n");

  panel->SetActive(false);
  // Changed while the panel is hidden, so "99" can only come from reading the stock again on the
  // second showing.
  kingdom->SetFood(99);
  panel->SetActive(true);
  EXPECT_EQ(At<engine::RichText>("Hub/Amounts/Food")->text, "99");
}

TEST_F(LocalisationTest, SetTextOnEnableWritesNothingInTheTitleScene) {
  LoadTitle({{"name", "Menu"}, {"children", {AmountPanel()}}});
  engine::UiPath::Find(Node("Menu"), "Amounts")->SetActive(true);
  EXPECT_EQ(At<engine::RichText>("Menu/Amounts/Food")->text, "Food");
  // Enabling the labels must not bring a controller into being in a scene that has none.
  EXPECT_TRUE(engine::FindObjectsOfType<GameController>().empty());
}

}  // namespace

namespace {

TEST_F(LocalisationTest, ALabelKeyedByAFullKeyNameShowsItsTextAndLogsAnUnknownKey) {
  // The catalogue's buttons for building types whose name keys are only put together at run time.
  json known = {{"name", "Banner"},
                {"components",
                 {{{"type", "Text"}, {"fields", {{"text", "RedBanner"}}}},
                  {{"type", "LanguageApplyByName"}, {"fields", {{"ID_Text", "BUILDING_REDBANNER"}}}}}}};
  json unknown = {{"name", "Nothing"},
                  {"components",
                   {{{"type", "Text"}, {"fields", {{"text", "as it was"}}}},
                    {{"type", "LanguageApplyByName"}, {"fields", {{"ID_Text", "BUILDING_NOSUCHTHING"}}}}}}};
  engine::LogCapture log;
  LoadTitle({{"name", "Menu"},
             {"components", {{{"type", "Canvas"}}, {{"type", "TextManager"}}}},
             {"children", {known, unknown}}});
  // SetTexts updates a row and asserts that exactly one changed, so this key must already be in
  // the game data; it cannot be used to add a new one.
  SetTexts("BUILDING_REDBANNER", "Red Banner", "Estandarte rojo", "Estandarte vermelho", "Bannière rouge",
           "Stendardo rosso");
  GiveOptionsRow("French");
  engine.RunFrames(3);
  ASSERT_EQ(texts->Language, "French");
  EXPECT_EQ(At<engine::Text>("Menu/Banner")->text, "Bannière rouge");
  EXPECT_EQ(At<engine::Text>("Menu/Nothing")->text, "as it was");
  // The message names the component, the object's path and the key, which is enough to find the
  // faulty label in a layout.
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "LanguageApplyByName on 'Menu/Nothing' (BUILDING_NOSUCHTHING)"))
      << log.Text();
}

}  // namespace
