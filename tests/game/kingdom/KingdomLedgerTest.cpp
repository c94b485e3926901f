/*
 * Checks KingdomLedger as a plain value: each test fills a fresh ledger, calls one operation and
 * compares the fields and the returned result. The stock and market expectations come from
 * StockCases and MarketPrices, the same tables the scene tests run through the kingdom, so both
 * layers answer to one set of numbers. Fields are written directly, which skips the ledger's
 * clamps and lets a case start from a state the operations would not produce.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "game/kingdom/KingdomLedger.h"
#include "game/kingdom/LedgerCases.h"

// The kingdom's rules on the ledger alone: no scene, no hub, no file.
namespace {

using namespace ledgercases;
using Refusal = KingdomLedger::Refusal;

TEST(KingdomLedger, AddingAndSpendingKeepEveryFieldInItsRange) {
  for (const FieldCase& c : StockCases()) {
    SCOPED_TRACE(c.what);
    KingdomLedger ledger;
    ledger.storage = c.storage;
    ledger.RSB = c.boost;
    // Written after the storage, so a case about the storage field itself starts from c.before and
    // not from c.storage.
    FieldOf(ledger, c.field) = c.before;
    if (c.op == Op::Add)
      ledger.Add(c.field, c.amount);
    else
      ledger.Spend(c.field, c.amount);
    EXPECT_EQ(FieldOf(ledger, c.field), c.expected);
  }
}

TEST(KingdomLedger, NoStockStandsAboveTheStorageOrTheResourceMaximum) {
  struct Case {
    int storage;
    std::int64_t value;
    int expected;
  };
  // The bound is min(storage, 999,999,999): a storage above the maximum does not lift it, and a storage
  // below it caps every stock.
  const Case cases[] = {
      {350, 400, 350},
      {350, -1, 0},
      {350, 349, 349},
      {INT_MAX, INT_MAX, 999'999'999},
      {1'500'000'000, 1'200'000'000, 999'999'999},
      {0, 10, 0},
      {-5, 10, 0},
  };
  // Where the floor and the cap disagree the floor wins: a storage of -5 gives 0 for a value of
  // 10, not -5.
  for (const Case& c : cases) {
    KingdomLedger ledger;
    ledger.storage = c.storage;
    EXPECT_EQ(ledger.StockRule(c.value), c.expected) << c.storage << " " << c.value;
  }
}

TEST(KingdomLedger, TheMarketTakesEveryPriceOrNothingAndSaysWhatChanged) {
  // Stocks each priced field with exactly its price, less one for the price at index shortOf. An
  // index of -1 matches none, so the whole offer can be paid.
  const auto prepare = [](const Offer& offer, int shortOf) {
    KingdomLedger ledger;
    ledger.storage = 5000;
    for (std::size_t i = 0; i < offer.prices.size(); ++i)
      FieldOf(ledger, offer.prices[i].first) =
          offer.prices[i].second - (static_cast<int>(i) == shortOf ? 1 : 0);
    return ledger;
  };
  for (const Offer& offer : MarketPrices()) {
    SCOPED_TRACE("code " + std::to_string(offer.code));
    KingdomLedger ledger = prepare(offer, -1);
    const KingdomLedger::Sale sale = ledger.BuyFromMarket(offer.code);
    EXPECT_TRUE(sale.known);
    EXPECT_FALSE(sale.shortOf);
    // The goods come first in the list of changes, then the prices in the order of the offer; only
    // the first changedCount entries of sale.changed are compared.
    std::vector<KingdomField> expected;
    if (offer.goods) expected.push_back(*offer.goods);
    for (const auto& [field, amount] : offer.prices) {
      expected.push_back(field);
      EXPECT_EQ(FieldOf(ledger, field), 0) << "price " << amount;
    }
    EXPECT_EQ(std::vector<KingdomField>(sale.changed.begin(), sale.changed.begin() + sale.changedCount),
              expected);
    if (offer.goods) {
      EXPECT_EQ(FieldOf(ledger, *offer.goods), 1);
    }
    EXPECT_EQ(ledger.mounts, 0) << "the stable counts a mount when it arrives";

    // The other prices stay affordable in each round, so an unchanged snapshot shows that none of
    // them was taken before the short one was found.
    for (std::size_t i = 0; i < offer.prices.size(); ++i) {
      ledger = prepare(offer, static_cast<int>(i));
      const auto before = Snapshot(ledger);
      const KingdomLedger::Sale refused = ledger.BuyFromMarket(offer.code);
      EXPECT_EQ(Snapshot(ledger), before) << "short of price " << i;
      EXPECT_EQ(refused.shortOf, offer.prices[i].first) << "short of price " << i;
      EXPECT_EQ(refused.shortSpeaks, !offer.advice[i].empty()) << "short of price " << i;
      EXPECT_EQ(refused.changedCount, 0u);
    }
  }
  for (const int code : {0, -1, 31, INT_MAX}) {
    KingdomLedger ledger;
    // Plenty of gold, so that a lack of it cannot be what stops the sale.
    ledger.gold = 5000;
    const auto before = Snapshot(ledger);
    EXPECT_FALSE(ledger.BuyFromMarket(code).known) << code;
    EXPECT_EQ(Snapshot(ledger), before) << code;
  }
}

TEST(KingdomLedger, PaymentsAreRefusedForANegativePriceAFullKingdomOrTooLittleGold) {
  enum class Pay { Recruit, Item };
  struct Case {
    const char* what;
    Pay pay;
    // The rows go down to INT_MIN, the one int with no positive counterpart, which a rule that
    // negated the price could not handle.
    int cost;
    int gold;
    int citizens;
    Refusal refusal;
    int goldAfter;
    int citizensAfter;
  };
  // clang-format off
  const Case cases[] = {
      {"a recruit for exactly the gold", Pay::Recruit, 100, 100, 10, Refusal::None, 0, 11},
      {"a recruit one gold short", Pay::Recruit, 100, 99, 10, Refusal::NoGold, 99, 10},
      {"a full kingdom, whatever the gold", Pay::Recruit, 100, 500, 1000, Refusal::PopulationFull, 500, 1000},
      {"a recruit at a negative price pays nobody", Pay::Recruit, -100, 50, 10, Refusal::NegativePrice, 50, 10},
      {"the most negative recruit price", Pay::Recruit, INT_MIN, 50, 10, Refusal::NegativePrice, 50, 10},
      {"a free recruit", Pay::Recruit, 0, 0, 10, Refusal::None, 0, 11},
      {"an item for exactly the gold", Pay::Item, 99, 99, 10, Refusal::None, 0, 10},
      {"an item one gold short", Pay::Item, 100, 99, 10, Refusal::NoGold, 99, 10},
      {"an item at a negative price pays nobody", Pay::Item, -5, 50, 10, Refusal::NegativePrice, 50, 10},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KingdomLedger ledger;
    ledger.storage = 1000;
    ledger.gold = c.gold;
    ledger.nCitizens = c.citizens;
    ledger.housing = 2;
    const Refusal refusal = c.pay == Pay::Recruit ? ledger.Recruit(c.cost) : ledger.BuyItem(c.cost);
    EXPECT_EQ(refusal, c.refusal);
    EXPECT_EQ(ledger.gold, c.goldAfter);
    EXPECT_EQ(ledger.nCitizens, c.citizensAfter);
    // A bed is taken only when a citizen joined: 2 falls to 1, while a refusal or an item leaves
    // 2.
    EXPECT_EQ(ledger.housing, c.citizensAfter > c.citizens ? 1 : 2);
  }
}

}  // namespace
