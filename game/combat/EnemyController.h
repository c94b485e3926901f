#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector3.h"
#include "engine/data/DateTime.h"
#include "game/combat/FloatingTexts.h"
#include "game/data/tables/Citizens.h"
#include "game/combat/WaveRules.h"
#include "game/kingdom/KingdomField.h"
#include "game/foundation/ScreensRef.h"

namespace engine {
class AudioSource;
class BehaviourTree;
class GameObject;
class RichText;
class UiLayout;
}  // namespace engine
namespace SQL::Tablas {
struct EnemyWaves;
}  // namespace SQL::Tablas
class AssetSpawner;
class Character;
class CitizenController;
class MountController;
class DataManager;
class DifficultyController;
class EnemyStats;
class GameController;
class InputController;
class ItemController;
class KingdomController;
class PlayServicesManager;
class PoolingSystem;
class TextManager;
class UIController;

// The enemy invasions: the countdown to the next wave, the wave's size and faction, the spawning of its
// enemies (or of its boss), its live enemies and their trees' budget, its end, its save and its rewards.
class EnemyController : public engine::Component {
 public:
  // The in-memory copy of the slot's wave row, field for field.
  struct Wave {
    int Id = 0;
    // The last wave that ended; a boss comes every tenth wave.
    int WaveNum = 0;
    int EnemyNumber = 0;
    int ScumNumber = 0;
    int NormalNumber = 0;
    int EliteNumber = 0;
    int Faction = 0;
    int GoldReward = 0;
    int StartPositions = 0;
    engine::DateTime WaveTime;
  };
  Wave LastWave;
  // The wave row as last read.
  std::shared_ptr<SQL::Tablas::EnemyWaves> ew;
  // A wave is on the map: from its start until its last enemy dies.
  bool kingdomUnderAttack = false;
  // The wave's live enemies in spawn order; on a boss wave the boss is first.
  std::vector<engine::Ref<Character>> enemyList;
  const std::vector<engine::Ref<Character>>& EnemyList() const { return enemyList; }
  // The combat tree of each enemy of the wave, in spawn order; the citizens' budget ticks them too.
  std::vector<engine::Ref<engine::BehaviourTree>> enemyCombatBehaviours;
  // The wave's enemies alive: +1 when a spawned one is ready, -1 when one starts dying.
  int enemies = 0;
  // The wave under way, or the last one between waves, and its numbers.
  int waveNum = 0;
  int waveNumbersScum = 0;
  int waveNumbersNormal = 0;
  int waveNumbersElite = 0;
  // 0 undead, 1 orcs, 2 humans, 3 beasts, 4 water dwellers.
  int waveFaction = 0;
  int waveGoldReward = 0;
  int waveStartPositions = 0;
  // Enemies killed and citizens died since the wave started.
  int EnemiesDefeated = 0;
  int Casualties = 0;
  // Minutes between two automatic waves.
  int autowaveInterval_minutes = 5;
  // Seconds counted toward the next wave; from 0 with each scene, never saved.
  float waveCountdown = 0.0f;
  // The result panel of the last wave has been closed: the countdown runs.
  bool waveresume_closed = true;
  // The stealing advice has been shown in this wave.
  bool stealResourcesAdvise = false;
  // The enemy made ready last.
  engine::Ref<Character> cStats;
  // The last wave's score and rewards, slot by slot (gold, faith, food, stone, iron).
  int WaveScore = 0;
  std::vector<int> rewardAmounts;
  std::vector<KingdomField> rewardKinds;
  // The spawner's last draws.
  int RandomDecide = 0;
  int tempRandom = 0;

  // The HUD: wave number, faction, number of enemies, and the alert shown at a wave's start (it hides
  // itself 8 s later). Bound from the invasion layout when the scene does not set them.
  engine::Ref<engine::RichText> waveNumber;
  // The hub's source, which sounds the wave's alarm.
  engine::Ref<engine::AudioSource> audio1;
  engine::Ref<engine::RichText> enemyFaction;
  engine::Ref<engine::RichText> enemynumbers;
  engine::Ref<engine::GameObject> KingdomUnderAttackAlert;
  engine::Ref<engine::UiLayout> InvasionLayout;
  // Auras (the pool on this object), minimap markers, and the boss figures' loader.
  engine::Ref<PoolingSystem> enemyParticles;
  engine::Ref<PoolingSystem> EnemyMarker;
  engine::Ref<AssetSpawner> BossSpawner;
  // Damage numbers and floating texts over the units.
  FloatingTexts floatingTexts;

  // The most enemies alive at once before the spawner holds back the rest.
  static constexpr int MaxAliveEnemies = 50;
  // Trees ticked per frame in a pass of the budget.
  static constexpr int TicksPerFrame = 5;
  // Picks of a random spot tried before an enemy is put at the walkable point nearest the map's centre.
  static constexpr int PlacementPicks = 200;
  // How long a spawn may take to arrive before it is given up and not counted.
  static constexpr double SpawnTimeout = 30.0;

  EnemyController();
  void Awake() override;
  // Takes what it works with from the hub, once.
  void TakeHub(const GameController& hub);
  // The aura pool on this object, the HUD from its layout, and the countdown.
  void Start() override;

  // Reads the slot's wave row into `ew` and `LastWave`, then raises "FinishedLoadingEnemies" (the loading
  // chain of a saved game goes on from there). A slot without its row is logged and `LastWave` is kept.
  void GetLastWave();
  // The countdown, for the life of the scene: every 15 s, 15 more (10 while a menu is open) unless a
  // wave runs, the tutorial is active or the result panel is open; a due wave waits for menus to close.
  engine::Routine AutoWaves();
  // Starts a wave unless one is under way.
  void LoadEnemyWave();
  // The wave's number, tier counts, faction and gold figure from the last wave and the population.
  void GetWaveReady();
  // 0.5 s, then the enemy's alert.
  engine::Routine EnemyAlert(engine::Ref<Character> enemy);
  // The enemies' trees ticked in passes every 2 s, five a frame, while the wave lasts.
  engine::Routine BehaviourUpdates();
  engine::Routine FragmentedBehaviourCalls();
  // An enemy starts dying; the wave ends after the last one, once the spawner is done with it.
  void EnemyDown(Character* enemy);
  // The wave's end, once per wave: save, rewards, drops, result screen, achievements, calm, objectives,
  // the countdown held until the result panel closes, analytics.
  void EnemyWaveEnded();
  // The wave under way is given up (the kingdom turned PACIFIC): it ends at once, its enemies are taken
  // off the map and its spawns still to come never join; it is not saved as fought and pays nothing.
  // The citizens calm down.
  void AbandonWave();
  void SaveWave();
  // The result screen (the HUD's) was closed: the countdown runs again.
  void CloseResumePanel();
  // The wave's score and rewards, paid and shown.
  void WaveRewards();
  // A watched video pays the wave's rewards again and the panel shows the total; once per wave.
  void DoubleRewards();
  // The result screen's doubling video, offered while the slots the score paid hold something and the
  // reward was not doubled yet.
  void ShowDoubleButton();

  // Spawning.
  engine::Routine LoadEnemies();
  engine::Routine LoadBOSS();
  // One enemy of `kind`, tier `rank`, at `position` (the origin: a random spot) from the roster's figure
  // pool; also the bosses' summons. Returns false when the kind has no base row (logged, not counted).
  bool LoadEnemy(const std::string& kind, int rank, const engine::Vector3& position, bool enemyTemplate);
  bool LoadEnemyBoss(const std::string& kind, int rank, const engine::Vector3& position, bool enemyTemplate);
  bool LoadEnemyRider(const std::string& kind, int rank, const engine::Vector3& position);
  // The mount for a concrete rider kind: none until the stable lends its mounts, and the rider fights on foot.
  engine::GameObject* GetMountForEnemy(const std::string& kind);
  // The base-stats position of a kind (1-based, in table order); 0 for none.
  static int EnemyDBPosition(const std::string& kind);
  // The base row of a kind: at its position, else the row of that kind (or named like it); none is logged.
  const SQL::Tablas::Citizens* BaseRow(const std::string& kind);
  void EnemyStartAttack(engine::GameObject* figure, const engine::Vector3& position, int rank);
  // Puts the enemy on the walkable mesh, wakes its agent, then its tree.
  engine::Routine PlaceEnemy(engine::Ref<Character> enemy, engine::Vector3 position);

  // Spawns issued and not yet ready (a figure still loading).
  int PendingSpawns() const { return pendingSpawns; }
  // The spawner has issued every spawn of the wave.
  bool SpawningDone() const { return spawningDone; }
  // How each tree is ticked: the runtime's tick unless a test or a benchmark sets its own.
  std::function<void(engine::BehaviourTree*)> tick;
  // The largest number of trees ticked in one frame so far (benchmarks print it).
  int peakTicksPerFrame = 0;

  // The kingdom, the roster, the HUD and the texts the enemies use.
  KingdomController* kingdom() const { return kingdomControl.get(); }
  CitizenController* roster() const { return citizControl.get(); }
  Screens* hud() const { return uIC.get(); }
  Screens* input() const { return inputControl.get(); }
  std::string Text(const std::string& key) const;
  // Where enemies with nobody to fight steal gold: the roster's spawning point, the kingdom's square,
  // until the roster keeps its spare-time spots; else the map's centre.
  engine::Vector3 KingdomSquare() const;

 private:
  // The readiness step every spawn ends in; a rider gets on its `mount` before it picks a target, and
  // its aura and marker follow the mount.
  void MakeReady(EnemyStats& unit, const SQL::Tablas::Citizens& row, int rank, bool bossFigure,
                 engine::GameObject* figure, const engine::Vector3& position, engine::GameObject* mount = nullptr);
  // A spawn from the roster's figure pool, ridden when `rider`.
  bool SpawnFromPool(const std::string& kind, int rank, const engine::Vector3& position, bool enemyTemplate,
                     bool rider);
  void Issue();
  void Arrived(int serial);
  // Ends the wave when nothing of it is left: every spawn issued and arrived, no enemy alive.
  void CheckWaveEnd();
  void SetLabels();
  void ShowAlert();
  bool MenusActive() const;
  engine::Routine HideAlert();
  engine::Routine ForgetLateSpawns(int serial);
  void GrantRewards();

  engine::Ref<DataManager> dM;
  engine::Ref<KingdomController> kingdomControl;
  engine::Ref<CitizenController> citizControl;
  engine::Ref<MountController> mountControl;
  ScreensRef uIC;
  ScreensRef inputControl;
  engine::Ref<DifficultyController> DifController;
  engine::Ref<ItemController> itemController;
  engine::Ref<PlayServicesManager> playServices;
  engine::Ref<TextManager> textManager;

  std::vector<SQL::Tablas::Citizens> citizensBaseStats;
  bool baseStatsRead = false;
  // The wave being spawned (a spawn that arrives for another wave is put back) and its state.
  int waveSerial = 0;
  int pendingSpawns = 0;
  // The wave's enemies made ready and not yet reported dead.
  std::vector<engine::Ref<Character>> countedEnemies;
  bool spawningDone = true;
  bool waveEnded = true;
  bool rewardsDoubled = false;
  // Enemies of the wave made ready so far: a wave none of whose enemies came ends with score 0.
  int readyThisWave = 0;
  WaveRules::Composition composition;
};
