/*
 * Loads a difficulty through the saved options and checks what it does to the wave interval, the
 * eating period and the production period. SetUp gives the scene fixed base periods; LoadWith then
 * writes the name to the slot, reads the row back and runs the scene for a moment. The expected
 * numbers are derived from those bases, so changing a base means changing them too.
 */
#include <string>
#include <vector>

#include "game/foundation/DelayController.h"
#include "game/kingdom/OverTimeScene.h"

namespace {

using kingdomtest::OverTimeScene;

class DifficultyTest : public OverTimeScene {
 protected:
  void SetUp() override {
    OverTimeScene::SetUp();
    // A failed ASSERT in the base SetUp ends just that function, so without this check the lines
    // below could use controllers that were never found.
    if (HasFatalFailure()) return;
    enemies->autowaveInterval_minutes = 5;
    citizens->SetEatInterval(60.0f);
    buildings->resourcesAcumulationInterval = 70.0f;
  }
  void LoadWith(const std::string& difficultyName) {
    database->dbManagerUser->Execute("UPDATE PlayerOptions SET Difficulty = '" + difficultyName + "'");
    data->playerOptions = std::make_shared<SQL::Tablas::PlayerOptions>(SavedOptions());
    options->LoadPlayerOptions();
    engine.RunSeconds(0.6);
  }
};

TEST_F(DifficultyTest, EachDifficultyScalesTheScenesBasePeriodsOnceHoweverOftenItIsApplied) {
  struct Case {
    const char* name;
    int waveMinutes;
    float eat;
    float production;
    float waveSize;
  };
  const Case cases[] = {
      {"HARD", 3, 30.0f, 105.0f, 1.2f},
      {"EASY", 6, 90.0f, 52.5f, 0.75f},
      {"NORMAL", 5, 60.0f, 70.0f, 1.0f},
  };
  for (const Case& c : cases) {
    // Running SetUp again gives each case fresh base periods, so EASY scales 60 to 90 and does not
    // start from HARD's 30.
    SetUp();
    LoadWith(c.name);
    for (int application = 1; application <= 2; ++application) {
      // The second pass must change nothing: HARD still gives 60 * 0.5 = 30, where scaling the
      // current value would give 15.
      if (application == 2) difficulty->ApplyDifficultyOptions();
      EXPECT_EQ(enemies->autowaveInterval_minutes, c.waveMinutes) << c.name << " application " << application;
      EXPECT_FLOAT_EQ(citizens->EatInterval(), c.eat) << c.name << " application " << application;
      EXPECT_FLOAT_EQ(buildings->resourcesAcumulationInterval, c.production)
          << c.name << " application " << application;
      EXPECT_FLOAT_EQ(difficulty->WaveNumMultiplier(), c.waveSize) << c.name;
    }
    EXPECT_TRUE(enemies->enabled());
    EXPECT_EQ(SavedOptions().Difficulty, c.name);
    TearDown();
  }
}

TEST_F(DifficultyTest, APacificKingdomKillsTheWaveStopsTheInvasionsAndCannotBeLeft) {
  int deaths = 0;
  enemies->kingdomUnderAttack = true;
  // Each death takes the enemy off the list, as an enemy's does.
  struct DyingUnit : Character {
    int* deaths = nullptr;
    std::vector<engine::Ref<Character>>* list = nullptr;
    void DieNow() override {
      ++*deaths;
      std::erase(*list, engine::Ref<Character>(this));
    }
  };
  // A unit erases itself from enemyList inside DieNow, so the list shrinks while the wave is being
  // killed; three deaths show that none is skipped.
  for (int i = 0; i < 3; ++i) {
    auto* unit = engine::GameObject::Create("Enemy")->AddComponent<DyingUnit>();
    unit->deaths = &deaths;
    unit->list = &enemies->enemyList;
    enemies->enemyList.emplace_back(unit);
  }
  // The lambda captures nothing, so its routine can outlive it. A running count of 0 after
  // LoadWith means this wait was cut short.
  enemies->StartCoroutine([]() -> engine::Routine { co_await DelayController::Wait1Minute; }());
  LoadWith("PACIFIC");

  EXPECT_EQ(deaths, 3);
  EXPECT_FALSE(enemies->enabled());
  EXPECT_EQ(enemies->runningRoutineCount(), 0);
  EXPECT_EQ(enemies->autowaveInterval_minutes, 5) << "the multipliers stay as they were";

  ui->hudCalls.clear();
  difficulty->ChangeDifficulty(2);
  EXPECT_EQ(Advice(), std::vector<std::string>{AdviceOf("USER_ADVISE_CANT_CHANGE_PACIFIC")});
  difficulty->PreselectDifficulty(2);
  EXPECT_EQ(difficulty->actualDifficulty, Difficulty::PACIFIC);
  EXPECT_EQ(SavedOptions().Difficulty, "PACIFIC");
}

TEST_F(DifficultyTest, AConfirmedChoiceIsSavedAtOnceByItsNameAndPlaysAfterARestart) {
  LoadWith("NORMAL");
  ui->hudCalls.clear();
  // Right after the start the selector stands at 0: choosing 0 asks nothing.
  difficulty->ChangeDifficulty(0);
  EXPECT_TRUE(Calls("ShowDifficultyChangeConfirmationPannel").empty());
  difficulty->ChangeDifficulty(1);
  EXPECT_EQ(Calls("ShowDifficultyChangeConfirmationPannel"),
            std::vector<std::string>{"ShowDifficultyChangeConfirmationPannel(false)"});

  // Selector 1 is EASY (whose number is 3), never NORMAL (whose number is 1).
  difficulty->PreselectDifficulty(1);
  EXPECT_EQ(difficulty->actualDifficulty, Difficulty::EASY);
  EXPECT_EQ(SavedOptions().Difficulty, "EASY");
  EXPECT_EQ(Advice(), std::vector<std::string>{AdviceOf("TIPS_EASY_DIFFICULTY")});
  // Another option saved later keeps the choice.
  input->menusActive = true;
  // Saving the zoom must write EASY back, not the NORMAL that was loaded at the start.
  options->UpdateCamZoom(20.0f);
  EXPECT_EQ(SavedOptions().Difficulty, "EASY");

  difficulty->TutoprialSelectDifficulty(3);
  EXPECT_EQ(SavedOptions().Difficulty, "HARD");

  // The next start of the scene plays it.
  SetUp();
  // No UPDATE runs here, unlike in LoadWith, so HARD has to come from the row saved above.
  data->playerOptions = std::make_shared<SQL::Tablas::PlayerOptions>(SavedOptions());
  options->LoadPlayerOptions();
  engine.RunSeconds(0.6);
  EXPECT_EQ(difficulty->actualDifficulty, Difficulty::HARD);
  EXPECT_EQ(enemies->autowaveInterval_minutes, 3);
}

}  // namespace
