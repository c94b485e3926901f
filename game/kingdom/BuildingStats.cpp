/*
 * Runs one building in the scene around its ledger: staffing, timed production, training and
 * saving. Start leads to StartBuilding, which after a wait starts the BuildingAutoCheck loop; each
 * period that loop may call AcumulateResources, which lets the ledger count a tick and then passes
 * the totals on through AddKingdomResources or offers a collect icon. The ledger holds the real
 * slots, and the public lists are copies that SyncLists must refresh after a change. Controllers
 * are looked up once in Awake and may be absent, so they are tested where they are used.
 */
#include "game/kingdom/BuildingStats.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/ComponentCall.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/WaitForSecondsRealtime.h"
#include "game/citizens/CitizenController.h"
#include "game/citizens/CitizenStats.h"
#include "game/foundation/DelayController.h"
#include "game/foundation/GameController.h"
#include "game/kingdom/BuildingController.h"
#include "game/kingdom/BuildingKind.h"
#include "game/kingdom/KingdomController.h"
#include "game/kingdom/VisibleHelpFor3DUILink.h"

// The rates, the name key, housing and storage are the ledger's; scene data sets them by their own names.
static const engine::ComponentRegistration<BuildingStats> buildingStatsType(
    "BuildingStats", [](engine::FieldList<BuildingStats>& fields) {
      fields.Add("isDecoration", &BuildingStats::isDecoration);
      fields.Add("id", &BuildingStats::id);
      // The spelling is the key that scene data uses, so correcting it here alone would stop the
      // value from being found.
      fields.Add("buldingKind", &BuildingStats::buldingKind);
      fields.Add("_name", &BuildingStats::ledger, &BuildingLedger::name);
      fields.Add("housing", &BuildingStats::ledger, &BuildingLedger::housing);
      fields.Add("storage", &BuildingStats::ledger, &BuildingLedger::storage);
      fields.Add("food", &BuildingStats::ledger, &BuildingLedger::food);
      fields.Add("wood", &BuildingStats::ledger, &BuildingLedger::wood);
      fields.Add("stone", &BuildingStats::ledger, &BuildingLedger::stone);
      fields.Add("iron", &BuildingStats::ledger, &BuildingLedger::iron);
      fields.Add("gold", &BuildingStats::ledger, &BuildingLedger::gold);
      fields.Add("faith", &BuildingStats::ledger, &BuildingLedger::faith);
      fields.Add("level", &BuildingStats::ledger, &BuildingLedger::level);
      fields.Add("entrance", &BuildingStats::entrance);
      fields.Add("ResourceGatheringIconPosition", &BuildingStats::ResourceGatheringIconPosition);
      fields.Add("BuildingResourceGatheringLocationController",
                 &BuildingStats::BuildingResourceGatheringLocationController);
    });
THORNVALE_CALLS(BuildingStats, AcumulateResources, AddKingdomResources);

namespace {

using Resource = BuildingLedger::Resource;
// Must follow the order of BuildingLedger::Resource, because AddKingdomResources uses one index
// for the collected amounts and for this table.
constexpr KingdomField kFields[BuildingLedger::kResources] = {KingdomField::Food,  KingdomField::Wood,
                                                              KingdomField::Stone, KingdomField::Iron,
                                                              KingdomField::Gold,  KingdomField::Faith};

// The roster by citizen id, made once a frame for all the buildings that tick in it (buildings rebuilt
// together tick together): a walk over a roster of a thousand per building would cost them more than the
// rest of the tick. Citizens of one id stay in roster order. It is made again when the frame, the roster or
// the roster's length or storage changes; a citizen swapped for another within one frame, the list keeping
// its length, is the one change it does not see until the next frame.
struct RosterIndex {
  // These five values describe what the index was made from; a difference in one of them makes it
  // stale.
  const engine::Engine* engine = nullptr;
  const CitizenController* roster = nullptr;
  int frame = -1;
  std::size_t size = 0;
  // The address of the list's storage shows a reallocation that leaves the length unchanged.
  const void* data = nullptr;
  std::unordered_map<int, std::vector<engine::Ref<CitizenStats>>> byId;

  // One index serves all buildings. The reference returned is to that shared object, and a later
  // call may rebuild it, so use it at once and don't keep it.
  static const RosterIndex& Of(const CitizenController& r) {
    static RosterIndex index;
    // The engine is compared as well, since another engine could reach the same frame number with
    // a roster at the same address.
    const engine::Engine* now = engine::Engine::CurrentOrNull();
    if (index.engine != now || index.roster != &r || index.frame != engine::Time::frameCount() ||
        index.size != r.citizenList.size() || index.data != r.citizenList.data()) {
      index.engine = now;
      index.roster = &r;
      index.frame = engine::Time::frameCount();
      index.size = r.citizenList.size();
      index.data = r.citizenList.data();
      index.byId.clear();
      for (const auto& c : r.citizenList)
        if (c) index.byId[c->Id()].push_back(c);
    }
    return index;
  }
};

}  // namespace

// Without a hub the references stay unset. The building then still runs, with a default period, no
// workers found and no kingdom to pay into.
void BuildingStats::Awake() {
  if (GameController* hub = GameController::OfScene()) {
    citizControl = hub->citizControl;
    buildingControl = hub->buildingControl;
    kingdomControl = hub->kingdomControl;
    resourceGatherer = hub->gatheringScreens();
  }
}

void BuildingStats::Start() { StartCoroutine(StartBuilding()); }

engine::Routine BuildingStats::StartBuilding() {
  AddWorkers_Users();
  // A building without an entrance is treated as a decoration, and the production loop is not
  // started for it below.
  if (!entrance) isDecoration = true;
  co_await DelayController::WaitThreeSeconds;
  SetSkillRelatedToBuilding();
  if (auto* link = BuildingResourceGatheringLocationController.get()) {
    link->bstats = this;
    // A position the link already has is kept; the building's own is only the fallback.
    if (!link->t) link->t = ResourceGatheringIconPosition;
    link->SetEnabled(false);
  }
  // HireMe may have started the loop during the wait above. A second loop would count every period
  // twice.
  if (!isDecoration && !Autocheck.IsRunning()) Autocheck = StartCoroutine(BuildingAutoCheck());
}

void BuildingStats::AddWorkers_Users() { SyncLists(); }

// Copies from the ledger outward only. A value written straight into `workers` or `Users` has no
// effect on production and is lost at the next call.
void BuildingStats::SyncLists() {
  workers.assign(ledger.workers.begin(), ledger.workers.end());
  Users.assign(ledger.users.begin(), ledger.users.end());
}

void BuildingStats::HireMe(int num) {
  if (ledger.Hire(num)) SyncLists();
  // Starts production for a building that has no loop yet. The test of the handle keeps it to one
  // loop, however many workers are hired.
  if (!generatingResources && !Autocheck) Autocheck = StartCoroutine(BuildingAutoCheck());
}

void BuildingStats::FireMe(int num) {
  if (ledger.Fire(num)) SyncLists();
  // When the last worker leaves, the mark goes off, so the loop stops counting ticks until someone
  // is hired again.
  if (!ledger.Staffed()) generatingResources = false;
  SaveRow();
}

void BuildingStats::ShelterMe(int num) {
  if (ledger.Shelter(num)) SyncLists();
}

void BuildingStats::NewSheltered(int num) { ShelterMe(num); }

void BuildingStats::EmptyCitizenBed(int num) {
  if (ledger.EmptyBed(num)) SyncLists();
}

// Besides taking a slot, this records the building on the citizen, which HireMe doesn't do. A
// citizen already employed here is left as is, and with all ten slots full the citizen keeps the
// former work building.
void BuildingStats::NewWorker(Character& citizen) {
  const bool inAlready =
      std::find(ledger.workers.begin(), ledger.workers.end(), citizen.Id()) != ledger.workers.end();
  if (inAlready) return;
  if (!ledger.HasWorkingSpace()) {
    SaveRow();
    return;
  }
  ledger.Hire(citizen.Id());
  SyncLists();
  citizen.SetWorkBuilding(id);
}

// Makes a plain copy, so the ledger needs no knowledge of citizens. Changes to the citizen after
// this call don't reach the copy.
BuildingLedger::Worker BuildingStats::WorkerOf(const Character& c) const {
  BuildingLedger::Worker w;
  w.id = c.unit.id;
  w.happiness = c.unit.happiness;
  w.farming = c.unit.farming;
  w.fishing = c.unit.fishing;
  w.gathering = c.unit.gathering;
  w.mining = c.unit.mining;
  w.trade = c.unit.trade;
  w.craft = c.unit.craft;
  w.leadership = c.unit.leadership;
  w.combat = c.unit.combat;
  w.farmingBonus = c.unit.Farming_Bonus;
  w.fishingBonus = c.unit.Fishing_Bonus;
  w.gatheringBonus = c.unit.Gathering_Bonus;
  w.miningBonus = c.unit.Mining_Bonus;
  w.tradingBonus = c.unit.Trading_Bonus;
  w.craftingBonus = c.unit.Crafting_Bonus;
  w.leadershipBonus = c.unit.Leadership_Bonus;
  w.combatBonus = c.unit.combat_Bonus;
  return w;
}

engine::Routine BuildingStats::BuildingAutoCheck() {
  co_await DelayController::WaitOneSecond;
  // SetMinimums runs here for its flags as much as for its answer, and so it must stay first in
  // the condition.
  if (ledger.SetMinimums() && !BuildingResourceGatheringLocationController) {
    BuildingResourceGatheringLocationController = GetComponentInChildren<VisibleHelpFor3DUILink>(true);
  }
  // With all six rates at 0 the loop ends before its first period.
  if (!(ledger.food || ledger.wood || ledger.stone || ledger.iron || ledger.gold || ledger.faith)) co_return;
  generatingResources = false;
  LinkOff();
  // Without a registry the period is 70 seconds.
  while (true) {
    // The registry's period is read before every wait, so the difficulty's period reaches buildings that
    // started before it was set.
    res_acumulation_Interval = buildingControl ? buildingControl->resourcesAcumulationInterval : 70.0f;
    co_await engine::WaitForSecondsRealtime{res_acumulation_Interval};
    if (ledger.Staffed()) {
      // Must be set before the tick: AfterTick hands over positive totals only while production is
      // marked on.
      generatingResources = true;
      AcumulateResources();
    } else if (generatingResources) {
      // No staff but the mark still on: the tick adds no shares, yet totals held from earlier are
      // still offered for handover.
      AcumulateResources();
    } else {
      LinkOff();
    }
  }
}

// Lists the citizens in slot order. A slot whose id is on no roster entry contributes nothing, so
// the result can be shorter than the number of filled slots.
std::vector<Character*> BuildingStats::WorkersOnRoster() const {
  std::vector<Character*> citizens;
  if (const CitizenController* roster = citizControl.get()) {
    const RosterIndex& index = RosterIndex::Of(*roster);
    for (const int wid : ledger.workers) {
      if (wid == 0) continue;
      // The id is compared again because a citizen may have changed since the index was made
      // earlier in the frame.
      if (const auto found = index.byId.find(wid); found != index.byId.end())
        for (const auto& c : found->second)
          if (c && c->Id() == wid) citizens.push_back(c.get());
    }
  }
  return citizens;
}

std::vector<BuildingLedger::Worker> BuildingStats::WorkerViews(const std::vector<Character*>& citizens) const {
  std::vector<BuildingLedger::Worker> views;
  views.reserve(citizens.size());
  for (const Character* c : citizens) views.push_back(WorkerOf(*c));
  return views;
}

// One production tick: copies the workers, lets the ledger add their shares, writes the lifetime
// records and then acts on the handover the ledger asks for.
void BuildingStats::AcumulateResources() {
  const std::vector<Character*> citizens = WorkersOnRoster();
  const std::vector<BuildingLedger::Worker> views = WorkerViews(citizens);
  // Returns pointers into `views`, which therefore must not change or go away while the ledger is
  // counting.
  const auto find = [&](int wid) {
    std::vector<const BuildingLedger::Worker*> found;
    for (const auto& v : views)
      if (v.id == wid) found.push_back(&v);
    return found;
  };
  const int buildIndex = engine::SceneManager::GetActiveScene().buildIndex();
  const BuildingLedger::Tick tick = ledger.Accumulate(find, buildIndex);

  // Each worker's truncated shares go to its lifetime record.
  for (int s = 0; s < BuildingLedger::kSlots; ++s) {
    const auto& got = tick.obtained[s];
    // Ends up as the last non-zero share in slot and resource order: food 3 from one slot and gold
    // 2 from a later one leave 2.
    for (int r = 0; r < BuildingLedger::kResources; ++r)
      if (got[r] != 0) auxAmount = got[r];
    for (Character* c : citizens) {
      if (c->Id() != ledger.workers[s]) continue;
      // The record counts the share before the map modifier. A food share of 3 on a map with
      // modifier 1.15 adds 3.45 to the total but 3 to the record.
      c->record.FoodObtained += got[BuildingLedger::Food];
      c->record.WoodObtained += got[BuildingLedger::Wood];
      c->record.StoneObtained += got[BuildingLedger::Stone];
      c->record.IronObtained += got[BuildingLedger::Iron];
      c->record.GoldObtained += got[BuildingLedger::Gold];
      c->record.FaithObtained += got[BuildingLedger::Faith];
    }
  }

  auto* link = BuildingResourceGatheringLocationController.get();
  const bool autoGather = engine::PlayerPrefs::GetInt("AutoResGather", 0) != 0;
  // While a button is up the ledger asks for no second one, and the totals go on growing beneath
  // it up to their limit.
  const bool iconShowing = link && link->GatheringButton;
  switch (ledger.AfterTick(autoGather, generatingResources, iconShowing)) {
    case BuildingLedger::Handover::ToKingdom:
      AddKingdomResources();
      break;
    case BuildingLedger::Handover::ShowIcon:
      // Without a link the icon cannot show, and the totals stay in the building. The link is switched on
      // whether or not the building is on screen: it shows the button when the building comes into view.
      if (link) {
        if (!link->showingResourceButton && link->IsVisible() && resourceGatherer) {
          link->GatheringButton = resourceGatherer->AddGatheringButton(ResourceGatheringIconPosition.get(), id,
                                                                       resourcegatheringName, 0);
          // If no button was made the flag stays false, and the next tick can try again.
          link->showingResourceButton = link->GatheringButton != nullptr;
        }
        link->SetEnabled(true);
      }
      break;
    case BuildingLedger::Handover::Nothing:
      break;
  }
}

void BuildingStats::LinkOff() {
  if (auto* link = BuildingResourceGatheringLocationController.get()) link->SetEnabled(false);
}

// Serves automatic gathering and upkeep alike. The link is cleared first, so that the next tick
// finds no icon showing and can ask for a new one.
void BuildingStats::AddKingdomResources() {
  if (auto* link = BuildingResourceGatheringLocationController.get()) {
    link->GatheringButton = nullptr;
    link->showingResourceButton = false;
    link->SetEnabled(false);
  }
  // Collecting empties the totals, so a second call before the next tick moves nothing.
  const auto amounts = ledger.Collect();
  KingdomController* kingdom = kingdomControl.get();
  if (!kingdom) return;
  for (int r = 0; r < BuildingLedger::kResources; ++r) {
    if (amounts[r] > 0)
      kingdom->AddKingdomFieldResource(kFields[r], amounts[r]);
    else if (amounts[r] < 0)
      kingdom->SpendResource(kFields[r], amounts[r]);
  }
}

// Adds to the caller's vector and returns that same vector, so one vector can be passed from
// building to building. The held totals are not touched.
std::vector<int>& BuildingStats::TellMeIncome(std::vector<int>& income) const {
  // Only this building's workers, found through the frame's roster index (the whole HUD asks every
  // building at once).
  const std::vector<BuildingLedger::Worker> views = WorkerViews(WorkersOnRoster());
  ledger.Income(income, [&](int wid) {
    std::vector<const BuildingLedger::Worker*> found;
    for (const auto& v : views)
      if (v.id == wid) found.push_back(&v);
    return found;
  });
  return income;
}

// This and the next four pass `waste` through unless the building's rate for that resource is an
// upkeep, when they answer 0. A rate of 0 counts as no upkeep.
int BuildingStats::FoodWaste(int waste) const { return ledger.food >= 0 ? waste : 0; }
int BuildingStats::WoodWaste(int waste) const { return ledger.wood >= 0 ? waste : 0; }
int BuildingStats::StoneWaste(int waste) const { return ledger.stone >= 0 ? waste : 0; }
int BuildingStats::IronWaste(int waste) const { return ledger.iron >= 0 ? waste : 0; }
int BuildingStats::GoldWaste(int waste) const { return ledger.gold >= 0 ? waste : 0; }

// Walks the roster itself instead of using the frame's index, so it sees a change at once, at the
// price of a full search. The first citizen with the id is returned; 0 stands for an empty slot
// and finds nobody.
Character* BuildingStats::CitizenById(int citizen) const {
  if (citizen == 0 || !citizControl) return nullptr;
  for (const auto& c : citizControl->citizenList)
    if (c && c->Id() == citizen) return c.get();
  return nullptr;
}

// The codes are the BuildingSkill values and must stay in step with them. The pointer leads into
// the citizen's own record, so writing through it trains the citizen; code 0 or an unknown one
// gives null.
int* BuildingStats::SkillOf(Character& c, int code) {
  switch (code) {
    case 1:
      return &c.unit.farming;
    case 2:
      return &c.unit.fishing;
    case 3:
      return &c.unit.gathering;
    case 4:
      return &c.unit.mining;
    case 5:
      return &c.unit.craft;
    case 6:
      return &c.unit.trade;
    case 7:
      return &c.unit.leadership;
    case 8:
      return &c.unit.combat;
    default:
      return nullptr;
  }
}

// Also leaves the result in `workerSkillAmount`. An unknown citizen or an unset skill reads as 0.
int BuildingStats::GetWorkerSkillRelatedtoBuilding(int worker) {
  Character* c = CitizenById(worker);
  const int* skill = c ? SkillOf(*c, skilltotrain) : nullptr;
  workerSkillAmount = skill ? *skill : 0;
  return workerSkillAmount;
}

// Sums the price over the workers who can still train. Skill 55 at level 12 costs 16 + 2 + 10 =
// 28, while a worker with skill 100 adds nothing.
int BuildingStats::GetSkillImprovementCost() {
  skillTrainingCost = 0;
  if (skilltotrain == 0) return 0;
  for (const int worker : ledger.workers) {
    Character* c = CitizenById(worker);
    if (!c) continue;
    const int skill = GetWorkerSkillRelatedtoBuilding(worker);
    if (BuildingLedger::Trainable(skill, c->unit.level))
      skillTrainingCost += BuildingLedger::TrainingCost(skill, c->unit.level);
  }
  return skillTrainingCost;
}

// Raises the skill without testing the limit of 99; TrainWorkers tests it before calling.
void BuildingStats::AddWorkerBuildingRelatedSkill(Character& ctz) {
  int* skill = SkillOf(ctz, skilltotrain);
  if (!skill) return;
  *skill += 10;
  // The trained citizen's row is written at once, as a level-up writes its building's.
  if (CitizenController* roster = citizControl.get()) roster->UpdateCitizenInfo(ctz);
}

void BuildingStats::TrainWorkers() {
  // The price is taken before any skill goes up. Afterwards the same workers would cost more, and
  // those who passed the limit would drop out of the sum.
  const int cost = GetSkillImprovementCost();
  workersTraining.clear();
  for (int s = 0; s < BuildingLedger::kSlots; ++s) {
    Character* c = CitizenById(ledger.workers[s]);
    if (!c || !SkillOf(*c, skilltotrain)) continue;
    if (!BuildingLedger::Trainable(GetWorkerSkillRelatedtoBuilding(c->Id()), c->unit.level)) continue;
    AddWorkerBuildingRelatedSkill(*c);
    // Holds slot indexes from 0, not citizen ids.
    workersTraining.push_back(s);
  }
  if (kingdomControl) kingdomControl->SpendResource(KingdomField::Gold, cost);
  // Brings `skillTrainingCost` up to the next round's price: the worker who went from 55 to 65 at
  // level 12 now costs 19 + 2 + 10 = 31.
  GetSkillImprovementCost();
}

// AcumulateResources passes this name on when it makes the button, so it has to be set after the
// ledger's name and before the first icon.
void BuildingStats::NameForResourceGatheringButton() {
  resourcegatheringName = BuildingKind::ResourceGatheringName(ledger.name);
}

void BuildingStats::ResetForReuse() {
  // The loop is stopped before the ledger is cleared, so that it can't run on for the next use of
  // the object.
  if (Autocheck) StopCoroutine(Autocheck);
  // The handle must be empty again, as HireMe starts a loop only when there is none.
  Autocheck = engine::Coroutine{};
  ledger.Reset();
  SyncLists();
  generatingResources = false;
  auxAmount = 0;
  workersTraining.clear();
  if (auto* link = BuildingResourceGatheringLocationController.get()) {
    // A button left over from the last use would count as showing and keep the new building from
    // getting its own icon.
    link->GatheringButton = nullptr;
    link->showingResourceButton = false;
    link->SetEnabled(false);
  }
}

// Does nothing without a registry, so callers needn't check for one.
void BuildingStats::SaveRow() {
  if (auto* registry = buildingControl.get()) registry->UpdateBuildingInfo(*this);
}

// The flag is ignored, so the row is written whichever way the pause state changes.
void BuildingStats::OnApplicationPause(bool) { SaveRow(); }
void BuildingStats::OnApplicationQuit() { SaveRow(); }
