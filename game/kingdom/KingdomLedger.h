#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "game/kingdom/KingdomField.h"

// The kingdom's numbers and the rules that change them: the stock and its bound, the counters, the
// market's prices, the recruit and shop payments and the castle's price ladder. Plain state: no scene,
// no hub, no texts and no database. `KingdomController` owns one and forwards to it, and does what a
// change means for the scene (the HUD, the achievements, the saves) from what the ledger reports.
class KingdomLedger {
 public:
  int nCitizens = 0;
  int housing = 0;
  int storage = 0;
  int ballistas = 0;
  int catapults = 0;
  int trebuchets = 0;
  int cannons = 0;
  int magic_Pillars = 0;
  int food = 0;
  int wood = 0;
  int stone = 0;
  int iron = 0;
  int gold = 0;
  int deaths = 0;
  int beer = 0;
  int potions = 0;
  int mushrooms = 0;
  int mounts = 0;
  int canonBalls = 0;
  int faith = 0;
  int defeatedEnemies = 0;
  int citizensKilled = 0;
  int castleLevel = 0;
  // Resource boost multiplier: 1 normally, 2 while a boost runs.
  int RSB = 1;
  int maxResources = 999'999'999;
  int maxCitizens = 1000;

  // The stock rule: 0 below 0, the storage (never above the resource maximum) at or above it.
  int StockRule(std::int64_t value) const;
  static int FloorAtZero(int value) { return value < 0 ? 0 : value; }
  static int Saturate(std::int64_t value);

  // Adds to one field. The boost multiplies gains of food, wood, stone, iron, gold and faith; a negative
  // amount (a payment) is taken once.
  void Add(KingdomField field, int amount);
  // Subtracts from one field; a negative amount counts by its absolute value. Never boosted.
  void Spend(KingdomField field, int amount);
  // The field of a stock resource, a siege weapon or faith; nullptr for the others.
  int* Count(KingdomField field);
  const int* Count(KingdomField field) const;

  enum class Refusal { None, PopulationFull, NoGold, NegativePrice };
  // A recruit: one citizen more and one bed fewer for `cost` gold.
  Refusal Recruit(int cost);
  // An item from the shop for `cost` gold.
  Refusal BuyItem(int cost);

  // What a building costs to place, and whether it is in stock: the first missing field (wood, then
  // stone, then iron, then the siege weapon a tower fires), or nothing. Spends nothing.
  std::optional<KingdomField> MissingFor(int woodRequired, int stoneRequired, int ironRequired,
                                         std::optional<KingdomField> siegeWeapon) const;

  // One sale of the market: what changed, or the price that was short (nothing is spent then).
  struct Sale {
    bool known = false;                     // false: the code is outside the market, nothing happened
    std::optional<KingdomField> shortOf;    // the first price not in stock
    bool shortSpeaks = false;               // whether that shortfall is told to the player
    std::array<KingdomField, 4> changed{};  // the goods first, then each price, in the order taken
    std::size_t changedCount = 0;
  };
  // Codes 1 to 13 sell one unit of a resource or a siege weapon; 14 to 30 take the price of a mount,
  // which the stable counts when it arrives.
  Sale BuyFromMarket(int code);

  struct CastleStep {
    enum class Outcome { Top, Damaged, NoGold, Raised } outcome;
    int nextPrice = 0;  // after a rise: the price of the level after the new one; 0 at the top
  };
  // One castle level for its price in gold, up to level 5.
  CastleStep RaiseCastle();

  // A citizen died: one death more, one citizen less, one bed free.
  void CitizenDeath();
  void CitizenPlayerKilled();
  // Spends one cannonball when there is one.
  bool FireCanon();

 private:
  void LowerStorage(std::int64_t amount);
};
