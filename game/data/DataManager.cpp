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
#include "engine/core/WaitForSeconds.h"
#include "engine/data/DatabaseError.h"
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
#include "game/foundation/GameController.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <exception>
#include <optional>
#include <stdexcept>

THORNVALE_COMPONENT(DataManager, NewGameButton, ContinueButton, NewGameWarning, MapSelection);
THORNVALE_CALLS(DataManager, SelectCurrentDataBase, SetNewGameWarning, SetMap, ResetDB);

namespace {

// Only the Id of the largest-id row is read.
struct IdRow {
  std::int32_t Id = 0;
};
BOOST_DESCRIBE_STRUCT(IdRow, (), (Id))

// The Id of the row with the largest Id of `table`; nothing when the table is empty.
std::optional<int> LargestId(const AccessDb& facade, const std::string& table) {
  const std::string sql = "SELECT * FROM " + table + " WHERE Id=(SELECT max(Id) FROM " + table + ")";
  const auto rows = facade.ConnectionFor(table, sql).Query<IdRow>(sql);
  if (rows.empty()) {
    return std::nullopt;
  }
  return rows.front().Id;
}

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
  if (const GameController* hub = GameController::OfScene()) TakeHub(*hub);
}

void DataManager::TakeHub(const GameController& hub) {
  gameScene = true;
  hubFacade = hub.dBAccess;
}

AccessDb& DataManager::HubFacade() const {
  if (!hubFacade) {
    throw engine::MissingReferenceError("there is no hub to reach the database through");
  }
  return *hubFacade;
}

AccessDb& DataManager::OwnFacade() const { return *dbaccess; }

bool DataManager::SaveTogether(std::string_view what, const std::function<void()>& writes) {
  try {
    AccessDb& facade = UpdateFacade();
    if (!facade.dbManagerUser) throw engine::MissingReferenceError("the facade has no save-slot connection");
    engine::Transaction together(facade.dbManagerUser->Connection());
    writes();
    together.Commit();
    return true;
  } catch (const std::exception& error) {
    engine::Log::Error("{}: {}; none of its rows was written", what, error.what());
    return false;
  }
}

AccessDb& DataManager::UpdateFacade() const {
  if (gameScene) {
    return HubFacade();
  }
  if (!ownFacade) {
    throw engine::MissingReferenceError("the title scene's data manager has no facade on its object");
  }
  return *ownFacade;
}

void DataManager::InsertCitizen(const SQL::Tablas::Playercitizens& data) { HubFacade().InsertData(data); }

void DataManager::InsertCitizenRecord(const SQL::Tablas::PlayerCitizenRecord& data) {
  HubFacade().InsertData(data);
}

void DataManager::InsertBuilding(const SQL::Tablas::Playerbuildings& data) { HubFacade().InsertData(data); }

void DataManager::InsertPlayerItem(const SQL::Tablas::PlayerItems& data) { HubFacade().InsertData(data); }

void DataManager::DeleteCitizen(const SQL::Tablas::Playercitizens& data) { HubFacade().DeleteCitizen(data); }

void DataManager::DeleteBuilding(const SQL::Tablas::Playerbuildings& data) {
  HubFacade().DeleteBuilding(data);
}

void DataManager::DeleteCitizenRecord(const SQL::Tablas::PlayerCitizenRecord& data) {
  HubFacade().DeleteCitizenRecord(data);
}

void DataManager::DeleteItem(const SQL::Tablas::PlayerItems& data) { HubFacade().DeleteItemRecord(data); }

void DataManager::DropTable() {
  const std::string sql = "DROP TABLE \"PlayerCitizenRecord\"";
  OwnFacade().ConnectionFor("PlayerCitizenRecord", sql).Execute(sql);
}

int DataManager::GetMaxIDCitizen(const std::string& table) { return RequireLargestId(OwnFacade(), table); }

int DataManager::GetMaxIDBuilding(const std::string& table) { return RequireLargestId(HubFacade(), table); }

int DataManager::GetMaxIDItem(const std::string& table) {
  try {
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

constexpr engine::WaitForSeconds SlotReadPause{0.3};
constexpr engine::WaitForSeconds TransactionPause{1.0};
constexpr engine::WaitForSeconds RewardTransactionPause{0.1};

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
  dB_Selector = selectors.empty() ? nullptr : selectors.front();
  if (gameScene) {
    // A game scene reads its slot through the loading steps of the game scene.
    return;
  }
  CheckDataUpdates();
  if (!dB_Selector) {
    engine::Log::Warning("title: the scene names no slot templates, so no slot is checked");
    return;
  }
  StartCoroutine(CheckSavedGames());
}

void DataManager::CheckDataUpdates() {
  using engine::PlayerPrefs;
  if (!PlayerPrefs::HasKey("AutoResGather")) {
    PlayerPrefs::SetInt("AutoResGather", 0);
  }
  if (!PlayerPrefs::HasKey("TimePlayed")) {
    PlayerPrefs::SetInt("TimePlayed", 0);
  }
  if (!PlayerPrefs::HasKey("ResourcesNotification")) {
    PlayerPrefs::SetInt("ResourcesNotification", 0);
    PlayerPrefs::SetInt("DailyRewardNotification", 0);
  }
  PlayerPrefs::Save();
}

engine::DatabaseConnection& DataManager::SlotConnection() const {
  AccessDb& facade = OwnFacade();
  if (!facade.dbManagerUser) {
    throw engine::MissingReferenceError("the data manager's facade has no save-slot connection");
  }
  return *facade.dbManagerUser;
}

engine::DatabaseConnection& DataManager::PointSlotAt(int index) {
  engine::DatabaseConnection& slot = SlotConnection();
  slot.Close();
  slot.Release();
  slot.databaseTemplate = dB_Selector ? dB_Selector->DatabaseSelected(index) : std::string();
  return slot;
}

bool DataManager::SlotUnusable(int index, engine::DatabaseConnection& slot) {
  const auto file = slot.WorkingFile();
  if (file.empty()) {
    return false;
  }
  if (engine::DatabaseConnection::WithheldReason(file)) {
    // Found unusable earlier in this run: already said, and the menu already told.
    slotUnavailable.Invoke(index);
    return true;
  }
  const SlotCheck::Result check = SlotCheck::Inspect(file);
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
  engine::DatabaseConnection::Withhold(slot.WorkingFile(), reason);
  slotUnavailable.Invoke(index);
}

namespace {

// The disk refused a write (a read-only or full data folder): the slot itself is sound.
bool RefusedByDisk(const std::exception& error) {
  const auto* database = dynamic_cast<const engine::DatabaseError*>(&error);
  return database != nullptr && database->IsStorageFailure();
}

}  // namespace

engine::Routine DataManager::CheckSavedGames() {
  dbaccess = GetComponent<AccessDb>();
  co_await engine::NextFrame{};
  for (int i = 0; i < DB_Selector::SlotCount; ++i) {
    engine::DatabaseConnection& slot = PointSlotAt(i);
    playerOptions.reset();
    // Each check judges every slot anew (the file may have been replaced since the last one).
    engine::DatabaseConnection::Allow(slot.WorkingFile());
    if (SlotUnusable(i, slot) || !slot.Open()) {
      continue;
    }
    // A slot still busy elsewhere may not answer at once: a few tries, then the others go on without it.
    for (int attempt = 0; attempt < OptionsReadAttempts && !playerOptions; ++attempt) {
      try {
        auto options = OwnFacade().GetTable<SQL::Tablas::PlayerOptions>("PlayerOptions", "");
        if (!options.empty()) {
          playerOptions = std::make_shared<SQL::Tablas::PlayerOptions>(options.front());
        }
      } catch (const std::exception& error) {
        engine::Log::Debug("save slot {}: options not read: {}", i, error.what());
      }
      co_await SlotReadPause;
    }
    if (!playerOptions) {
      engine::Log::Error("save slot {} ({}): no options row after {} tries; the slot is left out", i,
                         slot.TemplateName(), OptionsReadAttempts);
      SetSlotAside(i, slot, "no options row");
      continue;
    }
    try {
      UpdateUserDB();
    } catch (const std::exception& error) {
      engine::Log::Error("save slot {} ({}) could not be upgraded and is left out: {}", i,
                         slot.TemplateName(), error.what());
      if (!RefusedByDisk(error)) {
        SetSlotAside(i, slot, error.what());
      }
      continue;
    }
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
  slotLoaded.Invoke(databaseIndex, *k, invasion);
}

void DataManager::SelectCurrentDataBase(int databaseIndex) {
  engine::PlayerPrefs::SetInt("CurrentSavedPlay", databaseIndex);
  engine::PlayerPrefs::Save();
  engine::DatabaseConnection& slot = PointSlotAt(databaseIndex);
  // Rows of the slot chosen before must never be written into this one.
  playerOptions.reset();
  k.reset();
  if (SlotUnusable(databaseIndex, slot)) {
    // Nothing to continue; a new game here asks before it replaces the file.
    isNewGame = false;
    return;
  }
  slot.Open();
  auto options = OwnFacade().GetTable<SQL::Tablas::PlayerOptions>("PlayerOptions", "");
  playerOptions = std::make_shared<SQL::Tablas::PlayerOptions>(FirstRow(options, "options row"));
  const std::string language = engine::PlayerPrefs::GetString("CurrentLanguage");
  if (playerOptions->Language != language) {
    playerOptions->Language = language;
    UpdateRecord(*playerOptions);
  }
  auto kingdoms = slot.Query<SQL::Tablas::Kingdom>("SELECT * FROM Kingdom WHERE Id = (1)");
  k = std::make_shared<SQL::Tablas::Kingdom>(FirstRow(kingdoms, "kingdom row"));
  isNewGame = k->NewGame;
}

void DataManager::SetNewGameWarning() {
  engine::GameObject* shown = isNewGame ? MapSelection.get() : NewGameWarning.get();
  if (shown != nullptr) {
    shown->SetActive(true);
  }
}

void DataManager::SetMap(int map) {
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
  ew = std::make_shared<SQL::Tablas::EnemyWaves>(FirstRow(waves, "wave row"));
  return ew;
}

std::string DataManager::GetDBName() const { return SlotConnection().TemplateName(); }

int DataManager::GetNumbertCitizens() {
  return static_cast<int>(SlotConnection().Query<IdRow>("SELECT * FROM Playercitizens").size());
}

void DataManager::UpdateUserDB() { SchemaUpgrade(OwnFacade()).Run(); }

void DataManager::RecoverUnusableSlot() {
  engine::DatabaseConnection& slot = SlotConnection();
  if (slot.IsOpen()) {
    return;
  }
  const auto file = slot.WorkingFile();
  if (!file.empty() && (engine::DatabaseConnection::WithheldReason(file) ||
                        SlotCheck::Inspect(file).state == SlotCheck::State::Unusable)) {
    const auto kept = SlotCheck::SetAside(file);
    engine::DatabaseConnection::Allow(file);
    engine::Log::Warning(
        "save slot {}: a new game replaces the file that could not be used; it is kept as {}",
        slot.TemplateName(), kept.string());
  }
  slot.Open();
}

void DataManager::ResetDB() {
  if (!dbaccess) {
    dbaccess = gameScene ? &HubFacade() : ownFacade.get();
  }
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
    if (calendar == nullptr) {
      engine::Log::Warning("new game: the title scene has no daily-reward calendar to reset");
    }
  }
  dbaccess = facade;
  NewGameReset::Result result = NewGameReset(*facade, calendar).Run();
  ew = std::move(result.ew);
  playerOptions = std::move(result.playerOptions);
}

void DataManager::AddNewMounts() {
  if (mlist->size() >= MountRows::CanonicalCount) {
    return;
  }
  MountRows::Complete(SlotConnection(), mlist->size());
  FixPricesMounts();
  // The same list object: whoever holds it sees the completed rows.
  *mlist = HubFacade().GetTable<SQL::Tablas::PlayerMounts>("PlayerMounts", "");
}

void DataManager::FixPricesMounts() { MountRows::RepairPrices(SlotConnection()); }

void DataManager::ReseMountsTable() { MountRows::Rebuild(SlotConnection()); }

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
    if (check.state == SlotCheck::State::Unusable || withheld) {
      engine::Log::Warning("bonus citizens: save slot {} cannot be used and is left as it is: {}", i,
                           withheld ? *withheld : check.reason);
      continue;
    }
    // Never in the middle of another write to the slot being played.
    while (dbaccess && dbaccess->dbManagerUser && dbaccess->dbManagerUser->IsInTransaction()) {
      co_await RewardTransactionPause;
    }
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
  visited->Close();
  visited->Release();
  Destroy(holder);
}
