/*
 * Changes the kingdom's counts under one set of bounds. `Add` and `Spend` ask `RuleOf` how a field
 * behaves, compute in 64 bits and narrow the result through `StockRule`, `Saturate` or
 * `FloorAtZero`. The market and the castle work on top of these two, while recruits, shop payments
 * and deaths write the members directly under the same bounds. A purchase tests its whole price
 * before it changes anything, so a refusal leaves the ledger as it was.
 */
#include "game/kingdom/KingdomLedger.h"

#include <algorithm>
#include <limits>

namespace {

// One price line of the market: the stock must hold at least `amount` of `field`.
struct Price {
  // Must be a field that `Count` knows, because the market dereferences the pointer it returns
  // without a test.
  KingdomField field;
  int amount;
  bool speaks;  // false: the purchase fails without a word
};

struct MarketOffer {
  // `BuyFromMarket` finds an offer by its position, not by this value, so the table must stay in
  // code order without gaps: code 9 is read from index 8.
  int code;
  std::optional<KingdomField> goods;  // nothing for a mount: the stable counts it when it arrives
  // Only the first `priceCount` entries are real prices; the `Goods` and `Mount` helpers fill the
  // rest with copies to complete the array.
  std::array<Price, 3> prices;
  int priceCount;
};

constexpr Price Gold(int amount) { return {KingdomField::Gold, amount, true}; }
constexpr Price Wood(int amount) { return {KingdomField::Wood, amount, true}; }
constexpr Price Stone(int amount) { return {KingdomField::Stone, amount, true}; }
constexpr Price Iron(int amount) { return {KingdomField::Iron, amount, true}; }
constexpr Price Faith(int amount) { return {KingdomField::Faith, amount, true}; }
constexpr MarketOffer Goods(int code, KingdomField goods, Price a) { return {code, goods, {a, a, a}, 1}; }
constexpr MarketOffer Goods(int code, KingdomField goods, Price a, Price b) {
  return {code, goods, {a, b, b}, 2};
}
constexpr MarketOffer Goods(int code, KingdomField goods, Price a, Price b, Price c) {
  return {code, goods, {a, b, c}, 3};
}
// Mount prices are checked without advice: the stable has told the player already.
constexpr MarketOffer Mount(int code, int gold) {
  const Price price{KingdomField::Gold, gold, false};
  return {code, std::nullopt, {price, price, price}, 1};
}

// clang-format off
constexpr std::array<MarketOffer, 30> market = {
    Goods(1, KingdomField::Food, Gold(1)),
    Goods(2, KingdomField::Wood, Gold(2)),
    Goods(3, KingdomField::Stone, Gold(2)),
    Goods(4, KingdomField::Iron, Gold(5)),
    Goods(5, KingdomField::Beer, Gold(2)),
    Goods(6, KingdomField::Potions, Gold(6)),
    Goods(7, KingdomField::Mushrooms, Gold(4)),
    Goods(8, KingdomField::CannonBall, Gold(50)),
    Goods(9, KingdomField::Ballista, Gold(300), Wood(150), Iron(100)),
    Goods(10, KingdomField::Catapult, Gold(400), Wood(250), Iron(150)),
    Goods(11, KingdomField::Trebuchet, Gold(500), Wood(300), Iron(200)),
    Goods(12, KingdomField::Cannon, Gold(800), Iron(400)),
    Goods(13, KingdomField::Magic_Pillar, Faith(300), Stone(100)),
    Mount(14, 50),
    Mount(15, 100),
    Mount(16, 200),
    Mount(17, 250),
    Mount(18, 350),
    Mount(19, 500),
    Mount(20, 750),
    Mount(21, 1000),
    Mount(22, 1000),
    Mount(23, 50),
    Mount(24, 250),
    Mount(25, 200),
    Mount(26, 2000),
    Mount(27, 100),
    Mount(28, 300),
    Mount(29, 250),
    Mount(30, 150),
};
// clang-format on

// Castle level -> (price in gold, price of the level after it; 0 at the top).
struct CastlePrice {
  int price;
  int nextPrice;
};
// Indexed by the current level minus one. Each `nextPrice` repeats the `price` of the following
// row, so the two must be changed together: level 2 pays 1500 and announces 3500.
constexpr std::array<CastlePrice, 4> castlePrices = {{{500, 1500}, {1500, 3500}, {3500, 6000}, {6000, 0}}};

// One switch serves both `Count` overloads: a const ledger yields a pointer to const int, a
// mutable one a pointer that can be written through.
template <class Ledger>
auto* CountIn(Ledger& l, KingdomField field) {
  using Int = std::conditional_t<std::is_const_v<Ledger>, const int, int>;
  // A typed null, since the deduced return type must be the same in each return and a bare nullptr
  // would not match.
  Int* none = nullptr;
  switch (field) {
    case KingdomField::Food:
      return &l.food;
    case KingdomField::Wood:
      return &l.wood;
    case KingdomField::Stone:
      return &l.stone;
    case KingdomField::Iron:
      return &l.iron;
    case KingdomField::Gold:
      return &l.gold;
    case KingdomField::Beer:
      return &l.beer;
    case KingdomField::Potions:
      return &l.potions;
    case KingdomField::Mushrooms:
      return &l.mushrooms;
    case KingdomField::CannonBall:
      return &l.canonBalls;
    case KingdomField::Catapult:
      return &l.catapults;
    case KingdomField::Ballista:
      return &l.ballistas;
    case KingdomField::Trebuchet:
      return &l.trebuchets;
    case KingdomField::Cannon:
      return &l.cannons;
    case KingdomField::Magic_Pillar:
      return &l.magic_Pillars;
    case KingdomField::Faith:
      return &l.faith;
    // Citizens, housing, storage, mounts and the other plain counters end here. Code that
    // dereferences `Count` unchecked must first know that the field is a stock, a siege weapon or
    // faith.
    default:
      return none;
  }
}

}  // namespace

int* KingdomLedger::Count(KingdomField field) { return CountIn(*this, field); }
const int* KingdomLedger::Count(KingdomField field) const { return CountIn(*this, field); }

// Holds the value at the ends of the int range, so that the narrowing cast cannot change it.
int KingdomLedger::Saturate(std::int64_t value) {
  return static_cast<int>(
      std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// With a storage of 500, 620 becomes 500, -3 becomes 0 and 499 stays. A storage of 0 turns any
// value into 0.
int KingdomLedger::StockRule(std::int64_t value) const {
  // The cap is the storage, never above the resource maximum, so no stock ever stands above the storage.
  const std::int64_t cap = std::min<std::int64_t>(storage, maxResources);
  // The inner maximum matters for a negative storage, which would otherwise be returned as a
  // negative stock.
  if (value >= cap) return static_cast<int>(std::max<std::int64_t>(cap, 0));
  if (value < 0) return 0;
  return static_cast<int>(value);
}

namespace {

// How the resource operations treat a field.
enum class Rule {
  Untouched,
  Population,
  Housing,
  BoostedStock,
  Stock,
  Mounts,
  Storage,
  SiegeWeapon,
  Faith,
  Castle
};

// The switch has no default, so a compiler that checks enum switches can point out a new field
// that was given no rule. A number outside the enum ends as `Untouched`.
constexpr Rule RuleOf(KingdomField field) {
  switch (field) {
    case KingdomField::NCitizens:
      return Rule::Population;
    case KingdomField::Housing:
      return Rule::Housing;
    case KingdomField::Food:
    case KingdomField::Wood:
    case KingdomField::Stone:
    case KingdomField::Iron:
    case KingdomField::Gold:
      return Rule::BoostedStock;
    case KingdomField::Beer:
    case KingdomField::Potions:
    case KingdomField::Mushrooms:
    case KingdomField::CannonBall:
      return Rule::Stock;
    case KingdomField::Mounts:
      return Rule::Mounts;
    case KingdomField::Storage:
      return Rule::Storage;
    case KingdomField::Catapult:
    case KingdomField::Ballista:
    case KingdomField::Trebuchet:
    case KingdomField::Cannon:
    case KingdomField::Magic_Pillar:
      return Rule::SiegeWeapon;
    case KingdomField::Faith:
      return Rule::Faith;
    case KingdomField::CastleLevel:
      return Rule::Castle;
    case KingdomField::Name:
    case KingdomField::Deaths:
    case KingdomField::CitizensKilled:
      break;
  }
  return Rule::Untouched;
}

}  // namespace

// The amount is widened first, so each sum below is formed in 64 bits and bounded only afterwards.
void KingdomLedger::Add(KingdomField field, int amount) {
  const std::int64_t a = amount;
  // The boost doubles what the kingdom gains, never what it pays.
  const std::int64_t gain = a > 0 ? a * RSB : a;
  switch (RuleOf(field)) {
    case Rule::Untouched:
      break;
    // Citizens and free beds move in opposite directions: 3 more citizens turn 10 beds into 7.
    // With only 2 beds left the result is 0, and the shortage of one is not remembered.
    case Rule::Population:
      nCitizens = Saturate(nCitizens + a);
      housing = FloorAtZero(Saturate(housing - a));
      break;
    case Rule::Housing:
      housing = FloorAtZero(Saturate(housing + a));
      break;
    // With RSB at 2, wood at 90 and a storage of 100, adding 10 gives 110, which the stock rule
    // cuts to 100.
    case Rule::BoostedStock:
      *Count(field) = StockRule(*Count(field) + gain);
      break;
    case Rule::Stock:
      *Count(field) = StockRule(*Count(field) + a);
      break;
    case Rule::Mounts:
      mounts = Saturate(mounts + a);
      break;
    // Only the storage itself changes here. Cutting the stocks down to a smaller storage is done
    // by `LowerStorage`, which is reached through `Spend`.
    case Rule::Storage:
      storage = FloorAtZero(Saturate(storage + a));
      break;
    case Rule::SiegeWeapon:
      // One weapon per call, whatever the amount.
      *Count(field) = FloorAtZero(Saturate(std::int64_t{*Count(field)} + 1));
      break;
    // Faith at -40 with a gain of 10 and RSB at 2 becomes 20, not -20.
    case Rule::Faith:
      // Faith has no storage cap; a negative balance left by spells is forgiven by the next gain.
      faith = Saturate(std::min<std::int64_t>(maxResources, std::max<std::int64_t>(0, faith) + gain));
      break;
    case Rule::Castle:
      castleLevel = Saturate(castleLevel + a);
      break;
  }
}

void KingdomLedger::Spend(KingdomField field, int amount) {
  // Takes the absolute value in 64 bits, where even the lowest int can be negated.
  const std::int64_t a = amount < 0 ? -std::int64_t{amount} : std::int64_t{amount};
  switch (RuleOf(field)) {
    case Rule::Untouched:
    case Rule::Castle:
      break;
    // Unlike `Add` with a negative amount, this frees no beds.
    case Rule::Population:
      nCitizens = Saturate(nCitizens - a);
      break;
    case Rule::Housing:
      housing = FloorAtZero(Saturate(housing - a));
      break;
    case Rule::BoostedStock:
    case Rule::Stock:
      *Count(field) = StockRule(*Count(field) - a);
      break;
    case Rule::Mounts:
      mounts = Saturate(mounts - a);
      break;
    case Rule::Storage:
      LowerStorage(a);
      break;
    case Rule::SiegeWeapon:
      *Count(field) = FloorAtZero(Saturate(*Count(field) - a));
      break;
    // No floor here: faith may go below zero, and `Add` starts again from 0 when it finds it
    // there.
    case Rule::Faith:
      faith = Saturate(faith - a);
      break;
  }
}

// Lowering a storage of 500 by 200 cuts wood from 450 to 300 and leaves iron at 120. Siege weapons
// are held to the same number, although `Add` sets no upper bound on them.
void KingdomLedger::LowerStorage(std::int64_t amount) {
  storage = FloorAtZero(Saturate(storage - amount));
  const int stockCap = std::min(storage, maxResources);
  for (int* stock : {&food, &wood, &stone, &iron, &gold, &potions, &beer, &mushrooms})
    if (*stock > storage) *stock = stockCap;
  for (int* count : {&ballistas, &catapults, &trebuchets, &cannons, &magic_Pillars})
    if (*count > storage) *count = storage;
  // Cannonballs are left as they are; the next change of their stock clamps them.
}

// The order of the tests decides which refusal is reported when several apply. Free beds are not a
// condition: with housing at 0 the recruit still joins and housing stays at 0.
KingdomLedger::Refusal KingdomLedger::Recruit(int cost) {
  if (cost < 0) return Refusal::NegativePrice;
  if (nCitizens >= maxCitizens) return Refusal::PopulationFull;
  if (std::int64_t{gold} - cost < 0) return Refusal::NoGold;
  gold = StockRule(std::int64_t{gold} - cost);
  nCitizens = Saturate(std::int64_t{nCitizens} + 1);
  housing = FloorAtZero(housing - 1);
  return Refusal::None;
}

KingdomLedger::Refusal KingdomLedger::BuyItem(int cost) {
  // Must come before the subtraction, where a negative cost would raise the gold.
  if (cost < 0) return Refusal::NegativePrice;
  if (gold < cost) return Refusal::NoGold;
  gold = StockRule(std::int64_t{gold} - cost);
  return Refusal::None;
}

// A requirement equal to the stock is met, and one of 0 passes even with an empty stock.
std::optional<KingdomField> KingdomLedger::MissingFor(int woodRequired, int stoneRequired, int ironRequired,
                                                      std::optional<KingdomField> siegeWeapon) const {
  if (woodRequired > wood) return KingdomField::Wood;
  if (stoneRequired > stone) return KingdomField::Stone;
  if (ironRequired > iron) return KingdomField::Iron;
  // `siegeWeapon` must name a field that `Count` knows, because the pointer is dereferenced
  // untested.
  if (siegeWeapon && *Count(*siegeWeapon) == 0) return siegeWeapon;
  return std::nullopt;
}

KingdomLedger::Sale KingdomLedger::BuyFromMarket(int code) {
  Sale sale;
  if (code < 1 || code > static_cast<int>(market.size())) return sale;
  // Stays true when a price is short, so a caller tells success from shortage by `shortOf`.
  sale.known = true;
  const MarketOffer& offer = market[static_cast<std::size_t>(code - 1)];
  // Tests all prices before any is taken: code 9 with 300 gold, 150 wood and 99 iron reports iron
  // and spends nothing. Each price is compared with the full stock on its own, so an offer must
  // not list one field twice.
  for (int i = 0; i < offer.priceCount; ++i) {
    const Price& price = offer.prices[static_cast<std::size_t>(i)];
    if (*Count(price.field) < price.amount) {
      sale.shortOf = price.field;
      sale.shortSpeaks = price.speaks;
      return sale;
    }
  }
  // The goods come as a gain (doubled by a boost); each price is a payment, taken once.
  if (offer.goods) {
    Add(*offer.goods, 1);
    // `changed` has room for four fields: the goods and at most three prices. A fourth price in an
    // offer would need a larger array.
    sale.changed[sale.changedCount++] = *offer.goods;
  }
  for (int i = 0; i < offer.priceCount; ++i) {
    const Price& price = offer.prices[static_cast<std::size_t>(i)];
    Add(price.field, -price.amount);
    sale.changed[sale.changedCount++] = price.field;
  }
  return sale;
}

// Levels 1 to 4 can be raised. From level 1 with 500 gold the castle reaches level 2, the gold
// falls to 0 and `nextPrice` is 1500; from level 4 the step costs 6000 and `nextPrice` is 0.
KingdomLedger::CastleStep KingdomLedger::RaiseCastle() {
  if (castleLevel < 1) return {CastleStep::Outcome::Damaged};
  if (castleLevel > static_cast<int>(castlePrices.size())) return {CastleStep::Outcome::Top};
  // The row is chosen by the old level, so this has to precede the raise.
  const CastlePrice& step = castlePrices[static_cast<std::size_t>(castleLevel - 1)];
  if (gold < step.price) return {CastleStep::Outcome::NoGold};
  Add(KingdomField::CastleLevel, 1);
  Spend(KingdomField::Gold, step.price);
  return {CastleStep::Outcome::Raised, step.nextPrice};
}

// Beds are floored at zero but the citizen count is not, so it should be called once for each
// citizen who was really counted.
void KingdomLedger::CitizenDeath() {
  deaths = Saturate(std::int64_t{deaths} + 1);
  nCitizens = Saturate(std::int64_t{nCitizens} - 1);
  housing = FloorAtZero(Saturate(std::int64_t{housing} + 1));
}

// A separate tally: it changes neither `deaths` nor the population.
void KingdomLedger::CitizenPlayerKilled() { citizensKilled = Saturate(std::int64_t{citizensKilled} + 1); }

bool KingdomLedger::FireCanon() {
  // Tested here because `Spend` would quietly stay at 0 and could not report an empty stock.
  if (canonBalls < 1) return false;
  // Passes through the stock rule, so 50 cannonballs over a storage of 20 become 20 after one
  // shot, not 49.
  Spend(KingdomField::CannonBall, 1);
  return true;
}
