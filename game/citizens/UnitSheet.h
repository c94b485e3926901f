#pragma once

#include <string>

// A unit's numbers and the rules over them, beside the Character component that owns one: identity,
// skills, vital values, bonuses, status flags and reach. No component, hub, scene or SQL here.
class UnitSheet {
 public:
  int id = 0;
  std::string name;
  std::string race;
  // A unit kind's name ("Soldier", "OrcSoldier", ...), or "BOSS".
  std::string kind;
  int level = 0;
  // Building ids (0 = none).
  int houseBuilding = 0;
  int workBuilding = 0;
  int shelterBuilding = 0;

  int hP = 0;
  int MaxHP = 0;
  int hunger = 0;
  int happiness = 0;
  bool dead = false;
  int leadership = 0;
  int combat = 0;
  int farming = 0;
  int gathering = 0;
  int mining = 0;
  int fishing = 0;
  int trade = 0;
  int craft = 0;

  // Runtime only: equipment, mounts, spells and badges raise them.
  int combat_Bonus = 0;
  int Armor_Bonus = 0;
  int HP_Bonus = 0;
  int Speed_Bonus = 0;
  int Leadership_Bonus = 0;
  int Farming_Bonus = 0;
  int Fishing_Bonus = 0;
  int Gathering_Bonus = 0;
  int Mining_Bonus = 0;
  int Trading_Bonus = 0;
  int Crafting_Bonus = 0;

  bool invulnerable = false;
  int timerInvuln = 0;
  bool poisoned = false;
  int timerPoison = 0;
  bool slowed = false;
  int timerSlow = 0;
  bool burned = false;
  int timerBurn = 0;
  bool bleeding = false;
  int timerBleed = 0;
  bool immobilized = false;
  int timerImmobilized = 0;
  bool controlable = true;

  float Combat_Distance = 3.5f;
  float baseCombatRange = 3.5f;
  float dieAnimationInterval = 5.0f;
  // The death process runs (from the first death call until the figure is put away or revived).
  bool dieprocess = false;

  // What the start of a death did.
  struct Death {
    // False when the unit was already dead or dying: only `dead` was set again.
    bool started = false;
    // The speed bonus taken off the unit's movement (0 when none).
    int speedBonusRemoved = 0;
  };
  // The first step of a death: `dead` set; the first time since the unit lived also `dieprocess`, the
  // maximum hit points lowered by the hit-point bonus, and every bonus zeroed with the reach back at its base.
  Death BeginDeath();
  // The figure has been put away: the death process is over.
  void EndDeath() { dieprocess = false; }
  // Back to life at full hit points.
  void Revive();

  // One equipment bonus of `amount` (negative takes it off), by the item catalogue's bonus number: 0 hit
  // points (the maximum with them), 1 combat, 2 damage (nothing), 3 armour, 4 speed, 5 leadership,
  // 6 farming, 7 fishing, 8 gathering, 9 mining, 10 trading, 11 crafting; any other number, nothing.
  void AddEquipmentBonus(int bonus, int amount);
  // The agent's speed and the animator's "RunSpeed" of a unit with that speed bonus, as an item's
  // secondary speed bonus sets them (3.5 and 1 without one, as the figures are made).
  static float AgentSpeed(int speedBonus) { return static_cast<float>(speedBonus) * 0.2f + 3.5f; }
  static float RunSpeed(int speedBonus) { return static_cast<float>(speedBonus) * 0.2f + 1.0f; }

  // The maximum hit points without the equipment's bonus: what a save keeps.
  int SavedMaxHP() const { return MaxHP - HP_Bonus; }
  // The reach a unit gets when its template sets none: 8 for a boss, 3.5 melee, 40 ranged and magic.
  static float DefaultReach(const std::string& kind, int weaponType);
};
