/*
 * Runs the roster's upkeep: a timed loop makes the citizens eat and charges the kingdom for its
 * mounts, player actions serve the selected citizen, and rewards shift one need or skill across
 * the list. TakeHub has to come first, because without a roster the loop ends at once and the
 * other calls change nothing. What a meal costs or heals is left to CitizenStats; the code here
 * decides who receives it and which button or saved row follows.
 */
#include "game/citizens/CitizenNeeds.h"

#include <algorithm>

#include "engine/core/NextFrame.h"
#include "engine/core/WaitForSeconds.h"
#include "game/citizens/CitizenController.h"
#include "game/combat/MountController.h"
#include "game/foundation/GameController.h"
#include "game/foundation/Screens.h"
#include "game/kingdom/KingdomController.h"

void CitizenNeeds::TakeHub(const GameController& hub, CitizenController& roster) {
  roster_ = &roster;
  kingdomControl = hub.kingdomControl;
  mountControl = hub.mountControl;
}

engine::Routine CitizenNeeds::EatTimer() {
  co_await engine::NextFrame{};
  while (roster_) {
    // The wait is taken when it begins: a period set meanwhile applies from the next wait.
    co_await engine::WaitForSeconds{roster_->WaitEatInterval.seconds};
    // The meal comes after the wait, so the first one falls a full period after the start.
    Feed();
  }
}

void CitizenNeeds::Feed() {
  if (!roster_) return;
  auto& citizens = roster_->citizenList;
  // Walked by index with the size read again on each pass, so a meal that changed the list would
  // leave no broken iterator behind.
  for (std::size_t i = 0; i < citizens.size(); ++i) {
    CitizenStats* citizen = citizens[i].get();
    // The dead King lies in the living list: he neither eats nor starves.
    if (!citizen || citizen->isEnemy || citizen->Dead()) continue;
    citizen->Eat();
  }
  const MountController* stable = mountControl.get();
  KingdomController* kingdom = kingdomControl.get();
  // The mounts are charged after the citizens have eaten from the same stock; three mounts ask for
  // 6 food.
  if (stable && kingdom && !stable->kingdomMounts.empty())
    kingdom->SpendResource(KingdomField::Food, 2 * static_cast<int>(stable->kingdomMounts.size()));
}

CitizenStats* CitizenNeeds::Selected() const { return roster_ ? roster_->selectedcitizen.get() : nullptr; }

// The callers read the stock after the use, so the button goes when the last piece is taken.
void CitizenNeeds::ShowButton(const char* good, int stock) {
  if (Screens* hud = roster_ ? roster_->hud() : nullptr) hud->ShowConsumableButton(good, stock > 0);
}

void CitizenNeeds::CitizenEat() {
  if (CitizenStats* citizen = Selected()) citizen->Eat();
  if (const KingdomController* k = kingdomControl.get()) ShowButton("Food", k->Food());
}

void CitizenNeeds::CitizenUsePotion() {
  if (CitizenStats* citizen = Selected()) citizen->UsePotion();
  if (const KingdomController* k = kingdomControl.get()) ShowButton("Potion", k->Potions());
}

void CitizenNeeds::CitizenUseBeer() {
  if (CitizenStats* citizen = Selected()) citizen->UseBeer();
  if (const KingdomController* k = kingdomControl.get()) ShowButton("Beer", k->Beer());
}

void CitizenNeeds::CitizenUseMushroom() {
  if (CitizenStats* citizen = Selected()) citizen->UseMushroom();
  if (const KingdomController* k = kingdomControl.get()) ShowButton("Mushroom", k->Mushrooms());
}

// The King is left out by his place, index 0, and not by his id, so the order of the list matters
// here. Each save follows its change, so the row gets the new value.
template <class Change>
void CitizenNeeds::EveryoneButTheKing(bool updateDB, Change change) {
  if (!roster_) return;
  auto& citizens = roster_->citizenList;
  for (std::size_t i = 1; i < citizens.size(); ++i) {
    CitizenStats* citizen = citizens[i].get();
    if (!citizen || citizen->Dead()) continue;
    change(*citizen);
    if (updateDB) roster_->UpdateCitizenInfo(*citizen);
  }
}

void CitizenNeeds::ManageHP(int amount, bool updateDB) {
  // For a loss of 10 at 4 hit points, max(-10, -3) gives -3 and leaves 1. At 0 hit points the
  // inner part would be +1, and the outer min turns that into 0 so that a loss never heals.
  EveryoneButTheKing(updateDB, [amount](CitizenStats& citizen) {
    // A loss (the random prayer) leaves a living citizen standing at 1 hit point at least.
    const int change = amount < 0 ? std::min(0, std::max(amount, 1 - citizen.HP())) : amount;
    citizen.Heal(change);
  });
}

void CitizenNeeds::ManageHappiness(int amount, bool updateDB) {
  EveryoneButTheKing(updateDB, [amount](CitizenStats& citizen) {
    citizen.SetHappiness(std::clamp(citizen.Happiness() + amount, 0, 100));
  });
}

void CitizenNeeds::ManageHunger(int amount, bool updateDB) {
  EveryoneButTheKing(updateDB,
                     [amount](CitizenStats& citizen) { citizen.SetHunger(std::clamp(citizen.Hunger() + amount, 0, 100)); });
}

// Charges the kingdom alone: unlike Feed it does not go through Eat, so hunger and hit points stay
// as they are.
void CitizenNeeds::FoodConsumption() {
  KingdomController* kingdom = kingdomControl.get();
  if (!kingdom || !roster_) return;
  for (const auto& citizen : roster_->citizenList)
    if (citizen && !citizen->Dead()) kingdom->SpendResource(KingdomField::Food, 1);
}

void CitizenNeeds::IncreaseAllCitizensSkill(const std::string& skill, int amount) {
  if (!roster_) return;
  // The name is resolved to a member pointer once, before the loop, so an unknown name leaves
  // before any citizen is touched.
  int UnitSheet::*field = nullptr;
  if (skill == "Crafting") field = &UnitSheet::craft;
  else if (skill == "Mining") field = &UnitSheet::mining;
  else if (skill == "Logging") field = &UnitSheet::gathering;
  else if (skill == "Combat") field = &UnitSheet::combat;
  else if (skill == "Farming") field = &UnitSheet::farming;
  else if (skill == "Leadership") field = &UnitSheet::leadership;
  else if (skill == "Fishing") field = &UnitSheet::fishing;
  else if (skill == "Trading") field = &UnitSheet::trade;
  if (!field) return;
  for (const auto& citizen : roster_->citizenList)
    if (citizen) citizen->unit.*field += amount;
}
