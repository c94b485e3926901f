/*
 * Keeps the running kingdom: callers earn, spend and buy through methods that change the ledger
 * and then tell the player through the HUD. Awake takes the hub's controllers and registers
 * StartKingdom, which waits for the citizens, starts LoadKingdom, restores a running boost and
 * then saves each minute. Until LoadKingdom has copied the slot's row into the ledger,
 * UpdateKingdomStorage refuses to write. OfflineChecks needs that load too: it turns the time away
 * into one pending grant, and saves keep the loaded date until the grant is claimed or dropped.
 */
#include "game/kingdom/KingdomController.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <exception>
#include <limits>
#include <type_traits>
#include <utility>

#include "engine/core/ComponentCall.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/NextFrame.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/SystemClock.h"
#include "engine/core/WaitForSeconds.h"
#include "engine/data/DatabaseError.h"
#include "engine/platform/Analytics.h"
#include "game/citizens/CitizenController.h"
#include "game/combat/EnemyController.h"
#include "game/combat/ItemController.h"
#include "game/combat/MountController.h"
#include "game/data/AccessDb.h"
#include "game/data/DataManager.h"
#include "game/data/GameDataReader.h"
#include "game/data/tables/Buildings.h"
#include "game/data/tables/Kingdom.h"
#include "game/foundation/DelayController.h"
#include "game/foundation/GameController.h"
#include "game/kingdom/BuildingController.h"
#include "game/kingdom/BuildingKind.h"
#include "game/kingdom/KingdomAchievements.h"
#include "game/kingdom/OfflineAccumulation.h"
#include "game/localisation/TextManager.h"
#include "game/services/AdsManager.h"
#include "game/services/PlayServicesManager.h"

// The resource and population limits are the ledger's; scene data sets them by their own names.
static const engine::ComponentRegistration<KingdomController> kingdomControllerType(
    "KingdomController", [](engine::FieldList<KingdomController>& fields) {
      fields.Add("maxResources", &KingdomController::ledger, &KingdomLedger::maxResources);
      fields.Add("maxCitizens", &KingdomController::ledger, &KingdomLedger::maxCitizens);
    });
THORNVALE_CALLS(KingdomController, OfflineChecks, GetOfflineAcumulatedResources);

namespace {

constexpr std::string_view adviseNoGold = "USER_ADVISE_NO_GOLD";
constexpr std::string_view adviseNoWood = "USER_ADVISE_NO_WOOD";
constexpr std::string_view adviseNoStone = "USER_ADVISE_NO_STONE";
constexpr std::string_view adviseNoIron = "USER_ADVISE_NO_IRON";
constexpr std::string_view adviseNoFaith = "USER_ADVISE_NO_FAITH";

// The kinds that fight in the kingdom's army.
constexpr std::array<std::string_view, 4> soldierWords = {"Soldier", "Captain", "Ranger", "Knight"};

// Cuts blanks from both ends and keeps those inside, so " New Town " becomes "New Town". Text made
// of blanks alone becomes empty, which GetInput treats as no name given.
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

// k starts as an empty row, so that code writing through it has a target before LoadKingdom puts
// the data manager's row in its place. The routine is registered under a name because TakeHub
// starts it by that name.
KingdomController::KingdomController() : k(std::make_shared<SQL::Tablas::Kingdom>()) {
  RegisterRoutine("StartKingdom", [this] { return StartKingdom(); });
}

void KingdomController::Awake() {
  // The kingdom sits on the hub's own object; it takes what it works with once, here.
  const GameController* hub = GetComponent<GameController>();
  if (!hub) hub = GameController::OfScene();
  if (hub) TakeHub(*hub);
}

// Copies the hub's references as they stand when this object wakes; they are not fetched again
// later. One the hub lacks stays empty here, which is why the methods below test for null before
// they use them.
void KingdomController::TakeHub(const GameController& hub) {
  // The saved game's loading starts the kingdom as soon as the slot's kingdom row is read.
  if (DataManager* data = hub.dM.get()) data->loading.Register("kingdom", this, [this] { StartCoroutine("StartKingdom"); });
  dBAccess = hub.dBAccess;
  dM = hub.dM;
  uIC = hub.hudScreens();
  textManager = hub.textManager;
  playServices = hub.playServices;
  citizControl = hub.citizControl;
  buildingControl = hub.buildingControl;
  mountControl = hub.mountControl;
  itemController = hub.itemController;
  enemyControl = hub.enemyControl;
  Ads = hub.Ads;
}

// Falls back to the key itself, so that a scene without a text manager still shows which message
// was meant.
std::string KingdomController::Text(std::string_view key) const {
  TextManager* texts = textManager.get();
  if (!texts) {
    engine::Log::Warning("There is no text manager to say {}", key);
    return std::string(key);
  }
  return texts->GetTextFromString(std::string(key));
}

void KingdomController::Advise(std::string_view key) const {
  if (uIC) uIC->AdviseToUser(Text(key));
}

void KingdomController::RefreshResourceBar() const {
  if (uIC) uIC->InmediateChangeResourcesTexts();
}

// Reads the population from the ledger, so it must run after the change: the 50th citizen brings
// the achievements of 50 only once nCitizens holds 50.
void KingdomController::CheckAchivementFor(KingdomField field) const {
  PlayServicesManager* services = playServices.get();
  if (!services) return;
  for (const Achivements achievement : KingdomAchievements::For(field, ledger.nCitizens))
    services->CheckAchivement(achievement);
}

// Changes the ledger first, since the achievement check and the bar both follow from the new
// state. updateDB has no effect: nothing is saved here, so a caller that needs the change on disk
// calls UpdateKingdomStorage itself, as PayOfflineGrant does, or leaves it to the save of each
// minute.
void KingdomController::AddKingdomFieldResource(KingdomField field, int amount, bool updateDB) {
  (void)updateDB;
  ledger.Add(field, amount);
  CheckAchivementFor(field);
  RefreshResourceBar();
}

// A spend asks for no achievement check, unlike an addition, and it does not save either.
void KingdomController::SpendResource(KingdomField field, int amount, bool updateDB) {
  (void)updateDB;
  ledger.Spend(field, amount);
  RefreshResourceBar();
}

// Turns the ledger's answer into a message for the player or a line in the log. None says nothing,
// so callers can pass on the answer before they test it.
void KingdomController::Refused(std::string_view operation, KingdomLedger::Refusal refusal, int cost) const {
  switch (refusal) {
    case KingdomLedger::Refusal::None:
      break;
    case KingdomLedger::Refusal::PopulationFull:
      Advise("USER_ADVISE_MAX_CITIZENS");
      break;
    case KingdomLedger::Refusal::NoGold:
      Advise(adviseNoGold);
      break;
    case KingdomLedger::Refusal::NegativePrice:
      // A price below 0 would pay the kingdom for buying: the caller's fault, not the player's.
      engine::Log::Error("{}: a price of {} gold is refused", operation, cost);
      break;
  }
}

// Recruits a citizen for gold. The ledger decides and changes in the one call, so a refusal needs
// no undoing here, and its reason has been told by the time false is returned.
bool KingdomController::Purchase(int cost) {
  const KingdomLedger::Refusal refusal = ledger.Recruit(cost);
  Refused("Purchase", refusal, cost);
  if (refusal != KingdomLedger::Refusal::None) return false;
  if (uIC) uIC->ActivateResourcesTexts();
  return true;
}

bool KingdomController::CanPurchase(int cost) const {
  // The trial runs on a copy, so the answer follows the same rules as Purchase while the kingdom
  // stays as it was. A refusal is still told to the player, so this is not a silent query.
  KingdomLedger trial = ledger;
  const KingdomLedger::Refusal refusal = trial.Recruit(cost);
  Refused("Purchase", refusal, cost);
  return refusal == KingdomLedger::Refusal::None;
}

bool KingdomController::PurchaseItem(int cost) {
  const KingdomLedger::Refusal refusal = ledger.BuyItem(cost);
  Refused("PurchaseItem", refusal, cost);
  if (refusal != KingdomLedger::Refusal::None) return false;
  if (uIC) uIC->ActivateResourcesTexts();
  return true;
}

std::optional<SQL::Tablas::Buildings> KingdomController::BuildingBaseRow(const std::string& nameKey) const {
  if (!dBAccess) return std::nullopt;
  return dBAccess->GameData().BuildingBaseRow(nameKey);
}

// Tells whether the stocks cover the building's base price from the game data; true means that
// nothing is missing. A row that cannot be read or does not exist is logged and refused, rather
// than letting the building through without a price.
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

  // A siege weapon also needs a stock of its own, so its field is passed as a fourth thing to look
  // for; other buildings pass none.
  const auto weapon = BuildingKind::SiegeWeaponFor(type);
  const std::optional<KingdomField> short_ =
      ledger.MissingFor(row->WoodRequired, row->StoneRequired, row->IronRequired,
                        weapon ? std::optional<KingdomField>(weapon->field) : std::nullopt);
  if (!short_) return true;
  std::string_view missing;
  switch (*short_) {
    case KingdomField::Wood:
      missing = "WOOD";
      break;
    case KingdomField::Stone:
      missing = "STONE";
      break;
    case KingdomField::Iron:
      missing = "IRON";
      break;
    default:
      // A field other than the three above has to be the weapon's own. weapon is dereferenced
      // here, so this rests on MissingFor naming such a field only when it was given one.
      missing = weapon->textKey;
      break;
  }

  std::string advice = Text("USER_ADVISE_NO_RES_INCOME");
  const std::string what = Text(missing);
  // The 7 is the length of REPLACE, the word in the message that gives way to the resource's name.
  // Only its first occurrence is replaced, and a text without it is shown unchanged.
  if (const auto at = advice.find("REPLACE"); at != std::string::npos) advice.replace(at, 7, what);
  if (uIC) uIC->AdviseToUser(advice);
  return false;
}

// Buys by market code and returns true only when the sale went through. An unknown code gives
// false without a message, as does a shortage whose shortSpeaks is not set; other shortages are
// told to the player.
bool KingdomController::PurchaseResource(int code) {
  const KingdomLedger::Sale sale = ledger.BuyFromMarket(code);
  if (!sale.known) return false;
  if (sale.shortOf) {
    if (!sale.shortSpeaks) return false;
    switch (*sale.shortOf) {
      case KingdomField::Gold:
        Advise(adviseNoGold);
        break;
      case KingdomField::Wood:
        Advise(adviseNoWood);
        break;
      case KingdomField::Stone:
        Advise(adviseNoStone);
        break;
      case KingdomField::Iron:
        Advise(adviseNoIron);
        break;
      default:
        // A shortage of anything but gold, wood, stone or iron is told as one of faith.
        Advise(adviseNoFaith);
        break;
    }
    return false;
  }
  // Each change is a resource operation of its own: its achievement check, then the bar.
  for (std::size_t i = 0; i < sale.changedCount; ++i) {
    CheckAchivementFor(sale.changed[i]);
    RefreshResourceBar();
  }
  return true;
}

// Only a raise gets past the switch. At the top level nothing is said, a damaged level goes to the
// log, and a lack of gold goes to the player.
void KingdomController::CastleLevelUp() {
  const KingdomLedger::CastleStep step = ledger.RaiseCastle();
  switch (step.outcome) {
    case KingdomLedger::CastleStep::Outcome::Top:
      // The top level has no further upgrade (the menu hides the button).
      return;
    case KingdomLedger::CastleStep::Outcome::Damaged:
      engine::Log::Warning("CastleLevelUp: the castle stands at level {}", ledger.castleLevel);
      return;
    case KingdomLedger::CastleStep::Outcome::NoGold:
      Advise(adviseNoGold);
      return;
    case KingdomLedger::CastleStep::Outcome::Raised:
      break;
  }
  // The level rose, then the gold was spent: the bar shows each.
  CheckAchivementFor(KingdomField::CastleLevel);
  RefreshResourceBar();
  RefreshResourceBar();
  if (uIC) uIC->SetCastleNewLevel(ledger.castleLevel, step.nextPrice);
}

void KingdomController::CitizenDeath() { ledger.CitizenDeath(); }

// Records a death together with the caller's own writes for that citizen. The ledger changes
// first, so that the row prepared inside SaveTogether already carries the death. Both writes
// belong in that one call because KingdomCheck compares the stored count with the stored citizens.
void KingdomController::CitizenDeath(const std::function<void()>& citizenWrites) {
  ledger.CitizenDeath();
  if (!dM || !k) {
    // With no data manager there is no row to write, but the caller's writes still run.
    citizenWrites();
    return;
  }
  dM->SaveTogether("the death of a citizen", [&] {
    citizenWrites();
    dM->UpdateRecord(PrepareDataKingdom());
  });
}

void KingdomController::CitizenPlayerKilled() { ledger.CitizenPlayerKilled(); }

bool KingdomController::FireCanon() {
  if (!ledger.FireCanon()) {
    Advise("USER_ADVISE_NO_CANNONBALLS");
    return false;
  }
  RefreshResourceBar();
  return true;
}

void KingdomController::TutorialEnd() {
  NewGame = false;
  // The row is changed as well, so that k and the field agree before the next copy. Nothing is
  // saved here; a later save stores it.
  k->NewGame = false;
}

int KingdomController::GetSoldiers() const {
  // The count starts from 1, so three fighting citizens give 4 and none gives 1.
  std::int64_t soldiers = 1;
  if (citizControl) {
    for (const auto& citizen : citizControl->citizenList) {
      if (!citizen) continue;
      const std::string& kind = citizen->Kind();
      // A kind counts when it contains one of the words anywhere in its text, with the same
      // capitals. any_of stops at the first match, so a citizen is counted once even if two words
      // fit.
      if (std::any_of(soldierWords.begin(), soldierWords.end(),
                      [&kind](std::string_view word) { return kind.find(word) != std::string::npos; }))
        ++soldiers;
    }
  }
  return KingdomLedger::Saturate(soldiers);
}

// Works the kingdom's figures out afresh from the buildings, the citizens and the ledger, and
// keeps them as texts to show. The acumulated fields also get the income of one cycle as numbers,
// which is why CheckAcumulatedResources_LevelUp calls this before it reckons the time away. A
// missing controller leaves its sums at 0.
void KingdomController::GetKingdomIncome() {
  BuildingController* buildings = buildingControl.get();
  CitizenController* citizens = citizControl.get();

  // 1. Income per cycle, summed over the buildings that work.
  std::vector<std::int64_t> total(7, 0);
  // Places 0 to 6 stand for housing, food, wood, stone, iron, gold and faith. The totals are 64
  // bits wide, so that adding many int incomes does not overflow before Saturate brings them back
  // to int.
  std::vector<int> one(7, 0);
  std::int64_t workingBuildings = 0;
  if (buildings) {
    for (const auto& building : buildings->bStatsList) {
      // Decorations bring no income and are left out of TotalBuildings too.
      if (!building || building->isDecoration) continue;
      ++workingBuildings;
      building->TellMeIncome(one);
      for (std::size_t i = 0; i < total.size(); ++i) total[i] += one[i];
      // Cleared so that a figure one building leaves unset does not carry over into the next one's
      // income.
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
  acumulatedFood = KingdomLedger::Saturate(total[1]);
  acumulatedWood = KingdomLedger::Saturate(total[2]);
  acumulatedStone = KingdomLedger::Saturate(total[3]);
  acumulatedIron = KingdomLedger::Saturate(total[4]);
  acumulatedGold = KingdomLedger::Saturate(total[5]);
  acumulatedFaith = KingdomLedger::Saturate(total[6]);

  // 4. Population and expenses.
  TotalPopulation = std::to_string(citizens ? citizens->citizenList.size() : 0);
  TotalSoldiers = std::to_string(GetSoldiers());
  TotalDeaths = std::to_string(ledger.deaths);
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
  // The division drops the remainder: 70, 75 and 81 give 226 / 3 = 75. Without rows the average is
  // 0, which also avoids dividing by zero.
  const int averageHappiness = rows > 0 ? KingdomLedger::Saturate(happiness / rows) : 0;
  const int averageHunger = rows > 0 ? KingdomLedger::Saturate(hunger / rows) : 0;
  if (uIC) {
    uIC->ChangeTextColor("AverageHappiness", averageHappiness);
    uIC->ChangeTextColor("AverageHunger", averageHunger);
  }
  AverageHappiness = std::to_string(averageHappiness) + " %";
  AverageHunger = std::to_string(averageHunger) + " %";

  // 6. Totals.
  TotalPotions = std::to_string(ledger.potions);
  TotalBeers = std::to_string(ledger.beer);
  TotalMushrooms = std::to_string(ledger.mushrooms);
  TotalCanonBalls = std::to_string(ledger.canonBalls);
  TotalMounts = std::to_string(ledger.mounts);
  TotalDefeatedEnemies = std::to_string(ledger.defeatedEnemies);
  TotalCitizensKilled = std::to_string(ledger.citizensKilled);
  // Magic pillars are not counted among the siege weapons here.
  TotalSiegeWeapons =
      std::to_string(std::int64_t{ledger.ballistas} + ledger.catapults + ledger.trebuchets + ledger.cannons);
  TotalGearItems = std::to_string(itemController ? itemController->playerItems.size() : 0);
  // Starts from 1, so a kingdom without working buildings shows 1.
  TotalBuildings = std::to_string(1 + workingBuildings);
  // Ten waves count as one boss, rounded down: wave 37 gives 3.
  TotalDefeatedBosses = std::to_string(enemyControl ? enemyControl->LastWave.WaveNum / 10 : 0);

  // 7. Time played in this slot.
  const std::string key = PlayTimeKey();
  if (!engine::PlayerPrefs::HasKey(key)) engine::PlayerPrefs::SetInt(key, 0);
  // StartKingdom counts this in whole minutes, so 135 is shown as 2 h 15 m.
  const int minutes = engine::PlayerPrefs::GetInt(key);
  TotalTimePlayed = std::to_string(minutes / 60) + " h " + std::to_string(minutes % 60) + " m";
}

namespace {

// The sum over every placed building of one waste figure, asked with 0.
template <class Figure>
std::int64_t SumOfWaste(const BuildingController* buildings, Figure figure) {
  // A missing building controller and empty entries in its list add nothing. The sum stays in 64
  // bits until the caller saturates it.
  std::int64_t sum = 0;
  if (buildings)
    for (const auto& building : buildings->bStatsList)
      if (building) sum += (building.get()->*figure)(0);
  return sum;
}

}  // namespace

int KingdomController::GetGoldExpenses() const {
  return KingdomLedger::Saturate(SumOfWaste(buildingControl.get(), &BuildingStats::GoldWaste));
}
int KingdomController::GetWoodExpenses() const {
  return KingdomLedger::Saturate(SumOfWaste(buildingControl.get(), &BuildingStats::WoodWaste));
}
int KingdomController::GetStoneExpenses() const {
  return KingdomLedger::Saturate(SumOfWaste(buildingControl.get(), &BuildingStats::StoneWaste));
}
int KingdomController::GetIronExpenses() const {
  return KingdomLedger::Saturate(SumOfWaste(buildingControl.get(), &BuildingStats::IronWaste));
}

int KingdomController::GetFoodExpenses() const {
  // A citizen eats 1, and 1 more for each full 50 levels. Citizens of levels 10 and 120 eat 1 and
  // 3; with three mounts at 2 each that makes 10, on top of what the buildings use.
  std::int64_t sum = SumOfWaste(buildingControl.get(), &BuildingStats::FoodWaste);
  if (citizControl)
    for (const auto& citizen : citizControl->citizenList)
      if (citizen) sum += citizen->Level() / 50 + 1;
  // Every mount in the stable eats two.
  if (mountControl) sum += 2 * static_cast<std::int64_t>(mountControl->kingdomMounts.size());
  return KingdomLedger::Saturate(sum);
}

// --- The kingdom row --------------------------------------------------------------------------------

template <class Visit>
void KingdomController::RowFields(SQL::Tablas::Kingdom& row, Visit&& visit) {
  // Storage first: the stock loaded after it is clamped against it.
  visit(row.Storage, ledger.storage, Column::FloorAtZero);
  // One list serves both directions: LoadKingdom's visitor copies column to field,
  // PrepareDataKingdom's copies field to column. A column added here is therefore loaded and
  // saved, and one left out is neither. The rules FloorAtZero and Stock change values on loading
  // alone.
  visit(row.Name, name, Column::Copy);
  visit(row.NCitizens, ledger.nCitizens, Column::Copy);
  visit(row.Housing, ledger.housing, Column::FloorAtZero);
  visit(row.Food, ledger.food, Column::Stock);
  visit(row.Wood, ledger.wood, Column::Stock);
  visit(row.Stone, ledger.stone, Column::Stock);
  visit(row.Iron, ledger.iron, Column::Stock);
  visit(row.Gold, ledger.gold, Column::Stock);
  visit(row.Potions, ledger.potions, Column::Stock);
  visit(row.Beer, ledger.beer, Column::Stock);
  visit(row.Mushrooms, ledger.mushrooms, Column::Stock);
  visit(row.CanonBalls, ledger.canonBalls, Column::Stock);
  visit(row.Deaths, ledger.deaths, Column::Copy);
  visit(row.Mounts, ledger.mounts, Column::Copy);
  visit(row.Faith, ledger.faith, Column::Copy);
  visit(row.NewGame, NewGame, Column::Copy);
  visit(row.Catapult, ledger.catapults, Column::FloorAtZero);
  visit(row.Ballista, ledger.ballistas, Column::FloorAtZero);
  visit(row.Trebuchet, ledger.trebuchets, Column::FloorAtZero);
  visit(row.Cannon, ledger.cannons, Column::FloorAtZero);
  visit(row.MagicPillar, ledger.magic_Pillars, Column::FloorAtZero);
  visit(row.DefeatedEnemies, ledger.defeatedEnemies, Column::Copy);
  visit(row.KingdomDate, kingdomDate, Column::Copy);
  visit(row.CitizensKilled, ledger.citizensKilled, Column::Copy);
  visit(row.CastleLevel, ledger.castleLevel, Column::Copy);
  // The offline cycle is the slot's setting: read, never written back.
  visit(row.AcumulationInterval, AcumulateInterval, Column::LoadOnly);
}

// --- Start, saving and play time -----------------------------------------------------------------------

std::string KingdomController::PlayTimeKey() const {
  // Each slot counts its own play time under its own key. If the slot's name cannot be had, the
  // key is plain TimePlayed and the counting goes on.
  std::string slot;
  try {
    if (dM) slot = dM->GetDBName();
  } catch (const std::exception& error) {
    engine::Log::Error("The slot of the play time is unknown: {}", error.what());
  }
  return "TimePlayed" + slot;
}

// Waits frame by frame for the citizens, does the one-time start, and then does not end by itself:
// its last loop is the clock for play time and for the regular save.
engine::Routine KingdomController::StartKingdom() {
  // The citizens' rows come with the data manager's hand-over; the kingdom starts after them.
  for (;;) {
    CitizenController* citizens = citizControl.get();
    if (citizens &&
        (citizens->citizenDataLoaded || (citizens->citizenData && !citizens->citizenData->empty())))
      break;
    co_await engine::NextFrame{};
  }

  // Started but not awaited, so the boost below may be restored while LoadKingdom still waits for
  // the row. That works because RowFields does not list RSB, and the load leaves it alone.
  StartCoroutine("LoadKingdom", LoadKingdom());

  // A boost that was running when the game last paused or quit goes on.
  if (!engine::PlayerPrefs::HasKey("RSBT")) {
    engine::PlayerPrefs::SetInt("RSBT", 0);
  } else if (const int seconds = engine::PlayerPrefs::GetInt("RSBT"); seconds != 0) {
    ledger.RSB = 2;
    remainingTime = seconds;
    boostExtendsFrom = seconds;
    StartCoroutine("RSB_Back", RSB_Back(seconds));
  }
  // Before this point remainingTime does not reflect the stored boost. Pausing or quitting earlier
  // would write that value over the stored one, so both test this flag first.
  boostRestored = true;

  // The key is taken once, so the minutes of this run all go to the slot it began with.
  const std::string playTime = PlayTimeKey();
  for (;;) {
    co_await DelayController::Wait1Minute;
    engine::PlayerPrefs::SetInt(
        playTime, KingdomLedger::Saturate(std::int64_t{engine::PlayerPrefs::GetInt(playTime)} + 1));
    // Refused while the row is still on its way, so this loop may start before the load is done.
    UpdateKingdomStorage();
  }
}

// Waits for the data manager's row and copies it into the ledger and the other saved fields by the
// rules of RowFields. Setting loaded at the end of the copy is what allows saving and the check of
// the time away.
engine::Routine KingdomController::LoadKingdom() {
  // The row counts as handed over once the data manager holds it, whatever its name says.
  for (;;) {
    if (dM && dM->k) break;
    co_await DelayController::WaitHalSecond;
  }

  // The slot upgrade reads the storage kept before the kingdom row had that column.
  if (!engine::PlayerPrefs::HasKey("Storage")) {
    engine::PlayerPrefs::SetInt("Storage", 350);
    engine::PlayerPrefs::Save();
  }

  // The constructor's empty row gives way to the one the data manager holds, and later saves write
  // through that same object.
  k = dM->k;
  RowFields(*k, [this](const auto& column, auto& field, Column rule) {
    using Field = std::remove_reference_t<decltype(field)>;
    // Clamping makes sense for int fields alone. Texts, flags and dates skip this block, as the
    // constexpr test keeps the int rules from being compiled for them; ints marked Copy or
    // LoadOnly reach the plain assignment at the end.
    if constexpr (std::is_same_v<Field, int>) {
      switch (rule) {
        case Column::FloorAtZero:
          field = KingdomLedger::FloorAtZero(column);
          return;
        case Column::Stock:
          field = ledger.StockRule(column);
          return;
        default:
          break;
      }
    }
    field = column;
  });
  // Kept apart from kingdomDate, which saves change. The length of the time away and NeverSaved
  // are both judged by this value.
  dateAtLoad = kingdomDate;
  // Must come before the pending name is handled, as UpdateKingdomStorage returns false until this
  // is set.
  loaded = true;
  if (pendingName) {
    // A name typed while the row was awaited wins over the stored one. The exchange empties
    // pendingName, so it is applied once.
    name = *std::exchange(pendingName, std::nullopt);
    UpdateKingdomStorage();
  }

  if (uIC) {
    uIC->ActivateResourcesTexts();
    uIC->InitializeCastleMenu();
  }
}

// Dates the kingdom, copies its state into the row and writes it. False means that the write did
// not happen or failed, and a caller that must not keep an unsaved change, such as Payee::Pay,
// takes it back.
bool KingdomController::UpdateKingdomStorage() {
  // Before the row is in, a save would overwrite the slot's kingdom with empty values.
  if (!loaded) return false;
  // Until the time away is settled (worked out, and its grant claimed) a saved kingdom keeps the date it
  // was loaded with: a game quit or killed before then offers the grant again at its next opening.
  const bool awaySettled = (offlineChecked && !offlineGrant) || NeverSaved();
  // A kingdom last saved at 08:00 and opened at 12:00 keeps 08:00 in its saves while the grant
  // waits. Once the grant is claimed, the saves carry the current time.
  kingdomDate = awaySettled ? engine::DateTime::FromUnixSeconds(
                                  std::chrono::system_clock::to_time_t(engine::SystemClock::Now()))
                            : dateAtLoad;
  PrepareDataKingdom();
  return UpdateKingdomDB();
}

// Brings k up to date and returns it without writing to disk, so that CitizenDeath can put the
// write into a larger save. The date is left as the last save or load set it.
SQL::Tablas::Kingdom& KingdomController::PrepareDataKingdom() {
  RowFields(*k, [](auto& column, const auto& field, Column rule) {
    if (rule != Column::LoadOnly) column = field;
  });
  return *k;
}

// Writes the row and then, for a player who is signed in, submits the scores. A failed write is
// caught here and becomes false, so callers get an answer and not an exception. The result speaks
// for the row alone, not for the scores.
bool KingdomController::UpdateKingdomDB() {
  if (!dM) {
    engine::Log::Error("The kingdom could not be saved: there is no data manager");
    return false;
  }
  bool saved = true;
  try {
    // The same road at quit: the data manager holds the facade it took when it woke.
    dM->UpdateRecord(*k);
  } catch (const std::exception& error) {
    const auto* database = dynamic_cast<const engine::DatabaseError*>(&error);
    // A disk that refused is on record already and told to the player; anything else is a fault.
    if (database && database->IsStorageFailure())
      engine::Log::Debug("The kingdom could not be saved: {}", error.what());
    else
      engine::Log::Error("The kingdom could not be saved: {}", error.what());
    saved = false;
  }

  PlayServicesManager* services = playServices.get();
  if (!services || !services->IsSignedIn()) return saved;
  services->SubmitScore(LeaderboardNames::Mightyarmy, GetSoldiers());
  services->SubmitScore(LeaderboardNames::Filthyritch, ledger.gold);
  services->SubmitScore(LeaderboardNames::Monsterhunter, ledger.defeatedEnemies);
  // Added up in 64 bits, since four stocks of 999,999,999 come to nearly 4 billion, more than a
  // 32-bit int holds.
  services->SubmitScore(LeaderboardNames::Storeitall,
                        std::int64_t{ledger.food} + ledger.wood + ledger.stone + ledger.iron);
  return saved;
}

// Counts a boost down minute by minute and then ends it. 900 seconds make 15 passes; 100 seconds
// make two, leaving 40 and then -20. remainingTime is read again after each wait, so a running
// boost is lengthened just by setting it.
engine::Routine KingdomController::RSB_Back(int seconds) {
  if (uIC) {
    uIC->UpdateResourceBoost(ledger.RSB);
    uIC->ActivateResourcesTexts();
  }
  remainingTime = seconds;
  while (remainingTime > 0) {
    if (uIC) uIC->UpdateRSB_Timer(remainingTime / 60);
    // On disk as each minute starts: a kill costs the boost at most the minute under way.
    KeepBoostTime(remainingTime);
    // Taken off before the wait, so a pause within the minute stores the time without the minute
    // under way.
    remainingTime -= 60;
    co_await DelayController::Wait1Minute;
  }
  ledger.RSB = 1;
  // The last step may overshoot below 0; an ended boost has no time left to store on pause.
  remainingTime = 0;
  boostExtendsFrom = 0;
  KeepBoostTime(0);
  if (uIC) {
    uIC->UpdateResourceBoost(1);
    uIC->UpdateRSB_Timer(0);
    uIC->ActivateResourcesTexts();
  }
}

void KingdomController::GetInput() {
  const std::string typed = Trim(NameSetter);
  if (typed.empty()) {
    // A kingdom keeps its name rather than lose it to an empty field.
    NameSetter = name;
    return;
  }
  // The name, the input field and the shown name are set alike, so the trimmed text also replaces
  // what was typed.
  name = typed;
  NameSetter = typed;
  KingdomName = typed;
  // Before the row is in, the load would overwrite the name: it takes it over when it comes.
  if (!loaded) pendingName = typed;
  // Before the load this save is refused; LoadKingdom makes up for it when it takes over
  // pendingName.
  UpdateKingdomStorage();
}

void KingdomController::OnApplicationPause(bool paused) {
  (void)paused;  // pausing and resuming alike
  UpdateKingdomStorage();
  if (boostRestored) {
    // A paused game may be closed without quitting: keep the boost on disk now.
    boostExtendsFrom = remainingTime;
    KeepBoostTime(remainingTime);
  }
}

void KingdomController::KeepBoostTime(int seconds) {
  // A failed write is logged by the preferences themselves; the time stays in memory.
  engine::PlayerPrefs::SetInt("RSBT", seconds);
  engine::PlayerPrefs::Save();
}

void KingdomController::OnApplicationQuit() {
  UpdateKingdomStorage();
  if (boostRestored) {
    boostExtendsFrom = remainingTime;
    engine::PlayerPrefs::SetInt("RSBT", remainingTime);
  }
  engine::Log::Info("Kingdom data saved correctly");
}

// Starts a boost of a new size with 900 seconds, or adds 900 to one of the same size. The time
// goes to disk at once in both cases, so a sudden end of the game does not lose it.
void KingdomController::BoostResourcesGathering(int boost) {
  if (boost != ledger.RSB) {
    ledger.RSB = boost;
    if (uIC) uIC->UpdateResourceBoost(boost);
    boostExtendsFrom = 900;
    KeepBoostTime(900);
    // The old countdown has to stop first. Two of them would both take time from remainingTime,
    // and whichever ended first would set the boost back to 1.
    StopCoroutine("RSB_Back");
    StartCoroutine("RSB_Back", RSB_Back(900));
    return;
  }
  // A boost of that size runs: 15 minutes more, counted from the time as of its start, last extension or
  // last pause.
  const int seconds = boostExtendsFrom + 900;
  // Extensions add up: a boost begun at 900 goes to 1800 and then 2700, however much of it has
  // run, unless a pause has lowered the base in between. RSB_Back picks up the new time at its
  // next pass and needs no restart.
  boostExtendsFrom = seconds;
  KeepBoostTime(seconds);
  remainingTime = seconds;
}

// --- Time away -------------------------------------------------------------------------------------------

namespace {

engine::DateTime ClockNow() {
  return engine::DateTime::FromUnixSeconds(std::chrono::system_clock::to_time_t(engine::SystemClock::Now()));
}

}  // namespace

// dateAtLoad does not change with saves, so a kingdom that was new when loaded counts as never
// saved for the whole session. Its saves therefore take the current time from the first one on.
bool KingdomController::NeverSaved() const { return dateAtLoad.ToText().rfind("0001-", 0) == 0; }

int KingdomController::LessThan999999(double d) { return OfflineAccumulation::LessThan999999(d); }

// Settles the time away once; later calls return without doing anything. A call made before the
// load does not use up that one turn and can be repeated.
void KingdomController::OfflineChecks() {
  if (!loaded) {
    engine::Log::Warning("The time away is not worked out before the kingdom has loaded");
    return;
  }
  if (offlineChecked) return;
  // Set before the work starts, so a reckoning that fails is logged and not tried again.
  offlineChecked = true;
  try {
    // A kingdom never saved keeps the first of January of year 1.
    if (NeverSaved())
      SetInitialSessionTime();
    else
      CheckAcumulatedResources_LevelUp();
  } catch (const std::exception& error) {
    engine::Log::Error("The time away could not be worked out: {}", error.what());
  }
}

void KingdomController::SetInitialSessionTime() {
  kingdomDate = ClockNow();
  UpdateKingdomStorage();
}

// Turns the time since dateAtLoad into a grant. One with something in it waits in the panel for
// the player's claim; an empty one is claimed here at once, or dropped during the tutorial.
void KingdomController::CheckAcumulatedResources_LevelUp() {
  GetKingdomIncome();
  const engine::DateTime now = ClockNow();
  // Kept with its fraction: 5,430 seconds are 90.5 minutes. LevelUpOffline later gets the whole
  // 90.
  const double minutes = static_cast<double>(now.UnixSeconds() - dateAtLoad.UnixSeconds()) / 60.0;
  const int citizens = citizControl ? static_cast<int>(citizControl->citizenList.size()) : 0;
  const OfflineAccumulation::Result result = OfflineAccumulation::Compute(
      minutes, AcumulateInterval,
      {acumulatedFood, acumulatedWood, acumulatedStone, acumulatedIron, acumulatedGold, acumulatedFaith},
      citizens);
  // The clock restarts from now, whatever was granted.
  kingdomDate = now;
  // The outcomes without a grant return with offlineGrant still empty. The time away then counts
  // as settled, and the next save carries the current date.
  switch (result.outcome) {
    case OfflineAccumulation::Outcome::NoInterval:
      engine::Log::Error("The kingdom's offline interval is {} minutes: nothing is granted for the time away",
                         AcumulateInterval);
      return;
    case OfflineAccumulation::Outcome::TooShort:
      engine::Log::Info("{:.1f} minutes away, not more than one offline interval of {}: nothing is granted",
                        minutes, AcumulateInterval);
      return;
    case OfflineAccumulation::Outcome::ClockBehind:
      engine::Log::Warning(
          "The clock stands before the kingdom's last save: nothing is granted for the time away");
      return;
    case OfflineAccumulation::Outcome::Granted:
      break;
  }
  BackgroundAcumulationCicles = result.cycles;
  const auto& a = result.amounts;
  // Up to here these fields held the income of one cycle; now they hold what the time away earned.
  // offlineGrant keeps its own copy, because the next GetKingdomIncome overwrites them.
  acumulatedFood = a[0];
  acumulatedWood = a[1];
  acumulatedStone = a[2];
  acumulatedIron = a[3];
  acumulatedGold = a[4];
  acumulatedFaith = a[5];
  offlineGrant = a;
  const bool tutorial = uIC && uIC->IsTutorialActive();
  if (OfflineAccumulation::AnyPositive(a)) {
    if (uIC) uIC->SetAcumulatedResources(a[0], a[1], a[2], a[3], a[4], a[5]);
    // The workers learnt while away whatever the kingdom earned.
    if (!tutorial) LevelUpOffline(static_cast<int>(minutes));
    return;
  }
  if (uIC && uIC->IsTutorialActive()) {
    // Left in place, a grant of nothing would go on holding the saved date back.
    offlineGrant.reset();
    return;
  }
  // There is nothing to show in the panel, so the claim is made here. It empties offlineGrant and
  // saves, and the message about it follows three seconds later.
  GetOfflineAcumulatedResources(false);
  LevelUpOffline(static_cast<int>(minutes));
  StartCoroutine(Waitfor(3.0f));
}

void KingdomController::LevelUpOffline(int minutes) {
  // The flag keeps one absence from teaching the citizens twice. Without a citizen controller it
  // stays unset, as nothing was taught.
  if (offlineLevelledUp || !citizControl) return;
  offlineLevelledUp = true;
  citizControl->CitizenImproveSkillOffline(minutes);
}

// Claims the pending grant, plain or with the bonus for a video. It leaves offlineGrant before it
// is paid, so that a second claim finds nothing and the save inside PayOfflineGrant sees the time
// away as settled and writes the current date.
void KingdomController::GetOfflineAcumulatedResources(bool adsReward) {
  if (!offlineGrant) {
    engine::Log::Info("The time away was paid already");
    return;
  }
  if (!adsReward) {
    PayOfflineGrant(*std::exchange(offlineGrant, std::nullopt));
    return;
  }
  if (!Ads) {
    engine::Log::Error("There is no ads manager for the offline claim's video");
    return;
  }
  // The grant stays pending while the video runs. If the plain claim is made meanwhile, the
  // callback finds offlineGrant empty and pays nothing more.
  Ads->ShowRewardedVideo("Offline_Resource_Gathering", [this](AdsManager::Outcome outcome) {
    // Only a video watched to the end pays the bonus; otherwise the panel stays for the plain claim.
    if (outcome != AdsManager::Outcome::Finished || !offlineGrant) return;
    engine::Analytics::DesignEvent("Advertisement Finished: Offline Resources Boost");
    PayOfflineGrant(OfflineAccumulation::WithAdBonus(*std::exchange(offlineGrant, std::nullopt)));
    Advise("USER_ADVISE_ADS_THANKS");
  });
}

void KingdomController::PayOfflineGrant(const std::array<int, 6>& amounts) {
  // The order must match that of the amounts, which are food, wood, stone, iron, gold and faith
  // both here and in the offline result.
  constexpr std::array<KingdomField, 6> fields = {KingdomField::Food,  KingdomField::Wood,
                                                  KingdomField::Stone, KingdomField::Iron,
                                                  KingdomField::Gold,  KingdomField::Faith};
  for (std::size_t i = 0; i < fields.size(); ++i)
    if (amounts[i] != 0) AddKingdomFieldResource(fields[i], amounts[i]);
  // One save covers all the additions, as they do not save by themselves.
  UpdateKingdomStorage();
  if (uIC) uIC->CloseAcumulatedResources();
}

// Tells the player after a delay that there is no income, with the text for FOOD in place of
// REPLACE. The HUD is tested after the wait, since it may have gone by then.
engine::Routine KingdomController::Waitfor(float seconds) {
  co_await engine::WaitForSeconds{seconds};
  std::string advice = Text("USER_ADVISE_NO_RES_INCOME");
  if (const auto at = advice.find("REPLACE"); at != std::string::npos) advice.replace(at, 7, Text("FOOD"));
  if (uIC) uIC->AdviseToUser(advice);
}
