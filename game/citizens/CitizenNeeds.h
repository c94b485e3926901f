#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class CitizenController;
class CitizenStats;
class GameController;
class KingdomController;
class MountController;

// The roster's meals and kingdom-wide needs: the feeding at every period (the living citizens, then two
// food for each of the stable's mounts), the selected citizen fed or dosed by the player, and the
// changes that rewards make to every citizen's hit points, happiness or hunger at once.
class CitizenNeeds {
 public:
  void TakeHub(const GameController& hub, CitizenController& roster);

  // One frame after it starts, then every feeding period (read anew before each wait) for as long as the
  // roster lives; menus do not pause it.
  engine::Routine EatTimer();
  // One feeding: every living citizen that is neither an enemy nor dead eats, in roster order; then the
  // mounts eat.
  void Feed();

  // The selected citizen eats or takes a potion, a beer or a mushroom; the good's button stays only while
  // the kingdom has some left.
  void CitizenEat();
  void CitizenUsePotion();
  void CitizenUseBeer();
  void CitizenUseMushroom();

  // Every living citizen but the King: healed by `amount` (a loss never below 1 hit point), or happiness
  // or hunger changed and kept within 0 to 100; each changed citizen saved at once with `updateDB`.
  void ManageHP(int amount, bool updateDB);
  void ManageHappiness(int amount, bool updateDB);
  void ManageHunger(int amount, bool updateDB);
  // One food for every living citizen.
  void FoodConsumption();
  // One skill, by its player's name ("Crafting", "Mining", "Logging", "Combat", "Farming", "Leadership",
  // "Fishing", "Trading"), raised for every living citizen, the King included, unsaved. Any other name
  // changes nothing.
  void IncreaseAllCitizensSkill(const std::string& skill, int amount);

 private:
  CitizenStats* Selected() const;
  void ShowButton(const char* good, int stock);
  template <class Change>
  void EveryoneButTheKing(bool updateDB, Change change);

  CitizenController* roster_ = nullptr;
  engine::Ref<KingdomController> kingdomControl;
  engine::Ref<MountController> mountControl;
};
