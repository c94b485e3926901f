// The recruitment panel on the first map as shipped, its fill bars, and the finder's first fill.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextGraphic.h"
#include "engine/ui/UiPath.h"
#include "game/citizens/CitizenStats.h"
#include "game/foundation/GameController.h"
#include "game/interface/InfoBar.h"
#include "game/interface/InitialFillingCitizenLocation.h"
#include "game/interface/panels/LocationInfoPanel.h"
#include "game/interface/panels/PanelBinder.h"
#include "tests/game/citizens/RecruitmentScene.h"

namespace recruitment_panel_test {

// The suites' names are the game's own classes' (named with :: below).
using RecruitmentPanel = RecruitmentScene;
using InfoBar = RecruitmentScene;

bool Shown(const engine::Ref<engine::GameObject>& node) { return node && node->activeSelf(); }
float Fill(const engine::Ref<::InfoBar>& bar) { return bar->bar->fillAmount; }

// With no pay indicator shown a reload selects rank 3 (its bars, its marks); rank 0 refreshes the gold
// alone.
TEST_F(RecruitmentPanel, AReloadWithoutAMarkedRankSelectsRankThreeAndRankZeroOnlyTheGold) {
  ::RecruitmentPanel& panel = ui->recruitmentPanel;
  ASSERT_TRUE(panel.RecruitmentPanelRoot && panel.nct_Pay_Indicator[2] && panel.nct_Farming);
  for (int r = 0; r < 3; ++r) {
    panel.nct_Pay_Indicator[r]->SetActive(false);
    panel.nct_Skill_Owner_Indicator[r]->SetActive(false);
  }
  panel.nct_Farming->SetCurrentAmount(77);
  kingdom->SetGold(432);
  panel.LoadRecruitRank(0);
  EXPECT_EQ(panel.recruitmentKingdomRemainingGold->text, "432");
  EXPECT_FLOAT_EQ(panel.nct_Farming->CurrentAmount(), 0.77f);
  for (int r = 0; r < 3; ++r) EXPECT_FALSE(Shown(panel.nct_Pay_Indicator[r]));

  const CitizenStats* third = roster->recruitment.newRecruit3.get();
  panel.ReloadRecruitmenRanks();
  EXPECT_TRUE(Shown(panel.nct_Pay_Indicator[2]) && Shown(panel.nct_Skill_Owner_Indicator[2]));
  EXPECT_FALSE(Shown(panel.nct_Pay_Indicator[0]) || Shown(panel.nct_Pay_Indicator[1]));
  EXPECT_FLOAT_EQ(panel.nct_Farming->CurrentAmount(), third->Farming() / 100.0f);
}

// Menu 30 of the canvas, opened by its main button through the menu gate; rank 2 chosen and bought: in the frame the citizen joins
// the panel shows rank 2's new candidate at its full price, keeps rank 2 marked and raises "FullScreenMenu".
TEST_F(RecruitmentPanel, BuyingRankTwoShowsItsNewCandidateAndKeepsItMarked) {
  ::RecruitmentPanel& panel = ui->recruitmentPanel;
  // The panel is the interface canvas's menu 30 (the canvas is the hub's child 0), whether or not the
  // tutorial was destroyed: its layout's holder (child 7) stays.
  const engine::Transform* canvas = GameController::OfScene()->transform()->GetChild(0);
  ASSERT_EQ(panel.RecruitmentPanelRoot->transform()->parent(), canvas);
  EXPECT_EQ(panel.RecruitmentPanelRoot->transform()->GetSiblingIndex(), 30);
  EXPECT_FALSE(Shown(panel.RecruitmentPanelRoot));
  ASSERT_TRUE(panel.RecruitmentButton->GetComponent<engine::Button>()->Click());
  EXPECT_TRUE(Shown(panel.RecruitmentPanelRoot));
  EXPECT_TRUE(input->menusActive);
  engine::GameObject* rank2 = PanelBinder::FindByName(panel.RecruitmentPanelRoot.get(), "RecruitRank2");
  ASSERT_TRUE(rank2 && rank2->GetComponent<engine::Button>()->Click());
  EXPECT_TRUE(Shown(panel.nct_Pay_Indicator[1]));
  EXPECT_FALSE(Shown(panel.nct_Pay_Indicator[0]));
  EXPECT_EQ(panel.nct_Cost_Rank[1]->text, std::to_string(roster->recruitment.costs[1]));
  const std::string before = panel.nct_Kind[1]->text;
  EXPECT_EQ(before, roster->recruitment.newRecruit2->Name());

  int raised = 0;
  std::size_t joinedWhenRaised = 0;
  const EventManager::Listener listener = EventManager::MakeListener([&] {
    ++raised;
    joinedWhenRaised = roster->citizenList.size();
  });
  EventManager::StartListening("FullScreenMenu", listener);
  engine::GameObject* buy = engine::UiPath::Find(panel.nct_Pay_Indicator[1].get(), "BuyRecruit2");
  ASSERT_TRUE(buy && buy->GetComponent<engine::Button>()->Click());
  ASSERT_TRUE(engine->RunUntil([this] { return roster->citizenList.size() == 3; }, 100));
  EventManager::StopListening("FullScreenMenu", listener);
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(joinedWhenRaised, 3u);
  const CitizenStats* next = roster->recruitment.newRecruit2.get();
  EXPECT_EQ(panel.nct_Kind[1]->text, next->Name());
  EXPECT_EQ(panel.nct_Portrait[1]->sprite, "UI/CharacterImages/" + next->Kind());
  EXPECT_EQ(panel.nct_Cost_Rank[1]->text, std::to_string(::Recruitment::FullPrice(next->unit)));
  EXPECT_TRUE(Shown(panel.nct_Pay_Indicator[1]) && Shown(panel.nct_Skill_Owner_Indicator[1]));
  EXPECT_EQ(panel.recruitmentKingdomRemainingGold->text, std::to_string(kingdom->Gold()));
  engine::GameObject* close = PanelBinder::FindByName(panel.RecruitmentPanelRoot.get(), "CloseRecruitment");
  ASSERT_TRUE(close && close->GetComponent<engine::Button>()->Click());
  EXPECT_FALSE(Shown(panel.RecruitmentPanelRoot));
  EXPECT_FALSE(input->menusActive);
}

// A value is drawn within half a second, and again once the bar is hidden and shown; past the maximum the
// share is above 1 (a full bar); a maximum of 0 shows nothing. The finder's dropdown fills the grid by its
// filter half a second after it shows.
TEST_F(InfoBar, AValueIsDrawnWithinHalfASecondAndTheFinderFillsAfterIt) {
  engine::GameObject* node = engine::GameObject::Create("Bar");
  auto* image = node->AddComponent<engine::Image>();
  image->fillAmount = 0.0f;
  auto* bar = node->AddComponent<::InfoBar>();
  engine::Ref<::InfoBar> ref(bar);
  bar->SetCurrentAmount(40);
  engine->RunSeconds(0.4);
  EXPECT_FLOAT_EQ(image->fillAmount, 0.0f);
  engine->RunSeconds(0.15);
  EXPECT_FLOAT_EQ(Fill(ref), 0.4f);
  node->SetActive(false);
  bar->SetCurrentAmount(150);
  engine->RunSeconds(1.0);
  EXPECT_FLOAT_EQ(image->fillAmount, 0.4f) << "no refresh while hidden";
  node->SetActive(true);
  engine->RunSeconds(0.55);
  EXPECT_FLOAT_EQ(bar->CurrentAmount(), 1.5f);
  EXPECT_FLOAT_EQ(image->fillAmount, 1.0f) << "above the maximum draws full";
  bar->SetMaxbar(0);
  bar->SetCurrentAmount(20);
  EXPECT_FLOAT_EQ(bar->CurrentAmount(), 0.0f);

  engine::GameObject* finder = engine::GameObject::Create("Filter");
  finder->SetActive(false);
  // The soldiers' filter: the finder then accepts the soldier kinds alone.
  finder->AddComponent<engine::Dropdown>()->value = 1;
  finder->AddComponent<InitialFillingCitizenLocation>();
  LocationInfoPanel* located = ui->locationPanel();
  ASSERT_NE(located, nullptr);
  located->acceptedKinds.clear();
  finder->SetActive(true);
  engine->RunSeconds(0.4);
  EXPECT_TRUE(located->acceptedKinds.empty());
  engine->RunSeconds(0.15);
  EXPECT_FALSE(located->acceptedKinds.empty()) << "the finder filled by the dropdown's filter";
}

}  // namespace recruitment_panel_test
