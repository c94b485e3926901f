/*
 * Applies the kingdom's difficulty to the enemy waves, production and eating, and handles the
 * player choosing another one. ApplyDifficultyOptions does the applying: it reads
 * actualDifficulty, so the stored name must have been loaded into that field first. A change from
 * the options menu goes through ChangeDifficulty, which asks for confirmation, and
 * PreselectDifficulty, which accepts it; the tutorial goes straight to the shared Select. Select
 * stores the choice and moves the mark, but leaves the multipliers and periods alone until the
 * next application.
 */
#include "game/kingdom/DifficultyController.h"

#include <string>
#include <utility>

#include "engine/core/ComponentCall.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/citizens/CitizenController.h"
#include "game/combat/EnemyController.h"
#include "game/foundation/GameController.h"
#include "game/kingdom/BuildingController.h"
#include "game/kingdom/GameOptions.h"
#include "game/localisation/TextManager.h"

THORNVALE_COMPONENT(DifficultyController, actualDifficulty, NewDifficulty, DifficultySelector_Indicator,
                    DifficultySelector_Indicator_OptionsMenu);
THORNVALE_CALLS(DifficultyController, ChangeDifficulty, PreselectDifficulty, TutoprialSelectDifficulty);

void DifficultyController::Awake() {
  // Without a hub the references stay empty; the methods below test each one before using it, so
  // the parts that are present still work.
  if (const GameController* hub = GameController::OfScene()) TakeHub(*hub);
}

void DifficultyController::TakeHub(const GameController& hub) {
  gameOptions = hub.gameOptions;
  enemyControl = hub.enemyControl;
  citizControl = hub.citizControl;
  buildingControl = hub.buildingControl;
  uIC = hub.hudScreens();
  textManager = hub.textManager;
}

// Without a text manager the message shown is the key itself; without the screens nothing is
// shown.
void DifficultyController::Advise(const char* key) {
  if (!uIC) return;
  uIC->AdviseToUser(textManager ? textManager->GetTextFromString(key) : std::string(key));
}

void DifficultyController::ApplyDifficultyOptions() {
  // UpdateDifficulty takes the enum's number, not a selector index, and saves the whole options
  // row.
  if (gameOptions) gameOptions->UpdateDifficulty(static_cast<int>(actualDifficulty));

  EnemyController* enemies = enemyControl.get();
  if (actualDifficulty == Difficulty::PACIFIC) {
    if (enemies) {
      // A wave under way is given up, not won: its enemies leave the map, nothing is saved or paid.
      enemies->AbandonWave();
      // Disabled here and enabled again by the other branch, so a scene that applies another
      // difficulty gets its waves back.
      enemies->SetEnabled(false);
      enemies->StopAllCoroutines();
    }
  } else {
    if (enemies) enemies->SetEnabled(true);
    // The dereference holds because MultipliersOf gives nothing for PACIFIC alone, and this branch
    // excludes it. PACIFIC keeps the multipliers it finds, which are 1 unless another difficulty
    // was applied earlier.
    const DifficultyRules::Multipliers m = *DifficultyRules::MultipliersOf(actualDifficulty);
    enemyWaveIntervalMultiplier = m.enemyWaveIntervalMultiplier;
    waveNumMultiplier = m.waveNumMultiplier;
    CitizenResourceGenerationInterval = m.CitizenResourceGenerationInterval;
    CitizenEatInterval = m.CitizenEatInterval;
  }

  // The scene's base values are the ones found the first time; later applications scale those again,
  // so they never compound.
  CitizenController* citizens = citizControl.get();
  BuildingController* buildings = buildingControl.get();
  // Taken before the periods are overwritten below; read any later, they would already be scaled.
  // A controller that is absent leaves its period at 0 in the base.
  if (!base) {
    DifficultyRules::Periods found;
    if (enemies) found.autowaveInterval_minutes = enemies->autowaveInterval_minutes;
    if (citizens) found.eatInterval = citizens->EatInterval();
    if (buildings) found.resourcesAcumulationInterval = buildings->resourcesAcumulationInterval;
    base = found;
  }
  // With a base of 10 minutes and an eating period of 60, HARD gives 0.75 x 10 = 7.5, cut to 7
  // minutes, and 0.5 x 60 = 30. Applying it again gives the same numbers, because the base is what
  // gets scaled.
  const DifficultyRules::Periods scaled =
      DifficultyRules::Scale(*base, {enemyWaveIntervalMultiplier, waveNumMultiplier,
                                     CitizenResourceGenerationInterval, CitizenEatInterval});
  if (enemies) enemies->autowaveInterval_minutes = scaled.autowaveInterval_minutes;
  if (citizens) citizens->SetEatInterval(scaled.eatInterval);
  if (buildings) buildings->resourcesAcumulationInterval = scaled.resourcesAcumulationInterval;

  if (uIC) uIC->ChangeDifficulty(std::string(DifficultyRules::Name(actualDifficulty)));
}

void DifficultyController::ChangeDifficulty(int index) {
  if (actualDifficulty == Difficulty::PACIFIC) {
    // Picking PACIFIC again in a PACIFIC kingdom is no change, so it passes without a message.
    if (index != 0) Advise("USER_ADVISE_CANT_CHANGE_PACIFIC");
    return;
  }
  if (index == NewDifficulty) return;
  NewDifficulty = index;
  // The flag tells the panel that PACIFIC is being asked for, the one choice this menu cannot take
  // back afterwards.
  if (uIC) uIC->ShowDifficultyChangeConfirmationPannel(index == 0);
}

void DifficultyController::PreselectDifficulty(int index) {
  // Repeats the guard of ChangeDifficulty, since this method can be called without passing through
  // it.
  if (actualDifficulty == Difficulty::PACIFIC) return;
  Select(index);
}

void DifficultyController::TutoprialSelectDifficulty(int index) { Select(index); }

void DifficultyController::Select(int index) {
  // A selector index is not the enum's number: index 1 is EASY, whose number is 3. Casting the
  // index would pick NORMAL instead.
  const std::optional<Difficulty> chosen = DifficultyRules::FromSelector(index);
  if (!chosen) {
    engine::Log::Warning("There is no difficulty at selector index {}", index);
    return;
  }
  actualDifficulty = *chosen;
  ShowDifficultyTips(index);
  NewDifficulty = index;
  // The choice is saved now, so the next start of the scene plays it.
  if (gameOptions) gameOptions->UpdateDifficulty(static_cast<int>(actualDifficulty));
  if (uIC) uIC->DifficultSelectorPosition();
  if (engine::GameObject* mark = DifficultySelector_Indicator.get()) {
    engine::Transform* row = mark->transform()->parent();
    // The mark sits in the same row as the choices, so the child at the selector index is the one
    // to stand under. A row with too few children leaves the mark where it is.
    engine::Transform* target = row && index < row->childCount() ? row->GetChild(index) : nullptr;
    if (target) {
      engine::Vector3 at = mark->transform()->position();
      // Only x is copied, so the mark keeps its own height and depth.
      at.x = target->position().x;
      mark->transform()->SetPosition(at);
    }
  }
}

void DifficultyController::ShowDifficultyTips(int index) {
  // In selector order, not in the order of the enum's numbers.
  static constexpr const char* tips[] = {"TIPS_PACIFIC_DIFFICULTY", "TIPS_EASY_DIFFICULTY",
                                         "TIPS_NORMAL_DIFFICULTY", "TIPS_HARD_DIFFICULTY"};
  if (index < 0 || index > 3) return;
  Advise(tips[index]);
}
