/*
 * Checks what the interface shows about a selected citizen, first on the small action bar and then
 * on the full sheet. The bar's tests set the selection and then call the interface, while
 * LoadCitizenStats takes a citizen and makes it the selection itself. Many tests load several
 * citizens one after another into the same panels, so they also catch buttons, badges or texts
 * left over from the previous one. Most labels are read straight after the call, without running
 * the engine. The separate InfoBar fixture at the end does run it, because that bar's fill image
 * follows its value with a delay.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/citizens/CitizenController.h"
#include "game/combat/MountStats.h"
#include "game/interface/InfoBar.h"
#include "game/interface/panels/CitizenActionBar.h"
#include "game/interface/panels/CitizenInfoPanel.h"
#include "game/interface/panels/PanelShow.h"
#include "game/kingdom/BuildingStats.h"
#include "game/interface/PanelScene.h"

namespace {

class CitizenPanel : public paneltest::PanelScene {
 protected:
  CitizenActionBar& bar() { return *ui->citizenBar(); }
  CitizenInfoPanel& sheet() { return *ui->citizenPanel(); }

  // Returns its argument so that a citizen can be created, selected and kept in one expression.
  // CitizenSelected and UpdateMiniIcons take no citizen and work on this selection.
  CitizenStats* Select(CitizenStats* c) {
    citizens->selectedcitizen = c;
    return c;
  }
  // A horse of that combat bonus under the citizen.
  void Mount(CitizenStats* c, int combatBonus) {
    engine::GameObject* horse = engine::GameObject::Create("Horse");
    // The bonus is stored on the horse alone. The citizen's own combat bonus, which the sheet
    // splits between mount and equipment, has to be set separately to a total that includes it.
    horse->AddComponent<MountStats>()->CombatBonus = combatBonus;
    c->ActualMount = horse;
  }
  engine::GameObject* SkillIcon(int skill) const {
    // The skill icons start at the container's third child, so skill 7 is child 9. Child 0 is the
    // frame that is shown and hidden together with them.
    return bar().miniSkillIconsContainer->transform()->GetChild(2 + skill)->gameObject();
  }
  // SkillIcon is a const method and can call only this overload; both return the same bar.
  CitizenActionBar& bar() const { return *ui->citizenBar(); }
  // Hidden nodes are found too, which the tests rely on when they check that a box or badge is
  // inactive.
  engine::GameObject* Node(const char* name) const { return PanelShow::Find(ui->CitizenInfo.get(), name); }
};

TEST_F(CitizenPanel, TheBarShowsAnOutsideCitizenWithItsWorkplaceOrUnemployedAndNeverOneAtWork) {
  BuildingStats* farm = AddBuilding(10);
  // The first case's workplace number refers to this id, which is how the bar gets from the
  // citizen to the building's name.
  farm->id = 7;
  farm->SetName("BUILDING_FARM");
  struct Case {
    const char* what;
    int work;
    bool working;
    bool mounted;
    bool barShown;
    std::string workplace;
    bool exitShown;
  };
  const Case cases[] = {
      {"employed, outside", 7, false, false, true, TextOf("BUILDING_FARM"), true},
      {"no job", 0, false, true, true, TextOf("UNEMPLOYED"), false},
      {"inside its workplace", 7, true, false, false, "", false},
  };
  int id = 2;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears what the previous case left. Without it the last case, which expects an empty
    // workplace and no exit button, could be reading the texts and buttons of an earlier citizen.
    ui->HideCitizenBuildingButtons();
    bar().SelectedCitizenWorkbuilding->SetText("");
    CitizenStats* citizen = Select(AddCitizen(id++, "Farmer", "Ada"));
    citizen->SetWorkBuilding(c.work);
    citizen->SetWorking(c.working);
    if (c.mounted) Mount(citizen, 0);
    ui->CitizenSelected();
    EXPECT_EQ(Shown(bar().MiniIconsBackground), c.barShown);
    EXPECT_EQ(Shown(bar().ButtonOpenCitizen), c.barShown);
    // The bar and the lower menus take turns: exactly one of them is visible in each case.
    EXPECT_EQ(Shown(bar().ButtonLowerMenus), !c.barShown);
    EXPECT_EQ(Label(bar().SelectedCitizenWorkbuilding), c.workplace);
    EXPECT_EQ(Shown(bar().SelectedCitizenExitBuildingButton), c.exitShown);
    EXPECT_EQ(Shown(bar().ButtonCitizenMount), c.mounted && c.barShown);
    // The name is compared only when the bar is up, since a citizen inside its workplace need not
    // have written it.
    if (c.barShown) {
      EXPECT_EQ(Label(bar().SelectedCitizenName), "Ada");
    }
  }
  // Hiding the bar gives the lower menus back.
  ui->HideCitizenButtons();
  EXPECT_FALSE(Shown(bar().MiniIconsBackground));
  EXPECT_TRUE(Shown(bar().ButtonLowerMenus));
}

TEST_F(CitizenPanel, MiniBarsAreShareOfTheirMaximumAndAMaximumOfZeroIsAnEmptyBar) {
  CitizenStats* c = Select(AddCitizen(2, "Farmer"));
  c->unit.MaxHP = 80;
  c->SetHP(20);
  c->SetHunger(50);
  c->SetHappiness(100);
  ui->UpdateMiniIcons();
  // 20 of 80 hit points fill a quarter of the bar, while hunger and happiness are measured against
  // 100. The label beside the bar keeps the plain 20.
  EXPECT_FLOAT_EQ(bar().MiniIconHP->fillAmount, 0.25f);
  EXPECT_FLOAT_EQ(bar().MiniIconHunger->fillAmount, 0.5f);
  EXPECT_FLOAT_EQ(bar().MiniIconHappiness->fillAmount, 1.0f);
  EXPECT_EQ(Label(bar().MiniIconHPAmount), "20");
  // A division by this maximum would give no usable fill, so the share has to come out as 0
  // although the citizen still has 20 hit points.
  c->unit.MaxHP = 0;
  ui->UpdateMiniIcons();
  EXPECT_FLOAT_EQ(bar().MiniIconHP->fillAmount, 0.0f);
}

TEST_F(CitizenPanel, TheSkillsButtonTogglesTheIconsAndAnUnlearntSkillStaysHidden) {
  CitizenStats* c = Select(AddCitizen(2, "Farmer"));
  // Farming is icon 2, combat icon 1 and craft icon 7. Skills fill their icon against a full value
  // of 150, so 75 draws half, and a skill at 0 keeps its icon hidden even while the frame is open.
  c->SetFarming(75);
  c->SetCombat(0);
  c->SetCraft(150);
  engine::Button* skills = PanelShow::Find(ui->HudLayout->placed(), "ButtonSkills")->GetComponent<engine::Button>();
  ui->CitizenSelected();
  skills->Click();
  engine::GameObject* frame = bar().miniSkillIconsContainer->transform()->GetChild(0)->gameObject();
  EXPECT_TRUE(frame->activeSelf());
  EXPECT_TRUE(SkillIcon(2)->activeSelf());
  EXPECT_FLOAT_EQ(SkillIcon(2)->transform()->GetChild(0)->gameObject()->GetComponent<engine::Image>()->fillAmount,
                  0.5f);
  EXPECT_FALSE(SkillIcon(1)->activeSelf()) << "combat 0";
  EXPECT_TRUE(SkillIcon(7)->activeSelf()) << "craft 150";
  skills->Click();
  EXPECT_FALSE(frame->activeSelf());
  // Covers all eight icons, so one that the closing click forgot would be caught along with the
  // frame.
  for (int skill = 0; skill < 8; ++skill) EXPECT_FALSE(SkillIcon(skill)->activeSelf()) << skill;
}

TEST_F(CitizenPanel, TheSheetShowsTheCitizenAndOffersNoExecutionOfTheKing) {
  CitizenStats* king = AddCitizen(1, "King", "Arthur", 9);
  CitizenStats* ada = AddCitizen(2, "Farmer", "Ada", 4);
  ada->unit.MaxHP = 0;
  ada->SetHP(0);
  ada->unit.Speed_Bonus = 1;
  ada->SetFarming(30);
  ada->unit.Farming_Bonus = 5;
  ada->SetWorkBuilding(3);
  // The king goes first: the execute button has to come back for Ada after being hidden for him,
  // and the checks after the loop read the sheet as her load left it.
  for (auto [citizen, killShown] : {std::pair{king, false}, std::pair{ada, true}}) {
    SCOPED_TRACE(citizen->Name());
    ui->LoadCitizenStats(*citizen);
    EXPECT_EQ(citizens->selectedcitizen.get(), citizen);
    EXPECT_TRUE(hub->inputControl->citizenOrders);
    EXPECT_EQ(Label(sheet().ct_Name), citizen->Name());
    EXPECT_EQ(Label(sheet().ct_Level), std::to_string(citizen->Level()));
    EXPECT_EQ(sheet().ct_Portrait->overrideSprite, "UI/CharacterImages/" + citizen->Kind());
    EXPECT_EQ(ActiveSelf(sheet().ct_Kill), killShown);
  }
  // Skills show base and item bonus on a bar of 150; a maximum of 0 hit points is an empty bar.
  EXPECT_FLOAT_EQ(sheet().ct_Farming->currentAmount, 35.0f / 150.0f);
  // Base 30 and item bonus 5 are added before both the label and the bar are written.
  EXPECT_EQ(Node("ct_FarmingAmount")->GetComponent<engine::TextGraphic>()->text, "35");
  EXPECT_FLOAT_EQ(sheet().ct_Health->currentAmount, 0.0f);
  EXPECT_EQ(Label(sheet().ct_Speed), "4.5");
  // Employed and outside: it may go to work, not leave a building it is not in.
  EXPECT_TRUE(ActiveSelf(sheet().ct_GoToBuilding));
  EXPECT_FALSE(ActiveSelf(sheet().ct_ExitBuilding));
}

TEST_F(CitizenPanel, MountAndEquipmentBoxesSplitTheCombatBonus) {
  struct Case {
    const char* what;
    int mountBonus;  // -1: no mount
    int combatBonus;
    bool mountBox;
    std::string mountValue;
    bool equipmentBox;
    std::string equipmentValue;
  };
  // The mount box shows the horse's own bonus and the equipment box what remains of the total: 5 -
  // 2 leaves 3, while 5 - 5 leaves nothing and hides the box. On foot the whole total counts as
  // equipment.
  const Case cases[] = {
      {"mounted, all of it the mount's", 5, 5, true, "5", false, ""},
      {"mounted, more than the mount's", 2, 5, true, "2", true, "3"},
      {"on foot", -1, 3, false, "", true, "3"},
      {"on foot, no bonus", -1, 0, false, "", false, ""},
  };
  int id = 2;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CitizenStats* citizen = AddCitizen(id++, "Soldier");
    citizen->SetCombat_Bonus(c.combatBonus);
    // A mount with a bonus of 0 would still count as mounted; only a negative number means no
    // horse.
    if (c.mountBonus >= 0) Mount(citizen, c.mountBonus);
    ui->LoadCitizenStats(*citizen);
    engine::GameObject* mountBox = Node("MountBonusBox");
    engine::GameObject* equipmentBox = Node("EquipmentBonusBox");
    EXPECT_EQ(mountBox->activeSelf(), c.mountBox);
    EXPECT_EQ(equipmentBox->activeSelf(), c.equipmentBox);
    if (c.mountBox) {
      EXPECT_EQ(Label(sheet().ct_MountBonus), c.mountValue);
    }
    if (c.equipmentBox) {
      EXPECT_EQ(Label(sheet().ct_EquipmentBonus), c.equipmentValue);
    }
  }
}

TEST_F(CitizenPanel, MountButtonsFollowTheHumanoidRuleAndComeBackAfterARider) {
  CitizenStats* rider = AddCitizen(2, "Knight");
  rider->SetRace("Human");
  Mount(rider, 1);
  CitizenStats* walker = AddCitizen(3, "Farmer");
  walker->SetRace("Human");
  CitizenStats* beast = AddCitizen(4, "Farmer");
  beast->SetRace("Beast");
  struct Case {
    CitizenStats* citizen;
    bool mount, dismount;
  };
  // The order matters. The rider hides the mount button, so the walker proves that it returns, and
  // the beast then proves that both buttons go away for a race that cannot ride.
  for (const Case& c : {Case{rider, false, true}, Case{walker, true, false}, Case{beast, false, false}}) {
    SCOPED_TRACE(c.citizen->Kind() + " " + c.citizen->Race());
    Select(c.citizen);
    ui->LoadCitizenStats(*c.citizen);
    EXPECT_EQ(ActiveSelf(sheet().ct_Mount), c.mount);
    EXPECT_EQ(ActiveSelf(sheet().ct_Dismount), c.dismount);
  }
}

TEST_F(CitizenPanel, EachBadgeIsShownExactlyWhenItsRecordFlagIsSet) {
  CitizenStats* c = AddCitizen(2, "Farmer");
  c->record.FarmingBadge = true;
  c->record.BossSlayerBadge = true;
  c->record.GameSupportBadge = true;
  ui->LoadCitizenStats(*c);
  const std::pair<const char*, bool> cases[] = {{"FarmingBadge", true},      {"BossSlayerBadge", true},
                                                {"GameSupportBadge", true},  {"FishingBadge", false},
                                                {"OrcSlayergBadge", false},  {"FirstBattleBadge", false},
                                                {"KingBadge", true}};
  for (const auto& [badge, shown] : cases) EXPECT_EQ(Node(badge)->activeSelf(), shown) << badge;
  // The next citizen's sheet does not keep the last one's badges.
  ui->LoadCitizenStats(*AddCitizen(3, "Farmer"));
  // Loading has to switch badges off as well as on, since the same nodes serve every citizen.
  EXPECT_FALSE(Node("FarmingBadge")->activeSelf());
}

TEST_F(CitizenPanel, ItemBonusesShowOnlyFromOne) {
  CitizenStats* c = AddCitizen(2, "Farmer");
  // The three values cover both sides of the limit: 12 is shown, while 0 and -2 are not. A penalty
  // is hidden just like no bonus at all.
  c->unit.HP_Bonus = 12;
  c->unit.Armor_Bonus = 0;
  c->unit.Mining_Bonus = -2;
  ui->LoadCitizenStats(*c);
  // The whole row is switched through the label's parent, so checking the label's own active flag
  // would not tell whether the player sees it.
  EXPECT_TRUE(PanelShow::Parent(Node("InventoryBonusHealth"))->activeSelf());
  EXPECT_EQ(Node("InventoryBonusHealth")->GetComponent<engine::TextGraphic>()->text, "12");
  EXPECT_FALSE(PanelShow::Parent(Node("InventoryBonusArmor"))->activeSelf());
  EXPECT_FALSE(PanelShow::Parent(Node("InventoryBonusMining"))->activeSelf());
}

TEST_F(CitizenPanel, TheSheetOpensThroughTheMenuGateAndItsCloseReleasesIt) {
  CitizenStats* c = Select(AddCitizen(2, "Farmer", "Ada"));
  ui->CitizenSelected();
  bar().ButtonOpenCitizen->GetComponent<engine::Button>()->Click();
  EXPECT_TRUE(ui->CitizenInfo->activeSelf());
  // While this flag is set a menu holds the input; closing the sheet has to clear it again, or the
  // game would go on believing a menu is open.
  EXPECT_TRUE(hub->inputControl->menusActive);
  EXPECT_EQ(Label(sheet().ct_Name), "Ada");
  // Asking to execute shows the confirmation; closing the sheet takes it away with the sheet.
  sheet().ct_Kill->GetComponent<engine::Button>()->Click();
  // The execute button merely asks. The citizen is still alive here, and closing the sheet drops
  // the question unanswered.
  EXPECT_TRUE(sheet().KillConfirmationPannel->activeSelf());
  Node("CitizenInfoClose")->GetComponent<engine::Button>()->Click();
  EXPECT_FALSE(ui->CitizenInfo->activeSelf());
  EXPECT_FALSE(sheet().KillConfirmationPannel->activeSelf());
  EXPECT_FALSE(hub->inputControl->menusActive);
  (void)c;
}

TEST_F(CitizenPanel, TheSheetsBarsFollowTheSelectedCitizensHitsHealsAndMealsOnly) {
  CitizenStats* ada = AddCitizen(2, "Farmer", "Ada");
  CitizenStats* bran = AddCitizen(3, "Farmer", "Bran");
  for (CitizenStats* c : {ada, bran}) {
    c->unit.MaxHP = 100;
    c->SetHP(50);
    c->SetHunger(50);
    c->SetHappiness(40);
  }
  ui->LoadCitizenStats(*ada);
  kingdom->SetStorage(100);
  // Ten of each is enough for both citizens to eat once and drink once.
  kingdom->SetFood(10);
  kingdom->SetBeer(10);
  struct Case {
    const char* what;
    void (*act)(CitizenStats&);
    std::string health, hunger, happiness;
  };
  // The steps add up on the same citizens. From 50 hit points a hit of 20 leaves 30 and a heal of
  // 15 makes 45; the meal adds 1 to health and 1 to hunger, and the beer adds 5 to happiness.
  const Case cases[] = {
      {"a hit", [](CitizenStats& c) { c.GetHit(20); }, "30", "50", "40"},
      {"a heal", [](CitizenStats& c) { c.Heal(15); }, "45", "50", "40"},
      {"a meal", [](CitizenStats& c) { c.Eat(); }, "46", "51", "40"},
      {"a beer", [](CitizenStats& c) { c.UseBeer(); }, "46", "51", "45"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Bran starts with the same values and takes every step too, so the two stay equal until the
    // last hit below sets them apart.
    c.act(*bran);
    c.act(*ada);
    EXPECT_EQ(Label(sheet().ct_HealthAmountText), c.health);
    EXPECT_EQ(Label(sheet().ct_HungerAmountText), c.hunger);
    EXPECT_EQ(Label(sheet().ct_HappinessAmountText), c.happiness);
  }
  // Another citizen's hit leaves the sheet on the selected one.
  bran->GetHit(5);
  // Bran is now at 41, so a sheet that followed him would show that number instead of Ada's 46.
  EXPECT_EQ(Label(sheet().ct_HealthAmountText), "46");
}

// A bar with a fill image under a shown object.
class InfoBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    holder = engine::GameObject::Create("Bar");
    // The object stays hidden while the bar and its fill are put together, so the bar is first
    // shown with its fill image already in place.
    holder->SetActive(false);
    bar = holder->AddComponent<InfoBar>();
    fill = engine::GameObject::Create("Fill", holder->transform())->AddComponent<engine::Image>();
    fill->fillAmount = 0.0f;
    holder->SetActive(true);
  }
  engine::Engine engine;
  engine::GameObject* holder = nullptr;
  InfoBar* bar = nullptr;
  engine::Image* fill = nullptr;
};

TEST_F(InfoBarTest, AValueShowsWithinHalfASecondAndAgainAfterTheBarIsShownAgain) {
  bar->SetCurrentAmount(40.0f);
  engine.RunSeconds(0.3);
  // The value is set at once but the image is redrawn later: nothing has changed at 0.3 s, and by
  // 0.6 s the fill has reached 40 of the default maximum of 100.
  EXPECT_FLOAT_EQ(fill->fillAmount, 0.0f);
  engine.RunSeconds(0.3);
  EXPECT_FLOAT_EQ(fill->fillAmount, 0.4f);
  holder->SetActive(false);
  // Set while the object is hidden, so the bar has to pick the value up after it is shown again
  // instead of losing it.
  bar->SetCurrentAmount(150.0f);
  holder->SetActive(true);
  engine.RunSeconds(0.6);
  // The stored amount is a share of the maximum and may exceed 1; only the drawn fill stops at
  // full.
  EXPECT_FLOAT_EQ(bar->currentAmount, 1.5f);
  EXPECT_FLOAT_EQ(fill->fillAmount, 1.0f) << "over the maximum draws full";
  // With no maximum, 10 cannot be turned into a share, and the stored amount becomes 0 straight
  // away, without running the engine.
  bar->SetMaxbar(0.0f);
  bar->SetCurrentAmount(10.0f);
  EXPECT_FLOAT_EQ(bar->currentAmount, 0.0f);
}

}  // namespace
