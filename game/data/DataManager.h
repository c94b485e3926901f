#pragma once

#include <functional>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/data/TableInfo.h"
#include "game/data/AccessDb.h"
#include "game/data/DB_Selector.h"
#include "game/data/tables/Buildings.h"
#include "game/data/tables/CitizenCommands.h"
#include "game/data/tables/Citizens.h"
#include "game/data/tables/EnemyWaves.h"
#include "game/data/tables/ItemCombos.h"
#include "game/data/tables/ItemDB.h"
#include "game/data/tables/ItemText.h"
#include "game/data/tables/Kingdom.h"
#include "game/data/tables/KingdomEvents.h"
#include "game/data/tables/Language.h"
#include "game/data/tables/Objectives.h"
#include "game/data/tables/PlayerCitizenRecord.h"
#include "game/data/tables/PlayerItems.h"
#include "game/data/tables/PlayerMounts.h"
#include "game/data/tables/PlayerOptions.h"
#include "game/data/tables/Playerbuildings.h"
#include "game/data/tables/Playercitizens.h"
#include "game/data/tables/Rewards.h"
#include "game/data/tables/Skills.h"
#include "game/data/tables/SpecialOffers.h"
#include "game/data/tables/SpellData.h"
#include "game/data/LoadingChain.h"
#include "game/data/SlotSaves.h"
#include "game/foundation/EventManager.h"

#include <array>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>
#include "game/foundation/ScreensRef.h"

class GameController;
class GameDataReader;

// Owner of the open save slot and of every table's rows. Here: the one-row operations through which every
// controller keeps its state on disk the moment it changes (there is no save file and no batch save, only
// these statements, each committed on its own), the largest ids for new rows, and the text lookups.
//
// Rows handed to controllers are shared (std::shared_ptr), so a controller and the data manager hold the
// same row object and a write-back sees every change.
class DataManager : public engine::Component {
 public:
  // The data manager's facade: the hub's in a game scene, the one on this object in the title scene.
  engine::Ref<AccessDb> dbaccess;
  // The row of the last GetText and of the last GetItemText.
  SQL::Tablas::Language lang;
  SQL::Tablas::ItemText iText;
  // The options row of the open slot; empty until it has been read.
  std::shared_ptr<SQL::Tablas::PlayerOptions> playerOptions;
  // The kingdom row last read for the title scene.
  std::shared_ptr<SQL::Tablas::Kingdom> k;

  // --- Save slots: the title scene's check of the four slots, the slot choice, the schema upgrade, the
  // new-game reset, the stable's rows and the bonus citizens.
  //
  // A slot's file is looked at before it is opened for writing: one that is no database, is damaged or
  // holds no kingdom is left exactly as it is (the title menu shows it as unavailable) until the player
  // starts a new game in it. So the title scene's slot connection sits on an inactive object and opens no
  // slot by itself; the data manager opens each one after looking at it.

  // The four slot templates; found in the loaded scenes when the data manager starts.
  engine::Ref<DB_Selector> dB_Selector;
  // What the slot check found, for the title menu to show: each running game (slot 0 to 3, its kingdom,
  // its last wave) and each slot whose file cannot be used. The menu listens; the data manager knows
  // nothing of it.
  engine::Event<int, const SQL::Tablas::Kingdom&, int> slotLoaded{"DataManager.slotLoaded"};
  engine::Event<int> slotUnavailable{"DataManager.slotUnavailable"};
  // Scene data of the title scene: the slot controls.
  engine::Ref<engine::GameObject> NewGameButton;
  engine::Ref<engine::GameObject> ContinueButton;
  engine::Ref<engine::GameObject> NewGameWarning;
  engine::Ref<engine::GameObject> MapSelection;
  // Whether the chosen slot is still a new game (true until a slot is chosen).
  bool isNewGame = true;
  // Some slot holds a running game; set by the slot check, never cleared.
  bool HasGamesStarted = false;
  // The wave row last read by GetEnemyWave or written by the new-game reset.
  std::shared_ptr<SQL::Tablas::EnemyWaves> ew;
  // Game scene: the slot's objective rows (in table order) and the game data's reward rows, read when the
  // scene is set up; the objectives controller fills its objectives from them and saves each row it changes.
  std::vector<SQL::Tablas::Objectives> objectives;
  std::vector<SQL::Tablas::Rewards> rewards;
  // The slot's mount rows; the same list object stays with the data manager and the stable.
  std::shared_ptr<std::vector<SQL::Tablas::PlayerMounts>> mlist =
      std::make_shared<std::vector<SQL::Tablas::PlayerMounts>>();

  // --- Game scene: the slot's tables, read once when the scene starts and handed to the controllers.
  // Lists held by shared pointer are the very objects the controllers get: a row a controller changes,
  // adds or removes is changed here too.
  template <class Row>
  using Rows = std::shared_ptr<std::vector<Row>>;
  // The kingdom row; a new game keeps the tutorial. `k` is the same object.
  std::shared_ptr<SQL::Tablas::Kingdom> kngdm;
  Rows<SQL::Tablas::Playercitizens> clist = std::make_shared<std::vector<SQL::Tablas::Playercitizens>>();
  Rows<SQL::Tablas::PlayerCitizenRecord> crlist =
      std::make_shared<std::vector<SQL::Tablas::PlayerCitizenRecord>>();
  Rows<SQL::Tablas::Playerbuildings> blist = std::make_shared<std::vector<SQL::Tablas::Playerbuildings>>();
  Rows<SQL::Tablas::PlayerItems> itemlist = std::make_shared<std::vector<SQL::Tablas::PlayerItems>>();
  std::vector<SQL::Tablas::Citizens> citizensBaseStats;
  // The building kinds' game-data rows by Name, in table order.
  std::map<std::string, SQL::Tablas::Buildings> buildings;
  std::vector<SQL::Tablas::ItemDB> itemsDB;
  std::vector<SQL::Tablas::ItemCombos> itemCombosDB;
  std::vector<SQL::Tablas::KingdomEvents> k_events;
  std::vector<SQL::Tablas::Skills> skills;
  Rows<SQL::Tablas::SpellData> spellData = std::make_shared<std::vector<SQL::Tablas::SpellData>>();
  std::vector<::SpecialOffers> specialOffeers;
  std::vector<::CitizenCommands> citizenCommands;

  // The building kinds' game-data rows in table order, as read.
  std::vector<SQL::Tablas::Buildings> buildingKinds;
  // The loaders the controllers register when they wake, under the names of their parts of the chain:
  // "kingdom" (the slot's kingdom row is read), "building kinds", the rows' hand-overs ("buildings' rows",
  // "citizens' rows", "mounts' rows", "events' rows", "options' rows", "spells' rows"), then the steps'
  // loaders "buildings", "mounts", "citizens", "events", "items", "options", "enemies", "spells".
  LoadingChain loading;

  // The seven steps of the saved game's loading, each heard once: it unsubscribes itself first.
  EventManager::Listener LoadCitizens;
  EventManager::Listener LoadGameEvents;
  EventManager::Listener LoadGearItems;
  EventManager::Listener LoadPlayerOptions;
  EventManager::Listener LoadSpells;
  EventManager::Listener LoadEnemies;
  EventManager::Listener LoadFinished;

  // Game scene: opens the chosen slot, reads every table (a failed read is logged and the reads after it
  // are skipped), hands the lists over, subscribes the steps and starts the first one.
  void SetUpData();
  // The first step: a second, then the buildings once the list holds the slot's largest building Id.
  engine::Routine BuildingControllerSetUp();
  // The steps, in the order they come.
  void CitizenControllerLoadAction();
  void LoadGameEventsAction();
  void LoadGearItemsAction();
  void LoadPlayerOptionsAction();
  void LoadEnemiesAction();
  void LoadSpellsAction();
  void GameLoadingFinishedAction();
  // Each step's key with the field of its listener, in the order the steps come.
  std::array<std::pair<const char*, EventManager::Listener*>, 7> StepListeners();
  // The key the loading waits for; empty once it is complete (or before it starts).
  const std::string& AwaitedKey() const { return awaitedKey; }
  // Game seconds a loading still waiting for its next key waits before it says so in the log, once.
  static constexpr float StalledLoadingLogSeconds = 60.0f;

  // How many times the check reads a slot's options row (every 0.3 s) before it leaves the slot out.
  static constexpr int OptionsReadAttempts = 10;

  // Takes the facades it writes through: the one on its own object, and the hub's in a game scene.
  void Awake() override;
  // The hub's hand-over: its facade, the road of every write of a game scene.
  void TakeHub(const GameController& hub);
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Title scene: the preference defaults of a first start.
  void CheckDataUpdates();
  // Title scene: opens each slot in turn, upgrades it, tells the menu of each running game, then shows
  // the new-game button (and the continue button when some slot is running). A slot that cannot be used
  // is left untouched and shown as unavailable; a slot that fails is logged and the others still go.
  engine::Routine CheckSavedGames();
  // Tells the menu of the slot open on the save-slot connection when it holds a running game (not a new
  // game, and the King alive).
  void CheckSavedGameState(int databaseIndex);
  // The player chooses slot `databaseIndex`: remembered for the game scene, opened, its options row kept
  // in `playerOptions` with the device's language, its kingdom in `k`.
  void SelectCurrentDataBase(int databaseIndex);
  // The player asks for a new game in the chosen slot: the map choice, or the warning that a game is there.
  void SetNewGameWarning();
  // Stores the chosen map (1 to 4) in the chosen slot's kingdom.
  void SetMap(int map);
  int GetMap() const;
  // Game scene: the slot's wave row, kept in `ew`.
  std::shared_ptr<SQL::Tablas::EnemyWaves> GetEnemyWave();
  // The template name of the slot open on the save-slot connection ("SaveSlot2").
  std::string GetDBName() const;
  // Citizen rows of the open slot, dead citizens included.
  int GetNumbertCitizens();

  // Brings the slot open on `dbaccess` up to the current schema.
  void UpdateUserDB();
  // Starts a new game in the slot open on the save-slot connection (the slot chosen last).
  void ResetDB();

  // Game scene: completes the slot's mount rows when `mlist` holds fewer than twenty, repairs the prices
  // and reads the rows into `mlist` again.
  void AddNewMounts();
  void FixPricesMounts();
  // Deletes the mount rows of the slot open on `dbaccess` and writes the twenty canonical ones.
  void ReseMountsTable();
  // The rate (1) or share (2) bonus for every started slot, from the next frame on.
  void AddPlayerReward(int reward);
  engine::Routine PlayerRewardsToAll(int reward);

  // Writes every non-key column of `row` back to its table of the save slot; no such row changes nothing.
  // The one road of every save, at quit too: the hub's facade in a game scene, the title scene's facade
  // on this object, both taken when the data manager woke.
  template <engine::TableRecord T>
  void UpdateRecord(const T& row) {
    TraceWrite(engine::TableOf<T>().table);
    try {
      UpdateFacade().UpdateData(row);
    } catch (const std::exception& error) {
      if (!saves.InTogether()) saves.Refused(error);
      throw;
    }
    if (!saves.InTogether()) saves.Landed();
  }
  // One debug line for each write of play that is not part of a SaveTogether ("slot write: Kingdom"), and
  // one for each SaveTogether by its `what`: a traced run tells when each kind of write happened.
  void TraceWrite(std::string_view what) const;
  // A write the disk refused for want of room: the player is told once, and again only after a later
  // write landed. True when the disk, not the write, refused.
  bool SaveRefused(const std::exception& error);

  // Runs `writes` (record operations on the slot) in one transaction: all of them land, or, when one
  // throws, none does; the failure is logged with `what` and false returned. A disk that is full is told
  // to the player once (USER_ADVISE_DISK_FULL), and again only after a later save landed.
  bool SaveTogether(std::string_view what, const std::function<void()>& writes);
  // Inside a SaveTogether: a write made now commits only with it.
  bool SavingTogether() const { return saves.InTogether(); }
  // SaveTogether on a worker thread, for a large save that would stall a frame: `writes` get the slot's
  // connection and must touch nothing of the game (copies of the rows go in). The game thread goes on;
  // one of its writes of the slot meanwhile waits for the batch and lands after it. `landed` runs on the
  // game thread with whether it all committed, a frame after it ended, or before the next save of the
  // slot begins. The refusal rule and its lines are SaveTogether's. Inside a SaveTogether it runs at once,
  // as part of it.
  void SaveInBackground(std::string_view what, std::function<void(engine::Database&)> writes,
                        std::function<void(bool)> landed);
  // Hands the background save's outcome to its `landed` once it has ended; with `wait`, waits for it.
  void TakeBackgroundSave(bool wait);

  // New rows of the slot, every column including the Id; a duplicate Id throws. Game scenes only (hub).
  void InsertCitizen(const SQL::Tablas::Playercitizens& data);
  void InsertCitizenRecord(const SQL::Tablas::PlayerCitizenRecord& data);
  void InsertBuilding(const SQL::Tablas::Playerbuildings& data);
  void InsertPlayerItem(const SQL::Tablas::PlayerItems& data);

  // The row with the record's Id goes; a missing row changes nothing. Game scenes only (hub).
  void DeleteCitizen(const SQL::Tablas::Playercitizens& data);
  void DeleteBuilding(const SQL::Tablas::Playerbuildings& data);
  void DeleteCitizenRecord(const SQL::Tablas::PlayerCitizenRecord& data);
  void DeleteItem(const SQL::Tablas::PlayerItems& data);

  // Drops the lifetime-record table of the slot open on the data manager's facade.
  void DropTable();

  // The largest Id of a table, read from the database now: a new row takes it plus 1, so each new row must
  // be inserted before the next id is asked for. Citizens and buildings throw on an empty table or any
  // failure; items give 0 then (the failure is logged), so the first item gets Id 1.
  int GetMaxIDCitizen(const std::string& table);
  int GetMaxIDBuilding(const std::string& table);
  int GetMaxIDItem(const std::string& table);

  // The game data behind this data manager's facade (texts, base rows): read-only, apart from the slot.
  GameDataReader GameData() const;

  // The text row with key `ID` (kept in `lang`); throws std::out_of_range when there is none.
  SQL::Tablas::Language GetText(const std::string& ID);
  // The item text row numbered `ID`, looked up by its decimal text (kept in `iText`); throws
  // std::out_of_range when there is none.
  SQL::Tablas::ItemText GetItemText(int ID);

 private:
  // The save-slot connection of `facade` (by default `dbaccess`); throws when there is none.
  engine::DatabaseConnection& SlotConnection() const;
  static engine::DatabaseConnection& SlotConnection(AccessDb& facade);
  // The database the saves write to: the save-slot connection's of UpdateFacade; throws when there is none.
  engine::Database& SavingDatabase() const;
  // Closes the save-slot connection and points it at slot `index` (no template for another index).
  engine::DatabaseConnection& PointSlotAt(int index);
  // True (logged, and told to the menu) when the working file of slot `index` cannot be used; the
  // connection is then left closed, so nothing writes to that file.
  bool SlotUnusable(int index, engine::DatabaseConnection& slot);
  // Slot `index` cannot be used (`reason`): its connection closes, no connection of this run opens its
  // file again until a new game sets it aside, and the menu shows it as unavailable.
  void SetSlotAside(int index, engine::DatabaseConnection& slot, const std::string& reason);
  // A new game in a slot whose file could not be used: the file is set aside and the slot opens anew.
  void RecoverUnusableSlot();
  // The hub's facade (game scenes); throws when there is none.
  AccessDb& HubFacade() const;
  // `dbaccess`; throws when it is not set.
  AccessDb& OwnFacade() const;
  // Where UpdateRecord writes: the hub's facade in a game scene, else the one on this object.
  AccessDb& UpdateFacade() const;

  // Taken when the data manager wakes. Held, not asked for again: the saves at quit run after the hub
  // has heard of the quit, when it no longer answers, and they must still reach the slot.
  bool gameScene = false;
  // The saves' bookkeeping: together, on the worker, and the full disk told once.
  SlotSaves saves{[this]() -> engine::Database& { return SavingDatabase(); },
                  [this] {
                    if (uIC) uIC->AdviseToUserButtonFunction("USER_ADVISE_DISK_FULL");
                  }};
  engine::Ref<AccessDb> hubFacade;
  engine::Ref<AccessDb> ownFacade;

  ScreensRef uIC;
  ScreensRef fpsStabilizer;

  // The reads of SetUpData steps 1 to 11; the first failure ends them.
  void ReadSlot();
  // Step 13: the same lists to the controllers, by the hand-overs they registered.
  void HandOver();
  void RunRequired(std::string_view name, const char* missing) const;
  // Step 14.
  void SubscribeSteps();
  // Each step's first act: it stops hearing its key, and the loading now waits for `next`.
  void Unsubscribe(const std::string& key, const EventManager::Listener& listener, std::string next);
  // Says once in the log which key the loading still waits for after a minute of game time.
  engine::Routine WatchLoading();
  std::string awaitedKey;
  float loadingStart = 0.0f;
};
