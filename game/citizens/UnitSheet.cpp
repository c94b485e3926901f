#include "game/citizens/UnitSheet.h"

#include <iterator>

UnitSheet::Death UnitSheet::BeginDeath() {
  // Dying while the death runs, or once more after the figure was put away, changes nothing but the flag:
  // only a revival gives the unit a death again.
  const bool again = dead || dieprocess;
  dead = true;
  if (again) return {};
  dieprocess = true;
  Death death{true, Speed_Bonus};
  // The bonus was added to the maximum when the item was put on; without this the dead unit would keep
  // it in its maximum (and in its saved row) after the items are gone.
  MaxHP -= HP_Bonus;
  if (hP > MaxHP) hP = MaxHP;
  combat_Bonus = Armor_Bonus = HP_Bonus = Speed_Bonus = 0;
  Leadership_Bonus = Farming_Bonus = Fishing_Bonus = Gathering_Bonus = 0;
  Mining_Bonus = Trading_Bonus = Crafting_Bonus = 0;
  Combat_Distance = baseCombatRange;
  return death;
}

void UnitSheet::AddEquipmentBonus(int bonus, int amount) {
  int* const fields[] = {&HP_Bonus,         &combat_Bonus,     nullptr,          &Armor_Bonus,
                         &Speed_Bonus,      &Leadership_Bonus, &Farming_Bonus,   &Fishing_Bonus,
                         &Gathering_Bonus,  &Mining_Bonus,     &Trading_Bonus,   &Crafting_Bonus};
  if (bonus < 0 || bonus >= static_cast<int>(std::size(fields)) || !fields[bonus]) return;
  *fields[bonus] += amount;
  if (bonus == 0) MaxHP += amount;
}

void UnitSheet::Revive() {
  hP = MaxHP;
  dead = false;
  dieprocess = false;
}

float UnitSheet::DefaultReach(const std::string& kind, int weaponType) {
  if (kind == "BOSS") return 8.0f;
  return weaponType < 2 ? 3.5f : 40.0f;
}
