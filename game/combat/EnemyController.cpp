/*
 * Runs enemy waves from countdown to reward. AutoWaves adds up waiting time and calls
 * LoadEnemyWave, which composes the wave and starts LoadEnemies or LoadBOSS; the figures arrive
 * later in callbacks that hand them to MakeReady. Deaths come back through EnemyDown, and
 * CheckWaveEnd closes the wave once spawning is done and nothing is pending or alive. waveSerial
 * ties a spawn to its wave, so a late figure does not join another one. EnemyWaveEnded saves, pays
 * and holds the countdown until CloseResumePanel.
 */
#include "game/combat/EnemyController.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/behaviour/BehaviourTree.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/NextFrame.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/WaitForSeconds.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshHit.h"
#include "engine/platform/Analytics.h"
#include "engine/ui/Button.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiBind.h"
#include "engine/ui/UiPath.h"
#include "game/assets/AssetSpawner.h"
#include "game/assets/PoolingSystem.h"
#include "game/citizens/CitizenController.h"
#include "game/combat/EnemyStats.h"
#include "game/combat/MountController.h"
#include "game/combat/EnemyTables.h"
#include "game/combat/ItemController.h"
#include "game/data/DataManager.h"
#include "game/data/GameDataReader.h"
#include "game/data/tables/Citizens.h"
#include "game/data/tables/EnemyWaves.h"
#include "game/foundation/EventManager.h"
#include "game/foundation/GameController.h"
#include "game/kingdom/DifficultyController.h"
#include "game/kingdom/KingdomController.h"
#include "game/localisation/TextManager.h"
#include "game/localisation/Utf8Case.h"
#include "game/services/PlayServicesManager.h"

THORNVALE_COMPONENT(EnemyController, autowaveInterval_minutes, waveNumber, enemyFaction, enemynumbers,
                    KingdomUnderAttackAlert, InvasionLayout, enemyParticles, EnemyMarker, BossSpawner);

namespace {

// A missing event bus is logged instead of thrown, so that loading or the end of a wave carries
// on; other exceptions pass through.
void Raise(const char* eventName) {
  try {
    EventManager::TriggerEvent(eventName);
  } catch (const EventManager::MissingBusError& error) {
    engine::Log::Error("enemy waves: {}", error.what());
  }
}

// The exact origin stands for "no place given": PlaceEnemy then draws a random spot.
bool IsOrigin(const engine::Vector3& p) { return p.x == 0.0f && p.y == 0.0f && p.z == 0.0f; }

// A point at height 0 in a square 300 units wide around the origin; whether it is walkable is
// tested by PlaceEnemy.
engine::Vector3 RandomSpot() {
  return {engine::Random::Range(-150.0f, 150.0f), 0.0f, engine::Random::Range(-150.0f, 150.0f)};
}

}  // namespace

// These routines are started by name, so the names must match the strings given to StartCoroutine.
EnemyController::EnemyController() {
  RegisterRoutine("AutoWaves", [this] { return AutoWaves(); });
  RegisterRoutine("BehaviourUpdates", [this] { return BehaviourUpdates(); });
  RegisterRoutine("LoadEnemies", [this] { return LoadEnemies(); });
  RegisterRoutine("LoadBOSS", [this] { return LoadBOSS(); });
}

void EnemyController::Awake() {
  if (const GameController* hub = GameController::OfScene()) TakeHub(*hub);
}

void EnemyController::TakeHub(const GameController& hub) {
  // Reading the wave row becomes the loading step "enemies"; GetLastWave reports its end with
  // FinishedLoadingEnemies.
  if (DataManager* data = hub.dM.get()) data->loading.Register("enemies", this, [this] { GetLastWave(); });
  dM = hub.dM;
  kingdomControl = hub.kingdomControl;
  citizControl = hub.citizControl;
  mountControl = hub.mountControl;
  uIC = hub.hudScreens();
  inputControl = hub.inputScreens();
  DifController = hub.DifController;
  itemController = hub.itemController;
  playServices = hub.playServices;
  textManager = hub.textManager;
  audio1 = hub.audio1;
}

// Labels are bound when the layout has been placed; the countdown starts either way, and the code
// that writes to the labels checks them first.
void EnemyController::Start() {
  if (!enemyParticles) enemyParticles = GetComponent<PoolingSystem>();
  if (engine::GameObject* root = InvasionLayout ? InvasionLayout->placed() : nullptr) {
    engine::UiBind::Field(waveNumber, root, "WaveInfo/waveNumber");
    engine::UiBind::Field(enemyFaction, root, "WaveInfo/enemyFaction");
    engine::UiBind::Field(enemynumbers, root, "WaveInfo/enemynumbers");
    engine::UiBind::Field(KingdomUnderAttackAlert, root, "KingdomUnderAttackAlert");
  }
  StartCoroutine("AutoWaves");
}

// Falls back to the key itself when there is no text manager or the lookup throws, so a caller
// gets something to show.
std::string EnemyController::Text(const std::string& key) const {
  if (!textManager) return key;
  try {
    return textManager->GetTextFromString(key);
  } catch (const std::exception& error) {
    engine::Log::Error("enemy waves: the text {} could not be read: {}", key, error.what());
    return key;
  }
}

engine::Vector3 EnemyController::KingdomSquare() const {
  const CitizenController* citizens = citizControl.get();
  return citizens && citizens->SpawningPoint ? citizens->SpawningPoint->position() : engine::Vector3{};
}

bool EnemyController::MenusActive() const { return inputControl && inputControl->MenusActive(); }

// Reads the stored row into LastWave. On failure LastWave keeps its former values, and the event
// is still raised, so whoever waits for this step is not held up by a bad read. LoadEnemyWave and
// SaveWave call it too, which raises the event again.
void EnemyController::GetLastWave() {
  DataManager* data = dM.get();
  if (!data) {
    engine::Log::Error("enemy waves: no data manager to read the wave row from");
  } else {
    try {
      ew = data->GetEnemyWave();
      const SQL::Tablas::EnemyWaves& row = *ew;
      LastWave = Wave{row.Id,          row.WaveNum, row.EnemyNumber, row.ScumNumber,     row.NormalNumber,
                      row.EliteNumber, row.Faction, row.GoldReward,  row.StartPositions, row.WaveTime};
    } catch (const std::exception& error) {
      engine::Log::Error("enemy waves: reading the wave row failed: {}", error.what());
    }
  }
  Raise("FinishedLoadingEnemies");
}

engine::Routine EnemyController::AutoWaves() {
  while (true) {
    // With an interval of 10 minutes the mark is 600: 40 rounds of 15, or 60 rounds of 10 if a
    // menu is open at the end of each round.
    if (waveCountdown >= static_cast<float>(autowaveInterval_minutes) * 60.0f) {
      waveCountdown = 0.0f;
      while (MenusActive()) co_await engine::WaitForSeconds{0.4};
      LoadEnemyWave();
    }
    co_await engine::WaitForSeconds{15.0};
    const bool tutorial = uIC && uIC->IsTutorialActive();
    // The countdown starts when the player closes the welcome panel: the kingdom is not theirs before.
    const bool welcome = uIC && uIC->WelcomePanelStanding();
    // The countdown stands still during a wave and, after it, until the result panel is closed. An
    // open menu slows it to 10 for each 15 seconds waited.
    if (!kingdomUnderAttack && !tutorial && !welcome && waveresume_closed)
      waveCountdown += MenusActive() ? 10.0f : 15.0f;
  }
}

// Does nothing while a wave is running. The row is read before GetWaveReady, which builds the new
// wave from it, and the counters are cleared before the spawning routine starts, because that
// routine and its arrivals change them.
void EnemyController::LoadEnemyWave() {
  if (kingdomUnderAttack) return;
  EnemiesDefeated = 0;
  Casualties = 0;
  GetLastWave();
  GetWaveReady();
  kingdomUnderAttack = true;
  waveEnded = false;
  rewardsDoubled = false;
  readyThisWave = 0;
  // A new number turns away figures still on their way for an earlier wave.
  ++waveSerial;
  pendingSpawns = 0;
  spawningDone = false;
  enemies = 0;
  countedEnemies.clear();
  StartCoroutine(WaveRules::BossWave(waveNum) ? "LoadBOSS" : "LoadEnemies");
  if (WaveRules::BossWave(waveNum))
    engine::Log::Info("enemy waves: wave {} comes with its boss", waveNum);
  else
    engine::Log::Info("enemy waves: wave {} comes: {} scum, {} normal, {} elite of {}", waveNum, waveNumbersScum,
                      waveNumbersNormal, waveNumbersElite, EnemyTables::FactionKey(waveFaction));
  SetLabels();
  ShowAlert();
}

// Without a kingdom the wave is composed for 0 citizens, and without a difficulty controller with
// a multiplier of 1. The composition is also kept whole, because WaveRewards computes the payment
// from it.
void EnemyController::GetWaveReady() {
  const int citizens = kingdomControl ? kingdomControl->NCitizens() : 0;
  const float m = DifController ? DifController->WaveNumMultiplier() : 1.0f;
  composition = WaveRules::Compose(LastWave.WaveNum, LastWave.StartPositions, citizens, m);
  waveNum = composition.waveNum;
  waveNumbersScum = composition.scum;
  waveNumbersNormal = composition.normal;
  waveNumbersElite = composition.elite;
  waveFaction = composition.faction;
  waveGoldReward = composition.goldReward;
  waveStartPositions = composition.startPositions;
}

void EnemyController::SetLabels() {
  // A boss wave takes the label of faction -1 and the boss colour instead of those of the drawn
  // faction.
  const bool boss = WaveRules::BossWave(waveNum);
  if (engine::RichText* label = enemyFaction.get()) {
    label->SetText(Utf8Case::ToUpper(Text(std::string(EnemyTables::FactionKey(boss ? -1 : waveFaction)))));
    const EnemyTables::Colour c = boss ? EnemyTables::BossColour : EnemyTables::FactionColour(waveFaction);
    label->color = engine::Color(c.r, c.g, c.b, 1.0f);
  }
  if (engine::RichText* label = waveNumber.get()) {
    label->SetText(std::to_string(waveNum));
    // The wave box stays hidden until a wave comes: before that it has nothing to tell.
    if (engine::Transform* box = label->transform()->parent()) box->gameObject()->SetActive(true);
  }
}

void EnemyController::ShowAlert() {
  if (!KingdomUnderAttackAlert) return;
  KingdomUnderAttackAlert->SetActive(true);
  // The alarm sounds on the hub's source, so a muted player (the source switched off) hears nothing.
  if (audio1) audio1->PlayOneShot("Sounds/WaveHorn");
  if (auto* text = KingdomUnderAttackAlert->GetComponentInChildren<engine::RichText>(true))
    text->SetText(Text("KINGDOM_UNDER_ATTACK"));
  // An earlier timer still running would hide the new alert before its 8 seconds are over.
  StopCoroutine("HideAlert");
  StartCoroutine("HideAlert", HideAlert());
}

engine::Routine EnemyController::HideAlert() {
  co_await engine::WaitForSeconds{8.0};
  if (KingdomUnderAttackAlert) KingdomUnderAttackAlert->SetActive(false);
}

// The enemy is held by reference and looked up after the wait, since it may have died or gone in
// that half second.
engine::Routine EnemyController::EnemyAlert(engine::Ref<Character> enemy) {
  co_await engine::WaitForSeconds{0.5};
  if (Character* unit = enemy.get(); unit && !unit->Dead()) unit->Alert();
}

// Starts a round of tree ticks every 2 seconds while the wave lasts, the first after 3.5 seconds.
// A round due while a menu is open is skipped, not made up for.
engine::Routine EnemyController::BehaviourUpdates() {
  co_await engine::WaitForSeconds{1.5};
  while (kingdomUnderAttack) {
    co_await engine::WaitForSeconds{2.0};
    // The wave can end during the wait, and then no further round is started.
    if (!kingdomUnderAttack) break;
    if (!MenusActive()) StartCoroutine(FragmentedBehaviourCalls());
  }
}

// Ticks the listed combat trees in portions, giving up the frame after TicksPerFrame of them. If
// that were 4, ten trees would take three frames.
engine::Routine EnemyController::FragmentedBehaviourCalls() {
  if (!kingdomUnderAttack) co_return;
  int ticks = 0;
  // The list as the pass began: a tree leaving it on the way (its unit died) moves no other out of turn.
  const std::vector<engine::Ref<engine::BehaviourTree>> pass = enemyCombatBehaviours;
  for (std::size_t i = 0; i < pass.size() && kingdomUnderAttack; ++i) {
    engine::BehaviourTree* tree = pass[i].get();
    if (!tree) continue;
    // The copy can still hold a tree that EnemyDown removed while this pass was waiting; the live
    // list decides whether it is ticked.
    if (std::find(enemyCombatBehaviours.begin(), enemyCombatBehaviours.end(), pass[i]) == enemyCombatBehaviours.end())
      continue;
    // A tick function, when set, takes the place of the tree's own Tick.
    if (tick)
      tick(tree);
    else
      tree->Tick();
    peakTicksPerFrame = std::max(peakTicksPerFrame, ++ticks);
    if (ticks == TicksPerFrame) {
      co_await engine::NextFrame{};
      ticks = 0;
    }
  }
}

void EnemyController::EnemyDown(Character* enemy) {
  // A death counts once, for a unit the wave made ready (with or without its tree).
  const auto counted = std::find(countedEnemies.begin(), countedEnemies.end(), engine::Ref<Character>(enemy));
  if (!enemy || counted == countedEnemies.end()) return;
  // Taken off the list first, so a second report of the same death ends at the check above and
  // cannot lower the count twice.
  countedEnemies.erase(counted);
  engine::BehaviourTree* tree = enemy->combatBehavoiur.get();
  const auto listed = std::find_if(enemyCombatBehaviours.begin(), enemyCombatBehaviours.end(),
                                   [tree](const auto& t) { return t.get() == tree; });
  if (tree && listed != enemyCombatBehaviours.end()) enemyCombatBehaviours.erase(listed);
  --enemies;
  // This death may have been the last thing the wave was waiting for.
  CheckWaveEnd();
}

// Called after deaths, refused figures and the end of spawning, as each can be the last event of a
// wave. spawningDone keeps a wave from ending when its first enemies fall before the rest are
// ordered, and pendingSpawns covers those ordered but not yet there.
void EnemyController::CheckWaveEnd() {
  if (waveEnded || !spawningDone || pendingSpawns > 0 || enemies > 0) return;
  EnemyWaveEnded();
  enemies = 0;
}

void EnemyController::EnemyWaveEnded() {
  if (waveEnded) return;
  // Set before the work below, so a call made while it runs returns at once.
  waveEnded = true;
  kingdomUnderAttack = false;
  stealResourcesAdvise = false;
  // The wave's row and what it paid land together: a game killed after it keeps both or neither.
  const auto writes = [this] {
    SaveWave();
    WaveRewards();
    if (KingdomController* kingdom = kingdomControl.get()) kingdom->UpdateKingdomStorage();
  };
  // Without a data manager the steps run directly: SaveWave logs its failure, and the rewards are
  // still paid.
  if (DataManager* data = dM.get())
    data->SaveTogether("the end of wave " + std::to_string(waveNum), writes);
  else
    writes();
  engine::Log::Info("enemy waves: wave {} ended: {} enemies defeated, {} citizens lost, score {}", waveNum,
                    EnemiesDefeated, Casualties, WaveScore);
  // SaveWave has read the row back into LastWave and WaveRewards has set WaveScore, so this has to
  // come after both.
  if (itemController) itemController->PrepareItemRewardsAndUIAnimation(LastWave.WaveNum, LastWave.ScumNumber, LastWave.NormalNumber,
                                                     LastWave.EliteNumber, WaveScore);
  if (uIC) uIC->WaveEndedScreen(EnemiesDefeated, Casualties, WaveScore);
  if (playServices) {
    playServices->CheckAchivement(Achivements::EnemyWaves);
    playServices->CheckAchivement(Achivements::Bosses);
  }
  if (citizControl) citizControl->GeneralCalm();
  Raise("CheckCombatObjectives");
  // Holds the countdown in AutoWaves until CloseResumePanel sets it again.
  waveresume_closed = false;
  engine::Analytics::ProgressionEvent("Complete", "Enemy Wave " + std::to_string(waveNum));
}

// Takes a running wave off the map without saving it, paying rewards or showing the end screen.
void EnemyController::AbandonWave() {
  if (!kingdomUnderAttack) return;
  // Spawns on their way belong to no wave now: they go back to their pool as they come.
  ++waveSerial;
  waveEnded = true;
  kingdomUnderAttack = false;
  stealResourcesAdvise = false;
  pendingSpawns = 0;
  spawningDone = true;
  enemies = 0;
  // Emptied before the units leave, so a report to EnemyDown on the way out finds nothing to count
  // and does not end the wave a second time.
  countedEnemies.clear();
  enemyCombatBehaviours.clear();
  // The list is moved out first, so the loop is not disturbed if a leaving unit changes enemyList.
  const auto leaving = std::exchange(enemyList, {});
  for (const auto& enemy : leaving)
    if (enemy) enemy->LeaveTheMap();
  engine::Log::Info("enemy waves: wave {} abandoned: {} enemies taken off the map", waveNum, leaving.size());
  if (citizControl) citizControl->GeneralCalm();
}

void EnemyController::SaveWave() {
  DataManager* data = dM.get();
  if (!data) {
    engine::Log::Error("enemy waves: no data manager to save wave {} through", waveNum);
    return;
  }
  try {
    // Starts from a copy of the stored row, so columns not set below keep their values.
    SQL::Tablas::EnemyWaves row = *data->GetEnemyWave();
    row.WaveNum = waveNum;
    row.EnemyNumber = waveNumbersScum + waveNumbersNormal + waveNumbersElite;
    row.ScumNumber = waveNumbersScum;
    row.NormalNumber = waveNumbersNormal;
    row.EliteNumber = waveNumbersElite;
    row.Faction = waveFaction;
    row.GoldReward = waveGoldReward;
    row.StartPositions = LastWave.StartPositions;
    row.WaveTime = engine::DateTime::Now();
    data->UpdateRecord(row);
  } catch (const std::exception& error) {
    engine::Log::Error("enemy waves: saving wave {} failed: {}", waveNum, error.what());
  }
  // Read back whether or not the update worked, so LastWave holds what is stored, not what was
  // meant to be.
  GetLastWave();
}

// Lets AutoWaves count again after a finished wave.
void EnemyController::CloseResumePanel() { waveresume_closed = true; }

void EnemyController::ShowDoubleButton() {
  // Only the slots the score paid can be paid again.
  bool something = false;
  for (int i = 0; i < WaveRules::Slots && i < WaveScore && i < static_cast<int>(rewardAmounts.size()); ++i)
    something = something || rewardAmounts[static_cast<std::size_t>(i)] > 0;
  // Called with false as well, which withdraws an offer that no longer holds.
  if (uIC) uIC->OfferWaveRewardDouble(something && !rewardsDoubled);
}

// Order matters: the score decides the amounts, and GrantRewards and ShowDoubleButton then read
// both. The default kinds are filled in only when none have been set.
void EnemyController::WaveRewards() {
  rewardsDoubled = false;
  if (rewardKinds.empty()) rewardKinds.assign(WaveRules::RewardKinds().begin(), WaveRules::RewardKinds().end());
  // A wave none of whose enemies came (its boss or every figure failed to load) wins nothing.
  WaveScore = readyThisWave == 0 ? 0 : WaveRules::Score(waveNum, Casualties, EnemiesDefeated);
  const WaveRules::Amounts amounts = WaveRules::Rewards(composition, WaveScore);
  rewardAmounts.assign(amounts.begin(), amounts.end());
  std::vector<int> kinds;
  for (KingdomField kind : rewardKinds) kinds.push_back(static_cast<int>(kind));
  if (uIC) uIC->AssignWaveRewardsUI(rewardAmounts, kinds);
  GrantRewards();
  ShowDoubleButton();
}

void EnemyController::GrantRewards() {
  KingdomController* kingdom = kingdomControl.get();
  if (!kingdom) return;
  // The score is also the number of slots paid: with a score of 2 the first two are credited.
  // Without a kingdom nothing is paid.
  for (int i = 0; i < WaveRules::Slots && i < WaveScore && i < static_cast<int>(rewardAmounts.size()); ++i)
    kingdom->AddKingdomFieldResource(rewardKinds[static_cast<std::size_t>(i)], rewardAmounts[static_cast<std::size_t>(i)],
                                     false);
}

// Pays the same amounts a second time, once per wave. The flag is set before paying, so a repeated
// call does nothing.
void EnemyController::DoubleRewards() {
  if (rewardsDoubled || rewardKinds.empty()) return;
  rewardsDoubled = true;
  GrantRewards();
  // Doubled after the payment, for display. A slot of 50 has then been paid 50 twice and shows
  // 100; doubling first would have paid 150 in all.
  for (int& amount : rewardAmounts) amount *= 2;
  std::vector<int> kinds;
  for (KingdomField kind : rewardKinds) kinds.push_back(static_cast<int>(kind));
  if (uIC) uIC->AssignWaveRewardsUI(rewardAmounts, kinds);
  ShowDoubleButton();
}

// Spawning.

engine::Routine EnemyController::LoadEnemies() {
  // Remembered so that the routine can tell after its waits whether its wave is still the current
  // one.
  const int serial = waveSerial;
  if (enemynumbers) enemynumbers->SetText(std::to_string(waveNumbersScum + waveNumbersNormal + waveNumbersElite));
  co_await engine::NextFrame{};
  // Taken as a copy, so the routine works through the numbers it started with; tier 1 is at index
  // 0.
  const int counts[3] = {waveNumbersScum, waveNumbersNormal, waveNumbersElite};
  for (int tier = 1; tier <= 3; ++tier) {
    for (int i = 0; i < counts[tier - 1]; ++i) {
      while (enemies > MaxAliveEnemies) co_await engine::WaitForSeconds{5.0};
      // The wave may have been abandoned while this waited for room, and ordering more would add
      // enemies to the wrong wave.
      if (serial != waveSerial) co_return;
      // A draw can come back empty; that place in the wave is then left out and not ordered or
      // counted.
      const auto spawn = EnemyTables::Draw(waveFaction, tier, i);
      if (spawn) {
        RandomDecide = spawn->RandomDecide;
        tempRandom = spawn->tempRandom;
        // A rider kind takes precedence: the spawn then goes through LoadEnemyRider, which also
        // finds the mount.
        if (!spawn->riderKind.empty())
          LoadEnemyRider(spawn->riderKind, tier, {});
        else
          LoadEnemy(spawn->kind, tier, {}, spawn->enemyTemplate);
      }
      // Spreads the orders over time instead of asking for the whole wave in one frame.
      co_await engine::WaitForSeconds{0.1};
    }
  }
  spawningDone = true;
  StartCoroutine(ForgetLateSpawns(serial));
  // Needed here because the last enemies may already be dead, or none may have been ordered, and
  // then no later event would end the wave.
  CheckWaveEnd();
  co_await engine::WaitForSeconds{1.0};
  if (citizControl) citizControl->GeneralAlert(false);
  co_await engine::WaitForSeconds{3.0};
  // Four seconds have passed since spawning ended, so the wave may be over or replaced by now.
  if (serial == waveSerial && kingdomUnderAttack) StartCoroutine("BehaviourUpdates");
}

engine::Routine EnemyController::LoadBOSS() {
  const int serial = waveSerial;
  if (enemynumbers) enemynumbers->SetText("1");
  co_await engine::NextFrame{};
  const std::string boss = EnemyTables::DrawBoss();
  // False means that no order went out, in which case the wait below is skipped.
  const bool issued = LoadEnemyBoss(boss, 4, {}, false);
  spawningDone = true;
  double waited = 0.0;
  // The figure arrives through a callback, so the list is looked at once a second until it is
  // filled or SpawnTimeout is reached.
  while (issued && enemyList.empty() && waited < SpawnTimeout) {
    co_await engine::WaitForSeconds{1.0};
    waited += 1.0;
  }
  if (enemyList.empty()) {
    // A boss that never comes would hold the countdown for good: the wave ends with nothing won.
    engine::Log::Error("enemy waves: the boss {} of wave {} did not load; the wave ends", boss, waveNum);
    // The missing boss is no longer waited for; otherwise CheckWaveEnd would refuse to end the
    // wave.
    if (serial == waveSerial) pendingSpawns = 0;
    CheckWaveEnd();
    co_return;
  }
  if (uIC) uIC->BossStageActive(enemyList.front()->Name());
  if (citizControl) citizControl->GeneralAlert(true);
  StartCoroutine("BehaviourUpdates");
}

// Writes off spawns whose callback has not come within SpawnTimeout after the last order, since a
// single lost one would keep the wave open.
engine::Routine EnemyController::ForgetLateSpawns(int serial) {
  co_await engine::WaitForSeconds{SpawnTimeout};
  if (serial != waveSerial || pendingSpawns == 0) co_return;
  engine::Log::Error("enemy waves: {} enemies of wave {} never arrived and are not counted", pendingSpawns, waveNum);
  pendingSpawns = 0;
  CheckWaveEnd();
}

int EnemyController::EnemyDBPosition(const std::string& kind) { return EnemyTables::EnemyDBPosition(kind); }

// Finds the base values for an enemy kind, reading the table on first use. Positions count from 1,
// so position 1 is index 0; without a usable position the kind is searched, then a boss of that
// name. The pointer leads into citizensBaseStats, and null means the spawn is skipped.
const SQL::Tablas::Citizens* EnemyController::BaseRow(const std::string& kind) {
  if (!baseStatsRead) {
    // Set before the attempt, so a failed read is not repeated for each spawn.
    baseStatsRead = true;
    try {
      if (dM) citizensBaseStats = dM->GameData().Rows<SQL::Tablas::Citizens>("Citizens");
    } catch (const std::exception& error) {
      engine::Log::Error("enemy waves: the citizens' base rows could not be read: {}", error.what());
    }
  }
  const int position = EnemyDBPosition(kind);
  if (position >= 1 && position <= static_cast<int>(citizensBaseStats.size()))
    return &citizensBaseStats[static_cast<std::size_t>(position - 1)];
  // No fixed position: the row of that kind, or for a boss the row named like it.
  for (const auto& row : citizensBaseStats)
    if (row.Kind == kind) return &row;
  for (const auto& row : citizensBaseStats)
    if (row.Kind == "BOSS" && row.Name == kind) return &row;
  engine::Log::Error("enemy waves: no base row for the enemy kind {}; the spawn is skipped", kind);
  return nullptr;
}

void EnemyController::Issue() { ++pendingSpawns; }

void EnemyController::Arrived(int serial) {
  // A figure of an earlier wave does not touch this wave's count, and one already written off by
  // ForgetLateSpawns cannot push it below 0.
  if (serial == waveSerial && pendingSpawns > 0) --pendingSpawns;
}

bool EnemyController::LoadEnemy(const std::string& kind, int rank, const engine::Vector3& position, bool enemyTemplate) {
  return SpawnFromPool(kind, rank, position, enemyTemplate, false);
}

// Orders a figure and returns before it is necessarily there: true means ordered, false that the
// base row or the pool is missing. The rest happens in the callback, which either readies the unit
// or turns the figure off.
bool EnemyController::SpawnFromPool(const std::string& kind, int rank, const engine::Vector3& position,
                                    bool enemyTemplate, bool rider) {
  const SQL::Tablas::Citizens* found = BaseRow(kind);
  CitizenController* citizens = citizControl.get();
  PoolingSystem* pool = citizens ? citizens->CitizenPool.get() : nullptr;
  if (!found || !pool) {
    if (!pool) engine::Log::Error("enemy waves: no figure pool to spawn {} from", kind);
    return false;
  }
  // Copied because the callback may run later and must not depend on a pointer into the table.
  const SQL::Tablas::Citizens row = *found;
  const int serial = waveSerial;
  // Counted before the order goes out: if the callback ran at once, Arrived would otherwise find
  // nothing to take off and the count would stay at 1.
  Issue();
  pool->InstantiateAPS(EnemyTables::TemplateName(kind, enemyTemplate), engine::Vector3{}, engine::Quaternion::identity(),
                       [this, row, rank, position, serial, rider, kind](engine::GameObject* figure) {
                         // Done before the checks, so the count is right when a refused figure
                         // leads to CheckWaveEnd.
                         Arrived(serial);
                         auto* unit = figure ? figure->GetComponent<EnemyStats>() : nullptr;
                         // Refused when it has no unit, belongs to an earlier wave or comes after
                         // the end of its own. Switching the figure off gives it back.
                         if (!unit || serial != waveSerial || !kingdomUnderAttack) {
                           if (figure && !unit) engine::Log::Error("enemy waves: the figure {} has no enemy unit", figure->name());
                           if (figure) figure->SetActive(false);
                           CheckWaveEnd();
                           return;
                         }
                         MakeReady(*unit, row, rank, false, figure, position, rider ? GetMountForEnemy(kind) : nullptr);
                       });
  return true;
}

// Translates a rider kind into the kind of its figure, which is then spawned with the mount flag
// set.
bool EnemyController::LoadEnemyRider(const std::string& kind, int rank, const engine::Vector3& position) {
  const auto rider = EnemyTables::Rider(kind);
  if (!rider) {
    engine::Log::Error("enemy waves: {} is no rider kind; the spawn is skipped", kind);
    return false;
  }
  RandomDecide = rider->tempRandom;
  return SpawnFromPool(rider->kind, rank, position, true, true);
}

engine::GameObject* EnemyController::GetMountForEnemy(const std::string& kind) {
  MountController* stable = mountControl.get();
  if (!stable) return nullptr;
  // The stable's mount numbers: an armoured horse, a horse, a mountain goat, a boar.
  int index = 0;
  if (kind == "Knight") index = 3;
  else if (kind == "Soldier2" || kind == "Ranger") index = 1;
  else if (kind == "SkeletonWarrior" || kind == "Lich" || kind == "SkeletonArcher") index = 13;
  else if (kind == "OrcWarlord" || kind == "OrcSoldier" || kind == "OrcArcher") index = 5;
  // Index 0 means no mount is known for the kind; the enemy then comes on foot.
  return index ? stable->AssignMount(index) : nullptr;
}

// Works like SpawnFromPool, with the row copied and the spawn counted before the order, but
// through the boss spawner.
bool EnemyController::LoadEnemyBoss(const std::string& kind, int rank, const engine::Vector3& position,
                                    bool enemyTemplate) {
  const SQL::Tablas::Citizens* found = BaseRow(kind);
  AssetSpawner* spawner = BossSpawner.get();
  if (!found || !spawner) {
    if (!spawner) engine::Log::Error("enemy waves: no boss spawner to load {} with", kind);
    return false;
  }
  const SQL::Tablas::Citizens row = *found;
  const int serial = waveSerial;
  Issue();
  spawner->Spawn(EnemyTables::TemplateName(kind, enemyTemplate), true, engine::Vector3{}, engine::Quaternion::identity(),
                 [this, row, rank, position, serial, kind](engine::GameObject* figure) {
                   Arrived(serial);
                   // Riding bosses carry their unit on a child: their figure's root is the mount.
                   auto* unit = figure ? figure->GetComponentInChildren<EnemyStats>(true) : nullptr;
                   if (!unit || serial != waveSerial || !kingdomUnderAttack) {
                     // A refused boss is destroyed, unlike the pool's figures, which are switched
                     // off.
                     if (figure) engine::Object::Destroy(figure);
                     CheckWaveEnd();
                     return;
                   }
                   unit->SetHouseBuilding(row.Housebuilding);
                   unit->SetWorkBuilding(row.Workbuilding);
                   MakeReady(*unit, row, rank, true, figure, position);
                 });
  return true;
}

// Turns an arrived figure into an enemy of this wave: base values first, then mount, target,
// counting and tier bonus, and placement last. The base values are written anew because a pooled
// figure still carries those of its last use.
void EnemyController::MakeReady(EnemyStats& unit, const SQL::Tablas::Citizens& row, int rank, bool bossFigure,
                                engine::GameObject* figure, const engine::Vector3& position, engine::GameObject* mount) {
  cStats = engine::Ref<Character>(&unit);
  unit.isEnemy = true;
  unit.SetId(row.Id);
  unit.SetName(row.Name);
  unit.SetRace(row.Race);
  unit.SetKind(row.Kind);
  unit.SetLevel(row.Level);
  unit.SetHP(row.HP);
  unit.SetHunger(row.Hunger);
  unit.SetHappiness(row.Happiness);
  unit.SetLeadership(row.Leadership);
  unit.SetCombat(row.Combat);
  unit.SetDead(false);
  unit.SetMaxHP(row.HP);
  unit.combatAttitude = true;
  unit.Fighting = true;
  unit.SetControlable(false);
  unit.ReadyForWave();
  if (mount) {
    unit.ActualMount = mount;
    unit.Mount(mount);
    // From here on the mount is the figure, so the aura and the marker are attached to what
    // actually moves.
    if (unit.Mounted) figure = mount;
  }
  unit.GetCombatTarget();
  enemyList.emplace_back(&unit);
  // EnemyDown counts the death of units on this list, so leaving one out would keep the wave from
  // ending.
  countedEnemies.emplace_back(&unit);
  ++enemies;
  ++readyThisWave;
  const WaveRules::Bonus bonus = WaveRules::TierBonus(rank, waveNum, bossFigure);
  unit.SetCombat(unit.Combat() + bonus.combat);
  // Maximum and current hit points rise together: 100 with a bonus of 20 becomes 120 of 120.
  if (bonus.hP != 0) {
    unit.SetHP(unit.HP() + bonus.hP);
    unit.SetMaxHP(unit.HP());
  }
  // Must follow the entry in enemyList and the setting of cStats, because EnemyStartAttack takes
  // the unit from both.
  EnemyStartAttack(figure, position, rank);
  if (unit.combatBehavoiur) enemyCombatBehaviours.push_back(unit.combatBehavoiur);
  StartCoroutine(EnemyAlert(engine::Ref<Character>(&unit)));
}

void EnemyController::EnemyStartAttack(engine::GameObject* figure, const engine::Vector3& position, int rank) {
  if (enemyList.empty()) return;
  // Placement runs as a routine of its own, since finding ground can take several frames.
  StartCoroutine(PlaceEnemy(enemyList.back(), position));
  Character* unit = cStats.get();
  if (!unit || !figure) return;
  const bool boss = unit->Kind().find("BOSS") != std::string::npos;
  const engine::Vector3 at = figure->transform()->position();
  if (PoolingSystem* auras = enemyParticles.get()) {
    // A boss is recognised by its kind, whatever its rank. Ranks 1 and 2 share one aura and higher
    // ranks get the elite one.
    const char* name = boss ? "BossAura" : rank <= 2 ? "EnemyParticles" : "EliteEnemyParticles";
    engine::Ref<Character> owner(unit);
    engine::Ref<engine::GameObject> follow(figure);
    auras->InstantiateAPS(name, at, engine::Quaternion::Euler(boss ? -90.0f : 90.0f, 0.0f, 0.0f),
                          figure->transform(), [owner](engine::GameObject* aura) {
                            Character* enemy = owner.get();
                            // An enemy that died before its aura came does not get it.
                            if (!enemy || enemy->Dead()) {
                              if (aura) aura->SetActive(false);
                              return;
                            }
                            enemy->EnemyPositionParticles = aura;
                          });
  }
  if (PoolingSystem* markers = EnemyMarker.get()) {
    engine::Ref<Character> owner(unit);
    markers->InstantiateAPS(boss ? "Tracker_Enemy_Boss" : "Tracker_Enemy", unit->transform()->position(),
                            engine::Quaternion::identity(), figure->transform(), [owner](engine::GameObject* marker) {
                              // The owner is looked up when the marker arrives, as the unit may be
                              // gone by then.
                              if (Character* enemy = owner.get()) enemy->Marker = marker;
                            });
  }
}

namespace {
// What is put on the ground: a rider's mount, which carries it.
engine::Transform* Placed(Character& unit) {
  return unit.Mounted && unit.ActualMount ? unit.ActualMount->transform() : unit.transform();
}
}  // namespace

// Moves an enemy to walkable ground, then wakes it in two steps. The reference is read again after
// the waits, because the unit may have died or been removed meanwhile.
engine::Routine EnemyController::PlaceEnemy(engine::Ref<Character> enemy, engine::Vector3 position) {
  Character* unit = enemy.get();
  if (!unit) co_return;
  engine::Vector3 pick = IsOrigin(position) ? RandomSpot() : position;
  // The agent is off while the unit is being moved, so it does not steer or hold the unit during
  // the jump.
  if (unit->agent) unit->agent->SetEnabled(false);
  bool placed = false;
  // One spot is tried per frame, up to PlacementPicks, which spreads the searches out. A spot is
  // good when walkable ground lies within 0.5 of it.
  for (int frame = 0; frame < PlacementPicks && !placed; ++frame) {
    engine::NavMeshHit hit;
    if (engine::NavMesh::SamplePosition(pick, hit, 0.5f, engine::NavMesh::AllAreas)) {
      unit = enemy.get();
      if (!unit) co_return;
      Placed(*unit)->SetPosition(pick);
      placed = true;
      break;
    }
    pick = RandomSpot();
    co_await engine::NextFrame{};
  }
  unit = enemy.get();
  if (!unit) co_return;
  if (!placed) {
    engine::NavMeshHit hit;
    // The last resort is the walkable point found within 300 units of the origin; here the found
    // position itself is used, as it can be far from the one asked for.
    if (engine::NavMesh::SamplePosition({}, hit, 300.0f, engine::NavMesh::AllAreas)) {
      Placed(*unit)->SetPosition(hit.position);
    } else {
      engine::Log::Error("enemy waves: no walkable ground for {}; it is taken off the map", unit->Kind());
      // An enemy left without ground could not be walked to, so it is removed.
      unit->LeaveTheMap();
      co_return;
    }
  }
  if (unit->myanimator) unit->myanimator->SetBool("Run", false);
  co_await engine::WaitForSeconds{1.0};
  unit = enemy.get();
  if (!unit || unit->Dead()) co_return;
  // The agent comes back a second after the move and the combat tree a second later, so the tree
  // does not give orders to an agent that is still off.
  if (unit->agent) unit->agent->SetEnabled(true);
  co_await engine::WaitForSeconds{1.0};
  unit = enemy.get();
  if (!unit || unit->Dead()) co_return;
  if (unit->combatBehavoiur) unit->combatBehavoiur->EnableBehavior();
}
