#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector3.h"
#include "game/citizens/Character.h"

class EnemyController;
class PoolingSystem;

// The component of every enemy figure: it chooses a citizen outside to attack (or, with none, goes to
// the kingdom's square and steals gold), strikes or shoots with a cool-down, takes hits and heals, and
// dies into its pool, telling the invasion. Its values come from its base row when it spawns.
class EnemyStats : public Character {
 public:
  // The citizen drawn last by the target search.
  engine::Ref<Character> newTarget;
  // The projectile shot last.
  engine::Ref<engine::GameObject> arrow;
  // The cool-down after an attack runs.
  bool waitigforNextAttack = false;
  // Where the unit steals gold.
  engine::Vector3 stealdestination{};
  // The unit's projectiles ("Arrow", "Fireball").
  engine::Ref<PoolingSystem> quiver;

  EnemyStats();
  void Awake() override;
  // Start-up: away from the roster's object, the base start-up, the weapon type and the marker shown.
  void Start() override;
  // A template that sets no reach gets 3.5 (melee) or 40.
  void OnEnable() override;

  // How close counts as arrived: 3 for a unit not fighting, its reach while it chases, else 0.5; a rider
  // adds its mount's reach.
  static float ArrivalRadius(bool fighting, bool chasingFighter, float combatDistance, float mountReach);
  // After a new destination: the radius, then the walk under the units' movement monitor.
  void AutoStop() override;
  engine::Routine Stop() override;

  int GetMaxHP() override { return unit.MaxHP; }
  void SetMaxHP(int value) override { unit.MaxHP = value; }
  void Alert() override;
  void GetCombatTarget() override;
  void Attack() override;
  void AttackResult() override;
  void AttackToEnemy(Character* other) override;
  void GetHit(int damage) override;
  void Heal(int amount) override;
  // Riding (game/citizens/Riding).
  void Mount(engine::GameObject* mount) override;
  void Dismount() override;
  void MountStop() override;
  void FreeMount() override;
  void MountGo(const engine::Vector3& position) override;
  void DieNow() override;
  // Its end reported without a kill: neither the wave nor the kingdom counts it as defeated.
  void LeaveTheMap() override;
  // A figure taken for a wave starts afresh: no search, target, pause or theft of the unit that wore it.
  void ReadyForWave();
  bool dieprocess() const { return unit.dieprocess; }

  // The target search: random citizens outside, at most 50 draws and one per citizen listed, one a frame.
  engine::Routine TargetSearch();
  // Off to the kingdom's square, then 1 gold every 2 s until the combat tree wakes.
  void StealKingdomGold();
  engine::Routine Stealing();
  engine::Routine Die();

  // Animation hooks.
  void ArrowShot();
  void EndAttack();
  void AgentResumeByAnimation();
  void ReachTarget();
  void DisableAll();

  // Whether the combat tree is on.
  bool CombatTreeOn() const;
  void EnableCombatTree(bool on);

 private:
  void WireHooks();
  // Sent as every unit is, through the roster; straight to the agent without one.
  void SendTo(const engine::Vector3& point);
  engine::Ref<EnemyController> enemyControl;
  bool hooksWired = false;
  // Its end is a removal, not a defeat.
  bool leftTheMap_ = false;
};
