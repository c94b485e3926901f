#include "game/kingdom/KingdomController.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <exception>
#include <limits>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/NextFrame.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/SystemClock.h"
#include "game/citizens/CitizenController.h"
#include "game/combat/EnemyController.h"
#include "game/combat/ItemController.h"
#include "game/combat/MountController.h"
#include "game/data/AccessDb.h"
#include "game/data/DataManager.h"
#include "game/foundation/DelayController.h"
#include "game/foundation/GameController.h"
#include "game/interface/UIController.h"
#include "game/kingdom/BuildingController.h"
#include "game/kingdom/BuildingKind.h"
#include "game/localisation/TextManager.h"
#include "game/services/PlayServicesManager.h"

THORNVALE_COMPONENT(KingdomController, maxResources, maxCitizens);

namespace {

constexpr std::string_view adviseNoGold = "USER_ADVISE_NO_GOLD";
constexpr std::string_view adviseNoWood = "USER_ADVISE_NO_WOOD";
constexpr std::string_view adviseNoStone = "USER_ADVISE_NO_STONE";
constexpr std::string_view adviseNoIron = "USER_ADVISE_NO_IRON";
constexpr std::string_view adviseNoFaith = "USER_ADVISE_NO_FAITH";

// One price line of the market: the stock must hold at least `amount` of `field`.
struct Price {
  KingdomField field;
  int amount;
  std::string_view advice;  // empty: the purchase fails without a word
};

struct MarketOffer {
  int code;
  std::optional<KingdomField> goods;  // nothing for a mount: the stable counts it when it arrives
  std::array<Price, 3> prices;
  int priceCount;
};

constexpr Price Gold(int amount, std::string_view advice = adviseNoGold) {
  return {KingdomField::Gold, amount, advice};
}
constexpr Price Wood(int amount) { return {KingdomField::Wood, amount, adviseNoWood}; }
constexpr Price Stone(int amount) { return {KingdomField::Stone, amount, adviseNoStone}; }
constexpr Price Iron(int amount) { return {KingdomField::Iron, amount, adviseNoIron}; }
constexpr Price Faith(int amount) { return {KingdomField::Faith, amount, adviseNoFaith}; }
constexpr MarketOffer Goods(int code, KingdomField goods, Price a) { return {code, goods, {a, a, a}, 1}; }
constexpr MarketOffer Goods(int code, KingdomField goods, Price a, Price b) {
  return {code, goods, {a, b, b}, 2};
}
constexpr MarketOffer Goods(int code, KingdomField goods, Price a, Price b, Price c) {
  return {code, goods, {a, b, c}, 3};
}
// Mount prices are checked without advice: the stable has told the player already.
constexpr MarketOffer Mount(int code, int gold) {
  const Price price = Gold(gold, {});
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
struct CastleStep {
  int price;
  int nextPrice;
};
constexpr std::array<CastleStep, 4> castleSteps = {{{500, 1500}, {1500, 3500}, {3500, 6000}, {6000, 0}}};

// The kinds that fight in the kingdom's army.
constexpr std::array<std::string_view, 4> soldierWords = {"Soldier", "Captain", "Ranger", "Knight"};

std::string Trim(const std::string& text) {
  const auto isSpace = [](unsigned char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
  };
  std::size_t first = 0;
  std::size_t last = text.size();
  while (first < last && isSpace(static_cast<unsigned char>(text[first]))) ++first;
  while (last > first && isSpace(static_cast<unsigned char>(text[last - 1]))) --last;
  return text.substr(first, last - first);
}

}  // namespace

KingdomController::KingdomController() : k(std::make_shared<SQL::Tablas::Kingdom>()) {
  RegisterRoutine("StartKingdom", [this] { return StartKingdom(); });
}

int KingdomController::Saturate(std::int64_t value) {
  return static_cast<int>(
      std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int KingdomController::StockRule(std::int64_t value) const {
  // The cap is the storage, never above the resource maximum, so no stock ever stands above the storage.
  const std::int64_t cap = std::min<std::int64_t>(storage, maxResources);
  if (value >= cap) return static_cast<int>(std::max<std::int64_t>(cap, 0));
  if (value < 0) return 0;
  return static_cast<int>(value);
}

GameController* KingdomController::Hub() const {
  // The kingdom sits on the hub's own object. Holding on to the hub keeps it reachable while the
  // application quits, when the hub no longer answers as the scene's single instance.
  if (!hubRef) hubRef = GetComponent<GameController>();
  if (!hubRef) hubRef = Singleton<GameController>::Instance();
  return hubRef.get();
}

std::string KingdomController::Text(std::string_view key) const {
  GameController* hub = Hub();
  TextManager* texts = hub ? hub->textManager.get() : nullptr;
  if (!texts) {
    engine::Log::Warning("There is no text manager to say {}", key);
    return std::string(key);
  }
  return texts->GetTextFromString(std::string(key));
}

void KingdomController::Advise(std::string_view key) const {
  GameController* hub = Hub();
  if (hub && hub->uIC) hub->uIC->AdviseToUser(Text(key));
}

void KingdomController::RefreshResourceBar() const {
  GameController* hub = Hub();
  if (hub && hub->uIC) hub->uIC->InmediateChangeResourcesTexts();
}

void KingdomController::CheckAchivementFor(KingdomField field) const {
  GameController* hub = Hub();
  PlayServicesManager* services = hub ? hub->playServices.get() : nullptr;
  if (!services) return;
  switch (field) {
    case KingdomField::NCitizens:
      if (nCitizens >= 100) {
        services->CheckAchivement(Achivements::Population100);
        services->CheckAchivement(Achivements::Soldiers100);
      } else if (nCitizens >= 50) {
        services->CheckAchivement(Achivements::Population50);
        services->CheckAchivement(Achivements::Soldiers50);
      }
      break;
    case KingdomField::Food:
      services->CheckAchivement(Achivements::Food);
      break;
    case KingdomField::Wood:
      services->CheckAchivement(Achivements::Wood);
      break;
    case KingdomField::Stone:
      services->CheckAchivement(Achivements::Stone);
      break;
    case KingdomField::Iron:
      services->CheckAchivement(Achivements::Iron);
      break;
    case KingdomField::Gold:
      services->CheckAchivement(Achivements::Gold);
      break;
    case KingdomField::Beer:
      services->CheckAchivement(Achivements::Beers);
      break;
    case KingdomField::Potions:
      services->CheckAchivement(Achivements::Potions);
      break;
    case KingdomField::Mushrooms:
      services->CheckAchivement(Achivements::Mushrooms);
      break;
    case KingdomField::CannonBall:
      services->CheckAchivement(Achivements::Cannonballs);
      break;
    case KingdomField::Mounts:
      services->CheckAchivement(Achivements::Mounts);
      break;
    case KingdomField::Storage:
      services->CheckAchivement(Achivements::Storage);
      break;
    case KingdomField::Catapult:
    case KingdomField::Ballista:
    case KingdomField::Trebuchet:
    case KingdomField::Cannon:
    case KingdomField::Magic_Pillar:
      services->CheckAchivement(Achivements::SiegeWeapons);
      break;
    default:
      break;
  }
}

int* KingdomController::SiegeCount(KingdomField field) {
  switch (field) {
    case KingdomField::Catapult:
      return &catapults;
    case KingdomField::Ballista:
      return &ballistas;
    case KingdomField::Trebuchet:
      return &trebuchets;
    case KingdomField::Cannon:
      return &cannons;
    case KingdomField::Magic_Pillar:
      return &magic_Pillars;
    default:
      return nullptr;
  }
}

int* KingdomController::StockField(KingdomField field) {
  switch (field) {
    case KingdomField::Food:
      return &food;
    case KingdomField::Wood:
      return &wood;
    case KingdomField::Stone:
      return &stone;
    case KingdomField::Iron:
      return &iron;
    case KingdomField::Gold:
      return &gold;
    case KingdomField::Beer:
      return &beer;
    case KingdomField::Potions:
      return &potions;
    case KingdomField::Mushrooms:
      return &mushrooms;
    case KingdomField::CannonBall:
      return &canonBalls;
    default:
      return nullptr;
  }
}

void KingdomController::AddKingdomFieldResource(KingdomField field, int amount, bool updateDB) {
  (void)updateDB;
  const std::int64_t a = amount;
  // The boost doubles what the kingdom gains, never what it pays.
  const std::int64_t gain = a > 0 ? a * RSB : a;
  switch (field) {
    case KingdomField::Name:
    case KingdomField::Deaths:
    case KingdomField::CitizensKilled:
      break;
    case KingdomField::NCitizens:
      nCitizens = Saturate(nCitizens + a);
      housing = FloorAtZero(Saturate(housing - a));
      break;
    case KingdomField::Housing:
      housing = FloorAtZero(Saturate(housing + a));
      break;
    case KingdomField::Food:
    case KingdomField::Wood:
    case KingdomField::Stone:
    case KingdomField::Iron:
    case KingdomField::Gold: {
      int* stock = StockField(field);
      *stock = StockRule(*stock + gain);
      break;
    }
    case KingdomField::Beer:
    case KingdomField::Potions:
    case KingdomField::Mushrooms:
    case KingdomField::CannonBall: {
      int* stock = StockField(field);
      *stock = StockRule(*stock + a);
      break;
    }
    case KingdomField::Mounts:
      mounts = Saturate(mounts + a);
      break;
    case KingdomField::Storage:
      storage = FloorAtZero(Saturate(storage + a));
      break;
    case KingdomField::Catapult:
    case KingdomField::Ballista:
    case KingdomField::Trebuchet:
    case KingdomField::Cannon:
    case KingdomField::Magic_Pillar: {
      // One weapon per call, whatever the amount.
      int* count = SiegeCount(field);
      *count = FloorAtZero(Saturate(std::int64_t{*count} + 1));
      break;
    }
    case KingdomField::Faith:
      // Faith has no storage cap; a negative balance left by spells is forgiven by the next gain.
      faith = Saturate(std::min<std::int64_t>(maxResources, std::max<std::int64_t>(0, faith) + gain));
      break;
    case KingdomField::CastleLevel:
      castleLevel = Saturate(castleLevel + a);
      break;
  }
  CheckAchivementFor(field);
  RefreshResourceBar();
}

void KingdomController::SpendResource(KingdomField field, int amount, bool updateDB) {
  (void)updateDB;
  const std::int64_t a = amount < 0 ? -std::int64_t{amount} : std::int64_t{amount};
  switch (field) {
    case KingdomField::Name:
    case KingdomField::Deaths:
    case KingdomField::CitizensKilled:
    case KingdomField::CastleLevel:
      break;
    case KingdomField::NCitizens:
      nCitizens = Saturate(nCitizens - a);
      break;
    case KingdomField::Housing:
      housing = FloorAtZero(Saturate(housing - a));
      break;
    case KingdomField::Food:
    case KingdomField::Wood:
    case KingdomField::Stone:
    case KingdomField::Iron:
    case KingdomField::Gold:
    case KingdomField::Beer:
    case KingdomField::Potions:
    case KingdomField::Mushrooms:
    case KingdomField::CannonBall: {
      int* stock = StockField(field);
      *stock = StockRule(*stock - a);
      break;
    }
    case KingdomField::Mounts:
      mounts = Saturate(mounts - a);
      break;
    case KingdomField::Storage:
      LowerStorage(a);
      break;
    case KingdomField::Catapult:
    case KingdomField::Ballista:
    case KingdomField::Trebuchet:
    case KingdomField::Cannon:
    case KingdomField::Magic_Pillar: {
      int* count = SiegeCount(field);
      *count = FloorAtZero(Saturate(*count - a));
      break;
    }
    case KingdomField::Faith:
      faith = Saturate(faith - a);
      break;
  }
  RefreshResourceBar();
}

void KingdomController::LowerStorage(std::int64_t amount) {
  storage = FloorAtZero(Saturate(storage - amount));
  const int stockCap = std::min(storage, maxResources);
  for (int* stock : {&food, &wood, &stone, &iron, &gold, &potions, &beer, &mushrooms})
    if (*stock > storage) *stock = stockCap;
  for (int* count : {&ballistas, &catapults, &trebuchets, &cannons, &magic_Pillars})
    if (*count > storage) *count = storage;
  // Cannonballs are left as they are; the next change of their stock clamps them.
}

bool KingdomController::Purchase(int cost) {
  if (nCitizens >= maxCitizens) {
    Advise("USER_ADVISE_MAX_CITIZENS");
    return false;
  }
  if (std::int64_t{gold} - cost < 0) {
    Advise(adviseNoGold);
    return false;
  }
  gold = StockRule(std::int64_t{gold} - cost);
  nCitizens = Saturate(std::int64_t{nCitizens} + 1);
  housing = FloorAtZero(housing - 1);
  GameController* hub = Hub();
  if (hub && hub->uIC) hub->uIC->ActivateResourcesTexts();
  return true;
}

bool KingdomController::PurchaseItem(int cost) {
  if (gold < cost) {
    Advise(adviseNoGold);
    return false;
  }
  gold = StockRule(std::int64_t{gold} - cost);
  GameController* hub = Hub();
  if (hub && hub->uIC) hub->uIC->ActivateResourcesTexts();
  return true;
}

std::optional<SQL::Tablas::Buildings> KingdomController::BuildingBaseRow(const std::string& nameKey) const {
  GameController* hub = Hub();
  if (!hub || !hub->dBAccess) return std::nullopt;
  auto rows = hub->dBAccess->GetTable<SQL::Tablas::Buildings>("Buildings", "Name=?", nameKey);
  if (rows.empty()) return std::nullopt;
  return rows.front();
}

bool KingdomController::PurchaseBuilding(BuildingType type) {
  const std::string key = BuildingNameKey(type);
  std::optional<SQL::Tablas::Buildings> row;
  try {
    row = BuildingBaseRow(key);
  } catch (const std::exception& error) {
    engine::Log::Error("PurchaseBuilding: the base row {} could not be read: {}", key, error.what());
    return false;
  }
  if (!row) {
    engine::Log::Error("PurchaseBuilding: there is no base row {}", key);
    return false;
  }

  std::string_view missing;
  if (row->WoodRequired > wood) {
    missing = "WOOD";
  } else if (row->StoneRequired > stone) {
    missing = "STONE";
  } else if (row->IronRequired > iron) {
    missing = "IRON";
  } else if (const auto weapon = BuildingKind::SiegeWeaponFor(type)) {
    if (*SiegeCount(weapon->field) == 0) missing = weapon->textKey;
  }
  if (missing.empty()) return true;

  std::string advice = Text("USER_ADVISE_NO_RES_INCOME");
  const std::string what = Text(missing);
  if (const auto at = advice.find("REPLACE"); at != std::string::npos) advice.replace(at, 7, what);
  GameController* hub = Hub();
  if (hub && hub->uIC) hub->uIC->AdviseToUser(advice);
  return false;
}

void KingdomController::PurchaseResource(int code) {
  if (code < 1 || code > static_cast<int>(market.size())) return;
  const MarketOffer& offer = market[static_cast<std::size_t>(code - 1)];
  const auto stockOf = [this](KingdomField field) -> int {
    if (field == KingdomField::Faith) return faith;
    return *StockField(field);
  };
  for (int i = 0; i < offer.priceCount; ++i) {
    const Price& price = offer.prices[static_cast<std::size_t>(i)];
    if (stockOf(price.field) < price.amount) {
      if (!price.advice.empty()) Advise(price.advice);
      return;
    }
  }
  if (offer.goods) AddKingdomFieldResource(*offer.goods, 1);
  for (int i = 0; i < offer.priceCount; ++i) {
    const Price& price = offer.prices[static_cast<std::size_t>(i)];
    AddKingdomFieldResource(price.field, -price.amount);
  }
}

void KingdomController::CastleLevelUp() {
  if (castleLevel < 1 || castleLevel > static_cast<int>(castleSteps.size())) {
    // The top level has no further upgrade (the menu hides the button); anything else is a damaged row.
    if (castleLevel < 1) engine::Log::Warning("CastleLevelUp: the castle stands at level {}", castleLevel);
    return;
  }
  const CastleStep& step = castleSteps[static_cast<std::size_t>(castleLevel - 1)];
  if (gold < step.price) {
    Advise(adviseNoGold);
    return;
  }
  AddKingdomFieldResource(KingdomField::CastleLevel, 1);
  SpendResource(KingdomField::Gold, step.price);
  GameController* hub = Hub();
  if (hub && hub->uIC) hub->uIC->SetCastleNewLevel(castleLevel, step.nextPrice);
}

void KingdomController::CitizenDeath() {
  deaths = Saturate(std::int64_t{deaths} + 1);
  nCitizens = Saturate(std::int64_t{nCitizens} - 1);
  housing = FloorAtZero(Saturate(std::int64_t{housing} + 1));
}

void KingdomController::CitizenPlayerKilled() { citizensKilled = Saturate(std::int64_t{citizensKilled} + 1); }

bool KingdomController::FireCanon() {
  if (canonBalls < 1) return false;
  SpendResource(KingdomField::CannonBall, 1);
  return true;
}

void KingdomController::TutorialEnd() {
  NewGame = false;
  k->NewGame = false;
}

int KingdomController::GetSoldiers() const {
  std::int64_t soldiers = 1;
  GameController* hub = Hub();
  if (hub && hub->citizControl) {
    for (const auto& citizen : hub->citizControl->citizenList) {
      if (!citizen) continue;
      const std::string& kind = citizen->kind;
      if (std::any_of(soldierWords.begin(), soldierWords.end(),
                      [&kind](std::string_view word) { return kind.find(word) != std::string::npos; }))
        ++soldiers;
    }
  }
  return Saturate(soldiers);
}

void KingdomController::GetKingdomIncome() {
  GameController* hub = Hub();
  BuildingController* buildings = hub ? hub->buildingControl.get() : nullptr;
  CitizenController* citizens = hub ? hub->citizControl.get() : nullptr;

  // 1. Income per cycle, summed over the buildings that work.
  std::vector<std::int64_t> total(7, 0);
  std::vector<int> one(7, 0);
  std::int64_t workingBuildings = 0;
  if (buildings) {
    for (const auto& building : buildings->bStatsList) {
      if (!building || building->isDecoration) continue;
      ++workingBuildings;
      building->TellMeIncome(one);
      for (std::size_t i = 0; i < total.size(); ++i) total[i] += one[i];
      std::fill(one.begin(), one.end(), 0);
    }
  }

  // 2. The name, unless the player never gave one.
  if (name != "DEFAULT") {
    NameSetter = name;
    KingdomName = name;
  }

  // 3. Housing and income.
  Totalhousing = std::to_string(total[0]);
  FoodIncome = std::to_string(total[1]);
  WoodIncome = std::to_string(total[2]);
  StoneIncome = std::to_string(total[3]);
  IronIncome = std::to_string(total[4]);
  GoldIncome = std::to_string(total[5]);
  FaithIncome = std::to_string(total[6]);
  acumulatedFood = Saturate(total[1]);
  acumulatedWood = Saturate(total[2]);
  acumulatedStone = Saturate(total[3]);
  acumulatedIron = Saturate(total[4]);
  acumulatedGold = Saturate(total[5]);
  acumulatedFaith = Saturate(total[6]);

  // 4. Population and expenses.
  TotalPopulation = std::to_string(citizens ? citizens->citizenList.size() : 0);
  TotalSoldiers = std::to_string(GetSoldiers());
  TotalDeaths = std::to_string(deaths);
  GoldExpense = std::to_string(GetGoldExpenses());
  FoodExpense = std::to_string(GetFoodExpenses());
  WoodExpense = std::to_string(GetWoodExpenses());
  StoneExpense = std::to_string(GetStoneExpenses());
  IronExpense = std::to_string(GetIronExpenses());

  // 5. Averages over the citizen rows.
  std::int64_t happiness = 0;
  std::int64_t hunger = 0;
  std::int64_t rows = 0;
  if (citizens && citizens->citizenData) {
    for (const auto& row : *citizens->citizenData) {
      happiness += row.Happiness;
      hunger += row.Hunger;
      ++rows;
    }
  }
  const int averageHappiness = rows > 0 ? Saturate(happiness / rows) : 0;
  const int averageHunger = rows > 0 ? Saturate(hunger / rows) : 0;
  if (hub && hub->uIC) {
    hub->uIC->ChangeTextColor("AverageHappiness", averageHappiness);
    hub->uIC->ChangeTextColor("AverageHunger", averageHunger);
  }
  AverageHappiness = std::to_string(averageHappiness) + " %";
  AverageHunger = std::to_string(averageHunger) + " %";

  // 6. Totals.
  TotalPotions = std::to_string(potions);
  TotalBeers = std::to_string(beer);
  TotalMushrooms = std::to_string(mushrooms);
  TotalCanonBalls = std::to_string(canonBalls);
  TotalMounts = std::to_string(mounts);
  TotalDefeatedEnemies = std::to_string(defeatedEnemies);
  TotalCitizensKilled = std::to_string(citizensKilled);
  // Magic pillars are not counted among the siege weapons here.
  TotalSiegeWeapons = std::to_string(std::int64_t{ballistas} + catapults + trebuchets + cannons);
  TotalGearItems = std::to_string(hub && hub->itemController ? hub->itemController->playerItems.size() : 0);
  TotalBuildings = std::to_string(1 + workingBuildings);
  TotalDefeatedBosses =
      std::to_string(hub && hub->enemyControl ? hub->enemyControl->LastWave.WaveNum / 10 : 0);

  // 7. Time played in this slot.
  const std::string key = PlayTimeKey();
  if (!engine::PlayerPrefs::HasKey(key)) engine::PlayerPrefs::SetInt(key, 0);
  const int minutes = engine::PlayerPrefs::GetInt(key);
  TotalTimePlayed = std::to_string(minutes / 60) + " h " + std::to_string(minutes % 60) + " m";
}

namespace {

// The sum over every placed building of one waste figure, asked with 0.
template <class Figure>
std::int64_t SumOfWaste(GameController* hub, Figure figure) {
  std::int64_t sum = 0;
  if (hub && hub->buildingControl)
    for (const auto& building : hub->buildingControl->bStatsList)
      if (building) sum += (building.get()->*figure)(0);
  return sum;
}

}  // namespace

int KingdomController::GetGoldExpenses() const {
  return Saturate(SumOfWaste(Hub(), &BuildingStats::GoldWaste));
}
int KingdomController::GetWoodExpenses() const {
  return Saturate(SumOfWaste(Hub(), &BuildingStats::WoodWaste));
}
int KingdomController::GetStoneExpenses() const {
  return Saturate(SumOfWaste(Hub(), &BuildingStats::StoneWaste));
}
int KingdomController::GetIronExpenses() const {
  return Saturate(SumOfWaste(Hub(), &BuildingStats::IronWaste));
}

int KingdomController::GetFoodExpenses() const {
  GameController* hub = Hub();
  std::int64_t sum = SumOfWaste(hub, &BuildingStats::FoodWaste);
  if (hub && hub->citizControl)
    for (const auto& citizen : hub->citizControl->citizenList)
      if (citizen) sum += citizen->level / 50 + 1;
  // Every mount in the stable eats two.
  if (hub && hub->mountControl) sum += 2 * static_cast<std::int64_t>(hub->mountControl->kingdomMounts.size());
  return Saturate(sum);
}

// --- Start, saving and play time -----------------------------------------------------------------------

std::string KingdomController::PlayTimeKey() const {
  GameController* hub = Hub();
  std::string slot;
  try {
    if (hub && hub->dM) slot = hub->dM->GetDBName();
  } catch (const std::exception& error) {
    engine::Log::Error("The slot of the play time is unknown: {}", error.what());
  }
  return "TimePlayed" + slot;
}

engine::Routine KingdomController::StartKingdom() {
  // The citizens' rows come with the data manager's hand-over; the kingdom starts after them.
  for (;;) {
    GameController* hub = Hub();
    CitizenController* citizens = hub ? hub->citizControl.get() : nullptr;
    if (citizens &&
        (citizens->citizenDataLoaded || (citizens->citizenData && !citizens->citizenData->empty())))
      break;
    co_await engine::NextFrame{};
  }

  StartCoroutine("LoadKingdom", LoadKingdom());

  // A boost that was running when the game last paused or quit goes on.
  if (!engine::PlayerPrefs::HasKey("RSBT")) {
    engine::PlayerPrefs::SetInt("RSBT", 0);
  } else if (const int seconds = engine::PlayerPrefs::GetInt("RSBT"); seconds != 0) {
    RSB = 2;
    remainingTime = seconds;
    StartCoroutine("RSB_Back", RSB_Back(seconds));
  }
  boostRestored = true;

  const std::string playTime = PlayTimeKey();
  for (;;) {
    co_await DelayController::Wait1Minute;
    engine::PlayerPrefs::SetInt(playTime, Saturate(std::int64_t{engine::PlayerPrefs::GetInt(playTime)} + 1));
    UpdateKingdomStorage();
  }
}

engine::Routine KingdomController::LoadKingdom() {
  // The row counts as handed over once the data manager holds it, whatever its name says.
  for (;;) {
    GameController* hub = Hub();
    if (hub && hub->dM && hub->dM->k) break;
    co_await DelayController::WaitHalSecond;
  }

  // The slot upgrade reads the storage kept before the kingdom row had that column.
  if (!engine::PlayerPrefs::HasKey("Storage")) {
    engine::PlayerPrefs::SetInt("Storage", 350);
    engine::PlayerPrefs::Save();
  }

  k = Hub()->dM->k;
  const SQL::Tablas::Kingdom& row = *k;
  // Storage first: the stock is clamped against it.
  SetStorage(row.Storage);
  name = row.Name;
  nCitizens = row.NCitizens;
  SetHousing(row.Housing);
  SetFood(row.Food);
  SetWood(row.Wood);
  SetStone(row.Stone);
  SetIron(row.Iron);
  SetGold(row.Gold);
  SetPotions(row.Potions);
  SetBeer(row.Beer);
  SetMushrooms(row.Mushrooms);
  deaths = row.Deaths;
  mounts = row.Mounts;
  SetCanonBalls(row.CanonBalls);
  faith = row.Faith;
  NewGame = row.NewGame;
  SetCatapults(row.Catapult);
  SetBallistas(row.Ballista);
  SetTrebuchets(row.Trebuchet);
  SetCannons(row.Cannon);
  SetMagic_Pillars(row.MagicPillar);
  AcumulateInterval = row.AcumulationInterval;
  defeatedEnemies = row.DefeatedEnemies;
  kingdomDate = row.KingdomDate;
  citizensKilled = row.CitizensKilled;
  castleLevel = row.CastleLevel;
  loaded = true;

  GameController* hub = Hub();
  if (hub && hub->uIC) {
    hub->uIC->ActivateResourcesTexts();
    hub->uIC->InitializeCastleMenu();
  }
}

void KingdomController::UpdateKingdomStorage() {
  // Before the row is in, a save would overwrite the slot's kingdom with empty values.
  if (!loaded) return;
  kingdomDate =
      engine::DateTime::FromUnixSeconds(std::chrono::system_clock::to_time_t(engine::SystemClock::Now()));
  PrepareDataKingdom();
  UpdateKingdomDB();
}

SQL::Tablas::Kingdom& KingdomController::PrepareDataKingdom() {
  SQL::Tablas::Kingdom& row = *k;
  row.Name = name;
  row.NCitizens = nCitizens;
  row.Housing = housing;
  row.Food = food;
  row.Wood = wood;
  row.Stone = stone;
  row.Iron = iron;
  row.Gold = gold;
  row.Faith = faith;
  row.Deaths = deaths;
  row.Potions = potions;
  row.Beer = beer;
  row.Mushrooms = mushrooms;
  row.CanonBalls = canonBalls;
  row.Mounts = mounts;
  row.KingdomDate = kingdomDate;
  row.DefeatedEnemies = defeatedEnemies;
  row.CitizensKilled = citizensKilled;
  row.CastleLevel = castleLevel;
  row.NewGame = NewGame;
  row.Storage = storage;
  row.Catapult = catapults;
  row.Ballista = ballistas;
  row.Trebuchet = trebuchets;
  row.Cannon = cannons;
  row.MagicPillar = magic_Pillars;
  return row;
}

void KingdomController::UpdateKingdomDB() {
  GameController* hub = Hub();
  if (!hub || !hub->dM) {
    engine::Log::Error("The kingdom could not be saved: there is no data manager");
    return;
  }
  try {
    if (Singleton<GameController>::applicationIsQuitting && hub->dBAccess) {
      // Once the hub has heard of the quit it no longer answers as the scene's single instance, and the
      // data manager finds the slot through it; the kingdom holds the hub, so it writes the row through
      // the hub's facade itself rather than lose the last save of the session.
      hub->dBAccess->UpdateData(*k);
    } else {
      hub->dM->UpdateRecord(*k);
    }
  } catch (const std::exception& error) {
    engine::Log::Error("The kingdom could not be saved: {}", error.what());
  }

  PlayServicesManager* services = hub->playServices.get();
  if (!services || !services->IsSignedIn()) return;
  services->SubmitScore(LeaderboardNames::Mightyarmy, GetSoldiers());
  services->SubmitScore(LeaderboardNames::Filthyritch, gold);
  services->SubmitScore(LeaderboardNames::Monsterhunter, defeatedEnemies);
  services->SubmitScore(LeaderboardNames::Storeitall, std::int64_t{food} + wood + stone + iron);
}

engine::Routine KingdomController::RSB_Back(int seconds) {
  GameController* hub = Hub();
  if (hub && hub->uIC) {
    hub->uIC->UpdateResourceBoost(RSB);
    hub->uIC->ActivateResourcesTexts();
  }
  remainingTime = seconds;
  while (remainingTime > 0) {
    hub = Hub();
    if (hub && hub->uIC) hub->uIC->UpdateRSB_Timer(remainingTime / 60);
    remainingTime -= 60;
    co_await DelayController::Wait1Minute;
  }
  RSB = 1;
  // The last step may overshoot below 0; an ended boost has no time left to store on pause.
  remainingTime = 0;
  engine::PlayerPrefs::SetInt("RSBT", 0);
  hub = Hub();
  if (hub && hub->uIC) {
    hub->uIC->UpdateResourceBoost(1);
    hub->uIC->UpdateRSB_Timer(0);
    hub->uIC->ActivateResourcesTexts();
  }
}

void KingdomController::GetInput() {
  const std::string typed = Trim(NameSetter);
  if (typed.empty()) {
    // A kingdom keeps its name rather than lose it to an empty field.
    NameSetter = name;
    return;
  }
  name = typed;
  NameSetter = typed;
  KingdomName = typed;
  UpdateKingdomStorage();
}

void KingdomController::OnApplicationPause(bool paused) {
  (void)paused;  // pausing and resuming alike
  UpdateKingdomStorage();
  if (boostRestored) {
    engine::PlayerPrefs::SetInt("RSBT", remainingTime);
    // A paused game may be closed without quitting: keep the boost on disk now.
    try {
      engine::PlayerPrefs::Save();
    } catch (const std::exception& error) {
      engine::Log::Error("The boost time could not be kept: {}", error.what());
    }
  }
}

void KingdomController::OnApplicationQuit() {
  UpdateKingdomStorage();
  if (boostRestored) engine::PlayerPrefs::SetInt("RSBT", remainingTime);
  engine::Log::Info("Kingdom data saved correctly");
}
