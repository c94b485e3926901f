#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector3.h"
#include "game/citizens/UnitSheet.h"
#include "game/combat/ItemController.h"
#include "game/combat/MountStats.h"
#include "game/data/tables/PlayerCitizenRecord.h"

namespace engine {
class Animator;
class BehaviourTree;
class GameObject;
class NavAgent;
}  // namespace engine
class CitizenController;
class KingdomController;
class MountController;
class ParticleManager;

// The base of every fighting unit, citizen or enemy, on its figure object. Its numbers and their rules
// are the sheet's (UnitSheet); the unit's kinds act through the virtual operations below, whose bodies
// here are almost all empty.
class Character : public engine::Component {
 public:
  // The unit's numbers; scene data sets the reach and die-animation fields by their own names.
  UnitSheet unit;

#define THORNVALE_UNIT_PROPERTY(Type, Name, field) \
  Type Name() const { return unit.field; }         \
  void Set##Name(Type value) { unit.field = value; }
  THORNVALE_UNIT_PROPERTY(int, Id, id)
  THORNVALE_UNIT_PROPERTY(const std::string&, Name, name)
  THORNVALE_UNIT_PROPERTY(const std::string&, Race, race)
  THORNVALE_UNIT_PROPERTY(const std::string&, Kind, kind)
  THORNVALE_UNIT_PROPERTY(int, Level, level)
  THORNVALE_UNIT_PROPERTY(int, HouseBuilding, houseBuilding)
  THORNVALE_UNIT_PROPERTY(int, WorkBuilding, workBuilding)
  THORNVALE_UNIT_PROPERTY(int, ShelterBuilding, shelterBuilding)
  THORNVALE_UNIT_PROPERTY(int, HP, hP)
  THORNVALE_UNIT_PROPERTY(int, Hunger, hunger)
  THORNVALE_UNIT_PROPERTY(int, Happiness, happiness)
  THORNVALE_UNIT_PROPERTY(bool, Dead, dead)
  THORNVALE_UNIT_PROPERTY(int, Leadership, leadership)
  THORNVALE_UNIT_PROPERTY(int, Combat, combat)
  THORNVALE_UNIT_PROPERTY(int, Farming, farming)
  THORNVALE_UNIT_PROPERTY(int, Gathering, gathering)
  THORNVALE_UNIT_PROPERTY(int, Mining, mining)
  THORNVALE_UNIT_PROPERTY(int, Fishing, fishing)
  THORNVALE_UNIT_PROPERTY(int, Trade, trade)
  THORNVALE_UNIT_PROPERTY(int, Craft, craft)
  THORNVALE_UNIT_PROPERTY(int, Combat_Bonus, combat_Bonus)
  THORNVALE_UNIT_PROPERTY(bool, Invulnerable, invulnerable)
  THORNVALE_UNIT_PROPERTY(bool, Poisoned, poisoned)
  THORNVALE_UNIT_PROPERTY(bool, Slowed, slowed)
  THORNVALE_UNIT_PROPERTY(bool, Burned, burned)
  THORNVALE_UNIT_PROPERTY(bool, Bleeding, bleeding)
  THORNVALE_UNIT_PROPERTY(bool, Immobilized, immobilized)
  THORNVALE_UNIT_PROPERTY(bool, Controlable, controlable)
#undef THORNVALE_UNIT_PROPERTY

  // The four properties that act on more than their value.
  bool Working() const { return working_; }
  // Inside the work building: out of the roster's citizens outside (a citizen, not an enemy unit).
  void SetWorking(bool value);
  bool Sheltering() const { return sheltering_; }
  // Inside a shelter: out of the citizens outside; leaving puts it back once.
  void SetSheltering(bool value);
  bool Attacking() const { return attacking_; }
  // Mirrored to the animator's "Attacking".
  void SetAttacking(bool value);
  bool TargetReached() const { return targetReached_; }
  // Reaching the target ends the agent's path.
  void SetTargetReached(bool value);

  // The items the unit wears (at most one of each gear slot): the item controller's own entries.
  std::vector<ItemController::OwnedItem> Equipment;
  // The sets of which it wears two or more pieces, in the order they were found.
  std::vector<int> EquipmentCombos;

  // The lifetime record (same id); the roster's, absent for enemies.
  SQL::Tablas::PlayerCitizenRecord record;

  // Movement and work.
  engine::Ref<engine::NavAgent> agent;
  engine::Vector3 destination{};
  float stopdistance = 3.0f;
  bool moving = false;
  bool running = false;
  // The movement monitor started last, ended by the next one.
  engine::Coroutine movementMonitor;
  bool GoingToWork = false;
  bool GoingToShelter = false;
  engine::Vector3 autoDestination{};
  bool autoMoving = false;
  bool autoPath = false;
  bool goingToSpareDestination = false;
  bool playerControl = false;

  // Combat.
  bool isEnemy = false;
  bool Fighting = false;
  bool ChasingTarget = false;
  bool SelectingTarget = false;
  bool combatAttitude = false;
  int WeaponType = 0;
  bool ProjectileWeapon = false;
  engine::Ref<engine::GameObject> weapon;
  engine::Ref<engine::GameObject> shield;
  engine::Ref<Character> combat_target;
  engine::Ref<engine::BehaviourTree> combatBehavoiur;

  // Mount and presentation.
  bool Mounted = false;
  engine::Ref<engine::GameObject> ActualMount;
  // The mount held (ridden or not); its numbers are what riding adds and takes away.
  engine::Ref<MountStats> actualMountStats;
  // While riding, `agent` is the mount's: the unit's own agent, and where the figure stood before it got on.
  engine::Ref<engine::NavAgent> ownAgent;
  engine::Ref<engine::GameObject> riderParent;
  // The mount index of the citizen's row, written back while the stable has given it no mount object.
  int savedMount = 0;
  engine::Ref<engine::Animator> myanimator;
  engine::Ref<engine::GameObject> Marker;
  engine::Ref<engine::GameObject> EnemyPositionParticles;

  void Awake() override;
  // 1. Start-up: away from the roster's own object, the figure's animator is fetched and a rider's
  //    "Mount" set.
  void Start() override;
  // The named effect "DeathParticles", 2 units above the unit and turned 90 degrees about the x axis
  // (nothing when the manager gives none).
  void ShowNamedDeathEffect();
  // 2-25: the operations every unit kind may give its own body.
  virtual void AutoStop() {}
  virtual engine::Routine Stop();
  virtual int GetMaxHP() { return 0; }
  virtual void SetMaxHP(int value) { (void)value; }
  virtual void GetCombatTarget() {}
  virtual void Alert() {}
  virtual void GetHit(int damage) { (void)damage; }
  virtual void Heal(int amount) { (void)amount; }
  virtual void Mount(engine::GameObject* mount) { (void)mount; }
  virtual void Dismount() {}
  virtual void MountStop() {}
  virtual void FreeMount() {}
  virtual void MountGo(const engine::Vector3& position) { (void)position; }
  virtual void ExitBuilding() {}
  virtual void ChangeAttitude() {}
  virtual void Attack() {}
  virtual void AttackResult() {}
  virtual void AttackToEnemy(Character* enemy) { (void)enemy; }
  virtual void DieNow() {}
  // Taken off the map without a fight (no ground for it, a wave given up): a death nobody caused.
  virtual void LeaveTheMap() { DieNow(); }
  virtual void StopSpareBehaviour() {}
  virtual void Eat() {}
  virtual void UsePotion() {}
  virtual void UseBeer() {}
  virtual void UseMushroom() {}

  // The roster the unit took when it woke (none in the title scene).
  CitizenController* roster() const { return citizControl.get(); }
  // The stable the unit took when it woke.
  MountController* stable() const { return mountControl.get(); }

 protected:
  // The recruit offers live on the roster's own object, which carries this name.
  bool OnRosterObject() const;
  // A pooled figure taken again: the numbers its template gave, and nothing of the unit that had it
  // before (states, record, marker, combat and movement flags).
  void StartAfresh(const UnitSheet& sheet);
  engine::Ref<CitizenController> citizControl;
  engine::Ref<KingdomController> kingdomControl;
  engine::Ref<ItemController> itemController;
  engine::Ref<MountController> mountControl;
  // The named effects (the death effect of a unit that is not an enemy).
  engine::Ref<ParticleManager> particleManager;

 private:
  void StayOutside(bool outside);
  bool working_ = false;
  bool sheltering_ = false;
  bool attacking_ = false;
  bool targetReached_ = false;
};
