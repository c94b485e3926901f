#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PanelScene.h"
#include "engine/core/LogCapture.h"
#include "game/interface/panels/PanelBinder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextGraphic.h"
#include "game/combat/EnemyStats.h"
#include "game/combat/SpellController.h"
#include "game/foundation/EventManager.h"
#include "game/kingdom/KingdomField.h"

namespace {

class CombatPanelsTest : public paneltest::PanelScene {
 protected:
  void SetUp() override {
    PanelScene::SetUp();
    engine.SetFrameStep(0.02);
    engine::GameObject::Create("Bus")->AddComponent<EventManager>();
  }
  std::vector<bool> Stars() const {
    std::vector<bool> shown;
    engine::Transform* stars = ui->waveResult.WaveScore->transform();
    for (int i = 0; i < stars->childCount(); ++i) shown.push_back(stars->GetChild(i)->gameObject()->activeSelf());
    return shown;
  }
  bool RewardsShown() const { return ui->waveResult.WaveRewardImages.front()->transform()->parent()->gameObject()->activeSelf(); }
  static bool Click(const std::string& name, engine::GameObject* root) {
    engine::GameObject* node = PanelBinder::FindByName(root, name);
    engine::Button* button = node ? node->GetComponent<engine::Button>() : nullptr;
    return button && button->Click();
  }
  engine::GameObject* Hud() const { return ui->HudLayout->placed(); }
};

// Each count comes a second after the one before, the stars of the score 0.4 s apart, the rewards and
// the close button half a second after the last star: 3.5 s for a score of 0, 5.5 s for 5.
TEST_F(CombatPanelsTest, TheResultScreenRevealsItsCountsThenTheStarsThenTheRewards) {
  struct Case {
    int score;
    double rewardsAt;
  };
  for (const Case& c : {Case{0, 3.5}, Case{3, 4.7}, Case{5, 5.5}}) {
    SCOPED_TRACE(c.score);
    WaveResultPanel& screen = ui->waveResult;
    ui->WaveEndedScreen(3, 0, c.score);
    EXPECT_TRUE(Shown(screen.WaveResultParent));
    EXPECT_EQ(Stars(), std::vector<bool>(5, false));
    EXPECT_TRUE(Shown(screen.WaveEnemiesDefeated));
    EXPECT_EQ(Label(screen.WaveEnemiesDefeated), "3");
    EXPECT_FALSE(Shown(screen.WaveCasualties));
    engine.RunSeconds(1.01);
    EXPECT_EQ(Label(screen.WaveCasualties), "0");
    EXPECT_FALSE(Shown(screen.WaveLootAmount));
    engine.RunSeconds(1.0);
    EXPECT_TRUE(Shown(screen.WaveLootAmount));
    EXPECT_EQ(Label(screen.WaveLootAmount), "0") << "no items yet";
    engine.RunSeconds(1.0);
    engine.RunSeconds(c.rewardsAt - 3.01 - 0.04);
    EXPECT_FALSE(RewardsShown());
    EXPECT_FALSE(Shown(screen.CloseWaveEndedResumePannelButton));
    engine.RunSeconds(0.06);
    EXPECT_TRUE(RewardsShown());
    EXPECT_TRUE(Shown(screen.CloseWaveEndedResumePannelButton));
    std::vector<bool> stars(5, false);
    for (int i = 0; i < c.score; ++i) stars[static_cast<std::size_t>(i)] = true;
    EXPECT_EQ(Stars(), stars);
    ASSERT_TRUE(Click("CloseWaveEndedResumePannelButton", Hud()));
    EXPECT_FALSE(Shown(screen.WaveResultParent));
    EXPECT_TRUE(enemies->waveresume_closed);
  }
}

// The sky view hides the interface's canvas: a wave that ends, or a boss hit, under it still reveals its
// screen and drains its bar, found done when the player comes back.
TEST_F(CombatPanelsTest, AWaveEndingUnderTheSkyViewRevealsItsScreenAndABossHitDrainsItsBar) {
  engine::LogCapture log;
  ui->BossStageActive("LichKing");
  ui->gameObject()->SetActive(false);
  ui->WaveEndedScreen(3, 0, 5);
  ui->bossBar.UpdateBossLifebar(0, 100);
  engine.RunSeconds(6.0);
  ui->gameObject()->SetActive(true);
  EXPECT_TRUE(RewardsShown());
  EXPECT_EQ(Stars(), std::vector<bool>(5, true));
  EXPECT_FLOAT_EQ(ui->bossBar.BossHPBar->fillAmount, 0.0f);
  EXPECT_FALSE(log.Contains("couldn't be started"));
}

// Each amount shows with its kind's icon; a kind without one keeps the icon's picture, and an amount of
// 0 hides its icon.
TEST_F(CombatPanelsTest, TheRewardsShowTheirKindsIconsAndHideWhatIsNothing) {
  const auto k = [](KingdomField f) { return static_cast<int>(f); };
  ui->AssignWaveRewardsUI({5, 0, 7, 9, 11}, {k(KingdomField::Beer), k(KingdomField::Gold), k(KingdomField::Faith),
                                             k(KingdomField::CannonBall), k(KingdomField::Mushrooms)});
  const WaveResultPanel& screen = ui->waveResult;
  const std::string before = screen.WaveRewardImages[3]->shownSprite();
  const std::vector<std::string> sprites = {"Icons/Beer", "", "Icons/Faith", before, "Icons/Mushrooms"};
  const std::vector<std::string> labels = {"5", "", "7", "9", "11"};
  for (std::size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(screen.WaveRewardImages[i]->gameObject()->activeSelf(), i != 1);
    if (i == 1) continue;
    EXPECT_EQ(screen.WaveRewardImages[i]->shownSprite(), sprites[i]);
    EXPECT_EQ(Label(screen.WaveRewardTexts[i]), labels[i]);
  }
}

// The bar drains toward the boss's share; two quick hits only move the target of the one drain; an
// empty boss empties it within a frame; a boss with no maximum reads as empty; hidden, it is full.
TEST_F(CombatPanelsTest, TheBossBarDrainsTowardItsShareWithOneRoutineAndStaysWithinItsRange) {
  BossBar& bar = ui->bossBar;
  ui->BossStageActive("LichKing");
  EXPECT_TRUE(Shown(bar.BossStageUI));
  auto* name = bar.BossStageUI->transform()->GetChild(0)->gameObject()->GetComponent<engine::TextGraphic>();
  EXPECT_EQ(name->text, TextOf("BOSS_LICHKING"));
  ASSERT_TRUE(bar.BossHPBar);
  EXPECT_FLOAT_EQ(bar.BossHPBar->fillAmount, 1.0f);

  bar.UpdateBossLifebar(800, 1000);
  const int draining = ui->runningRoutineCount();
  EXPECT_TRUE(bar.bossHPDecleaning);
  bar.UpdateBossLifebar(600, 1000);
  EXPECT_EQ(ui->runningRoutineCount(), draining) << "the second hit starts no second drain";
  EXPECT_FLOAT_EQ(bar.currentBossHP, 0.6f);
  engine.RunSeconds(2.0);
  EXPECT_FLOAT_EQ(bar.BossHPBar->fillAmount, 0.6f);
  EXPECT_FALSE(bar.bossHPDecleaning) << "the drain is over";

  bar.UpdateBossLifebar(700, 1000);
  engine.RunFrames(3);
  EXPECT_FLOAT_EQ(bar.BossHPBar->fillAmount, 0.6f) << "the bar never rises";

  bar.UpdateBossLifebar(0, 1000);
  engine.RunFrames(2);
  EXPECT_FLOAT_EQ(bar.BossHPBar->fillAmount, 0.0f);
  EXPECT_FLOAT_EQ(BossBar::Share(50, 0), 0.0f);
  EXPECT_FLOAT_EQ(BossBar::Share(1500, 1000), 1.0f);

  ui->DiableBossUI();
  EXPECT_FALSE(Shown(bar.BossStageUI));
  EXPECT_FLOAT_EQ(bar.BossHPBar->fillAmount, 1.0f);
}

// The HUD's call takes the share of the first enemy, the boss of its wave.
TEST_F(CombatPanelsTest, TheBossBarReadsTheFirstEnemy) {
  auto* boss = engine::GameObject::Create("Boss")->AddComponent<EnemyStats>();
  boss->SetHP(300);
  boss->SetMaxHP(1200);
  enemies->enemyList.emplace_back(boss);
  ui->UpdateBossLifebar();
  EXPECT_FLOAT_EQ(ui->bossBar.currentBossHP, 0.25f);
}

// The spells button opens the menu on its list; a spell chosen shows the confirmation, a placement
// unlocks the launch; the menu's close button gives it up and the menu comes back on its list.
TEST_F(CombatPanelsTest, TheSpellMenuOpensOnItsListConfirmsAPlacementAndClosesBackToItsList) {
  auto* object = engine::GameObject::Create("Spells");
  auto* spells = object->AddComponent<SpellController>();
  spells->TakeHub(*hub);
  *spells->SpellBookData = database->GetTable<SQL::Tablas::SpellData>("Spells");
  spells->LoadSpells();
  ui->spellPanel.spells = spells;
  kingdom->ledger.faith = 500;
  SpellPanel& panel = ui->spellPanel;

  ASSERT_TRUE(Click("SpellsButton", Hud()));
  EXPECT_TRUE(Shown(panel.SpellsMenu));
  EXPECT_TRUE(Shown(panel.SpellList));
  EXPECT_FALSE(Shown(panel.SpellConfirmationPanel));
  EXPECT_TRUE(ui->SpellMenuShown());
  ASSERT_TRUE(Click("Meteor", Hud()));
  EXPECT_EQ(spells->ActiveSpell->ID, 2);
  EXPECT_TRUE(Shown(panel.SpellConfirmationPanel));
  EXPECT_FALSE(panel.SpellLaunchButton->interactable);
  EXPECT_TRUE(Shown(panel.spellLaunchAdviseText));

  spells->PlaceSpell({1, 0, 1}, object);
  EXPECT_TRUE(panel.SpellLaunchButton->interactable);
  EXPECT_FALSE(Shown(panel.spellLaunchAdviseText));

  ASSERT_TRUE(Click("SpellCancelButton", Hud()));
  EXPECT_FALSE(spells->ActiveSpell);
  EXPECT_FALSE(Shown(panel.SpellConfirmationPanel));
  EXPECT_FALSE(panel.SpellLaunchButton->interactable);

  ASSERT_TRUE(Click("Heal", Hud()));
  EXPECT_TRUE(Shown(panel.SpellConfirmationPanel));
  ASSERT_TRUE(Click("SpellsMenuCloseButton", Hud()));
  EXPECT_FALSE(Shown(panel.SpellsMenu));
  EXPECT_FALSE(spells->WaitSpellConfirmation());
  ASSERT_TRUE(Click("SpellsButton", Hud()));
  EXPECT_TRUE(Shown(panel.SpellList));
  EXPECT_FALSE(Shown(panel.SpellConfirmationPanel)) << "back on its first page";
  EXPECT_EQ(kingdom->ledger.faith, 500);
}

}  // namespace
