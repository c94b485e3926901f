/*
 * Holds the rows of the chosen save slot and moves them between the database and the game, in two
 * modes told apart by gameScene. In the title scene, Start launches CheckSavedGames, which
 * examines the slots and announces the playable ones; SelectCurrentDataBase, SetMap and ResetDB
 * then work on the slot picked. In a game scene, SetUpData reads the slot and the loaders run one
 * by one, each begun by the event that ends the one before. The slot number travels between scenes
 * in the CurrentSavedPlay preference. A facade's one save-slot connection serves the slots in
 * turn, so PointSlotAt comes before work on another slot.
 */
#include "game/data/DataManager.h"

#include "game/data/GameDataReader.h"

#include "engine/core/ComponentCall.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/data/Transaction.h"
#include "engine/core/MissingReferenceError.h"
#include "engine/core/NextFrame.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/WaitForSeconds.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/DailyRewards.h"
#include "game/data/MountRows.h"
#include "game/data/NewGameReset.h"
#include "game/data/PlayerRewards.h"
#include "game/data/SchemaUpgrade.h"
#include "game/data/SlotCheck.h"
#include "game/data/tables/PlayerCitizenRecord.h"
#include "game/data/tables/PlayerItems.h"
#include "game/data/tables/Playerbuildings.h"
#include "game/data/tables/Playercitizens.h"
#include "game/foundation/DelayController.h"
#include "game/foundation/GameController.h"

#include <boost/describe/class.hpp>

#include <algorithm>
#include <array>
#include <chrono>
#include <utility>
#include <cstdint>
#include <exception>
#include <optional>
#include <stdexcept>

THORNVALE_COMPONENT(DataManager, NewGameButton, ContinueButton, NewGameWarning, MapSelection);
THORNVALE_CALLS(DataManager, SelectCurrentDataBase, SetNewGameWarning, SetMap, ResetDB);

namespace {

// The keys of the saved game's loading, in the order they come.
constexpr const char* BuildingsLoadedKey = "FinishLoadingBuildings";
// The wording differs from key to key (FinishLoading, FinishedLoading, Finished), so whoever
// raises one must use its exact text.
constexpr const char* CitizensLoadedKey = "FinishLoadingCitizens";
constexpr const char* EventsLoadedKey = "FinishLoadingEvents";
constexpr const char* GearItemsLoadedKey = "FinishedLoadingGearItems";
constexpr const char* OptionsLoadedKey = "FinishedLoadingPlayerOptions";
constexpr const char* EnemiesLoadedKey = "FinishedLoadingEnemies";
constexpr const char* SpellsLoadedKey = "FinishedSpells";

// Only the Id of the largest-id row is read.
struct IdRow {
  std::int32_t Id = 0;
};
// Gives the row mapping the member's name, which has to match the column Id.
BOOST_DESCRIBE_STRUCT(IdRow, (), (Id))

// The Id of the row with the largest Id of `table`; nothing when the table is empty.
std::optional<int> LargestId(const AccessDb& facade, const std::string& table) {
  // On an empty table max(Id) is NULL, and a comparison with NULL matches nothing, so no row comes
  // back. With Ids 2, 9 and 5 the row 9 is returned.
  const std::string sql = "SELECT * FROM " + table + " WHERE Id=(SELECT max(Id) FROM " + table + ")";
  const auto rows = facade.ConnectionFor(table, sql).Query<IdRow>(sql);
  if (rows.empty()) {
    return std::nullopt;
  }
  return rows.front().Id;
}

// For callers to whom an empty table is an error: the absent Id becomes an exception.
int RequireLargestId(const AccessDb& facade, const std::string& table) {
  const auto id = LargestId(facade, table);
  if (!id) {
    throw std::out_of_range("table " + table + " has no rows");
  }
  return *id;
}

}  // namespace

void DataManager::Awake() {
  ownFacade = GetComponent<AccessDb>();
  // Finding a hub is what makes this a game scene. It has to happen before Start, which chooses
  // its path by gameScene.
  if (const GameController* hub = GameController::OfScene()) TakeHub(*hub);
}

void DataManager::TakeHub(const GameController& hub) {
  gameScene = true;
  hubFacade = hub.dBAccess;
  uIC = hub.hudScreens();
  fpsStabilizer = hub.frameRateGuard();
}

void DataManager::OnDestroy() {
  // Waits for a save still running in the background, so that it ends before this object and its
  // members go.
  TakeBackgroundSave(true);
  // A listener is empty unless SubscribeSteps made it, so in the title scene there is nothing to
  // stop.
  for (const auto& [key, listener] : StepListeners())
    if (*listener) EventManager::StopListening(key, *listener);
}

// Pairs each key with the listener of the step that follows it: the end of the buildings starts
// the citizens. Subscribing and unsubscribing both walk this table, so a new step needs an entry
// here.
std::array<std::pair<const char*, EventManager::Listener*>, 7> DataManager::StepListeners() {
  return {{{BuildingsLoadedKey, &LoadCitizens},
           {CitizensLoadedKey, &LoadGameEvents},
           {EventsLoadedKey, &LoadGearItems},
           {GearItemsLoadedKey, &LoadPlayerOptions},
           {OptionsLoadedKey, &LoadEnemies},
           {EnemiesLoadedKey, &LoadSpells},
           {SpellsLoadedKey, &LoadFinished}}};
}

// The row inserts and deletes below go through this, so without a hub they throw before they reach
// a database.
AccessDb& DataManager::HubFacade() const {
  if (!hubFacade) {
    throw engine::MissingReferenceError("there is no hub to reach the database through");
  }
  return *hubFacade;
}

// dbaccess must be set by now; CheckSavedGames, ReadSlot and ResetDB do that. Code that may run
// earlier uses UpdateFacade.
AccessDb& DataManager::OwnFacade() const { return *dbaccess; }

void DataManager::TraceWrite(std::string_view what) const { saves.Trace(what); }

bool DataManager::SaveTogether(std::string_view what, const std::function<void()>& writes) {
  return saves.Together(what, writes);
}

void DataManager::SaveInBackground(std::string_view what, std::function<void(engine::Database&)> writes,
                                   std::function<void(bool)> landed) {
  saves.InBackground(what, std::move(writes), std::move(landed));
}

void DataManager::TakeBackgroundSave(bool wait) { saves.TakeBackground(wait); }

// Asks every frame without waiting, so a finished background save is taken up soon and an
// unfinished one does not hold up the frame.
void DataManager::Update() { TakeBackgroundSave(false); }

bool DataManager::SaveRefused(const std::exception& error) { return saves.Refused(error); }

// Chooses the facade by the scene and not by dbaccess, so it works before any slot has been
// pointed at.
AccessDb& DataManager::UpdateFacade() const {
  if (gameScene) {
    return HubFacade();
  }
  if (!ownFacade) {
    throw engine::MissingReferenceError("the title scene's data manager has no facade on its object");
  }
  return *ownFacade;
}

void DataManager::InsertCitizen(const SQL::Tablas::Playercitizens& data) {
  // Traced before the insert, so the attempt is on record even when the insert throws.
  TraceWrite("new Playercitizens row");
  HubFacade().InsertData(data);
}

void DataManager::InsertCitizenRecord(const SQL::Tablas::PlayerCitizenRecord& data) {
  HubFacade().InsertData(data);
}

void DataManager::InsertBuilding(const SQL::Tablas::Playerbuildings& data) {
  TraceWrite("new Playerbuildings row");
  HubFacade().InsertData(data);
}

void DataManager::InsertPlayerItem(const SQL::Tablas::PlayerItems& data) {
  TraceWrite("new PlayerItems row");
  HubFacade().InsertData(data);
}

void DataManager::DeleteCitizen(const SQL::Tablas::Playercitizens& data) {
  TraceWrite("Playercitizens row deleted");
  HubFacade().DeleteCitizen(data);
}

void DataManager::DeleteBuilding(const SQL::Tablas::Playerbuildings& data) {
  TraceWrite("Playerbuildings row deleted");
  HubFacade().DeleteBuilding(data);
}

void DataManager::DeleteCitizenRecord(const SQL::Tablas::PlayerCitizenRecord& data) {
  HubFacade().DeleteCitizenRecord(data);
}

void DataManager::DeleteItem(const SQL::Tablas::PlayerItems& data) { HubFacade().DeleteItemRecord(data); }

void DataManager::DropTable() {
  // The table itself goes, not only its rows as in ResetTable, so reading it fails until it is
  // created again.
  const std::string sql = "DROP TABLE \"PlayerCitizenRecord\"";
  OwnFacade().ConnectionFor("PlayerCitizenRecord", sql).Execute(sql);
}

// Reads through dbaccess, whereas the building and item versions need the hub. An empty table
// throws here.
int DataManager::GetMaxIDCitizen(const std::string& table) { return RequireLargestId(OwnFacade(), table); }

int DataManager::GetMaxIDBuilding(const std::string& table) { return RequireLargestId(HubFacade(), table); }

int DataManager::GetMaxIDItem(const std::string& table) {
  try {
    // An empty table also gives 0, so the result alone does not tell it from a failed read.
    return LargestId(HubFacade(), table).value_or(0);
  } catch (const std::exception& error) {
    // Reported as "no items yet", as the item controller expects; the log still tells what broke.
    engine::Log::Error("GetMaxIDItem({}): {}", table, error.what());
    return 0;
  }
}

// In a game scene nothing has pointed `dbaccess` at a slot yet when the first texts are asked for; the
// scene's own facade reads the same game data.
GameDataReader DataManager::GameData() const {
  return (dbaccess ? OwnFacade() : UpdateFacade()).GameData();
}

SQL::Tablas::Language DataManager::GetText(const std::string& ID) {
  // The last text read stays in `lang`, overwritten by the next call; the caller gets a copy of
  // its own.
  lang = GameData().Text(ID);
  return lang;
}

SQL::Tablas::ItemText DataManager::GetItemText(int ID) {
  iText = GameData().ItemText(ID);
  return iText;
}

// --- Save slots
// ---------------------------------------------------------------------------------------------

namespace {

// Waited after each try at a slot's options and again after a slot that passed its checks.
constexpr engine::WaitForSeconds SlotReadPause{0.3};
// The title check asks at this interval whether a slot's transaction has ended; the bonus grant
// uses the shorter one below.
constexpr engine::WaitForSeconds TransactionPause{1.0};
constexpr engine::WaitForSeconds RewardTransactionPause{0.1};

// Returns a reference into `rows`, so the vector must outlive its use; the callers copy the row or
// a field at once. `what` completes the message, as in "the slot has no kingdom row".
template <class Row>
Row& FirstRow(std::vector<Row>& rows, const char* what) {
  if (rows.empty()) {
    throw std::out_of_range(std::string("the slot has no ") + what);
  }
  return rows.front();
}

}  // namespace

void DataManager::Start() {
  const auto selectors = engine::FindObjectsOfType<DB_Selector>();
  // When the scene has several selectors, the first one found is used.
  dB_Selector = selectors.empty() ? nullptr : selectors.front();
  if (gameScene) {
    // Without slot templates there is no chosen slot to bring back, and nothing to hand over.
    if (!dB_Selector) {
      engine::Log::Warning("game scene: the scene names no slot templates, so no saved game is loaded");
      return;
    }
    SetUpData();
    return;
  }
  // Runs before the selector is checked, so the preferences get their defaults even when no slot
  // can be examined.
  CheckDataUpdates();
  if (!dB_Selector) {
    engine::Log::Warning("title: the scene names no slot templates, so no slot is checked");
    return;
  }
  StartCoroutine(CheckSavedGames());
}

void DataManager::CheckDataUpdates() {
  using engine::PlayerPrefs;
  // Only an absent key is written, so a value already stored survives every later start.
  if (!PlayerPrefs::HasKey("AutoResGather")) {
    PlayerPrefs::SetInt("AutoResGather", 0);
  }
  if (!PlayerPrefs::HasKey("TimePlayed")) {
    PlayerPrefs::SetInt("TimePlayed", 0);
  }
  // One check covers both notification keys: they are set together when the first is absent.
  if (!PlayerPrefs::HasKey("ResourcesNotification")) {
    PlayerPrefs::SetInt("ResourcesNotification", 0);
    PlayerPrefs::SetInt("DailyRewardNotification", 0);
  }
  PlayerPrefs::Save();
}

engine::DatabaseConnection& DataManager::SlotConnection() const { return SlotConnection(OwnFacade()); }

engine::DatabaseConnection& DataManager::SlotConnection(AccessDb& facade) {
  if (!facade.dbManagerUser) throw engine::MissingReferenceError("the facade has no save-slot connection");
  return *facade.dbManagerUser;
}

// Goes through UpdateFacade, so background saves reach the right slot in either scene.
engine::Database& DataManager::SavingDatabase() const { return SlotConnection(UpdateFacade()).Connection(); }

// The connection comes back closed, so the caller can inspect the file before opening it. Without
// a selector, or with an index outside 0 to 3, the template is empty.
engine::DatabaseConnection& DataManager::PointSlotAt(int index) {
  engine::DatabaseConnection& slot = SlotConnection();
  // The file of the slot before is let go first, while the connection still carries that slot's
  // template.
  slot.Close();
  slot.Release();
  slot.databaseTemplate = dB_Selector ? dB_Selector->DatabaseSelected(index) : std::string();
  return slot;
}

// When this returns true, slotUnavailable has been raised for the slot, so callers need not tell
// the menu again.
bool DataManager::SlotUnusable(int index, engine::DatabaseConnection& slot) {
  const auto file = slot.WorkingFile();
  // No path means there is no file to judge; the slot is not called unusable, and the caller's
  // Open decides.
  if (file.empty()) {
    return false;
  }
  if (engine::DatabaseConnection::WithheldReason(file)) {
    // Found unusable earlier in this run: already said, and the menu already told.
    slotUnavailable.Invoke(index);
    return true;
  }
  const SlotCheck::Result check = SlotCheck::Inspect(file);
  // A file that does not exist yet passes as well: it belongs to a slot that was never opened.
  if (check.state != SlotCheck::State::Unusable) {
    return false;
  }
  engine::Log::Error("save slot {} ({}) cannot be used and is left as it is: {}", index, file.string(),
                     check.reason);
  SetSlotAside(index, slot, check.reason);
  return true;
}

void DataManager::SetSlotAside(int index, engine::DatabaseConnection& slot, const std::string& reason) {
  // Nothing writes to it from now on, in this scene or the next, until a new game sets it aside.
  slot.Close();
  // The mark belongs to the file's path, not to this connection, so other connections find it
  // through WithheldReason.
  engine::DatabaseConnection::Withhold(slot.WorkingFile(), reason);
  slotUnavailable.Invoke(index);
}

namespace {

// The disk refused a write (a read-only or full data folder): the slot itself is sound.
bool RefusedByDisk(const std::exception& error) {
  // The cast gives null for any other kind of exception, so only a DatabaseError can count as a
  // disk refusal.
  const auto* database = dynamic_cast<const engine::DatabaseError*>(&error);
  return database != nullptr && database->IsStorageFailure();
}

}  // namespace

// Takes the slots in order: inspect, open, read the options, upgrade, sum up. Trouble in one slot
// sends the loop on to the next, and the buttons appear only after the last.
engine::Routine DataManager::CheckSavedGames() {
  dbaccess = GetComponent<AccessDb>();
  co_await engine::NextFrame{};
  for (int i = 0; i < DB_Selector::SlotCount; ++i) {
    engine::DatabaseConnection& slot = PointSlotAt(i);
    // The tries below run only while this is empty, so a row left from the slot before would pass
    // for this one's.
    playerOptions.reset();
    // Each check judges every slot anew (the file may have been replaced since the last one).
    engine::DatabaseConnection::Allow(slot.WorkingFile());
    // The inspection comes first, so Open is never called on a file found unusable.
    if (SlotUnusable(i, slot) || !slot.Open()) {
      continue;
    }
    // A slot still busy elsewhere may not answer at once: a few tries, then the others go on without it.
    for (int attempt = 0; attempt < OptionsReadAttempts && !playerOptions; ++attempt) {
      try {
        auto options = OwnFacade().GetTable<SQL::Tablas::PlayerOptions>("PlayerOptions", "");
        // An empty options table counts as a failed try, just like an exception.
        if (!options.empty()) {
          playerOptions = std::make_shared<SQL::Tablas::PlayerOptions>(options.front());
        }
      } catch (const std::exception& error) {
        engine::Log::Debug("save slot {}: options not read: {}", i, error.what());
      }
      // C++ allows no co_await inside a catch handler, so the pause stands after the try block and
      // follows a successful read too.
      co_await SlotReadPause;
    }
    if (!playerOptions) {
      engine::Log::Error("save slot {} ({}): no options row after {} tries; the slot is left out", i,
                         slot.TemplateName(), OptionsReadAttempts);
      SetSlotAside(i, slot, "no options row");
      continue;
    }
    try {
      // The upgrade precedes the summary, so CheckSavedGameState reads tables in their current
      // form.
      UpdateUserDB();
    } catch (const std::exception& error) {
      engine::Log::Error("save slot {} ({}) could not be upgraded and is left out: {}", i,
                         slot.TemplateName(), error.what());
      // A refused write says nothing against the file, so the slot is passed over in this check
      // but not withheld, and it can still be chosen.
      if (!RefusedByDisk(error)) {
        SetSlotAside(i, slot, error.what());
      }
      continue;
    }
    // This wait has no limit; the slots after this one are not checked until the transaction ends.
    while (slot.IsInTransaction()) {
      co_await TransactionPause;
    }
    try {
      CheckSavedGameState(i);
    } catch (const std::exception& error) {
      engine::Log::Error("save slot {} ({}) could not be summed up: {}", i, slot.TemplateName(),
                         error.what());
      SetSlotAside(i, slot, error.what());
    }
    co_await SlotReadPause;
  }
  // Shown whatever the slots held, since a new game can also replace an unusable one. Continuing
  // needs at least one slot with a started game and a living King.
  if (NewGameButton) {
    NewGameButton->SetActive(true);
  }
  if (HasGamesStarted && ContinueButton) {
    ContinueButton->SetActive(true);
  }
  engine::Log::Info("title: save slots checked; {}",
                    HasGamesStarted ? "a game can be continued" : "no game to continue");
}

void DataManager::CheckSavedGameState(int databaseIndex) {
  engine::DatabaseConnection& slot = SlotConnection();
  auto kingdoms = slot.Query<SQL::Tablas::Kingdom>("SELECT * FROM Kingdom");
  k = std::make_shared<SQL::Tablas::Kingdom>(FirstRow(kingdoms, "kingdom row"));
  // A slot still marked as new is sound but has nothing to continue, so it raises no event and
  // causes no error.
  if (k->NewGame) {
    return;
  }
  // A slot whose King has no row holds no game that could go on.
  const auto kings = slot.Query<SQL::Tablas::Playercitizens>("SELECT * FROM Playercitizens WHERE Id=1");
  if (kings.empty() || kings.front().Dead) {
    return;
  }
  HasGamesStarted = true;
  auto waves = slot.Query<SQL::Tablas::EnemyWaves>("SELECT * FROM EnemyWaves WHERE Id=0");
  const int invasion = FirstRow(waves, "wave row").WaveNum;
  // Raised only once the kingdom and the wave have been read, so listeners get a complete summary.
  slotLoaded.Invoke(databaseIndex, *k, invasion);
}

void DataManager::SelectCurrentDataBase(int databaseIndex) {
  // Stored before anything can fail: the game scene's ReadSlot finds its slot through this
  // preference.
  engine::PlayerPrefs::SetInt("CurrentSavedPlay", databaseIndex);
  engine::PlayerPrefs::Save();
  engine::DatabaseConnection& slot = PointSlotAt(databaseIndex);
  // Rows of the slot chosen before must never be written into this one.
  playerOptions.reset();
  k.reset();
  // playerOptions and `k` stay empty on this path, so GetMap throws until a kingdom row is read.
  if (SlotUnusable(databaseIndex, slot)) {
    // Nothing to continue; a new game here asks before it replaces the file.
    isNewGame = false;
    return;
  }
  slot.Open();
  auto options = OwnFacade().GetTable<SQL::Tablas::PlayerOptions>("PlayerOptions", "");
  playerOptions = std::make_shared<SQL::Tablas::PlayerOptions>(FirstRow(options, "options row"));
  const std::string language = engine::PlayerPrefs::GetString("CurrentLanguage");
  // The language preference wins over the one saved in the slot, and the row is written only when
  // the two differ.
  if (playerOptions->Language != language) {
    playerOptions->Language = language;
    UpdateRecord(*playerOptions);
  }
  auto kingdoms = slot.Query<SQL::Tablas::Kingdom>("SELECT * FROM Kingdom WHERE Id = (1)");
  k = std::make_shared<SQL::Tablas::Kingdom>(FirstRow(kingdoms, "kingdom row"));
  // SetNewGameWarning picks its panel by this value.
  isNewGame = k->NewGame;
}

void DataManager::SetNewGameWarning() {
  // A fresh slot goes straight to the choice of a map; one with a game in it, or an unusable one,
  // gets the warning first.
  engine::GameObject* shown = isNewGame ? MapSelection.get() : NewGameWarning.get();
  if (shown != nullptr) {
    shown->SetActive(true);
  }
}

void DataManager::SetMap(int map) {
  // Starts from a freshly read row, so stale values cached in `k` are not written back together
  // with the new map.
  auto kingdoms = SlotConnection().Query<SQL::Tablas::Kingdom>("SELECT * FROM Kingdom WHERE Id = (1)");
  k = std::make_shared<SQL::Tablas::Kingdom>(FirstRow(kingdoms, "kingdom row"));
  k->Map = map;
  UpdateRecord(*k);
}

int DataManager::GetMap() const {
  if (!k) {
    throw std::logic_error("no slot has been chosen, so there is no map");
  }
  return k->Map;
}

std::shared_ptr<SQL::Tablas::EnemyWaves> DataManager::GetEnemyWave() {
  auto waves = HubFacade().GetTable<SQL::Tablas::EnemyWaves>("EnemyWaves", "");
  // A new object each time: whoever holds the earlier wave keeps the old values.
  ew = std::make_shared<SQL::Tablas::EnemyWaves>(FirstRow(waves, "wave row"));
  return ew;
}

std::string DataManager::GetDBName() const { return SlotConnection().TemplateName(); }

int DataManager::GetNumbertCitizens() {
  // There is no filter, so citizens marked Dead are counted too.
  return static_cast<int>(SlotConnection().Query<IdRow>("SELECT * FROM Playercitizens").size());
}

void DataManager::UpdateUserDB() { SchemaUpgrade(OwnFacade()).Run(); }

void DataManager::RecoverUnusableSlot() {
  engine::DatabaseConnection& slot = SlotConnection();
  // An open slot is in use already and needs no recovery.
  if (slot.IsOpen()) {
    return;
  }
  const auto file = slot.WorkingFile();
  // The withheld mark is asked first because it also covers files that pass the inspection but
  // failed later, such as one without an options row.
  if (!file.empty() && (engine::DatabaseConnection::WithheldReason(file) ||
                        SlotCheck::Inspect(file).state == SlotCheck::State::Unusable)) {
    // The file is moved away before its mark is lifted, so the path is free again by the time Open
    // runs.
    const auto kept = SlotCheck::SetAside(file);
    engine::DatabaseConnection::Allow(file);
    engine::Log::Warning(
        "save slot {}: a new game replaces the file that could not be used; it is kept as {}",
        slot.TemplateName(), kept.string());
  }
  slot.Open();
}

void DataManager::ResetDB() {
  // The next two calls reach the slot through dbaccess, so it must be set before them.
  if (!dbaccess) {
    dbaccess = gameScene ? &HubFacade() : ownFacade.get();
  }
  // The order matters: the slot needs a usable, open file before its schema can be upgraded, and
  // the upgraded tables before NewGameReset writes to them.
  RecoverUnusableSlot();
  UpdateUserDB();
  engine::Analytics::ProgressionEvent("Start", "New Game");
  AccessDb* facade = nullptr;
  engine::DailyRewards* calendar = nullptr;
  if (gameScene) {
    facade = &HubFacade();
  } else {
    facade = ownFacade.get();
    if (facade == nullptr) {
      throw engine::MissingReferenceError("the title scene's data manager has no facade on its object");
    }
    calendar = engine::FindObjectOfType<engine::DailyRewards>();
    // Not fatal: the reset goes on with a null calendar.
    if (calendar == nullptr) {
      engine::Log::Warning("new game: the title scene has no daily-reward calendar to reset");
    }
  }
  dbaccess = facade;
  NewGameReset::Result result = NewGameReset(*facade, calendar).Run();
  // The rows made by the reset replace the cached ones, so later code does not work with the old
  // game's wave and options.
  ew = std::move(result.ew);
  playerOptions = std::move(result.playerOptions);
}

void DataManager::AddNewMounts() {
  if (mlist->size() >= MountRows::CanonicalCount) {
    return;
  }
  // The list must already hold the slot's rows, since its size tells Complete how many are there.
  MountRows::Complete(SlotConnection(), mlist->size());
  // Prices are repaired before the table is read again, so the list receives the corrected ones.
  FixPricesMounts();
  // The same list object: whoever holds it sees the completed rows.
  *mlist = HubFacade().GetTable<SQL::Tablas::PlayerMounts>("PlayerMounts", "");
}

void DataManager::FixPricesMounts() { MountRows::RepairPrices(SlotConnection()); }

void DataManager::ReseMountsTable() { MountRows::Rebuild(SlotConnection()); }

// Returns at once; the grant begins a frame later and may spread over many frames.
void DataManager::AddPlayerReward(int reward) { StartCoroutine(PlayerRewardsToAll(reward)); }

engine::Routine DataManager::PlayerRewardsToAll(int reward) {
  co_await engine::NextFrame{};
  if (!dB_Selector) {
    engine::Log::Error("bonus citizens: there are no slot templates to visit");
    co_return;
  }
  // Each slot is visited on a connection of the grant's own: the data manager's stays on the slot being
  // played, with every row it holds.
  engine::GameObject* holder = engine::GameObject::Create("BonusSlotConnection", transform());
  holder->SetActive(false);
  auto* visited = holder->AddComponent<engine::DatabaseConnection>();
  for (int i = 0; i < DB_Selector::SlotCount; ++i) {
    // As in PointSlotAt, the file visited before is let go before the template changes.
    visited->Close();
    visited->Release();
    visited->databaseTemplate = dB_Selector->DatabaseSelected(i);
    const auto file = visited->WorkingFile();
    if (file.empty()) {
      continue;
    }
    const SlotCheck::Result check = SlotCheck::Inspect(file);
    if (check.state == SlotCheck::State::Missing) {
      // Never opened: a new game, which gets its bonus when it starts.
      continue;
    }
    const auto withheld = engine::DatabaseConnection::WithheldReason(file);
    // An earlier finding about the file counts even if it passes the inspection now, and its
    // reason is the one logged.
    if (check.state == SlotCheck::State::Unusable || withheld) {
      engine::Log::Warning("bonus citizens: save slot {} cannot be used and is left as it is: {}", i,
                           withheld ? *withheld : check.reason);
      continue;
    }
    // Never in the middle of another write to the slot being played.
    while (dbaccess && dbaccess->dbManagerUser && dbaccess->dbManagerUser->IsInTransaction()) {
      co_await RewardTransactionPause;
    }
    // A slot that does not open or whose grant throws ends the whole round, while absent and
    // unusable slots are merely skipped. Slots served before it keep their bonus.
    bool stop = !visited->Open();
    if (!stop) {
      try {
        PlayerRewards::GrantToSlot(*visited, reward);
      } catch (const std::exception& error) {
        engine::Log::Error("bonus citizens stopped at save slot {}: {}", i, error.what());
        stop = true;
      }
    }
    if (stop) {
      break;
    }
  }
  // Both the full round and an early stop end here, so the helper object does not stay in the
  // scene.
  visited->Close();
  visited->Release();
  Destroy(holder);
}

// --- Game scene: the loading of a saved game
// -----------------------------------------------------------------------------

namespace {

// Takes the rows by value and moves the first into an object of its own, so the result does not
// depend on the vector, unlike FirstRow's reference.
template <class Row>
std::shared_ptr<Row> FirstOf(std::vector<Row> rows, const char* table) {
  if (rows.empty()) {
    throw std::out_of_range(std::string("the slot's table ") + table + " has no rows");
  }
  return std::make_shared<Row>(std::move(rows.front()));
}

// Runs one step of the loading; a step that throws is logged and the loading stops after it.
template <class Step>
void Guarded(const char* step, Step&& body) {
  // Nothing is rethrown, so the caller carries on. The chain halts because a loader that failed
  // does not get to raise its key, and WatchLoading later names that key.
  try {
    body();
  } catch (const std::exception& error) {
    engine::Log::Error("loading the saved game stopped at {}: {}", step, error.what());
  }
}

}  // namespace

void DataManager::SetUpData() {
  loadingStart = engine::Time::time();
  // The steady clock times only the blocking read, while loadingStart, on engine time, serves the
  // total logged at the end.
  const auto readStart = std::chrono::steady_clock::now();
  ReadSlot();
  engine::Log::Info("loading the saved game: slot {} read in {:.1f} ms", engine::PlayerPrefs::GetInt("CurrentSavedPlay", 0),
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - readStart).count());
  // Whatever was read is handed on and the loading starts, even after a failed read.
  Guarded("the hand-over of the slot's rows", [this] { HandOver(); });
  // The listeners must be in place before the buildings start, or the first key could be raised
  // with nobody listening.
  Guarded("the subscription of the loading steps", [this] { SubscribeSteps(); });
  awaitedKey = BuildingsLoadedKey;
  StartCoroutine(BuildingControllerSetUp());
  StartCoroutine(WatchLoading());
}

// One try block covers all the tables: the first failure leaves the later ones unread and the
// earlier ones filled, and it is logged instead of thrown.
void DataManager::ReadSlot() {
  try {
    // Must come first, because PointSlotAt reaches the connection through dbaccess.
    dbaccess = &HubFacade();
    const int index = engine::PlayerPrefs::GetInt("CurrentSavedPlay", 0);
    engine::DatabaseConnection& slot = PointSlotAt(index);
    if (!slot.Open(false)) {
      throw std::runtime_error("save slot " + std::to_string(index) + " (" +
                               (slot.databaseTemplate.empty() ? "no template" : slot.databaseTemplate) +
                               ") does not open");
    }
    playerOptions = FirstOf(dbaccess->GetTable<SQL::Tablas::PlayerOptions>("PlayerOptions"), "PlayerOptions");
    kngdm = FirstOf(dbaccess->GetTable<SQL::Tablas::Kingdom>("Kingdom"), "Kingdom");
    // The kingdom reads the row by its other name.
    k = kngdm;
    // Run as soon as the row exists, before the other tables are read. The result is ignored, so a
    // scene without this part loads on.
    loading.RunIfThere("kingdom");
    citizensBaseStats = dbaccess->GetTable<SQL::Tablas::Citizens>("Citizens");
    const auto kinds = dbaccess->GetTable<SQL::Tablas::Buildings>("Buildings");
    for (const auto& kind : kinds) {
      // emplace refuses a name already present, so a duplicate stops the read instead of silently
      // dropping a row.
      if (!buildings.emplace(kind.Name, kind).second) {
        throw std::runtime_error("two Buildings rows are named " + kind.Name);
      }
    }
    // `buildings` finds a kind by name, while this copy keeps the order in which the query gave
    // the rows.
    buildingKinds = kinds;
    loading.RunIfThere("building kinds");
    *mlist = dbaccess->GetTable<SQL::Tablas::PlayerMounts>("PlayerMounts");
    // The mounts must have been read just before, because AddNewMounts goes by the length of the
    // list.
    if (mlist->size() < MountRows::CanonicalCount) AddNewMounts();
    *crlist = dbaccess->GetTable<SQL::Tablas::PlayerCitizenRecord>("PlayerCitizenRecord");
    *clist = dbaccess->GetTable<SQL::Tablas::Playercitizens>("Playercitizens");
    *blist = dbaccess->GetTable<SQL::Tablas::Playerbuildings>("Playerbuildings");
    ew = FirstOf(dbaccess->GetTable<SQL::Tablas::EnemyWaves>("EnemyWaves"), "EnemyWaves");
    objectives = dbaccess->GetTable<SQL::Tablas::Objectives>("Objectives");
    rewards = dbaccess->GetTable<SQL::Tablas::Rewards>("Rewards");
    k_events = dbaccess->GetTable<SQL::Tablas::KingdomEvents>("KingdomEvents");
    itemsDB = dbaccess->GetTable<SQL::Tablas::ItemDB>("Items");
    itemCombosDB = dbaccess->GetTable<SQL::Tablas::ItemCombos>("ItemCombos");
    *itemlist = dbaccess->GetTable<SQL::Tablas::PlayerItems>("PlayerItems");
    skills = dbaccess->GetTable<SQL::Tablas::Skills>("Skills");
    *spellData = dbaccess->GetTable<SQL::Tablas::SpellData>("Spells");
    specialOffeers = dbaccess->GetTable<::SpecialOffers>("SpecialOffers");
    citizenCommands = dbaccess->GetTable<::CitizenCommands>("CitizenCommands");
  } catch (const std::exception& error) {
    engine::Log::Error("{}", error.what());
  }
}

void DataManager::HandOver() {
  // Parts the scene lacks are skipped, but one that throws keeps those after it from getting their
  // rows.
  for (const char* rows : {"buildings' rows", "citizens' rows", "mounts' rows", "events' rows", "options' rows",
                           "spells' rows"})
    loading.RunIfThere(rows);
}

// A part of the chain the scene must have: its loader runs, or the step stops with `missing`.
void DataManager::RunRequired(std::string_view name, const char* missing) const {
  if (!loading.RunIfThere(name)) throw engine::MissingReferenceError(missing);
}

void DataManager::SubscribeSteps() {
  // The listeners hold this reference and not a bare pointer, so an event raised after the object
  // has gone finds nothing and does nothing.
  engine::Ref<DataManager> self(this);
  const auto step = [self](void (DataManager::*action)()) {
    return EventManager::MakeListener([self, action] {
      if (DataManager* data = self.get()) (data->*action)();
    });
  };
  LoadCitizens = step(&DataManager::CitizenControllerLoadAction);
  LoadGameEvents = step(&DataManager::LoadGameEventsAction);
  LoadGearItems = step(&DataManager::LoadGearItemsAction);
  LoadPlayerOptions = step(&DataManager::LoadPlayerOptionsAction);
  LoadEnemies = step(&DataManager::LoadEnemiesAction);
  LoadSpells = step(&DataManager::LoadSpellsAction);
  LoadFinished = step(&DataManager::GameLoadingFinishedAction);
  // Comes after the assignments because the table points at these members. The same listener
  // objects are later handed to StopListening.
  for (const auto& [key, listener] : StepListeners()) EventManager::StartListening(key, *listener);
}

// Each step calls this before its loader. A repeated key then cannot run the step twice, and a
// loader that raises its own key at once does not have the newer awaitedKey overwritten
// afterwards.
void DataManager::Unsubscribe(const std::string& key, const EventManager::Listener& listener, std::string next) {
  EventManager::StopListening(key, listener);
  awaitedKey = std::move(next);
}

engine::Routine DataManager::BuildingControllerSetUp() {
  co_await DelayController::WaitOneSecond;
  std::optional<int> largest;
  try {
    largest = LargestId(HubFacade(), "Playerbuildings");
  } catch (const std::exception& error) {
    engine::Log::Error("loading the saved game: the largest building id is not read: {}", error.what());
    // The chain ends here with awaitedKey still at the buildings, which WatchLoading will report.
    co_return;
  }
  // The rows may come in any order: the list is complete once it holds the row with the largest Id.
  // With no row at all there is nothing to wait for.
  const auto holdsLargest = [this, &largest] {
    // Checked anew at each poll: with a largest Id of 8, a list holding 3 and 5 keeps waiting
    // until row 8 is in it.
    return !largest || std::any_of(blist->begin(), blist->end(),
                                   [&largest](const auto& row) { return row.Id == *largest; });
  };
  // There is no limit to this wait; if the row never arrives, the buildings never start.
  while (!holdsLargest()) {
    co_await DelayController::WaitPoint1s;
  }
  // Asked first because RunIfThere would only return false, and the guarded call ignores that.
  if (!loading.Find("buildings")) {
    engine::Log::Error("loading the saved game stopped: the scene has no building registry");
    co_return;
  }
  Guarded("the buildings", [this] { loading.RunIfThere("buildings"); });
}

void DataManager::CitizenControllerLoadAction() {
  Unsubscribe(BuildingsLoadedKey, LoadCitizens, CitizensLoadedKey);
  Guarded("the mounts and the citizens", [this] {
    // Mounts come before the citizens and may be absent, whereas a scene without citizens stops
    // the chain.
    loading.RunIfThere("mounts");
    RunRequired("citizens", "the scene has no citizen controller");
  });
}

void DataManager::LoadGameEventsAction() {
  Unsubscribe(CitizensLoadedKey, LoadGameEvents, EventsLoadedKey);
  Guarded("the kingdom events", [this] {
    // The screens are optional; when present, they are started before the events' loader runs.
    if (uIC) {
      uIC->StartWelcomePannel();
      uIC->ActivateResourcesTexts();
    }
    RunRequired("events", "the scene has no kingdom events");
  });
}

void DataManager::LoadGearItemsAction() {
  Unsubscribe(EventsLoadedKey, LoadGearItems, GearItemsLoadedKey);
  Guarded("the items", [this] {
    // None while the item controller is not enabled: the loading stops here.
    if (!loading.RunIfThere("items")) throw std::bad_function_call();
    // A new game shows the camera tutorial; a continued one destroys it.
    if (uIC) {
      // When the read failed and there is no kingdom row, the tutorial is destroyed as in a
      // continued game.
      if (kngdm && kngdm->NewGame)
        uIC->ActivateCamTutorial();
      else
        uIC->DestroyTutorial();
    }
  });
}

void DataManager::LoadPlayerOptionsAction() {
  Unsubscribe(GearItemsLoadedKey, LoadPlayerOptions, OptionsLoadedKey);
  Guarded("the options", [this] {
    // The options' loader must raise FinishedLoadingPlayerOptions when done, or the enemies never
    // start.
    RunRequired("options", "the scene has no game options");
  });
}

void DataManager::LoadEnemiesAction() {
  Unsubscribe(OptionsLoadedKey, LoadEnemies, EnemiesLoadedKey);
  Guarded("the last wave", [this] {
    RunRequired("enemies", "the scene has no invasion manager");
  });
}

void DataManager::LoadSpellsAction() {
  Unsubscribe(EnemiesLoadedKey, LoadSpells, SpellsLoadedKey);
  Guarded("the spells", [this] {
    // The last loader of the chain; its key brings GameLoadingFinishedAction.
    RunRequired("spells", "the scene has no spell book");
  });
}

void DataManager::GameLoadingFinishedAction() {
  // The empty key tells WatchLoading that nothing is awaited any more.
  Unsubscribe(SpellsLoadedKey, LoadFinished, {});
  Guarded("the end of the loading", [this] {
    // The frame-rate guard is switched on only now, so it does not act during the loading.
    if (fpsStabilizer) fpsStabilizer->EnableFrameRateGuard(true);
    if (uIC) uIC->WelcomePanelCompleted();
  });
  // Stands outside the guarded part, so the end is logged even if a screen throws.
  engine::Log::Info("loading the saved game: complete after {:.1f} s", engine::Time::time() - loadingStart);
}

engine::Routine DataManager::WatchLoading() {
  // Looks once and never again; it neither restarts nor cancels the loading.
  co_await engine::WaitForSeconds{StalledLoadingLogSeconds};
  // The key tells which loader has not reported: "FinishLoadingEvents" means the citizens are done
  // and the kingdom events are not.
  if (!awaitedKey.empty()) {
    engine::Log::Warning("loading the saved game: still waiting for \"{}\" after {} s", awaitedKey,
                         StalledLoadingLogSeconds);
  }
}
