#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/data/DateTime.h"
#include "game/kingdom/BuildingType.h"
#include "game/kingdom/KingdomField.h"
#include "game/kingdom/KingdomLedger.h"
#include "game/foundation/ScreensRef.h"

class AccessDb;
class AdsManager;
class GameController;
class BuildingController;
class CitizenController;
class DataManager;
class EnemyController;
class ItemController;
class MountController;
class PlayServicesManager;
class TextManager;
namespace SQL::Tablas {
struct Buildings;
struct Kingdom;
}  // namespace SQL::Tablas

// The kingdom of the open save slot: its name, population, free housing, the one storage capacity that
// caps every stock resource, the stock itself, faith, mounts, siege weapons, counters and castle level.
// Every other part of the game changes the kingdom only through the operations here: producers add,
// consumers spend, and payments go through the purchase operations. Every change is clamped to the
// field's range and computed in 64 bits, so no stock, score or counter ever wraps around.
//
// The kingdom loads its row when the data manager hands it over, saves it every minute of play, on
// pause, on quit, after renaming and after rewards, and counts the minutes played in the slot.
class KingdomController : public engine::Component {
 public:
  KingdomController();

  // The in-memory Kingdom row of the open slot: an empty row until the load takes the data manager's
  // row, which both then share.
  std::shared_ptr<SQL::Tablas::Kingdom> k;

  // The stock, the counters and their rules.
  KingdomLedger ledger;

  std::string name;
  engine::DateTime kingdomDate;
  // Offline production cycle in minutes, from the row.
  int AcumulateInterval = 0;
  bool NewGame = false;
  double BackgroundAcumulationCicles = 0.0;

  // The kingdom panel: the name input field's text and the name label.
  std::string NameSetter;
  std::string KingdomName;
  // The statistics panel's labels, as GetKingdomIncome writes them.
  std::string GoldIncome, FaithIncome, FoodIncome, WoodIncome, StoneIncome, IronIncome;
  std::string GoldExpense, FoodExpense, WoodExpense, StoneExpense, IronExpense;
  std::string AverageHunger, AverageHappiness, Totalhousing, TotalPopulation, TotalSoldiers, TotalDeaths,
      TotalPotions, TotalMounts, TotalBeers, TotalMushrooms, TotalCanonBalls, TotalSiegeWeapons,
      TotalGearItems, TotalBuildings, TotalDefeatedEnemies, TotalDefeatedBosses, TotalCitizensKilled,
      TotalTimePlayed;

  // The kingdom's income per cycle (later the offline amounts).
  int acumulatedFood = 0, acumulatedWood = 0, acumulatedStone = 0, acumulatedIron = 0, acumulatedGold = 0,
      acumulatedFaith = 0;
  // Set by the ads service after a prayer ad; the kingdom does not read it.
  bool GodsPrayer = false;
  // Seconds of resource boost left.
  int remainingTime = 0;

  // Properties. Stock resources follow the stock rule against the current storage; housing, storage
  // and siege weapons are floored at 0; the rest are stored as given.
  const std::string& Name() const { return name; }
  void SetName(std::string value) { name = std::move(value); }
  int NCitizens() const { return ledger.nCitizens; }
  void SetNCitizens(int value) { ledger.nCitizens = value; }
  int Housing() const { return ledger.housing; }
  void SetHousing(int value) { ledger.housing = KingdomLedger::FloorAtZero(value); }
  int Storage() const { return ledger.storage; }
  void SetStorage(int value) { ledger.storage = KingdomLedger::FloorAtZero(value); }
  int Ballistas() const { return ledger.ballistas; }
  void SetBallistas(int value) { ledger.ballistas = KingdomLedger::FloorAtZero(value); }
  int Catapults() const { return ledger.catapults; }
  void SetCatapults(int value) { ledger.catapults = KingdomLedger::FloorAtZero(value); }
  int Trebuchets() const { return ledger.trebuchets; }
  void SetTrebuchets(int value) { ledger.trebuchets = KingdomLedger::FloorAtZero(value); }
  int Cannons() const { return ledger.cannons; }
  void SetCannons(int value) { ledger.cannons = KingdomLedger::FloorAtZero(value); }
  int Magic_Pillars() const { return ledger.magic_Pillars; }
  void SetMagic_Pillars(int value) { ledger.magic_Pillars = KingdomLedger::FloorAtZero(value); }
  int Food() const { return ledger.food; }
  void SetFood(std::int64_t value) { ledger.food = ledger.StockRule(value); }
  int Wood() const { return ledger.wood; }
  void SetWood(std::int64_t value) { ledger.wood = ledger.StockRule(value); }
  int Stone() const { return ledger.stone; }
  void SetStone(std::int64_t value) { ledger.stone = ledger.StockRule(value); }
  int Iron() const { return ledger.iron; }
  void SetIron(std::int64_t value) { ledger.iron = ledger.StockRule(value); }
  int Gold() const { return ledger.gold; }
  void SetGold(std::int64_t value) { ledger.gold = ledger.StockRule(value); }
  int Deaths() const { return ledger.deaths; }
  void SetDeaths(int value) { ledger.deaths = value; }
  int Beer() const { return ledger.beer; }
  void SetBeer(std::int64_t value) { ledger.beer = ledger.StockRule(value); }
  int Potions() const { return ledger.potions; }
  void SetPotions(std::int64_t value) { ledger.potions = ledger.StockRule(value); }
  int Mushrooms() const { return ledger.mushrooms; }
  void SetMushrooms(std::int64_t value) { ledger.mushrooms = ledger.StockRule(value); }
  int Mounts() const { return ledger.mounts; }
  void SetMounts(int value) { ledger.mounts = value; }
  int CanonBalls() const { return ledger.canonBalls; }
  void SetCanonBalls(std::int64_t value) { ledger.canonBalls = ledger.StockRule(value); }
  int Faith() const { return ledger.faith; }
  void SetFaith(int value) { ledger.faith = value; }
  const engine::DateTime& KingdomDate() const { return kingdomDate; }
  void SetKingdomDate(engine::DateTime value) { kingdomDate = value; }
  int DefeatedEnemies() const { return ledger.defeatedEnemies; }
  void SetDefeatedEnemies(int value) { ledger.defeatedEnemies = value; }
  int CitizensKilled() const { return ledger.citizensKilled; }
  void SetCitizensKilled(int value) { ledger.citizensKilled = value; }
  int CastleLevel() const { return ledger.castleLevel; }
  void SetCastleLevel(int value) { ledger.castleLevel = value; }

  int GetMaxCitizens() const { return ledger.maxCitizens; }

  // The stock rule: 0 below 0, the storage (never above 999,999,999) at or above it.
  int StockRule(std::int64_t value) const { return ledger.StockRule(value); }

  // --- Resource operations ---------------------------------------------------------------------------

  // Adds to one field. The boost multiplies gains of food, wood, stone, iron, gold and faith; a negative
  // amount (a payment) is taken once. `updateDB` has no effect: the periodic save keeps the row.
  void AddKingdomFieldResource(KingdomField field, int amount, bool updateDB = false);
  // Subtracts from one field; a negative amount counts by its absolute value. Never boosted.
  void SpendResource(KingdomField field, int amount, bool updateDB = false);
  // The payment for a recruit: refused (with advice) when the population is full or gold is short; a
  // negative price is a caller's fault, refused and logged.
  bool Purchase(int cost);
  // Whether Purchase would take that price now, with its advice when it would not; nothing is taken.
  bool CanPurchase(int cost) const;
  // The payment for an item bought in the shop; a negative price is refused and logged.
  bool PurchaseItem(int cost);
  // Whether a building's wood, stone and iron (and, for a defence tower, its siege weapon) are in stock.
  // Spends nothing: the price is taken when the building is placed.
  bool PurchaseBuilding(BuildingType type);
  // The market: one unit of a resource, a siege weapon (codes 1 to 13) or the price of a mount (14 to 30)
  // for a fixed price. Nothing is spent when a test fails; true when the kingdom took the price.
  bool PurchaseResource(int code);
  // Upgrades the castle for gold, one level at a time up to level 5.
  void CastleLevelUp();
  // A citizen died: one death more, one citizen less, one bed free.
  void CitizenDeath();
  // The same, saved at once: `citizenWrites` (the dead citizen's rows) and the kingdom's row land in one
  // transaction, so no slot holds a death its count of the living has not heard of.
  void CitizenDeath(const std::function<void()>& citizenWrites);
  // The player had a citizen killed.
  void CitizenPlayerKilled();
  // Spends one cannonball when there is one; false when there is none (no shot then).
  bool FireCanon();
  // The tutorial is over; the next save stores it.
  void TutorialEnd();
  // 1 (the King) plus the living citizens whose kind is a fighting one.
  int GetSoldiers() const;
  // Fills the statistics panel and works out the kingdom's income per cycle.
  void GetKingdomIncome();
  int GetGoldExpenses() const;
  int GetFoodExpenses() const;
  int GetWoodExpenses() const;
  int GetStoneExpenses() const;
  int GetIronExpenses() const;

  // --- Start, saving and play time -------------------------------------------------------------------

  // Started by name ("StartKingdom") by the data manager when it sets the scene up: loads the kingdom,
  // restores a running boost, then every minute of play counts a minute and saves the kingdom.
  engine::Routine StartKingdom();
  // Waits for the data manager's kingdom row and takes it.
  engine::Routine LoadKingdom();
  // Saves the kingdom (stamped with the time of the save, or with the loaded date while the time away is
  // not settled), once it has been loaded. False when it was not saved.
  bool UpdateKingdomStorage();
  // Copies the fields into the row and returns it.
  SQL::Tablas::Kingdom& PrepareDataKingdom();
  // Writes the row to the slot, then submits the leaderboard scores while signed in. False when the row
  // could not be written.
  bool UpdateKingdomDB();
  // The boost countdown, in whole minutes of play.
  engine::Routine RSB_Back(int seconds);
  // Starts or, for a boost of the size running, extends the resource boost by 15 minutes of play.
  void BoostResourcesGathering(int boost);

  // --- Time away ------------------------------------------------------------------------------------

  // Once per opening of the game scene, after the load (the welcome panel's close button): stamps a
  // kingdom that was never saved, or works out what it gave while the game was closed.
  void OfflineChecks();
  void SetInitialSessionTime();
  // Works out the grant for the time since the save the kingdom was loaded from and offers it in the
  // offline panel; a grant with nothing positive (the citizens only ate) is applied at once.
  void CheckAcumulatedResources_LevelUp();
  // Claims the grant once: plainly, or with 30 % more once a rewarded video was watched to the end (the
  // panel stays open for the plain claim otherwise).
  void GetOfflineAcumulatedResources(bool adsReward);
  static int LessThan999999(double d);
  // Tells the player, `seconds` of play later, that the kingdom has no food income.
  engine::Routine Waitfor(float seconds);
  // The save date the kingdom was loaded with: the time away is measured from it, whatever the saves
  // since have stamped.
  const engine::DateTime& loadedKingdomDate() const { return dateAtLoad; }
  // A grant waits to be claimed.
  bool offlineGrantPending() const { return offlineGrant.has_value(); }

  // Renames the kingdom from the name field (trimmed; an empty name is refused). A rename before the
  // kingdom has loaded is applied, and saved, when it loads.
  void GetInput();

  // Takes the data manager, the HUD, the text manager, the games service and the controllers it reads
  // from the hub, once.
  void Awake() override;
  void TakeHub(const GameController& hub);
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  // True once the kingdom row has been taken and copied into the fields: saves wait for it.
  bool kingdomLoaded() const { return loaded; }
  // The preference that counts the minutes played in the open slot: "TimePlayed" + the slot's name.
  std::string PlayTimeKey() const;

 private:
  // The kingdom's text for a key, in the player's language.
  std::string Text(std::string_view key) const;
  void Advise(std::string_view key) const;
  void RefreshResourceBar() const;
  void CheckAchivementFor(KingdomField field) const;
  void Refused(std::string_view operation, KingdomLedger::Refusal refusal, int cost) const;
  std::optional<SQL::Tablas::Buildings> BuildingBaseRow(const std::string& nameKey) const;
  // How a column's value is taken when the row loads: as it is, floored at 0, or by the stock rule; a
  // load-only column is never written back.
  enum class Column { Copy, FloorAtZero, Stock, LoadOnly };
  // The row's columns the kingdom keeps, each beside its field and how a loaded value is taken: the one
  // list both the load and the save walk.
  template <class Visit>
  void RowFields(SQL::Tablas::Kingdom& row, Visit&& visit);

  // Taken when the kingdom wakes (see Awake).
  engine::Ref<AccessDb> dBAccess;
  engine::Ref<DataManager> dM;
  ScreensRef uIC;
  engine::Ref<TextManager> textManager;
  engine::Ref<PlayServicesManager> playServices;
  engine::Ref<CitizenController> citizControl;
  engine::Ref<BuildingController> buildingControl;
  engine::Ref<MountController> mountControl;
  engine::Ref<ItemController> itemController;
  engine::Ref<EnemyController> enemyControl;
  engine::Ref<AdsManager> Ads;
  bool loaded = false;
  // Set once the boost has been restored at start: until then "RSBT" belongs to the last session.
  bool boostRestored = false;
  // The boost's seconds as of its start, its last extension, or the last pause or quit: a second video
  // adds its fifteen minutes to these.
  int boostExtendsFrom = 0;
  // "RSBT" = seconds, written to disk at once: a game killed later restores what was left then.
  void KeepBoostTime(int seconds);
  // A name given before the row was in: applied when it loads.
  std::optional<std::string> pendingName;
  engine::DateTime dateAtLoad;
  // The kingdom was loaded with the date of year 1: it had never been saved.
  bool NeverSaved() const;
  bool offlineChecked = false;
  // The time away's levels, given once per opening of the game scene.
  bool offlineLevelledUp = false;
  void LevelUpOffline(int minutes);
  // The grant offered and not yet claimed: food, wood, stone, iron, gold, faith.
  std::optional<std::array<int, 6>> offlineGrant;
  void PayOfflineGrant(const std::array<int, 6>& amounts);
};
