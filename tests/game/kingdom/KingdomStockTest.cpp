/*
 * Drives the kingdom in its scene and checks the ledger's rules together with what the player gets
 * to see of them. Each test writes ledger fields directly, calls one method of the kingdom, then
 * compares the ledger with the recorded side effects: HUD calls, read through Calls and Advice,
 * and achievement checks in the services. Those records pile up until they are cleared, so a test
 * clears them, or notes their count, before the step it wants to judge. The expected advice is
 * built from text keys and not from fixed wording.
 */
#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/LogCapture.h"
#include "engine/core/PlayerPrefs.h"
#include "game/kingdom/KingdomFixture.h"
#include "game/kingdom/LedgerCases.h"

namespace {

using kingdomtest::KingdomScene;
using namespace ledgercases;
using F = KingdomField;

TEST_F(KingdomScene, AddingAndSpendingKeepEveryFieldInItsRange) {
  for (const FieldCase& c : StockCases()) {
    SCOPED_TRACE(c.what);
    // One kingdom serves all the cases, so storage, boost and field are set again each time and
    // nothing carries over from the case before.
    kingdom->ledger.storage = c.storage;
    kingdom->ledger.RSB = c.boost;
    FieldOf(kingdom->ledger, c.field) = c.before;
    // The calls add up over the cases, so the check is for one more than this and not for a total
    // of one.
    const std::size_t refreshes = Calls("InmediateChangeResourcesTexts").size();
    if (c.op == Op::Add)
      kingdom->AddKingdomFieldResource(c.field, c.amount);
    else
      kingdom->SpendResource(c.field, c.amount);
    EXPECT_EQ(FieldOf(kingdom->ledger, c.field), c.expected);
    EXPECT_EQ(Calls("InmediateChangeResourcesTexts").size(), refreshes + 1)
        << "the resource bar is refreshed once";
  }
}

TEST_F(KingdomScene, AdditionsRaiseTheirAchievementCheckAndSpendingRaisesNone) {
  struct Case {
    KingdomField field;
    int before;
    int amount;
    // Compared in order. For citizens the new total decides, not the crossing of a mark: 40 + 9 =
    // 49 still raises the check for 10, 49 + 11 = 60 raises only those for 50, and 8 + 1 = 9
    // raises none.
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
      {F::NCitizens, 40, 9, {A::Population10}}, {F::NCitizens, 49, 11, {A::Population50, A::Soldiers50}},
      {F::NCitizens, 8, 1, {}},
      {F::NCitizens, 99, 1, {A::Population100, A::Soldiers100}},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.field));
    // Room enough for each addition to take effect, except in the storage case, where the next
    // line replaces it.
    kingdom->ledger.storage = 1000;
    FieldOf(kingdom->ledger, c.field) = c.before;
    services->achievementChecks.clear();
    kingdom->AddKingdomFieldResource(c.field, c.amount);
    EXPECT_EQ(services->achievementChecks, c.checks);
    // Emptied again so that the spending is judged alone.
    services->achievementChecks.clear();
    kingdom->SpendResource(c.field, 1);
    EXPECT_TRUE(services->achievementChecks.empty());
  }
}

TEST_F(KingdomScene, NewCitizensTakeFreeBedsAndDeathsGiveThemBack) {
  kingdom->ledger.nCitizens = 10;
  kingdom->ledger.housing = 3;
  // Five newcomers for three beds: the free beds stop at 0 and do not become -2, and all five
  // still join.
  kingdom->AddKingdomFieldResource(F::NCitizens, 5);
  EXPECT_EQ(kingdom->ledger.nCitizens, 15);
  EXPECT_EQ(kingdom->ledger.housing, 0);
  kingdom->CitizenDeath();
  EXPECT_EQ(kingdom->ledger.nCitizens, 14);
  EXPECT_EQ(kingdom->ledger.housing, 1);
  EXPECT_EQ(kingdom->ledger.deaths, 1);
  // Counted in its own field, apart from the deaths above.
  kingdom->CitizenPlayerKilled();
  EXPECT_EQ(kingdom->ledger.citizensKilled, 1);
}

TEST_F(KingdomScene, LoweringTheStorageClampsTheStockAndTheSiegeWeaponsButNotTheCannonballs) {
  kingdom->ledger.storage = 1000;
  for (int* stock : {&kingdom->ledger.food, &kingdom->ledger.wood, &kingdom->ledger.stone,
                     &kingdom->ledger.iron, &kingdom->ledger.gold, &kingdom->ledger.beer,
                     &kingdom->ledger.potions, &kingdom->ledger.mushrooms, &kingdom->ledger.canonBalls})
    *stock = 500;
  kingdom->ledger.cannons = 3;
  // One weapon count well above the coming storage of 200, one just above it at 201 and one below
  // it at 3: the first two are cut to 200 and the last is left alone.
  kingdom->ledger.ballistas = 250;
  kingdom->ledger.magic_Pillars = 201;
  // Spending storage lowers the cap from 1000 to 200, and the stocks have to follow in the same
  // call.
  kingdom->SpendResource(F::Storage, 800);
  EXPECT_EQ(kingdom->ledger.storage, 200);
  for (const int stock :
       {kingdom->ledger.food, kingdom->ledger.wood, kingdom->ledger.stone, kingdom->ledger.iron,
        kingdom->ledger.gold, kingdom->ledger.beer, kingdom->ledger.potions, kingdom->ledger.mushrooms})
    EXPECT_EQ(stock, 200);
  // Cannonballs may stand above the storage after it falls.
  EXPECT_EQ(kingdom->ledger.canonBalls, 500);
  EXPECT_EQ(kingdom->ledger.cannons, 3);
  EXPECT_EQ(kingdom->ledger.ballistas, 200);
  EXPECT_EQ(kingdom->ledger.magic_Pillars, 200);
  // Storage never goes below 0, and then nothing is left of the stock.
  kingdom->SpendResource(F::Storage, INT_MIN);
  EXPECT_EQ(kingdom->ledger.storage, 0);
  EXPECT_EQ(kingdom->ledger.gold, 0);
  // The 3 cannons fitted under 200 but do not fit under 0.
  EXPECT_EQ(kingdom->ledger.cannons, 0);
}

TEST_F(KingdomScene, TheMarketSellsForItsPricesAndSpendsNothingWhenATestFails) {
  // Puts the shared kingdom into a known state for one offer: the listed fields at 0, then each
  // price stocked exactly, less one at index shortOf. With -1 no price is short.
  const auto prepare = [this](const Offer& offer, int shortOf) {
    for (int* value :
         {&kingdom->ledger.food, &kingdom->ledger.wood, &kingdom->ledger.stone, &kingdom->ledger.iron,
          &kingdom->ledger.gold, &kingdom->ledger.beer, &kingdom->ledger.potions, &kingdom->ledger.mushrooms,
          &kingdom->ledger.canonBalls, &kingdom->ledger.ballistas, &kingdom->ledger.catapults,
          &kingdom->ledger.trebuchets, &kingdom->ledger.cannons, &kingdom->ledger.magic_Pillars,
          &kingdom->ledger.faith, &kingdom->ledger.mounts})
      *value = 0;
    // Above the amounts stocked here, so the cap does not interfere with the sale.
    kingdom->ledger.storage = 5000;
    for (std::size_t i = 0; i < offer.prices.size(); ++i)
      FieldOf(kingdom->ledger, offer.prices[i].first) =
          offer.prices[i].second - (static_cast<int>(i) == shortOf ? 1 : 0);
    // Leaves only the calls of the purchase that follows for Advice to find.
    ui->hudCalls.clear();
  };
  for (const Offer& offer : MarketPrices()) {
    SCOPED_TRACE("code " + std::to_string(offer.code));
    // Exactly enough: the goods come and every price is paid; a mount is counted by the stable when it
    // arrives, not here.
    prepare(offer, -1);
    // Read instead of taken as 0, because prepare resets only the fields in its list.
    const int goodsBefore = offer.goods ? FieldOf(kingdom->ledger, *offer.goods) : 0;
    kingdom->PurchaseResource(offer.code);
    // Each price was stocked exactly, so 0 means it was charged in full.
    for (const auto& [field, amount] : offer.prices)
      EXPECT_EQ(FieldOf(kingdom->ledger, field), 0) << "price " << amount;
    if (offer.goods) {
      EXPECT_EQ(FieldOf(kingdom->ledger, *offer.goods), goodsBefore + 1);
    }
    EXPECT_EQ(kingdom->ledger.mounts, 0);
    EXPECT_TRUE(Advice().empty());

    // One short at each test in turn: its advice (mounts say nothing), and nothing is spent.
    for (std::size_t i = 0; i < offer.prices.size(); ++i) {
      prepare(offer, static_cast<int>(i));
      // Compared as a whole after the refusal, so a price taken before the failing test would
      // show.
      const auto before = Snapshot(kingdom->ledger);
      kingdom->PurchaseResource(offer.code);
      EXPECT_EQ(Snapshot(kingdom->ledger), before) << "short of price " << i;
      // An empty advice key means the refusal is silent, so the expected list is then empty and
      // not a list with an empty text.
      const std::vector<std::string> expected = offer.advice[i].empty()
                                                    ? std::vector<std::string>{}
                                                    : std::vector<std::string>{AdviceOf(offer.advice[i])};
      EXPECT_EQ(Advice(), expected) << "short of price " << i;
    }
  }

  // The tests run in order: with everything short, the first one speaks.
  prepare(MarketPrices()[8], -1);
  // Code 9 is the entry at index 8. These amounts replace the exact ones set by prepare, so more
  // than one test would fail and the order decides which is heard.
  kingdom->ledger.gold = 300;
  kingdom->ledger.wood = 100;
  kingdom->ledger.iron = 0;
  kingdom->PurchaseResource(9);
  EXPECT_EQ(Advice(), std::vector<std::string>{AdviceOf("USER_ADVISE_NO_WOOD")});

  // Codes outside the market do nothing at all.
  for (const int code : {0, -1, 31, INT_MAX}) {
    prepare(MarketPrices()[0], -1);
    // Rich enough that a silent refusal cannot be put down to a lack of gold.
    kingdom->ledger.gold = 5000;
    const auto before = Snapshot(kingdom->ledger);
    kingdom->PurchaseResource(code);
    EXPECT_EQ(Snapshot(kingdom->ledger), before) << code;
    // Not only no advice: the resource bar is not refreshed either.
    EXPECT_TRUE(ui->hudCalls.empty()) << code;
  }
}

TEST_F(KingdomScene, DuringABoostTheMarketDoublesTheGoodsButChargesThePriceOnce) {
  kingdom->ledger.storage = 1000;
  // The boost is a factor, so 2 doubles what is added.
  kingdom->ledger.RSB = 2;
  kingdom->ledger.gold = 10;
  // One purchase brings 2 wood instead of 1, yet the gold goes from 10 to 8, the plain price of 2.
  kingdom->PurchaseResource(2);
  EXPECT_EQ(kingdom->ledger.wood, 2);
  EXPECT_EQ(kingdom->ledger.gold, 8);
  kingdom->ledger.faith = 300;
  kingdom->ledger.stone = 100;
  // A magic pillar is not doubled: one arrives, for the plain 300 faith and 100 stone.
  kingdom->PurchaseResource(13);
  EXPECT_EQ(kingdom->ledger.magic_Pillars, 1);
  EXPECT_EQ(kingdom->ledger.faith, 0);
  EXPECT_EQ(kingdom->ledger.stone, 0);
}

TEST_F(KingdomScene, TheCastleClimbsItsPriceLadderAndStopsAtTheTop) {
  struct Step {
    int level;
    int price;
    int nextPrice;
  };
  // Each nextPrice is the price of the following step. The last is 0, which is what the HUD is
  // told when level 5 is reached.
  const Step ladder[] = {{1, 500, 1500}, {2, 1500, 3500}, {3, 3500, 6000}, {4, 6000, 0}};
  // Above the highest price of 6000, so the cap does not cut the gold a step needs.
  kingdom->ledger.storage = 10000;
  for (const Step& step : ladder) {
    SCOPED_TRACE("level " + std::to_string(step.level));
    kingdom->ledger.castleLevel = step.level;
    // One short first, so the same step shows the refusal and then the sale at the exact price.
    kingdom->ledger.gold = step.price - 1;
    ui->hudCalls.clear();
    kingdom->CastleLevelUp();
    EXPECT_EQ(kingdom->ledger.castleLevel, step.level);
    EXPECT_EQ(kingdom->ledger.gold, step.price - 1);
    EXPECT_EQ(Advice(), std::vector<std::string>{AdviceOf("USER_ADVISE_NO_GOLD")});

    kingdom->ledger.gold = step.price;
    ui->hudCalls.clear();
    kingdom->CastleLevelUp();
    EXPECT_EQ(kingdom->ledger.castleLevel, step.level + 1);
    EXPECT_EQ(kingdom->ledger.gold, 0);
    // The HUD gets the level reached and the price of the one after it: the first step gives
    // SetCastleNewLevel(2, 1500).
    EXPECT_EQ(Calls("SetCastleNewLevel"),
              std::vector<std::string>{"SetCastleNewLevel(" + std::to_string(step.level + 1) + ", " +
                                       std::to_string(step.nextPrice) + ")"});
    EXPECT_TRUE(Advice().empty());
  }
  // At the top there is nothing more to buy, and nothing to complain about.
  kingdom->ledger.gold = 9999;
  // The list must be empty before the call, because the check below wants no HUD call of any kind.
  ui->hudCalls.clear();
  kingdom->CastleLevelUp();
  EXPECT_EQ(kingdom->ledger.castleLevel, 5);
  EXPECT_EQ(kingdom->ledger.gold, 9999);
  EXPECT_TRUE(ui->hudCalls.empty());
}

TEST_F(KingdomScene, RecruitsArePaidWhileThereIsGoldAndRoomInTheKingdom) {
  kingdom->ledger.storage = 1000;
  kingdom->ledger.gold = 100;
  // One place is left, so this recruit fills the kingdom and the next is refused.
  kingdom->ledger.nCitizens = 999;
  kingdom->ledger.housing = 2;
  EXPECT_TRUE(kingdom->Purchase(100));
  EXPECT_EQ(kingdom->ledger.gold, 0);
  EXPECT_EQ(kingdom->ledger.nCitizens, 1000);
  // The recruit takes one of the two free beds.
  EXPECT_EQ(kingdom->ledger.housing, 1);
  EXPECT_EQ(Calls("ActivateResourcesTexts").size(), 1u);

  // A full kingdom says so, whatever the gold.
  kingdom->ledger.gold = 500;
  ui->hudCalls.clear();
  EXPECT_FALSE(kingdom->Purchase(100));
  EXPECT_EQ(kingdom->ledger.nCitizens, 1000);
  EXPECT_EQ(kingdom->ledger.gold, 500);
  // There is gold enough here, so the advice must be about the citizens and not about the price.
  EXPECT_EQ(Advice(), std::vector<std::string>{AdviceOf("USER_ADVISE_MAX_CITIZENS")});

  // Room again, so that now the missing gold is the reason.
  kingdom->ledger.nCitizens = 10;
  kingdom->ledger.gold = 99;
  ui->hudCalls.clear();
  EXPECT_FALSE(kingdom->Purchase(100));
  EXPECT_EQ(kingdom->ledger.nCitizens, 10);
  EXPECT_EQ(kingdom->ledger.gold, 99);
  EXPECT_EQ(Advice(), std::vector<std::string>{AdviceOf("USER_ADVISE_NO_GOLD")});

  // Items: exactly enough gold buys, one short does not.
  ui->hudCalls.clear();
  // The 99 gold is still there from the refused recruit, one short of this price.
  EXPECT_FALSE(kingdom->PurchaseItem(100));
  EXPECT_EQ(Advice(), std::vector<std::string>{AdviceOf("USER_ADVISE_NO_GOLD")});
  EXPECT_TRUE(kingdom->PurchaseItem(99));
  EXPECT_EQ(kingdom->ledger.gold, 0);
}

// A negative price would pay the kingdom for buying: a caller's fault, logged, and not the player's.
TEST_F(KingdomScene, ANegativePriceIsRefusedAndLoggedWithoutAWordToThePlayer) {
  kingdom->ledger.storage = 1000;
  // A little gold, so that both a gain and a loss would show: subtracting -50 from 10 would give
  // 60.
  kingdom->ledger.gold = 10;
  kingdom->ledger.nCitizens = 5;
  ui->hudCalls.clear();
  // Has to exist before the calls, so that it catches what they log.
  engine::LogCapture log;
  EXPECT_FALSE(kingdom->Purchase(-50));
  EXPECT_FALSE(kingdom->PurchaseItem(-1));
  EXPECT_EQ(kingdom->ledger.gold, 10);
  EXPECT_EQ(kingdom->ledger.nCitizens, 5);
  // The refusal reaches the log alone; the player gets no advice and the resource bar is not
  // touched.
  EXPECT_TRUE(ui->hudCalls.empty());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Purchase: a price of -50 gold is refused"))
      << log.Text();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "PurchaseItem: a price of -1 gold is refused"));
}

TEST_F(KingdomScene, BuildingsNeedTheirPriceAndTowersTheirSiegeWeaponInStock) {
  // Takes the price from the game's own table, so the test still holds when the prices are changed
  // there.
  const auto priceOf = [this](BuildingType type) {
    auto rows = database->GetTable<SQL::Tablas::Buildings>("Buildings", "Name=?", BuildingNameKey(type));
    EXPECT_EQ(rows.size(), 1u);
    return rows.front();
  };
  // Builds the advice the player should read: the sentence for USER_ADVISE_NO_RES_INCOME with its
  // 7-letter marker REPLACE exchanged for the text of the missing resource.
  const auto missing = [this](const std::string& key) {
    std::string text = TextOf("USER_ADVISE_NO_RES_INCOME");
    text.replace(text.find("REPLACE"), 7, TextOf(key));
    return std::vector<std::string>{"AdviseToUser(" + text + ")"};
  };
  // Stocks exactly the three prices and clears the HUD calls. The siege weapons are left as they
  // are, so a catapult given later stays in stock.
  const auto stockFor = [this](const SQL::Tablas::Buildings& row) {
    kingdom->ledger.storage = 10000;
    kingdom->ledger.wood = row.WoodRequired;
    kingdom->ledger.stone = row.StoneRequired;
    kingdom->ledger.iron = row.IronRequired;
    ui->hudCalls.clear();
  };

  const auto mine = priceOf(BuildingType::Mine);
  // With a price of 0 the shortages made below would not be shortages at all, so the test stops
  // here if the table has one.
  ASSERT_GT(mine.WoodRequired, 0);
  ASSERT_GT(mine.StoneRequired, 0);
  ASSERT_GT(mine.IronRequired, 0);
  stockFor(mine);
  EXPECT_TRUE(kingdom->PurchaseBuilding(BuildingType::Mine));
  EXPECT_EQ(kingdom->ledger.wood, mine.WoodRequired) << "nothing is spent by the check";
  EXPECT_TRUE(ui->hudCalls.empty());

  // The first missing resource is named: wood, then stone, then iron.
  stockFor(mine);
  // Wood is one short and stone is missing altogether, yet only wood may be named.
  kingdom->ledger.wood -= 1;
  kingdom->ledger.stone = 0;
  EXPECT_FALSE(kingdom->PurchaseBuilding(BuildingType::Mine));
  EXPECT_EQ(Advice(), missing("WOOD"));
  stockFor(mine);
  // Wood is enough this time; stone and iron are short, and stone comes first.
  kingdom->ledger.stone -= 1;
  kingdom->ledger.iron = 0;
  EXPECT_FALSE(kingdom->PurchaseBuilding(BuildingType::Mine));
  EXPECT_EQ(Advice(), missing("STONE"));
  stockFor(mine);
  kingdom->ledger.iron -= 1;
  EXPECT_FALSE(kingdom->PurchaseBuilding(BuildingType::Mine));
  EXPECT_EQ(Advice(), missing("IRON"));

  // A pig launcher fires catapult stones: it needs a catapult.
  const auto launcher = priceOf(BuildingType::PigLauncher);
  // The three resources are all there, so only the siege weapon can be missing.
  stockFor(launcher);
  EXPECT_FALSE(kingdom->PurchaseBuilding(BuildingType::PigLauncher));
  EXPECT_EQ(Advice(), missing("CATAPULT"));
  kingdom->ledger.catapults = 1;
  ui->hudCalls.clear();
  EXPECT_TRUE(kingdom->PurchaseBuilding(BuildingType::PigLauncher));
  // The catapult is needed but not used up by the check.
  EXPECT_EQ(kingdom->ledger.catapults, 1);
  // The catapult from above is still in stock and does not help: this tower asks for a magic
  // pillar.
  stockFor(priceOf(BuildingType::FireLauncher));
  EXPECT_FALSE(kingdom->PurchaseBuilding(BuildingType::FireLauncher));
  EXPECT_EQ(Advice(), missing("MAGIC_PILLAR"));
}

TEST_F(KingdomScene, ACannonShotNeedsACannonball) {
  kingdom->ledger.storage = 100;
  kingdom->ledger.canonBalls = 0;
  // A refused shot must not take the count to -1.
  EXPECT_FALSE(kingdom->FireCanon());
  EXPECT_EQ(kingdom->ledger.canonBalls, 0);
  kingdom->ledger.canonBalls = 1;
  // A shot uses up one ball, so the same call fails right after.
  EXPECT_TRUE(kingdom->FireCanon());
  EXPECT_EQ(kingdom->ledger.canonBalls, 0);
  EXPECT_FALSE(kingdom->FireCanon());
}

TEST_F(KingdomScene, TheArmyCountsCitizensByKindNotByName) {
  // The count starts at 1 before anyone is added, so the total below has to include him.
  EXPECT_EQ(kingdom->GetSoldiers(), 1) << "the King alone";
  AddCitizen(2, "Soldier", "Wat Tyler");
  AddCitizen(3, "OrcSoldier", "Grash");
  AddCitizen(4, "DarkKnight", "Morwen");
  AddCitizen(5, "Ranger", "Elda");
  AddCitizen(6, "Captain_2", "Hugh");
  // These last two carry a soldier's word in the name but not in the kind. The King and the five
  // before them make 6.
  AddCitizen(7, "Farmer", "Soldier Sam");
  AddCitizen(8, "Merchant", "Knightley");
  EXPECT_EQ(kingdom->GetSoldiers(), 6);
}

TEST_F(KingdomScene, TheStatisticsPanelSumsTheWorkingBuildingsAndTheRoster) {
  kingdom->name = "DEFAULT";
  // A sentinel: it shows whether the panel overwrote the field.
  kingdom->NameSetter = "typed";
  kingdom->ledger.deaths = 4;
  kingdom->ledger.ballistas = 1;
  kingdom->ledger.catapults = 2;
  kingdom->ledger.trebuchets = 3;
  kingdom->ledger.cannons = 4;
  // Deliberately large, since pillars are not among the siege weapons summed: 1 + 2 + 3 + 4 = 10.
  kingdom->ledger.magic_Pillars = 50;
  kingdom->ledger.mounts = 2;

  BuildingStats* house = AddBuilding(3);
  house->ledger.housing = 6;
  BuildingStats* farm = AddBuilding(4);
  farm->ledger.food = 10;
  // The numbers are citizen ids and must match those given to AddCitizen below, which is how the
  // workers' skills reach the income.
  farm->ledger.workers = {21};
  BuildingStats* mine = AddBuilding(7);
  mine->ledger.gold = 9;
  mine->ledger.workers = {22};
  // Its 50 beds are left out of the housing, which stays at the house's 6, but the statue still
  // counts among the 4 buildings.
  BuildingStats* statue = AddBuilding(33, true);
  statue->ledger.housing = 50;

  CitizenStats* farmer = AddCitizen(21, "Farmer", "Ada", 1);
  // The farm's 10 food comes to 4, in line with 10 x 50% x 80%.
  farmer->SetFarming(50);
  farmer->SetHappiness(80);
  CitizenStats* miner = AddCitizen(22, "Miner", "Bert", 60);
  // Even with both values at 100 the mine's 9 gold comes to an income of 3.
  miner->SetMining(100);
  miner->SetHappiness(100);
  // The averages come from these rows and not from the stats above: happiness is (80 + 41) / 2 =
  // 60.5, shown as 60, and hunger (10 + 21) / 2 = 15.5, shown as 15, so the fraction is dropped.
  citizens->citizenData->resize(2);
  (*citizens->citizenData)[0].Happiness = 80;
  (*citizens->citizenData)[0].Hunger = 10;
  (*citizens->citizenData)[1].Happiness = 41;
  (*citizens->citizenData)[1].Hunger = 21;
  stable->kingdomMounts.resize(2);
  items->playerItems.resize(3);
  enemies->LastWave.WaveNum = 25;
  // Kept in minutes: 125 is 2 x 60 + 5, shown as 2 h 5 m.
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
  // The King again; neither the farmer nor the miner is a soldier.
  EXPECT_EQ(kingdom->TotalSoldiers, "1");
  EXPECT_EQ(kingdom->TotalDeaths, "4");
  // Level 1 eats 1, level 60 eats 2, each mount 2.
  EXPECT_EQ(kingdom->FoodExpense, "7");
  EXPECT_EQ(kingdom->GoldExpense, "0");
  EXPECT_EQ(kingdom->AverageHappiness, "60 %");
  EXPECT_EQ(kingdom->AverageHunger, "15 %");
  // The colour follows the same whole numbers as the texts, happiness first.
  EXPECT_EQ(Calls("ChangeTextColor"), (std::vector<std::string>{"ChangeTextColor(AverageHappiness, 60)",
                                                                "ChangeTextColor(AverageHunger, 15)"}));
  EXPECT_EQ(kingdom->TotalSiegeWeapons, "10");
  EXPECT_EQ(kingdom->TotalMounts, "2");
  EXPECT_EQ(kingdom->TotalGearItems, "3");
  EXPECT_EQ(kingdom->TotalBuildings, "4");
  EXPECT_EQ(kingdom->TotalDefeatedBosses, "2");
  EXPECT_EQ(kingdom->TotalTimePlayed, "2 h 5 m");

  // Any name other than the default is copied to both the input field and the title.
  kingdom->name = "Thornvale";
  kingdom->GetKingdomIncome();
  EXPECT_EQ(kingdom->NameSetter, "Thornvale");
  EXPECT_EQ(kingdom->KingdomName, "Thornvale");
}

}  // namespace
