#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/RecentList.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector3.h"
#include "engine/core/WaitForSeconds.h"
#include "game/citizens/BehaviourBudget.h"
#include "game/citizens/CitizenField.h"
#include "game/citizens/CitizenKind.h"
#include "game/citizens/CitizenMovement.h"
#include "game/citizens/CitizenNeeds.h"
#include "game/citizens/CitizenOrders.h"
#include "game/citizens/CitizenRevival.h"
#include "game/citizens/CitizenStats.h"
#include "game/citizens/PlayerOrders.h"
#include "game/citizens/Recruitment.h"
#include "game/citizens/SavedCitizenRows.h"
#include "game/citizens/SelectedCitizen.h"
#include "game/citizens/SpareDestinations.h"
#include "game/citizens/StandingCommands.h"
#include "game/citizens/TargetMarker.h"
#include "game/citizens/WaveAlert.h"
#include "game/combat/ItemController.h"
#include "game/data/tables/PlayerCitizenRecord.h"
#include "game/data/tables/Playercitizens.h"
#include "game/foundation/ScreensRef.h"

class BadgesController;
class BuildingController;
class DataManager;
class EnemyController;
class GameController;
class KingdomController;
class MountController;
class PlayServicesManager;
class PoolingSystem;
class TextManager;
namespace engine {
class GameObject;
class Transform;
}

// The citizens' manager: the roster (living and dead), their rows and records, the figure pools, the
// loading of a saved roster and its saves. Recruitment, orders and the behaviour budget come with their
// own code.
class CitizenController : public engine::Component {
 public:
  // The slot's citizen rows. The manager starts with an empty list; the data manager replaces it with
  // the list it read, so both hold the same list.
  std::shared_ptr<std::vector<SQL::Tablas::Playercitizens>> citizenData =
      std::make_shared<std::vector<SQL::Tablas::Playercitizens>>();
  // The citizens' lifetime records, one per citizen, same Id.
  std::shared_ptr<std::vector<SQL::Tablas::PlayerCitizenRecord>> citizenRecords =
      std::make_shared<std::vector<SQL::Tablas::PlayerCitizenRecord>>();
  // Set by the data manager when it hands the rows over (and again when the citizens are spawned).
  bool citizenDataLoaded = false;
  // The living citizens, in roster order; the King is element 0.
  std::vector<engine::Ref<CitizenStats>> citizenList;
  // The citizen the player selected last; none while nobody is selected. Every write takes the
  // selection's steps (markers, colours).
  SelectedCitizen selectedcitizen{*this};
  // The selection passes to `next` (none: nobody is selected). The citizen selected before, when another,
  // is no longer under the player's orders: its own behaviour and the waves send it again.
  void SelectCitizen(CitizenStats* next);
  // A selected citizen working or sheltering is deselected (its buttons hidden, the order mode ended);
  // anyone else has the bar's small icons and the mount button's picture shown.
  void CheckSelectedCitizenState();
  // The dead: data copies without a figure (on an inactive object of the roster's), the loaded ones in
  // row order, then those who died since, in order of death.
  std::vector<engine::Ref<CitizenStats>> deadCitizenList;
  // The status words, filled when the roster loads, and the word of the combat-skill texts.
  std::string InvulString, BleedingString, BurnedString, PoisonString, SlowedString, ImmobilizedString;
  std::string combatText;
  // The marker over the selected citizen; hidden when the roster has loaded.
  engine::Ref<engine::GameObject> SelectionParticles;
  // The marker over the selected citizen's attack target ("TargetParticles", the first copy).
  engine::Ref<PoolingSystem> AttackParticle;
  TargetMarker targetMarker{AttackParticle};
  void TargetMarkerFollow(Character& target) { targetMarker.Follow(target); }
  void HideTargetMarker() { targetMarker.Hide(); }
  // The marker of the point the player sent the selected citizen to.
  engine::Ref<engine::GameObject> DestinationParticles;
  // The kingdom's citizens standing outside any building; enemies choose their targets from it.
  std::vector<engine::Ref<Character>> citizensOutside;
  // Seconds a starving citizen waits between two losses.
  float starvingInterval = 10.0f;
  // Its first child marks the middle of the area where citizens appear.
  engine::Ref<engine::Transform> SpawningPoint;
  // The citizens' figures, by kind name.
  engine::Ref<PoolingSystem> CitizenPool;
  // The minimap markers "Tracker_Citizen_Combat" and "Tracker_Citizen_Passive".
  engine::Ref<PoolingSystem> CitizenMarker;
  // The half-width of the area the placement draws from.
  float margin = 4.0f;
  // The trees' budget (its lists, the pass, the pause) and the wave's alert.
  BehaviourBudget budget;
  WaveAlert alert;
  // The orders that move citizens, their walk, and the player's orders for the selected citizen.
  CitizenOrders orders;
  CitizenMovement movement;
  PlayerOrders player;
  CitizenRevival revival;
  bool ReviveCitizen(bool fullRevive, CitizenStats* citizen) { return revival.ReviveCitizen(fullRevive, citizen); }
  void ApplyRevivalToll(bool fullRevive, CitizenStats& citizen) { CitizenRevival::ApplyRevivalToll(fullRevive, citizen); }
  void LoadCitizen(CitizenStats& citizen) { revival.LoadCitizen(citizen); }
  // The spare-time spots: the children of `DestinationArray` and the entrances of the spare-time
  // buildings.
  engine::Ref<engine::Transform> DestinationArray;
  SpareDestinations spare;
  // The offers, their prices and renewals, and the citizens bought, granted and summoned.
  Recruitment recruitment;
  Recruitment::Recruit NewCitizen(CitizenKind kind, int rank, bool eventcitizen) {
    return recruitment.NewCitizen(kind, rank, eventcitizen);
  }
  CitizenKind RandomKind() { return recruitment.RandomKind(); }
  bool CheckCitizenKindAvailability(CitizenKind kind) const { return recruitment.CheckCitizenKindAvailability(kind); }
  void NewRecruits() { recruitment.NewRecruits(); }
  void UpdateRecruitCosts() { recruitment.UpdateRecruitCosts(); }
  const std::vector<int>& SetRecruitCosts() { return recruitment.SetRecruitCosts(); }
  void PurchaseCitizen(int rank) { recruitment.PurchaseCitizen(rank); }
  // A reward's citizen (a kingdom event's, an ad's).
  void AddSpecificCitizen(CitizenKind kind, int rank, std::function<void(CitizenStats&)> joined = {}) {
    recruitment.AddSpecificCitizen(kind, rank, std::move(joined));
  }
  engine::GameObject* SummonTemporaryCitizen(CitizenKind kind, std::function<void(engine::GameObject*)> then = {}) {
    return recruitment.SummonTemporaryCitizen(kind, std::move(then));
  }
  void AddInfoToCitizenstats(CitizenStats& figure, const Recruitment::Recruit& data) {
    recruitment.AddInfoToCitizenstats(figure, data);
  }

  // A menu opens (false) or closes (true): every unit stands, or walks on with a new pass.
  void AIState(bool state) { budget.AIState(state); }
  void FragmentedBehaviourCalls() { budget.FragmentedBehaviourCalls(); }
  void GeneralAlert(bool bossfight) { alert.GeneralAlert(bossfight); }
  // Every citizen calms down; the attack-target marker goes.
  void GeneralCalm() {
    alert.GeneralCalm();
    HideTargetMarker();
  }
  void CitizenGoToWork(Character* citizen, engine::GameObject* building = nullptr) {
    orders.CitizenGoToWork(citizen, building);
  }
  void CitizenGoToShelter(Character* citizen) { orders.CitizenGoToShelter(citizen); }
  void CitizenToDestination(Character* unit, const engine::Vector3& destination) {
    orders.CitizenToDestination(unit, destination);
  }
  void SingleCitizenExitBuilding(Character* unit) { orders.SingleCitizenExitBuilding(unit); }
  void PlayerControlCitizen() { player.PlayerControlCitizen(); }
  void MoveCitizentoDestination(const engine::Vector3& destination) { player.MoveCitizentoDestination(destination); }
  void SelectedCitizenDestination() { player.SelectedCitizenDestination(); }
  void GotoWorkFromMenu() { player.GotoWorkFromMenu(); }
  void SelectedCitizenEmptyJobPosition() { player.SelectedCitizenEmptyJobPosition(); }
  void ExitBuilding() { player.ExitBuilding(); }
  void ChangeSingleCitizenCombatAttitude() { player.ChangeSingleCitizenCombatAttitude(); }
  void ChangeMountState() { player.ChangeMountState(); }
  void CitizenDismonut() { player.CitizenDismonut(); }
  void ReturnMount() { player.ReturnMount(); }
  void GetCitizenInput(const std::string& name) { player.GetCitizenInput(name); }
  void KillSelectedCitizen() { player.KillSelectedCitizen(); }
  // The spare-time buildings among the loaded ones, and a newly placed one, become spots.
  void InitialSpareDestinationCheck(const std::vector<engine::Ref<BuildingStats>>& buildings) {
    spare.InitialSpareDestinationCheck(buildings);
  }
  void CheckNewSpareDestination(BuildingStats& building) { spare.CheckNewSpareDestination(building); }
  // A minimap marker for the citizen at `at`, following it; hidden when `hidden`.
  void GiveMarker(CitizenStats& citizen, const engine::Vector3& at, bool hidden) {
    GiveMarker(citizen, at, hidden, citizen.combatAttitude);
  }
  // The same of a combatant's or a non-combatant's kind.
  void GiveMarker(CitizenStats& citizen, const engine::Vector3& at, bool hidden, bool combatant);

  void Awake() override;
  // The roster's save: a minute after the start and every minute after.
  void Start() override;
  // While enabled the roster hears the item controller's equipItem and unequipItem.
  void OnEnable() override;
  void OnDisable() override;
  void OnApplicationQuit() override;

  // The saved roster comes back: the status words, then the loading routine over `rows`.
  void LoadCitizens(const std::vector<SQL::Tablas::Playercitizens>& rows);
  // The placement routine for one citizen (the position is not used).
  void SetCitizenSpawningPoint(CitizenStats& citizen, const engine::Vector3& position);
  void PlaceCitizen(CitizenStats& citizen);
  // The castle menu's standing commands and focus orders.
  StandingCommands commands;
  void SetCombatCommand(AllCitizenCommands command, int value) { commands.SetCombatCommand(command, value); }
  void SetOffensiveAttitudeOnCombatCommand(int value) {
    SetCombatCommand(AllCitizenCommands::OffensiveAttitudeIfLevelX, value);
  }
  void SeUseMountsOnCombatCommand(int value) { SetCombatCommand(AllCitizenCommands::UseMountsAtCombatBeggining, value); }
  void SetBossFightCommand(int value) { SetCombatCommand(AllCitizenCommands::FightBossIfLevelX, value); }
  void SetTrainingFocusCommand(int value) { commands.SetTrainingFocusCommand(value); }
  void ResourceFocusCommand(int res) { commands.ResourceFocusCommand(res); }
  static int GetCitizenResourceRelatedSkill(KingdomField resource, int suggestedSkill, const CitizenStats& citizen) {
    return StandingCommands::GetCitizenResourceRelatedSkill(resource, suggestedSkill, citizen);
  }
  // The standing flee command: its row written, then every living citizen flees at or below `value`
  // percent of its hit points (0 or less: nobody flees).
  void SetCombatHPAmountToFleeCommand(int value);
  // The flee command's effect on the living, without writing its row.
  void ApplyFleeCommand(int value);
  // Frames of game time a placement keeps drawing points before it takes the walkable point nearest the
  // spawning point.
  static constexpr double PlacementSearchSeconds = 10.0;
  // How far from the spawning point that walkable point may be.
  static constexpr float NearestGroundReach = 100.0f;

  // Every citizen's row and record, the living first, then the dead, in one transaction; a failed save
  // is logged and leaves the previous one whole. Citizens whose row and record are as the last committed
  // save wrote them are not written again. `inBackground` (the minute's save): the rows that changed are
  // copied and written on a worker thread while the game goes on; what they wrote is trusted once they
  // committed.
  void SaveCitizensState(bool inBackground = false);
  // One citizen's row (refreshed from it) and record; a citizen without a row is not saved.
  void UpdateCitizenInfo(Character& citizen);
  // Writes that belong together (a citizen's row with its building's) in one transaction of the slot; a
  // failure is logged and writes none of them. Without a data manager they are simply made.
  void WriteTogether(const std::string& what, const std::function<void()>& writes);
  // The citizen copied into its row (the maximum hit points without the equipment's bonus); a new row,
  // not listed, when it has none.
  SQL::Tablas::Playercitizens PrepareDataCitizen(Character& citizen);
  void UpdateCitizenDB(const SQL::Tablas::Playercitizens& row, const SQL::Tablas::PlayerCitizenRecord& record);
  // A new citizen's rows: a zeroed record with its id, its row listed, both inserted.
  void AddCitizenInfo(CitizenStats& citizen);
  // The largest id among the living, 0 with none.
  int GetMaximumID() const;
  // The id a new citizen takes: 1 + the largest id of the living, the dead and the rows, so no id of a
  // dead citizen comes back.
  int NewCitizenId() const;
  // The first living citizen with that id, else the first dead one, else none.
  CitizenStats* GetCitizenById(int id) const;
  // A wave is on the map.
  bool KingdomUnderAttack() const;
  // The citizen is in the living list.
  bool IsLiving(const CitizenStats* citizen) const;
  // A living citizen's death: it leaves the living list and the citizens outside; a data copy of it joins
  // the dead list and its row (now dead) and record are written. The figure goes back to its pool.
  void CitizenDie(CitizenStats* citizen);
  // The King (element 0) lies dead behind the game over.
  bool KingIsDead() const;
  // The game over's gold button: the King back at full hit points, the panel hidden, 500 gold spent
  // (unchecked, the stock not below 0). Nothing while he lives.
  void ReviveKingWithGold();
  static constexpr int KingRevivalGold = 500;
  // A watched video's revival: the same without the gold, the menu gate released.
  void ReviveKingWithVideo();
  // One citizen's row copied into a unit (the maximum through SetMaxHP); the mount is the stable's.
  static void FillFromRow(CitizenStats& citizen, const SQL::Tablas::Playercitizens& row);
  // Seconds between two meals, and the wait the feeding takes (made again whenever the period is set).
  float eatInterval = 60.0f;
  engine::WaitForSeconds WaitEatInterval{60.0};

  float EatInterval() const { return eatInterval; }
  void SetEatInterval(float seconds) {
    eatInterval = seconds;
    WaitEatInterval = engine::WaitForSeconds{seconds};
  }
  // Meals and the kingdom-wide needs.
  CitizenNeeds needs;
  engine::Routine EatTimer() { return needs.EatTimer(); }
  void CitizenEat() { needs.CitizenEat(); }
  void CitizenUsePotion() { needs.CitizenUsePotion(); }
  void CitizenUseBeer() { needs.CitizenUseBeer(); }
  void CitizenUseMushroom() { needs.CitizenUseMushroom(); }
  void ManageHP(int amount, bool updateDB) { needs.ManageHP(amount, updateDB); }
  void ManageHappiness(int amount, bool updateDB) { needs.ManageHappiness(amount, updateDB); }
  void ManageHunger(int amount, bool updateDB) { needs.ManageHunger(amount, updateDB); }
  void FoodConsumption() { needs.FoodConsumption(); }
  void IncreaseAllCitizensSkill(const std::string& skill, int amount) { needs.IncreaseAllCitizensSkill(skill, amount); }

  // The HUD's and the input's doors (none in a scene without them), and a text in the player's language
  // (the key itself when the texts cannot give it).
  Screens* hud() const { return uIC.get(); }
  Screens* input() const { return inputControl.get(); }
  // Takes the HUD's and the input's doors from the hub again (when they wake, and after a test sets
  // its stand-in).
  void TakeScreens(const GameController& hub);
  std::string Text(const std::string& key) const;

  // Living citizens of a kind (their kind text read as a kind).
  int GetCitizenAmountByKind(CitizenKind kind) const;
  // The living list is not empty.
  bool AreCitizensInCitizenList() const;
  // The kind of that name for the King and the recruitable kinds; any other name gives the King.
  static CitizenKind GetCitizenKindByName(std::string_view name);
  // A name drawn for a new citizen of the kind: a man's or a woman's from the texts, else "Alex".
  std::string GetRandomName(CitizenKind kind);
  // The text key GetRandomName reads ("CITIZEN_NAME_M1" to "M100", "CITIZEN_NAME_F64" to "F120"); empty
  // for the kinds named "Alex".
  static std::string RandomNameKey(CitizenKind kind);
  // That one value copied into the citizen's row, then row and record written; nothing without a row.
  void UpdateCitizenField(CitizenStats& citizen, CitizenField field);
  // The citizen's prepared row and its record inserted; no list changes.
  void NewCitizenDB(CitizenStats& citizen);
  // Every row of the slot with that id deleted.
  void DeletePlayerCitizen(int id);

  // The catalogue id of the item whose bonuses are being applied.
  int ID_item = 0;
  // An item put on: its main bonus, and its secondary one unless of value 0, added to the living citizen
  // with the owner's id. A secondary speed bonus also sets the walk's speed and its animation's. An
  // owned-item id the kingdom does not hold changes nothing.
  void ApplyItemBonuses(int id_item, int id_owner);
  // An item taken off: the same bonuses taken from the selected citizen (whoever takes an item off a
  // citizen selects the wearer first).
  void RemoveItemBonuses(int id_item);
  // A saved game's owned items: each worn one joins its wearer's equipment with its bonuses; one whose
  // wearer is not among the living is worn by nobody.
  // then every living citizen's sets are counted, each with the bonus of every count it reached.
  void InitializeCitizenItems(const std::vector<ItemController::OwnedItem>& items);
  // A set's bonus for a count of pieces added to `owner`; at load (`initialCheck`) also the lower counts'.
  void ApplyItemComboBonuses(Character& owner, int id_Combo, int ComboPieces, bool initialCheck);
  // A set's bonus for exactly that count taken off the selected citizen.
  void RemoveItemComboBonuses(int id_Combo, int ComboPieces);

  // A kingdom event takes one citizen of the kind (see the roster's death rules).
  void KillSpecificKindCitizen(const std::string& kind);
  // The time away's levels: with at least one learning period (`Skill_Learning_Base_Time`, whole minutes)
  // away, every working citizen gains one level, however long the absence (to `levelCap`).
  void CitizenImproveSkillOffline(int minutesoffline);
  void CitizenLevelUP(CitizenStats& citizen);
  float Skill_Check_Time = 60.0f;
  float Skill_Learning_Base_Time = 60.0f;
  int levelCap = 120;
  engine::RecentList<std::string> calls;


 private:
  engine::Routine SaveEveryMinute();
  engine::Routine LoadCitizensDelayForPerdomance(std::vector<SQL::Tablas::Playercitizens> rows);
  engine::Routine Placement(engine::Ref<CitizenStats> citizen);
  // A figure requested for living row `index` has come.
  void FigureArrived(engine::GameObject* figure, const SQL::Tablas::Playercitizens& row, int index, int stride);
  void StartInsideWorkplace(CitizenStats& citizen);
  // The citizen copied into its listed row, then row and record written.
  void WriteCitizen(SQL::Tablas::Playercitizens& row, Character& citizen);
  void CopyIntoRow(SQL::Tablas::Playercitizens& row, Character& citizen);
  // Zeroed records for citizens without one; each citizen's record is then the listed one.
  void CompleteRecords();
  // A candidate point of the placement area (half-width `area`) around the spawning point.
  engine::Vector3 PlacementCandidate(float area) const;
  engine::Vector3 SpawnCentre() const;
  // The inactive object that holds the dead citizens' data.
  engine::GameObject* DeadHolder();
  CitizenStats* DeadCopy(const CitizenStats& citizen);
  int FleeCommandValue() const;
  SavedCitizenRows savedRows_;
  // The catalogue entry of an owned item (the first or the last of that id), or none.
  const ItemController::ItemData* OwnedItemStats(int id_item, bool last);
  // The item's bonuses added to the unit (sign 1) or taken off it (-1).
  void ItemBonuses(Character& unit, const ItemController::ItemData& item, int sign);
  // A set's bonus for a count of pieces added to the unit (sign 1) or taken off it (-1); false for a
  // count or set that has none.
  bool ComboBonus(Character& unit, int id_Combo, int pieces, int sign);
  // The sheet's bonus labels follow a citizen's equipment.
  void RefreshBonusTexts(const Character* citizen);

  engine::Ref<EnemyController> enemyControl;
  engine::Ref<DataManager> dM;
  ScreensRef uIC;
  ScreensRef inputControl;
  engine::Ref<BuildingController> buildingControl;
  engine::Ref<BadgesController> badgesController;
  engine::Ref<TextManager> textManager;
  engine::Ref<MountController> mountControl;
  engine::Ref<ItemController> itemController;
  engine::Ref<KingdomController> kingdomControl;
  engine::Ref<PlayServicesManager> playServices;
  engine::EventToken equipToken_ = 0;
  engine::EventToken unequipToken_ = 0;
  engine::Ref<engine::GameObject> deadHolder_;
  // Figures of the loading still to come, and those come, by row index.
  int figuresPending_ = 0;
  std::vector<std::pair<int, engine::Ref<CitizenStats>>> arrived_;
};
