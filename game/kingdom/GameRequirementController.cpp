/*
 * Tracks the kingdom's objectives: it loads them from the data manager, tests those still to do,
 * saves what gets done and pays the rewards the player claims. The bus wakes one check per sublist
 * (buildings, population, combat); a check takes one snapshot of the kingdom, asks
 * RequirementRules about each unfinished objective and finishes those that hold. Finishing marks
 * and saves the objective but pays nothing; paying is left to ClaimReward, which works on the
 * objective last shown in the details panel. Objectives are reached in two ways that must not be
 * mixed: by id, which starts at 1, and by position in the list, which starts at 0. The panel has
 * to be bound before the objectives are filled, because filling also builds the list's entries.
 */
#include "game/kingdom/GameRequirementController.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "engine/core/ComponentCall.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Analytics.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBind.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiPath.h"
#include "game/citizens/CitizenController.h"
#include "game/combat/EnemyController.h"
#include "game/combat/MountController.h"
#include "game/data/DataManager.h"
#include "game/foundation/DelayController.h"
#include "game/foundation/GameController.h"
#include "game/kingdom/BuildingController.h"
#include "game/kingdom/KingdomController.h"
#include "game/kingdom/ObjectiveStatesUI.h"
#include "game/kingdom/RequirementRules.h"
#include "game/kingdom/SingleObjective.h"

THORNVALE_COMPONENT(GameRequirementController, ObjectivesLayout);
THORNVALE_CALLS(GameRequirementController, ShowObjective, ClaimReward, CheckBuildingObjectives,
                CheckPopulationObjectives, CheckCombatObjectives);

namespace {

// The bus keys are shared by Subscribe and Unsubscribe, so that each listener is removed under the
// key it was added with.
constexpr const char* buildingKey = "CheckBuildingObjectives";
constexpr const char* populationKey = "CheckPopulationObjectives";
constexpr const char* combatKey = "CheckCombatObjectives";
// Raised once every saved citizen is spawned: a large kingdom spawns them one a frame, after the fill.
constexpr const char* citizensLoadedKey = "FinishLoadingCitizens";

// Each objective's condition, by id 1 to 75.
constexpr std::array<Requirement, 75> objectiveRequirements = {
    Requirement::Building_House,         Requirement::Building_Farm,
    Requirement::Building_Mill,          Requirement::Building_Sawmill,
    Requirement::Building_Mine,          Requirement::Building_Dock,
    Requirement::Building_Market,        Requirement::Building_Forge,
    Requirement::Building_Inn,           Requirement::Building_Prision,
    Requirement::Building_Stable,        Requirement::Building_Tournament,
    Requirement::Building_AirShipField,  Requirement::Building_WizardTower,
    Requirement::PopulationFirstRank,    Requirement::PopulationSecondRank,
    Requirement::PopulationThirdRank,    Requirement::Population_Soldiers,
    Requirement::Population_Soldiers_SecondRank, Requirement::Population_Multirace,
    Requirement::Building_AnimalFarm,    Requirement::Building_AppleFarm,
    Requirement::Building_MushroomFarm,  Requirement::Building_Warehouse,
    Requirement::Building_Workshop,      Requirement::Building_BeastTamer,
    Requirement::Building_Plantation,    Requirement::Building_WitchHut,
    Requirement::Building_LargeHouse,    Requirement::Building_LuxuryHouse,
    Requirement::Building_Mansion,       Requirement::Building_Barracks,
    Requirement::Building_TrainingField, Requirement::Building_WeaponShop,
    Requirement::Building_ArmorShop,     Requirement::Building_HelmetShop,
    Requirement::Building_AccessoriesShop, Requirement::Building_Arena,
    Requirement::Building_OrcBarracks,   Requirement::Building_ChallengeHorn,
    Requirement::Building_Church,        Requirement::Building_Graveyard,
    Requirement::Building_Cript,         Requirement::Building_Mausoleum,
    Requirement::Building_Temple,        Requirement::Building_Oracle,
    Requirement::Building_DoctorsHut,    Requirement::Building_OrcChurch,
    Requirement::Building_OrcTemple,     Requirement::Combat_Invasions_10,
    Requirement::Combat_Invasions_50,    Requirement::Combat_Invasions_100,
    Requirement::Combat_Enemies_100,     Requirement::Combat_Enemies_250,
    Requirement::Combat_Enemies_500,     Requirement::Combat_Enemies_750,
    Requirement::Combat_Enemies_1000,    Requirement::Combat_Humans_100,
    Requirement::Combat_Humans_500,      Requirement::Combat_Orcs_100,
    Requirement::Combat_Orcs_500,        Requirement::Combat_Undead_100,
    Requirement::Combat_Undead_500,      Requirement::Combat_Beasts_100,
    Requirement::Combat_Beasts_500,      Requirement::Combat_SeaDwellers_100,
    Requirement::Combat_SeaDwellers_500, Requirement::Combat_Boss_1,
    Requirement::Combat_Boss_5,          Requirement::Combat_Boss_10,
    Requirement::Combat_Boss_25,         Requirement::Combat_Boss_50,
    Requirement::Combat_Boss_100,        Requirement::Combat_Casualties_50,
    Requirement::Combat_Casualties_100,
};

// The reward elements: the word, the kingdom field it pays (none for a mount) and its icon code.
struct Element {
  // Compared exactly, case included, with the element text of a reward row.
  std::string_view word;
  KingdomField field;
  int icon;
};
// Citizen and Soldier pay the same field and differ only in their icons, 7 and 8. The Mounts field
// is the mark by which AddKingdomResources and ClaimReward send a reward to the stable instead of
// the ledger.
constexpr std::array<Element, 9> elements = {{
    {"Food", KingdomField::Food, 1},
    {"Wood", KingdomField::Wood, 2},
    {"Stone", KingdomField::Stone, 3},
    {"Iron", KingdomField::Iron, 4},
    {"Gold", KingdomField::Gold, 5},
    {"Housing", KingdomField::Housing, 6},
    {"Citizen", KingdomField::NCitizens, 7},
    {"Soldier", KingdomField::NCitizens, 8},
    {"Mount", KingdomField::Mounts, 9},
}};

// Returns a pointer into the constant table, so it stays valid, or null for a word the table does
// not hold; callers must test it.
const Element* ElementOf(std::string_view word) {
  for (const Element& e : elements)
    if (e.word == word) return &e;
  return nullptr;
}

// The list's entries: five a row, this far apart (reference pixels).
constexpr std::size_t entriesPerRow = 5;
constexpr float entryGap = 4.0f;

// Objective positions: 0-13 and 20-48 are buildings, 14-19 population, 49 on combat.
enum class Sublist { Building, Population, Combat };
// Takes a position from 0, not an id. Combat is tested first and whatever passes both tests is a
// building: 13 gives Building, 14 and 19 give Population, 20 gives Building again and 49 gives
// Combat. Inserting a row in the middle of the objectives table would shift the later ones into
// the wrong sublist.
Sublist SublistOf(std::size_t position) {
  if (position >= 49) return Sublist::Combat;
  if (position >= 14 && position <= 19) return Sublist::Population;
  return Sublist::Building;
}

}  // namespace

// Start launches the routine by this same string, so the two must be changed together.
GameRequirementController::GameRequirementController() {
  RegisterRoutine("StartRoutine", [this] { return StartRoutine(); });
}

// Without a hub in the scene the references stay empty, which is why the methods below test them
// before use.
void GameRequirementController::Awake() {
  if (const GameController* hub = GameController::OfScene()) TakeHub(*hub);
}

// The kingdom, the citizens and the buildings go to the hub* references first; StartRoutine copies
// them to the working ones a second later. Readers that may run earlier fall back from the working
// reference to the hub's.
void GameRequirementController::TakeHub(const GameController& hub) {
  dM = hub.dM;
  uIC = hub.hudScreens();
  inputControl = hub.inputScreens();
  enemyControl = hub.enemyControl;
  mountControl = hub.mountControl;
  hubKingdom = hub.kingdomControl;
  hubCitizens = hub.citizControl;
  hubBuildings = hub.buildingControl;
}

// The panel is bound first because BuildEntries, reached through the routine's fill, gives up
// without the list and its template.
void GameRequirementController::Start() {
  BindPanel();
  StartCoroutine("StartRoutine");
}

// The listeners are kept in members because Unsubscribe must hand the bus the same ones that were
// registered. The citizens-loaded listener runs the plain population check, which catches citizens
// spawned after the fill.
engine::Routine GameRequirementController::StartRoutine() {
  objectiveBuildingListener = EventManager::MakeListener([this] { CheckBuildingObjectives(); });
  objectivePopulationListener = EventManager::MakeListener([this] { CheckPopulationObjectives(); });
  objectiveCombatListener = EventManager::MakeListener([this] { CheckCombatObjectives(); });
  citizensLoadedListener = EventManager::MakeListener([this] { CheckPopulationObjectives(); });
  co_await DelayController::WaitOneSecond;
  Subscribe();
  kingdom = hubKingdom;
  citizens = hubCitizens;
  buildings = hubBuildings;
  // Together with the first second, the objectives are filled about five seconds after Start. A
  // check raised in between finds empty sublists and returns at once.
  co_await DelayController::WaitFourSeconds;
  FillObjectives();
  InitialObjectivesCheck();
  // What was raised before the fill found no objectives: a house placed, a wave reached before now
  // completes its objective here.
  CheckBuildingObjectives();
  CheckPopulationObjectives();
  CheckCombatObjectives();
}

// The flag is set after the fourth registration, so if the bus is missing it stays false and
// Unsubscribe has nothing to do.
void GameRequirementController::Subscribe() {
  try {
    EventManager::StartListening(buildingKey, objectiveBuildingListener);
    EventManager::StartListening(populationKey, objectivePopulationListener);
    EventManager::StartListening(combatKey, objectiveCombatListener);
    EventManager::StartListening(citizensLoadedKey, citizensLoadedListener);
    subscribed = true;
  } catch (const EventManager::MissingBusError& error) {
    engine::Log::Error("objectives: the checks could not listen to the bus: {}", error.what());
  }
}

// The flag is cleared before the bus is called, so a repeated call returns at once even when the
// first one ended in the catch below.
void GameRequirementController::Unsubscribe() {
  if (!subscribed) return;
  subscribed = false;
  try {
    EventManager::StopListening(buildingKey, objectiveBuildingListener);
    EventManager::StopListening(populationKey, objectivePopulationListener);
    EventManager::StopListening(combatKey, objectiveCombatListener);
    EventManager::StopListening(citizensLoadedKey, citizensLoadedListener);
  } catch (const EventManager::MissingBusError&) {
    // The bus went first (the scene is being torn down): nothing is left to leave.
  }
}

void GameRequirementController::OnDisable() { Unsubscribe(); }

// --- Requirements ----------------------------------------------------------------------------------------

RequirementState GameRequirementController::State(bool citizensToo) const {
  // Builds the snapshot the rules are tested against. A missing manager leaves its part at the
  // defaults instead of failing. The ledger is held by pointer, not copied, so the snapshot is for
  // immediate use and must not outlive the kingdom.
  RequirementState state;
  const KingdomController* k = kingdom ? kingdom.get() : hubKingdom.get();
  const CitizenController* c = citizens ? citizens.get() : hubCitizens.get();
  const BuildingController* b = buildings ? buildings.get() : hubBuildings.get();
  if (k) state.kingdom = &k->ledger;
  if (b) {
    state.buildingKinds.reserve(b->bStatsList.size());
    for (const auto& building : b->bStatsList)
      if (building) state.buildingKinds.push_back(building->buldingKind);
  }
  if (c) {
    // Walking all citizens is the costly part for a large kingdom, so the caller asks for it only
    // when a requirement reads them. The selected citizen below is a single one and is filled in
    // either way.
    if (citizensToo) {
      state.citizens.reserve(c->citizenList.size());
      for (const auto& citizen : c->citizenList)
        if (citizen) state.citizens.push_back({citizen->Kind(), citizen->Race()});
    }
    if (const CitizenStats* selected = c->selectedcitizen.get())
      state.selected = RequirementState::Selected{selected->Kind(), selected->Race(), selected->WorkBuilding(),
                                                  static_cast<bool>(selected->ActualMount)};
    if (c->citizenRecords) state.records = *c->citizenRecords;
  }
  if (enemyControl) state.lastWave = enemyControl->LastWave.WaveNum;
  state.objectivesDone.reserve(objectives.size());
  // One entry per position, with a missing objective counted as not done, so the indexes stay in
  // step with the objectives list.
  for (const auto& objective : objectives) state.objectivesDone.push_back(objective && objective->Status);
  return state;
}

// For a single question; several at once belong in GetRequirements, which builds the snapshot once
// for all of them.
bool GameRequirementController::GetRequirement(Requirement requirement, int amount) const {
  return RequirementRules::Holds(requirement, amount, State(RequirementRules::ReadsCitizens(requirement)));
}

std::vector<bool> GameRequirementController::GetRequirements(std::span<const Requirement> requirements,
                                                             int amount) const {
  // The citizens are gathered if at least one of the requirements reads them. All are then tested
  // against the same snapshot and the same amount, and the answers come back in the order of the
  // requests.
  const RequirementState state = State(std::any_of(requirements.begin(), requirements.end(),
                                                   [](Requirement r) { return RequirementRules::ReadsCitizens(r); }));
  std::vector<bool> hold;
  hold.reserve(requirements.size());
  for (const Requirement requirement : requirements) hold.push_back(RequirementRules::Holds(requirement, amount, state));
  return hold;
}

Requirement GameRequirementController::GetRequirementById(int id) {
  // Ids start at 1 and the table at 0: id 1 reads index 0 (Building_House) and id 50 reads index
  // 49 (Combat_Invasions_10). An id outside 1 to 75 leaves the member as it was, so the call has
  // memory between uses.
  if (id >= 1 && id <= static_cast<int>(objectiveRequirements.size())) r = objectiveRequirements[id - 1];
  return r;
}

// --- Rewards ---------------------------------------------------------------------------------------------

int GameRequirementController::GetIdByElement(const std::string& n) {
  // An unknown word gives 0, the same neutral icon ShowObjective uses for a reward it cannot find.
  const Element* element = ElementOf(n);
  return element ? element->icon : 0;
}

void GameRequirementController::AddKingdomResources(const std::string& s, int amount) {
  // Pays one reward by one of three routes: an unknown word pays nothing and only refreshes the
  // resource texts, a mount goes through the stable, and the rest is added to the kingdom's field.
  const Element* element = ElementOf(s);
  KingdomController* k = kingdom ? kingdom.get() : hubKingdom.get();
  if (!element) {
    if (uIC) uIC->InmediateChangeResourcesTexts();
    return;
  }
  if (element->field == KingdomField::Mounts) {
    // A mount reward is that many horses in the stable, which counts each one in the kingdom.
    if (!mountControl) {
      engine::Log::Error("objectives: a mount reward of {} found no stable", amount);
      return;
    }
    // One call per horse, so an amount of 3 makes three arrivals and an amount of 0 or less makes
    // none.
    for (int i = 0; i < amount; ++i) mountControl->EventMounts("Horse");
    return;
  }
  if (k) k->AddKingdomFieldResource(element->field, amount, false);
}

namespace {
// Calls pay for each reward row whose id is in one of the objective's three slots, in the order of
// the rows, not of the slots. The three tests are separate, so an id set in two slots pays twice:
// slots 4, 4 and 0 call pay two times for row 4. A slot whose id matches no row pays nothing.
template <class Pay>
void PayEach(const std::vector<GameRequirementController::SingleReward>& rewards, const SingleObjective& o,
             Pay&& pay) {
  for (const auto& reward : rewards) {
    if (reward.id == o.reward1) pay(reward);
    if (reward.id == o.reward2) pay(reward);
    if (reward.id == o.reward3) pay(reward);
  }
}
}  // namespace

// Pays everything at once, mounts included, and then updates the storage. It neither marks the
// objective as claimed nor saves; ClaimReward does both and does not go through here.
void GameRequirementController::SelectKingdomReward(const SingleObjective& s_objective) {
  PayEach(rewards, s_objective, [this](const SingleReward& reward) { AddKingdomResources(reward.name, reward.amount); });
  if (KingdomController* k = kingdom ? kingdom.get() : hubKingdom.get()) k->UpdateKingdomStorage();
}

// Reads the id as a position from 1, so id 1 is rewards[0], while PayEach compares the rows' own
// ids; the two agree as long as the rows are numbered 1, 2, 3 in order. The pointer is good until
// FillObjectives rebuilds the rewards.
const GameRequirementController::SingleReward* GameRequirementController::RewardById(int id) const {
  if (id < 1 || static_cast<std::size_t>(id) > rewards.size()) return nullptr;
  return &rewards[static_cast<std::size_t>(id) - 1];
}

// --- Objectives ------------------------------------------------------------------------------------------

void GameRequirementController::FillObjectives() {
  if (!dM) {
    engine::Log::Error("objectives: there is no data manager to fill them from");
    return;
  }
  // Row i is copied into objectives[i], and ObjectiveRow relies on that pairing to get from a row
  // back to its component. Components are added only where some are lacking, so a second fill
  // overwrites the existing ones, and references held to them remain good.
  const auto& rows = dM->objectives;
  while (objectives.size() < rows.size()) objectives.emplace_back(gameObject()->AddComponent<SingleObjective>());
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (objectives[i]) objectives[i]->CopyFrom(rows[i]);
  buildingObjectives.clear();
  populationObjectives.clear();
  combatObjectives.clear();
  // The sublists refer to the same components as the main list, so a status changed through one is
  // seen through the other.
  for (std::size_t i = 0; i < objectives.size(); ++i) {
    switch (SublistOf(i)) {
      case Sublist::Building:
        buildingObjectives.push_back(objectives[i]);
        break;
      case Sublist::Population:
        populationObjectives.push_back(objectives[i]);
        break;
      case Sublist::Combat:
        combatObjectives.push_back(objectives[i]);
        break;
    }
  }
  rewards.clear();
  for (const auto& row : dM->rewards) rewards.push_back({row.Id, row.Element, row.Amount});
  // Last, because the entries are built from the objectives as filled above.
  BuildEntries();
}

void GameRequirementController::InitialObjectivesCheck() {
  // Sets the alert icon both ways, so it is also how the icon is put out after a claim: it stays
  // lit while at least one other objective still has a reward waiting.
  bool waiting = false;
  for (const auto* list : {&buildingObjectives, &populationObjectives, &combatObjectives})
    for (const auto& objective : *list)
      if (objective && objective->RewardWaiting()) waiting = true;
  SetShown(ObjectivesAlertIcon.get(), waiting);
}

void GameRequirementController::CheckList(const std::vector<engine::Ref<SingleObjective>>& list) {
  // Before the fill the lists are empty, and returning here spares building a snapshot for
  // nothing.
  if (list.empty()) return;
  // The citizens' kinds are gathered only when an objective still to do counts them.
  // (An id without a requirement of its own reads the last one looked up: it is counted as reading them.)
  const bool citizensToo = std::any_of(list.begin(), list.end(), [](const auto& objective) {
    if (!objective || objective->Status) return false;
    const int id = objective->Id;
    return id < 1 || id > static_cast<int>(objectiveRequirements.size()) ||
           RequirementRules::ReadsCitizens(objectiveRequirements[static_cast<std::size_t>(id - 1)]);
  });
  // One snapshot serves the whole pass. An objective finished during it still stands as not done
  // in the snapshot for those tested after it, and shows as done from the next check on.
  const RequirementState state = State(citizensToo);
  for (const auto& objective : list) {
    // Skipping what is done is what keeps a repeated event from finishing, saving and announcing
    // an objective again.
    if (!objective || objective->Status) continue;
    if (RequirementRules::Holds(GetRequirementById(objective->Id), 0, state)) FinishObjective(objective->Id);
  }
}

void GameRequirementController::CheckBuildingObjectives() { CheckList(buildingObjectives); }
void GameRequirementController::CheckPopulationObjectives() { CheckList(populationObjectives); }
void GameRequirementController::CheckCombatObjectives() { CheckList(combatObjectives); }

SingleObjective* GameRequirementController::ObjectiveWithId(int id) const {
  for (const auto& objective : objectives)
    if (objective && objective->Id == id) return objective.get();
  return nullptr;
}

// Marks the objective done in memory first, then saves it, redraws its entry and lights the two
// reminders. An id that no objective has changes nothing.
void GameRequirementController::FinishObjective(int objective) {
  SingleObjective* done = ObjectiveWithId(objective);
  if (!done) return;
  done->Status = true;
  UpdateObjectivesInfo(objective);
  RefreshEntry(*done);
  SetShown(EventButton.get(), true);
  SetShown(ObjectivesAlertIcon.get(), true);
}

SQL::Tablas::Objectives* GameRequirementController::ObjectiveRow(int id) {
  // More than a lookup: it marks the objective as done, sends the analytics event and copies the
  // component's status and claim into the data manager's row. Call it only for an objective that
  // is really done, and set ClaimedReward beforehand if the row is to carry it. The returned
  // pointer points into the data manager's list, so it must not be kept.
  if (!dM) return nullptr;
  auto& rows = dM->objectives;
  const auto row = std::find_if(rows.begin(), rows.end(), [id](const auto& o) { return o.Id == id; });
  if (row == rows.end()) return nullptr;
  const std::size_t i = static_cast<std::size_t>(row - rows.begin());
  if (i >= objectives.size() || !objectives[i]) return nullptr;
  SingleObjective& objective = *objectives[i];
  objective.Status = true;
  engine::Analytics::DesignEvent("Objective Acomplished: " + objective.name);
  row->Status = objective.Status;
  row->ClaimedReward = objective.ClaimedReward;
  return &*row;
}

// A failed save is logged and goes no further: the objective stays done in memory and the caller
// carries on with the screen. A row that came back also proves that the data manager exists.
void GameRequirementController::UpdateObjectivesInfo(int n_objective) {
  SQL::Tablas::Objectives* row = ObjectiveRow(n_objective);
  if (!row) return;
  try {
    dM->UpdateRecord(*row);
  } catch (const std::exception& error) {
    engine::Log::Error("objectives: objective {} could not be saved: {}", n_objective, error.what());
  }
}

void GameRequirementController::ShowObjective(int n_objective) {
  // Takes a position, not an id: the first objective is 0. An empty reference at a valid position
  // is turned away as well.
  if (n_objective < 0 || static_cast<std::size_t>(n_objective) >= objectives.size() || !objectives[n_objective]) {
    engine::Log::Warning("objectives: there is no objective at position {} to show", n_objective);
    return;
  }
  SingleObjective& objective = *objectives[n_objective];
  // Remembered for ClaimReward, which pays the objective shown last.
  actualobjective = &objective;
  std::array<std::string, 3> amounts;
  // Zeroed, so a slot without a reward keeps icon 0 next to its empty amount.
  std::array<int, 3> icons{};
  const std::array<int, 3> ids = {objective.reward1, objective.reward2, objective.reward3};
  for (std::size_t i = 0; i < ids.size(); ++i) {
    // A reward id that is no position of the rewards shows an empty amount and the neutral icon.
    if (const SingleReward* reward = RewardById(ids[i])) {
      amounts[i] = std::to_string(reward->amount);
      icons[i] = GetIdByElement(reward->name);
    }
  }
  if (uIC) uIC->ShowObjective(objective.text, amounts[0], amounts[1], amounts[2], icons[0], icons[1], icons[2]);
  SetShown(ObjectiveDetails.get(), true);
  SetShown(ClaimRewardButton.get(), objective.RewardWaiting());
  SetShown(RewardAlreadyClaimed.get(), objective.ClaimedReward);
}

void GameRequirementController::ClaimReward() {
  // The claim runs in a fixed order: copy the ledger, mark the claim, add the ledger rewards, save
  // both records together, and only then send for the horses. A refused save goes back to the
  // copy.
  SingleObjective* objective = actualobjective.get();
  // Only a done objective not yet claimed pays: a second tap or a stale choice pays nothing more.
  if (!objective || !objective->RewardWaiting()) return;
  KingdomController* k = kingdom ? kingdom.get() : hubKingdom.get();
  if (!k || !k->kingdomLoaded() || !dM) {
    // Paid now, the rewards would be cut to a storage not yet loaded and never saved.
    engine::Log::Warning("objectives: objective {} cannot be claimed before the kingdom has loaded", objective->Id);
    return;
  }
  // A full copy taken before anything is paid, because it is what the failure path below restores.
  const KingdomLedger before = k->ledger;
  // Set before the save because ObjectiveRow copies this flag into the row that gets written.
  objective->ClaimedReward = true;
  // Horses come through the stable, which saves each one as it arrives: they are sent for only once the
  // claim is on disk, so a refused claim leaves the stable as it was.
  std::vector<const SingleReward*> horses;
  // Splits the rewards: with 50 Food and 2 Mount, the food enters the ledger here while the mount
  // reward is only noted, and its two horses are sent for after the save. The noted pointers point
  // into rewards, which must not be rebuilt before they are used.
  PayEach(rewards, *objective, [this, &horses](const SingleReward& reward) {
    const Element* element = ElementOf(reward.name);
    if (element && element->field == KingdomField::Mounts)
      horses.push_back(&reward);
    else
      AddKingdomResources(reward.name, reward.amount);
  });
  // The rewards and the claim land together: never an objective claimed and its rewards unpaid.
  const int id = objective->Id;
  // Declared outside the lambda so that the failure path can reach the row and take its claim mark
  // back.
  SQL::Tablas::Objectives* row = nullptr;
  const bool saved = dM->SaveTogether("claiming an objective", [this, k, id, &row] {
    // The kingdom's record is prepared after the rewards were added to the ledger, so that it can
    // carry them.
    dM->UpdateRecord(k->PrepareDataKingdom());
    if ((row = ObjectiveRow(id))) dM->UpdateRecord(*row);
  });
  if (!saved) {
    // Nothing of the claim reached the slot, so it is undone here too: the stock as it was and the
    // objective still to claim. Otherwise the next kingdom save would keep the rewards while the slot's
    // objective stays unclaimed, and a later session would pay it again.
    k->ledger = before;
    objective->ClaimedReward = false;
    if (row) row->ClaimedReward = false;
    if (uIC) uIC->InmediateChangeResourcesTexts();
    return;
  }
  for (const SingleReward* reward : horses) AddKingdomResources(reward->name, reward->amount);
  RefreshEntry(*objective);
  SetShown(ClaimRewardButton.get(), false);
  SetShown(RewardAlreadyClaimed.get(), true);
  // Recomputed instead of simply hidden, since another objective may still have a reward waiting.
  InitialObjectivesCheck();
}

// --- The panel -------------------------------------------------------------------------------------------

void GameRequirementController::SetShown(engine::GameObject* node, bool shown) const {
  // Accepts null, so callers can pass a reference that was never bound, and leaves a node alone
  // when it is already in the wanted state.
  if (node && node->activeSelf() != shown) node->SetActive(shown);
}

void GameRequirementController::BindPanel() {
  // Without a placed layout nothing is bound and the objectives still run: the panel's methods
  // test their nodes, so checks and saves go on without a screen.
  engine::GameObject* root = ObjectivesLayout ? ObjectivesLayout->placed() : nullptr;
  if (!root) return;
  engine::UiBind::Field(ObjectivesButton, root, "ObjectivesButton");
  engine::UiBind::Field(ObjectivesAlertIcon, root, "ObjectivesButton/ObjectivesAlertIcon");
  engine::UiBind::Field(EventButton, root, "EventButton");
  engine::UiBind::Field(ObjectivesList, root, "ObjectivesList");
  engine::UiBind::Field(ObjectiveEntryTemplate, root, "ObjectivesList/ObjectiveEntryTemplate");
  engine::UiBind::Field(ObjectiveDetails, root, "ObjectiveDetails");
  engine::UiBind::Field(ClaimRewardButton, root, "ObjectiveDetails/ClaimReward");
  engine::UiBind::Field(RewardAlreadyClaimed, root, "ObjectiveDetails/RewardAlreadyClaimed");
  engine::UiBind::OnClick(ObjectivesButton.get(), [this] {
    if (ObjectivesListOpen())
      CloseObjectivesList();
    else
      OpenObjectivesList();
  });
  // Hides itself after opening the list; FinishObjective shows it again for the next objective
  // done.
  engine::UiBind::OnClick(EventButton.get(), [this] {
    OpenObjectivesList();
    SetShown(EventButton.get(), false);
  });
  engine::UiBind::OnClick(ClaimRewardButton.get(), [this] { ClaimReward(); });
  if (ObjectiveDetails)
    engine::UiBind::OnClick(engine::UiPath::Find(ObjectiveDetails.get(), "CloseObjective"),
            [this] { SetShown(ObjectiveDetails.get(), false); });
}

bool GameRequirementController::ObjectivesListOpen() const { return ObjectivesList && ObjectivesList->activeSelf(); }

void GameRequirementController::OpenObjectivesList() {
  // Returning when the list is already open keeps the menu switched on once per opening, matched
  // by the single switch-off in CloseObjectivesList.
  if (!ObjectivesList || ObjectivesListOpen()) return;
  SetShown(ObjectivesList.get(), true);
  if (inputControl) inputControl->ActivateMenu(true);
}

void GameRequirementController::CloseObjectivesList() {
  if (!ObjectivesListOpen()) return;
  SetShown(ObjectivesList.get(), false);
  // The details are hidden along with the list, so they are not left on screen without it.
  SetShown(ObjectiveDetails.get(), false);
  InitialObjectivesCheck();
  if (inputControl) inputControl->ActivateMenu(false);
  // Closing the list brings the reminder back while a reward waits.
  if (Screens* ui = uIC.get()) ui->ActivateRewardAvailableNotice();
}

void GameRequirementController::BuildEntries() {
  if (!ObjectiveEntryTemplate || !ObjectivesList) return;
  // The old entries are destroyed first, so filling again replaces the list instead of doubling
  // it.
  for (const auto& entry : entries)
    if (entry) engine::Destroy(entry.get());
  entries.clear();
  for (std::size_t i = 0; i < objectives.size(); ++i) {
    // A missing objective gets no entry, but its position still counts, so it leaves a gap in the
    // grid.
    if (!objectives[i]) continue;
    engine::GameObject* entry =
        engine::Object::Instantiate(ObjectiveEntryTemplate.get(), ObjectivesList->transform());
    entry->SetName("Objective" + std::to_string(objectives[i]->Id));
    // A grid of five a row from the template's corner, each showing its objective's number.
    if (auto* rect = entry->GetComponent<engine::RectTransform>()) {
      const auto* first = ObjectiveEntryTemplate->GetComponent<engine::RectTransform>();
      const engine::Vector2 corner = first ? first->anchoredPosition : engine::Vector2{};
      // Whole-number remainder and division, done before the conversion to float: position 7 gives
      // column 2 and row 1. With entries of 100 by 100 that is 208 to the right of the corner and
      // 104 below it; y is subtracted because rows run downwards.
      const float column = static_cast<float>(i % entriesPerRow), row = static_cast<float>(i / entriesPerRow);
      rect->anchoredPosition = {corner.x + column * (rect->sizeDelta.x + entryGap),
                                corner.y - row * (rect->sizeDelta.y + entryGap)};
    }
    if (auto* label = engine::UiPath::Find(entry, "Label"))
      if (auto* text = label->GetComponent<engine::Text>()) text->SetText(std::to_string(objectives[i]->Id));
    // The link from entry to objective that RefreshEntry searches by; an entry without this
    // component is not redrawn.
    if (auto* states = entry->GetComponent<ObjectiveStatesUI>()) {
      states->s_o = objectives[i];
      states->rewardavailable = engine::UiPath::Find(entry, "rewardavailable");
      states->finishedObjective = engine::UiPath::Find(entry, "finishedObjective");
    }
    // Captured by value, so each entry keeps its own position. It is the position that
    // ShowObjective expects, not the id shown on the label.
    const int position = static_cast<int>(i);
    engine::UiBind::OnClick(entry, [this, position] { ShowObjective(position); });
    // Set explicitly, so an inactive template still gives visible entries.
    entry->SetActive(true);
    entries.emplace_back(entry);
  }
}

// Finds the entry by the objective's address, so it must be given the component from the list
// itself; a copy would match nothing.
void GameRequirementController::RefreshEntry(const SingleObjective& objective) {
  for (const auto& entry : entries) {
    auto* states = entry ? entry->GetComponent<ObjectiveStatesUI>() : nullptr;
    if (states && states->s_o.get() == &objective) states->CheckObjective();
  }
}
