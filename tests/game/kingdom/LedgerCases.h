/*
 * Test data for a ledger of whole-number fields, written as plain tables so that a test can loop
 * over it. A stock case names a field, its starting number, an operation and the number that must
 * remain; the field accessor turns that name into a writable reference, so one loop can set up and
 * check different fields. The price list pairs each market code with its costs and refusal
 * messages, and the snapshot lets a test compare the ledger before and after a deal. Nothing here
 * calls the ledger's operations, so the expected numbers stand independently of the code under
 * test.
 */
#pragma once

#include <climits>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "game/kingdom/KingdomField.h"
#include "game/kingdom/KingdomLedger.h"

// The kingdom's stock cases and price list, shared by the ledger's own tests and the kingdom scene's.
namespace ledgercases {

using F = KingdomField;

// The kingdom's whole-number fields by the name the operations use.
inline int& FieldOf(KingdomLedger& k, KingdomField field) {
  // The reference points into k itself: writing through it sets the ledger's starting number, and
  // it must not outlive k.
  switch (field) {
    case F::NCitizens:
      return k.nCitizens;
    case F::Housing:
      return k.housing;
    case F::Food:
      return k.food;
    case F::Beer:
      return k.beer;
    case F::Potions:
      return k.potions;
    case F::Mushrooms:
      return k.mushrooms;
    case F::Wood:
      return k.wood;
    case F::Stone:
      return k.stone;
    case F::Iron:
      return k.iron;
    case F::Gold:
      return k.gold;
    case F::Deaths:
      return k.deaths;
    case F::Mounts:
      return k.mounts;
    case F::CannonBall:
      // The field and the member are spelled differently here.
      return k.canonBalls;
    case F::CitizensKilled:
      return k.citizensKilled;
    case F::Storage:
      return k.storage;
    case F::Catapult:
      return k.catapults;
    case F::Ballista:
      return k.ballistas;
    case F::Trebuchet:
      return k.trebuchets;
    case F::Faith:
      return k.faith;
    case F::Cannon:
      return k.cannons;
    case F::Magic_Pillar:
      return k.magic_Pillars;
    case F::CastleLevel:
      return k.castleLevel;
    // Name has no int to refer to, so it leaves the switch and reaches the throw. Listing it, with
    // no default, lets a compiler that checks enum switches point out a newly added field.
    case F::Name:
      break;
  }
  throw std::invalid_argument("no whole-number field");
}

// Every number the market and the castle may touch, to tell "nothing changed".
inline std::vector<int> Snapshot(const KingdomLedger& k) {
  // Snapshots compare position by position, so the order matters only in being the same for both.
  // Deaths, killed citizens and storage are left out: a change to those goes unnoticed by a
  // comparison.
  return {k.food,      k.wood,       k.stone,       k.iron,      k.gold,       k.beer,    k.potions,
          k.mushrooms, k.canonBalls, k.ballistas,   k.catapults, k.trebuchets, k.cannons, k.magic_Pillars,
          k.faith,     k.mounts,     k.castleLevel, k.nCitizens, k.housing};
}

// The direction is separate from the amount's sign, and both operations are tried with negative
// amounts: adding -50 to 300 gold leaves 250, and spending -30 from 100 leaves 70.
enum class Op { Add, Spend };

// Rows are filled by position, so a new member belongs at the end, and a row that sets the boost
// must also write the storage before it.
struct FieldCase {
  const char* what;
  KingdomField field;
  Op op;
  // The raw amount handed to the operation, before any boost or clamp.
  int amount;
  int before;
  // The field after boost and clamps: 300 food plus 100 would be 400, but a storage of 350 leaves
  // 350.
  int expected;
  // The cap in force during the case. Rows that test Storage itself repeat their starting number
  // here, as both describe the same ledger field.
  int storage = 1000;
  // Multiplier for gains, 1 meaning none. With 2, adding INT_MAX to 5 gold would reach
  // 4,294,967,299, which is why that row expects the 999,999,999 limit.
  int boost = 1;
};

// Every clamp of the resource operations: the field, before, the operation and what it must leave.
inline std::span<const FieldCase> StockCases() {
  // clang-format off
    static const FieldCase cases[] = {
        {"a gain stops at the storage", F::Food, Op::Add, 100, 300, 350, 350},
        {"the boost doubles a gain", F::Food, Op::Add, 100, 0, 200, 1000, 2},
        {"a payment through an addition is taken once during a boost", F::Gold, Op::Add, -50, 300, 250, 1000, 2},
        {"spending is never boosted", F::Gold, Op::Spend, 50, 300, 250, 1000, 2},
        {"a negative spend counts by its absolute value", F::Gold, Op::Spend, -30, 100, 70},
        {"a boosted gain beyond 32 bits stops at 999,999,999", F::Gold, Op::Add, INT_MAX, 5, 999'999'999, INT_MAX, 2},
        {"stock never goes below 0", F::Wood, Op::Spend, 500, 100, 0},
        {"the most negative spend", F::Iron, Op::Spend, INT_MIN, 10, 0},
        {"stone stops at the storage", F::Stone, Op::Add, 10, 995, 1000},
        {"consumables take no boost", F::Beer, Op::Add, 5, 0, 5, 1000, 2},
        {"consumables stop at the storage, not at 999,999,999", F::Potions, Op::Add, INT_MAX, 0, 350, 350},
        {"consumables never go below 0", F::Mushrooms, Op::Spend, 3, 2, 0},
        {"cannonballs stop at the storage", F::CannonBall, Op::Add, 10, 345, 350, 350},
        {"one siege weapon whatever the amount", F::Ballista, Op::Add, 5, 0, 1},
        {"one siege weapon even for a negative amount", F::Catapult, Op::Add, -3, 2, 3},
        {"siege weapons never go below 0", F::Trebuchet, Op::Spend, 5, 3, 0},
        {"a siege weapon spent by a negative amount", F::Magic_Pillar, Op::Spend, -1, 3, 2},
        {"a cannon", F::Cannon, Op::Add, 1, 7, 8},
        {"a negative faith balance is forgiven before a gain", F::Faith, Op::Add, 100, -50, 100},
        {"faith stops at 999,999,999 after the boost", F::Faith, Op::Add, 10, 999'999'990, 999'999'999, 1000, 2},
        {"faith has no storage cap", F::Faith, Op::Add, 50, 0, 100, 0, 2},
        {"a faith payment is taken once during a boost", F::Faith, Op::Add, -300, 1000, 700, 1000, 2},
        {"spent faith may go negative", F::Faith, Op::Spend, 50, 20, -30},
        {"housing never goes below 0 when added to", F::Housing, Op::Add, -10, 5, 0},
        {"housing never goes below 0 when spent", F::Housing, Op::Spend, 10, 5, 0},
        {"housing saturates instead of wrapping", F::Housing, Op::Add, INT_MAX, 10, INT_MAX},
        {"storage never goes below 0", F::Storage, Op::Add, -500, 300, 0, 300},
        {"storage grows", F::Storage, Op::Add, 600, 350, 950, 350},
        {"mounts are not floored", F::Mounts, Op::Spend, 3, 1, -2},
        {"mounts saturate instead of wrapping", F::Mounts, Op::Add, INT_MAX, 5, INT_MAX},
        {"the population is not floored", F::NCitizens, Op::Spend, 20, 10, -10},
        {"the population saturates instead of wrapping", F::NCitizens, Op::Add, INT_MAX, 10, INT_MAX},
        {"the castle rises", F::CastleLevel, Op::Add, 1, 2, 3},
        {"the castle is never spent", F::CastleLevel, Op::Spend, 1, 3, 3},
        {"deaths are not added here", F::Deaths, Op::Add, 5, 2, 2},
        {"killed citizens are not spent here", F::CitizensKilled, Op::Spend, 1, 4, 4},
    };
  // clang-format on
  return cases;
}

// The market's price list: what each code gives and the tests it passes first, in order.
struct Offer {
  int code;
  // Empty for codes 14 to 30, whose purchase is not a gain in one of the ledger's stock fields.
  std::optional<KingdomField> goods;
  // The order is part of the expectation: a buyer short of both gold and wood for code 9 meets the
  // gold test first.
  std::vector<std::pair<KingdomField, int>> prices;
  // Matched to prices by index, so both lists need the same length.
  std::vector<std::string> advice;  // per price; empty: refused without a word
};

// Builds a fresh list on each call, so a test may alter its copy without affecting another.
inline std::vector<Offer> MarketPrices() {
  const std::string gold = "USER_ADVISE_NO_GOLD", wood = "USER_ADVISE_NO_WOOD",
                    stone = "USER_ADVISE_NO_STONE", iron = "USER_ADVISE_NO_IRON",
                    faith = "USER_ADVISE_NO_FAITH";
  // clang-format off
  std::vector<Offer> offers = {
      {1, F::Food, {{F::Gold, 1}}, {gold}},
      {2, F::Wood, {{F::Gold, 2}}, {gold}},
      {3, F::Stone, {{F::Gold, 2}}, {gold}},
      {4, F::Iron, {{F::Gold, 5}}, {gold}},
      {5, F::Beer, {{F::Gold, 2}}, {gold}},
      {6, F::Potions, {{F::Gold, 6}}, {gold}},
      {7, F::Mushrooms, {{F::Gold, 4}}, {gold}},
      {8, F::CannonBall, {{F::Gold, 50}}, {gold}},
      {9, F::Ballista, {{F::Gold, 300}, {F::Wood, 150}, {F::Iron, 100}}, {gold, wood, iron}},
      {10, F::Catapult, {{F::Gold, 400}, {F::Wood, 250}, {F::Iron, 150}}, {gold, wood, iron}},
      {11, F::Trebuchet, {{F::Gold, 500}, {F::Wood, 300}, {F::Iron, 200}}, {gold, wood, iron}},
      {12, F::Cannon, {{F::Gold, 800}, {F::Iron, 400}}, {gold, iron}},
      {13, F::Magic_Pillar, {{F::Faith, 300}, {F::Stone, 100}}, {faith, stone}},
  };
  // clang-format on
  const std::vector<std::pair<int, int>> mounts = {
      {14, 50}, {15, 100}, {16, 200}, {17, 250},  {18, 350}, {19, 500}, {20, 750}, {21, 1000}, {22, 1000},
      {23, 50}, {24, 250}, {25, 200}, {26, 2000}, {27, 100}, {28, 300}, {29, 250}, {30, 150}};
  // These offers differ only in code and gold price, so they share one shape, with a single advice
  // entry to match the single price.
  for (const auto& [code, price] : mounts) offers.push_back({code, std::nullopt, {{F::Gold, price}}, {""}});
  // The codes run from 1 to 30 without gaps and in order, so code 9 sits at index 8.
  return offers;
}

}  // namespace ledgercases
