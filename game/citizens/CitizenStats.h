#pragma once

#include <chrono>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/WaitForSeconds.h"
#include "game/citizens/Character.h"

namespace engine {
class BehaviourTree;
}
class EnemyController;
class PoolingSystem;

// The component on every citizen figure, on the recruit offers (data only, on the roster's own object)
// and on the dead, whose figures are put away.
class CitizenStats : public Character {
 public:
  using Clock = std::chrono::system_clock;

  int ActualSpareDestination = -1;
  int workingTimeInterval = 1;
  int spareTimeInterval = 1;
  int spareDestinationTimeInterval = 1;
  bool spareAnimationPlaying = false;
  bool FleeIfLowHP = false;
  int HPLimitToFlee = 0;
  engine::Ref<engine::BehaviourTree> spareBehavoiur;
  engine::Ref<engine::BehaviourTree> workBehavoiur;
  // The minimum time point means unset.
  Clock::time_point startWorkingTime{};
  Clock::time_point startSpareTime{};
  Clock::time_point startSpareDestinationTime{};
  float Workedtime() const { return workedtime; }
  void SetWorkedtime(float seconds) { workedtime = seconds; }
  int defeatedEnemies = 0;
  int foodConsumptionAmount = 1;
  engine::WaitForSeconds waitStarveInterval{};
  bool dieprocess() const { return unit.dieprocess; }
  bool playingAutoAnimation = false;
  engine::Ref<engine::GameObject> arrow;
  // A shooter's projectiles (weapon type 2 and up): the first pool among the figure's children.
  engine::Ref<PoolingSystem> quiver;
  bool waitigforNextAttack = false;

  // Start-up: a figure (not an offer) wakes its animator and its trees; every citizen draws its shift.
  void Start() override;
  // A template that sets no reach gets its kind's. A figure taken again from its pool starts afresh, as a
  // new one does.
  void OnEnable() override;
  void StartBehaviour();
  engine::Routine EnableBehaviours();

  int GetMaxHP() override { return unit.MaxHP; }
  void SetMaxHP(int value) override { unit.MaxHP = value; }
  // The walk after a new destination (the roster's movement rules).
  void AutoStop() override;
  engine::Routine Stop() override;
  void ExitBuilding() override;
  void StopSpareBehaviour() override;
  // Combat: the bodies are the citizens' fight (game/combat/CitizenCombat).
  void Awake() override;
  void Alert() override;
  virtual void CalmDown();
  void ChangeAttitude() override;
  void GetCombatTarget() override;
  void Attack() override;
  void AttackResult() override;
  void AttackToEnemy(Character* enemy) override;
  void GetHit(int damage) override;
  void Heal(int amount) override;
  // Riding (game/citizens/Riding).
  void Mount(engine::GameObject* mount) override;
  void Dismount() override;
  void MountStop() override;
  void FreeMount() override;
  void MountGo(const engine::Vector3& position) override;
  engine::Ref<EnemyController> enemyControl;
  // On to the next spot: spare time goes on, the roster picks the spot (the one held given back).
  void ChangeSpareDestination();
  // One of the four spare-time animations, stopped after 30 s.
  void PlaySpareAnimation();
  engine::Routine AutoStopAnimation();
  void DieNow() override;
  engine::Routine Die();
  // The King's revival: full hit points, his trees back on, the menu gate released.
  void Revive();

  // One meal from the kingdom's food, or hunger without it (starving at exactly 0 hunger).
  void Eat() override;
  // While hunger stays at exactly 0: a hit point lost every starving interval, down to death with the
  // player told. One runs per unit: a new one replaces the one running.
  engine::Routine Starving();
  bool starving() const { return starving_; }
  // The three consumables from the kingdom's stock; without stock nothing happens.
  void UsePotion() override;
  void UseBeer() override;
  void UseMushroom() override;
  // An animation hook: routines stopped, figure put away.
  void DisableAll();

 private:
  // What Start does, and again for a figure taken from its pool once more.
  void StartUp();
  bool started_ = false;
  bool enabledBefore_ = false;
  // The numbers the figure's template gave, as they were at its first start.
  UnitSheet templateSheet_;
  float workedtime = 0.0f;
  bool starving_ = false;
  void StartStarving();
  // The lifetime counters count for the player's own citizens only.
  bool CountsConsumption() const;
  void RefreshSelectedIcons();
  // Set when DieNow runs: the figure stays in the living list until Die reports it.
  void DisableTrees(bool alsoWorkAndSpare);
};
