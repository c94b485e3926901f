#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/PlayerPrefs.h"
#include "game/kingdom/KingdomFixture.h"

namespace {

using kingdomtest::KingdomScene;
using F = KingdomField;

// The kingdom's whole-number fields by the name the operations use.
int& FieldOf(KingdomController& k, KingdomField field) {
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
    case F::Name:
      break;
  }
  throw std::invalid_argument("no whole-number field");
}

// Every number the market and the castle may touch, to tell "nothing changed".
std::vector<int> Snapshot(const KingdomController& k) {
  return {k.food,      k.wood,       k.stone,       k.iron,      k.gold,       k.beer,    k.potions,
          k.mushrooms, k.canonBalls, k.ballistas,   k.catapults, k.trebuchets, k.cannons, k.magic_Pillars,
          k.faith,     k.mounts,     k.castleLevel, k.nCitizens, k.housing};
}

enum class Op { Add, Spend };

struct FieldCase {
  const char* what;
  KingdomField field;
  Op op;
  int amount;
  int before;
  int expected;
  int storage = 1000;
  int boost = 1;
};

TEST_F(KingdomScene, AddingAndSpendingKeepEveryFieldInItsRange) {
  // clang-format off
  const FieldCase cases[] = {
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
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(c.what);
    kingdom->storage = c.storage;
    kingdom->RSB = c.boost;
    FieldOf(*kingdom, c.field) = c.before;
    const std::size_t refreshes = Calls("InmediateChangeResourcesTexts").size();
    if (c.op == Op::Add)
      kingdom->AddKingdomFieldResource(c.field, c.amount);
    else
      kingdom->SpendResource(c.field, c.amount);
    EXPECT_EQ(FieldOf(*kingdom, c.field), c.expected);
    EXPECT_EQ(Calls("InmediateChangeResourcesTexts").size(), refreshes + 1)
        << "the resource bar is refreshed once";
  }
}

TEST_F(KingdomScene, AdditionsRaiseTheirAchievementCheckAndSpendingRaisesNone) {
  struct Case {
    KingdomField field;
    int before;
    int amount;
    std::vector<Achivements> checks;
  };
  using A = Achivements;
  // clang-format off
  const Case cases[] = {
      {F::Food, 0, 1, {A::Food}},           {F::Wood, 0, 1, {A::Wood}},
      {F::Stone, 0, 1, {A::Stone}},         {F::Iron, 0, 1, {A::Iron}},
      {F::Gold, 0, 1, {A::Gold}},           {F::Beer, 0, 1, {A::Beers}},
      {F::Potions, 0, 1, {A::Potions}},     {F::Mushrooms, 0, 1, {A::Mushrooms}},
      {F::CannonBall, 0, 1, {A::Cannonballs}}, {F::Mounts, 0, 1, {A::Mounts}},
      {F::Storage, 0, 1, {A::Storage}},     {F::Ballista, 0, 1, {A::SiegeWeapons}},
      {F::Magic_Pillar, 0, 1, {A::SiegeWeapons}}, {F::Faith, 0, 1, {}},
      {F::Housing, 0, 1, {}},               {F::CastleLevel, 1, 1, {}},
      {F::NCitizens, 40, 9, {}},            {F::NCitizens, 49, 11, {A::Population50, A::Soldiers50}},
      {F::NCitizens, 99, 1, {A::Population100, A::Soldiers100}},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.field));
    kingdom->storage = 1000;
    FieldOf(*kingdom, c.field) = c.before;
    services->achievementChecks.clear();
    kingdom->AddKingdomFieldResource(c.field, c.amount);
    EXPECT_EQ(services->achievementChecks, c.checks);
    services->achievementChecks.clear();
    kingdom->SpendResource(c.field, 1);
    EXPECT_TRUE(services->achievementChecks.empty());
  }
}

TEST_F(KingdomScene, NewCitizensTakeFreeBedsAndDeathsGiveThemBack) {
  kingdom->nCitizens = 10;
  kingdom->housing = 3;
  kingdom->AddKingdomFieldResource(F::NCitizens, 5);
  EXPECT_EQ(kingdom->nCitizens, 15);
  EXPECT_EQ(kingdom->housing, 0);
  kingdom->CitizenDeath();
  EXPECT_EQ(kingdom->nCitizens, 14);
  EXPECT_EQ(kingdom->housing, 1);
  EXPECT_EQ(kingdom->deaths, 1);
  kingdom->CitizenPlayerKilled();
  EXPECT_EQ(kingdom->citizensKilled, 1);
}

TEST_F(KingdomScene, LoweringTheStorageClampsTheStockAndTheSiegeWeaponsButNotTheCannonballs) {
  kingdom->storage = 1000;
  for (int* stock : {&kingdom->food, &kingdom->wood, &kingdom->stone, &kingdom->iron, &kingdom->gold,
                     &kingdom->beer, &kingdom->potions, &kingdom->mushrooms, &kingdom->canonBalls})
    *stock = 500;
  kingdom->cannons = 3;
  kingdom->ballistas = 250;
  kingdom->magic_Pillars = 201;
  kingdom->SpendResource(F::Storage, 800);
  EXPECT_EQ(kingdom->storage, 200);
  for (const int stock : {kingdom->food, kingdom->wood, kingdom->stone, kingdom->iron, kingdom->gold,
                          kingdom->beer, kingdom->potions, kingdom->mushrooms})
    EXPECT_EQ(stock, 200);
  EXPECT_EQ(kingdom->canonBalls, 500);
  EXPECT_EQ(kingdom->cannons, 3);
  EXPECT_EQ(kingdom->ballistas, 200);
  EXPECT_EQ(kingdom->magic_Pillars, 200);
  // Storage never goes below 0, and then nothing is left of the stock.
  kingdom->SpendResource(F::Storage, INT_MIN);
  EXPECT_EQ(kingdom->storage, 0);
  EXPECT_EQ(kingdom->gold, 0);
  EXPECT_EQ(kingdom->cannons, 0);
}

// The market's price list: what each code gives and the tests it passes first, in order.
struct Offer {
  int code;
  std::optional<KingdomField> goods;
  std::vector<std::pair<KingdomField, int>> prices;
  std::vector<std::string> advice;  // per price; empty: refused without a word
};

std::vector<Offer> MarketPrices() {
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
  for (const auto& [code, price] : mounts) offers.push_back({code, std::nullopt, {{F::Gold, price}}, {""}});
  return offers;
}

TEST_F(KingdomScene, TheMarketSellsForItsPricesAndSpendsNothingWhenATestFails) {
  const auto prepare = [this](const Offer& offer, int shortOf) {
    for (int* value : {&kingdom->food, &kingdom->wood, &kingdom->stone, &kingdom->iron, &kingdom->gold,
                       &kingdom->beer, &kingdom->potions, &kingdom->mushrooms, &kingdom->canonBalls,
                       &kingdom->ballistas, &kingdom->catapults, &kingdom->trebuchets, &kingdom->cannons,
                       &kingdom->magic_Pillars, &kingdom->faith, &kingdom->mounts})
      *value = 0;
    kingdom->storage = 5000;
    for (std::size_t i = 0; i < offer.prices.size(); ++i)
      FieldOf(*kingdom, offer.prices[i].first) =
          offer.prices[i].second - (static_cast<int>(i) == shortOf ? 1 : 0);
    ui->hudCalls.clear();
  };
  for (const Offer& offer : MarketPrices()) {
    SCOPED_TRACE("code " + std::to_string(offer.code));
    // Exactly enough: the goods come and every price is paid; a mount is counted by the stable when it
    // arrives, not here.
    prepare(offer, -1);
    const int goodsBefore = offer.goods ? FieldOf(*kingdom, *offer.goods) : 0;
    kingdom->PurchaseResource(offer.code);
    for (const auto& [field, amount] : offer.prices)
      EXPECT_EQ(FieldOf(*kingdom, field), 0) << "price " << amount;
    if (offer.goods) {
      EXPECT_EQ(FieldOf(*kingdom, *offer.goods), goodsBefore + 1);
    }
    EXPECT_EQ(kingdom->mounts, 0);
    EXPECT_TRUE(Advice().empty());

    // One short at each test in turn: its advice (mounts say nothing), and nothing is spent.
    for (std::size_t i = 0; i < offer.prices.size(); ++i) {
      prepare(offer, static_cast<int>(i));
      const auto before = Snapshot(*kingdom);
      kingdom->PurchaseResource(offer.code);
      EXPECT_EQ(Snapshot(*kingdom), before) << "short of price " << i;
      const std::vector<std::string> expected = offer.advice[i].empty()
                                                    ? std::vector<std::string>{}
                                                    : std::vector<std::string>{AdviceOf(offer.advice[i])};
      EXPECT_EQ(Advice(), expected) << "short of price " << i;
    }
  }

  // The tests run in order: with everything short, the first one speaks.
  prepare(MarketPrices()[8], -1);
  kingdom->gold = 300;
  kingdom->wood = 100;
  kingdom->iron = 0;
  kingdom->PurchaseResource(9);
  EXPECT_EQ(Advice(), std::vector<std::string>{AdviceOf("USER_ADVISE_NO_WOOD")});

  // Codes outside the market do nothing at all.
  for (const int code : {0, -1, 31, INT_MAX}) {
    prepare(MarketPrices()[0], -1);
    kingdom->gold = 5000;
    const auto before = Snapshot(*kingdom);
    kingdom->PurchaseResource(code);
    EXPECT_EQ(Snapshot(*kingdom), before) << code;
    EXPECT_TRUE(ui->hudCalls.empty()) << code;
  }
}

TEST_F(KingdomScene, DuringABoostTheMarketDoublesTheGoodsButChargesThePriceOnce) {
  kingdom->storage = 1000;
  kingdom->RSB = 2;
  kingdom->gold = 10;
  kingdom->PurchaseResource(2);
  EXPECT_EQ(kingdom->wood, 2);
  EXPECT_EQ(kingdom->gold, 8);
  kingdom->faith = 300;
  kingdom->stone = 100;
  kingdom->PurchaseResource(13);
  EXPECT_EQ(kingdom->magic_Pillars, 1);
  EXPECT_EQ(kingdom->faith, 0);
  EXPECT_EQ(kingdom->stone, 0);
}

TEST_F(KingdomScene, TheCastleClimbsItsPriceLadderAndStopsAtTheTop) {
  struct Step {
    int level;
    int price;
    int nextPrice;
  };
  const Step ladder[] = {{1, 500, 1500}, {2, 1500, 3500}, {3, 3500, 6000}, {4, 6000, 0}};
  kingdom->storage = 10000;
  for (const Step& step : ladder) {
    SCOPED_TRACE("level " + std::to_string(step.level));
    kingdom->castleLevel = step.level;
    kingdom->gold = step.price - 1;
    ui->hudCalls.clear();
    kingdom->CastleLevelUp();
    EXPECT_EQ(kingdom->castleLevel, step.level);
    EXPECT_EQ(kingdom->gold, step.price - 1);
    EXPECT_EQ(Advice(), std::vector<std::string>{AdviceOf("USER_ADVISE_NO_GOLD")});

    kingdom->gold = step.price;
    ui->hudCalls.clear();
    kingdom->CastleLevelUp();
    EXPECT_EQ(kingdom->castleLevel, step.level + 1);
    EXPECT_EQ(kingdom->gold, 0);
    EXPECT_EQ(Calls("SetCastleNewLevel"),
              std::vector<std::string>{"SetCastleNewLevel(" + std::to_string(step.level + 1) + ", " +
                                       std::to_string(step.nextPrice) + ")"});
    EXPECT_TRUE(Advice().empty());
  }
  // At the top there is nothing more to buy, and nothing to complain about.
  kingdom->gold = 9999;
  ui->hudCalls.clear();
  kingdom->CastleLevelUp();
  EXPECT_EQ(kingdom->castleLevel, 5);
  EXPECT_EQ(kingdom->gold, 9999);
  EXPECT_TRUE(ui->hudCalls.empty());
}

TEST_F(KingdomScene, RecruitsArePaidWhileThereIsGoldAndRoomInTheKingdom) {
  kingdom->storage = 1000;
  kingdom->gold = 100;
  kingdom->nCitizens = 999;
  kingdom->housing = 2;
  EXPECT_TRUE(kingdom->Purchase(100));
  EXPECT_EQ(kingdom->gold, 0);
  EXPECT_EQ(kingdom->nCitizens, 1000);
  EXPECT_EQ(kingdom->housing, 1);
  EXPECT_EQ(Calls("ActivateResourcesTexts").size(), 1u);

  // A full kingdom says so, whatever the gold.
  kingdom->gold = 500;
  ui->hudCalls.clear();
  EXPECT_FALSE(kingdom->Purchase(100));
  EXPECT_EQ(kingdom->nCitizens, 1000);
  EXPECT_EQ(kingdom->gold, 500);
  EXPECT_EQ(Advice(), std::vector<std::string>{AdviceOf("USER_ADVISE_MAX_CITIZENS")});

  kingdom->nCitizens = 10;
  kingdom->gold = 99;
  ui->hudCalls.clear();
  EXPECT_FALSE(kingdom->Purchase(100));
  EXPECT_EQ(kingdom->nCitizens, 10);
  EXPECT_EQ(kingdom->gold, 99);
  EXPECT_EQ(Advice(), std::vector<std::string>{AdviceOf("USER_ADVISE_NO_GOLD")});

  // Items: exactly enough gold buys, one short does not.
  ui->hudCalls.clear();
  EXPECT_FALSE(kingdom->PurchaseItem(100));
  EXPECT_EQ(Advice(), std::vector<std::string>{AdviceOf("USER_ADVISE_NO_GOLD")});
  EXPECT_TRUE(kingdom->PurchaseItem(99));
  EXPECT_EQ(kingdom->gold, 0);
}

TEST_F(KingdomScene, BuildingsNeedTheirPriceAndTowersTheirSiegeWeaponInStock) {
  const auto priceOf = [this](BuildingType type) {
    auto rows = database->GetTable<SQL::Tablas::Buildings>("Buildings", "Name=?", BuildingNameKey(type));
    EXPECT_EQ(rows.size(), 1u);
    return rows.front();
  };
  const auto missing = [this](const std::string& key) {
    std::string text = TextOf("USER_ADVISE_NO_RES_INCOME");
    text.replace(text.find("REPLACE"), 7, TextOf(key));
    return std::vector<std::string>{"AdviseToUser(" + text + ")"};
  };
  const auto stockFor = [this](const SQL::Tablas::Buildings& row) {
    kingdom->storage = 10000;
    kingdom->wood = row.WoodRequired;
    kingdom->stone = row.StoneRequired;
    kingdom->iron = row.IronRequired;
    ui->hudCalls.clear();
  };

  const auto mine = priceOf(BuildingType::Mine);
  ASSERT_GT(mine.WoodRequired, 0);
  ASSERT_GT(mine.StoneRequired, 0);
  ASSERT_GT(mine.IronRequired, 0);
  stockFor(mine);
  EXPECT_TRUE(kingdom->PurchaseBuilding(BuildingType::Mine));
  EXPECT_EQ(kingdom->wood, mine.WoodRequired) << "nothing is spent by the check";
  EXPECT_TRUE(ui->hudCalls.empty());

  // The first missing resource is named: wood, then stone, then iron.
  stockFor(mine);
  kingdom->wood -= 1;
  kingdom->stone = 0;
  EXPECT_FALSE(kingdom->PurchaseBuilding(BuildingType::Mine));
  EXPECT_EQ(Advice(), missing("WOOD"));
  stockFor(mine);
  kingdom->stone -= 1;
  kingdom->iron = 0;
  EXPECT_FALSE(kingdom->PurchaseBuilding(BuildingType::Mine));
  EXPECT_EQ(Advice(), missing("STONE"));
  stockFor(mine);
  kingdom->iron -= 1;
  EXPECT_FALSE(kingdom->PurchaseBuilding(BuildingType::Mine));
  EXPECT_EQ(Advice(), missing("IRON"));

  // A pig launcher fires catapult stones: it needs a catapult.
  const auto launcher = priceOf(BuildingType::PigLauncher);
  stockFor(launcher);
  EXPECT_FALSE(kingdom->PurchaseBuilding(BuildingType::PigLauncher));
  EXPECT_EQ(Advice(), missing("CATAPULT"));
  kingdom->catapults = 1;
  ui->hudCalls.clear();
  EXPECT_TRUE(kingdom->PurchaseBuilding(BuildingType::PigLauncher));
  EXPECT_EQ(kingdom->catapults, 1);
  stockFor(priceOf(BuildingType::FireLauncher));
  EXPECT_FALSE(kingdom->PurchaseBuilding(BuildingType::FireLauncher));
  EXPECT_EQ(Advice(), missing("MAGIC_PILLAR"));
}

TEST_F(KingdomScene, ACannonShotNeedsACannonball) {
  kingdom->storage = 100;
  kingdom->canonBalls = 0;
  EXPECT_FALSE(kingdom->FireCanon());
  EXPECT_EQ(kingdom->canonBalls, 0);
  kingdom->canonBalls = 1;
  EXPECT_TRUE(kingdom->FireCanon());
  EXPECT_EQ(kingdom->canonBalls, 0);
  EXPECT_FALSE(kingdom->FireCanon());
}

TEST_F(KingdomScene, TheArmyCountsCitizensByKindNotByName) {
  EXPECT_EQ(kingdom->GetSoldiers(), 1) << "the King alone";
  AddCitizen(2, "Soldier", "Wat Tyler");
  AddCitizen(3, "OrcSoldier", "Grash");
  AddCitizen(4, "DarkKnight", "Morwen");
  AddCitizen(5, "Ranger", "Elda");
  AddCitizen(6, "Captain_2", "Hugh");
  AddCitizen(7, "Farmer", "Soldier Sam");
  AddCitizen(8, "Merchant", "Knightley");
  EXPECT_EQ(kingdom->GetSoldiers(), 6);
}

TEST_F(KingdomScene, TheStatisticsPanelSumsTheWorkingBuildingsAndTheRoster) {
  kingdom->name = "DEFAULT";
  kingdom->NameSetter = "typed";
  kingdom->deaths = 4;
  kingdom->ballistas = 1;
  kingdom->catapults = 2;
  kingdom->trebuchets = 3;
  kingdom->cannons = 4;
  kingdom->magic_Pillars = 50;
  kingdom->mounts = 2;

  BuildingStats* house = AddBuilding(3);
  house->housing = 6;
  BuildingStats* farm = AddBuilding(4);
  farm->food = 10;
  farm->workers = {21, 0, 0};
  farm->worker1 = 21;
  BuildingStats* mine = AddBuilding(7);
  mine->gold = 9;
  mine->workers = {22};
  mine->worker1 = 22;
  BuildingStats* statue = AddBuilding(33, true);
  statue->housing = 50;

  CitizenStats* farmer = AddCitizen(21, "Farmer", "Ada", 1);
  farmer->farming = 50;
  farmer->happiness = 80;
  CitizenStats* miner = AddCitizen(22, "Miner", "Bert", 60);
  miner->mining = 100;
  miner->happiness = 100;
  citizens->citizenData->resize(2);
  (*citizens->citizenData)[0].Happiness = 80;
  (*citizens->citizenData)[0].Hunger = 10;
  (*citizens->citizenData)[1].Happiness = 41;
  (*citizens->citizenData)[1].Hunger = 21;
  stable->kingdomMounts.resize(2);
  items->playerItems.resize(3);
  enemies->LastWave.WaveNum = 25;
  engine::PlayerPrefs::SetInt("TimePlayedSaveSlot1", 125);

  kingdom->GetKingdomIncome();

  EXPECT_EQ(kingdom->NameSetter, "typed") << "the default name is not shown";
  EXPECT_EQ(kingdom->Totalhousing, "6");
  EXPECT_EQ(kingdom->FoodIncome, "4");
  EXPECT_EQ(kingdom->GoldIncome, "3");
  EXPECT_EQ(kingdom->WoodIncome, "0");
  EXPECT_EQ(kingdom->acumulatedFood, 4);
  EXPECT_EQ(kingdom->acumulatedGold, 3);
  EXPECT_EQ(kingdom->TotalPopulation, "2");
  EXPECT_EQ(kingdom->TotalSoldiers, "1");
  EXPECT_EQ(kingdom->TotalDeaths, "4");
  // Level 1 eats 1, level 60 eats 2, each mount 2.
  EXPECT_EQ(kingdom->FoodExpense, "7");
  EXPECT_EQ(kingdom->GoldExpense, "0");
  EXPECT_EQ(kingdom->AverageHappiness, "60 %");
  EXPECT_EQ(kingdom->AverageHunger, "15 %");
  EXPECT_EQ(Calls("ChangeTextColor"), (std::vector<std::string>{"ChangeTextColor(AverageHappiness, 60)",
                                                                "ChangeTextColor(AverageHunger, 15)"}));
  EXPECT_EQ(kingdom->TotalSiegeWeapons, "10");
  EXPECT_EQ(kingdom->TotalMounts, "2");
  EXPECT_EQ(kingdom->TotalGearItems, "3");
  EXPECT_EQ(kingdom->TotalBuildings, "4");
  EXPECT_EQ(kingdom->TotalDefeatedBosses, "2");
  EXPECT_EQ(kingdom->TotalTimePlayed, "2 h 5 m");

  kingdom->name = "Thornvale";
  kingdom->GetKingdomIncome();
  EXPECT_EQ(kingdom->NameSetter, "Thornvale");
  EXPECT_EQ(kingdom->KingdomName, "Thornvale");
}

}  // namespace
