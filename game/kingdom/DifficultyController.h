#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/kingdom/Difficulty.h"
#include "game/kingdom/DifficultyRules.h"
#include "game/foundation/ScreensRef.h"

class BuildingController;
class CitizenController;
class EnemyController;
class GameOptions;
class TextManager;
class GameController;

// The chosen difficulty and its four multipliers, applied once per start of the game scene: the enemy
// waves' interval and size, the buildings' production period and the citizens' eating period. A
// difficulty chosen during play is saved at once and takes effect at the next start of the scene.
class DifficultyController : public engine::Component {
 public:
  Difficulty actualDifficulty = Difficulty::NORMAL;
  // The selector index chosen last (0 at start).
  int NewDifficulty = 0;
  float enemyWaveIntervalMultiplier = 1.0f;
  float waveNumMultiplier = 1.0f;
  float CitizenResourceGenerationInterval = 1.0f;
  float CitizenEatInterval = 1.0f;
  // The selector marks of the tutorial's and of the options menu's difficulty rows.
  engine::Ref<engine::GameObject> DifficultySelector_Indicator;
  engine::Ref<engine::GameObject> DifficultySelector_Indicator_OptionsMenu;

  float WaveNumMultiplier() const { return waveNumMultiplier; }

  void Awake() override;
  // Takes what it works with from the hub, once.
  void TakeHub(const GameController& hub);

  // Stores the live difficulty in the options row, stops the invasions of a PACIFIC kingdom (killing a
  // wave on the map), or sets the multipliers and the three periods from the scene's base values.
  void ApplyDifficultyOptions();
  // The options menu's difficulty row: asks for confirmation of another difficulty; a PACIFIC kingdom
  // cannot leave it.
  void ChangeDifficulty(int index);
  // The confirmation: the selector index becomes the live difficulty, saved at once.
  void PreselectDifficulty(int index);
  // The tutorial's choice: the same, for a PACIFIC kingdom too.
  void TutoprialSelectDifficulty(int index);
  void ShowDifficultyTips(int index);

  // The periods the first application found, which every application scales; nothing before it.
  const std::optional<DifficultyRules::Periods>& basePeriods() const { return base; }

 private:
  void Select(int index);
  void Advise(const char* key);

  engine::Ref<GameOptions> gameOptions;
  engine::Ref<EnemyController> enemyControl;
  engine::Ref<CitizenController> citizControl;
  engine::Ref<BuildingController> buildingControl;
  ScreensRef uIC;
  engine::Ref<TextManager> textManager;
  std::optional<DifficultyRules::Periods> base;
};
