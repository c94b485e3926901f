/*
 * Keeps the citizens of the kingdom from loading to death. Awake registers the loading steps; the
 * rows then pass through a coroutine that asks the pool for one figure per living citizen, and
 * each arriving figure is filled from its row, listed, and placed outside or inside its workplace.
 * Living and dead citizens sit in separate lists, while citizenData holds their rows and
 * savedRows_ tracks what the disk already has. Saves copy units back into rows, and direct writes
 * must make savedRows_ forget the row. The King is expected at the front of the living list.
 */
#include "game/citizens/CitizenController.h"

#include <algorithm>
#include <unordered_map>

#include <fmt/core.h>

#include "engine/animation/Animator.h"
#include "engine/core/ComponentCall.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/NextFrame.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/WaitForSeconds.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavMesh.h"
#include "engine/platform/Analytics.h"
#include "engine/physics/Collider.h"
#include "game/assets/PoolingSystem.h"
#include "game/citizens/BadgesController.h"
#include "game/citizens/CitizenKind.h"
#include "game/citizens/CitizenLevelUp.h"
#include "game/citizens/CitizenLoadPlan.h"
#include "game/citizens/CitizensAnimatorVariables.h"
#include "game/combat/EnemyController.h"
#include "game/combat/MountController.h"
#include "game/data/AccessDb.h"
#include "game/data/DataManager.h"
#include "game/data/tables/CitizenCommands.h"
#include "game/foundation/EventManager.h"
#include "game/foundation/GameController.h"
#include "game/kingdom/BuildingController.h"
#include "game/kingdom/BuildingStats.h"
#include "game/kingdom/KingdomController.h"
#include "game/localisation/TextManager.h"
#include "game/services/Achivements.h"
#include "game/services/PlayServicesManager.h"

THORNVALE_COMPONENT(CitizenController, eatInterval, starvingInterval, SpawningPoint, CitizenPool, CitizenMarker, margin,
                    DestinationArray, SelectionParticles, DestinationParticles, AttackParticle);
THORNVALE_CALLS(CitizenController, GotoWorkFromMenu, SelectedCitizenEmptyJobPosition, ExitBuilding,
                SelectedCitizenDestination, ChangeMountState, CitizenDismonut, ReturnMount);

namespace {

using SQL::Tablas::Playercitizens;

// The columns a citizen's row and its unit share, walked by the load and by the save alike; the maximum
// hit points and the mount are copied by each side's own rule.
template <class Row, class Unit, class Visit>
void RowFields(Row& row, Unit& citizen, Visit visit) {
  // The visitor gets the column's name, the row's value and the unit's value, in that order, and
  // decides which way to copy. A column added here is therefore carried by loading, by saving and
  // by UpdateCitizenField at once.
  auto& u = citizen.unit;
  visit("Id", row.Id, u.id);
  visit("Name", row.Name, u.name);
  visit("Race", row.Race, u.race);
  visit("Kind", row.Kind, u.kind);
  visit("Level", row.Level, u.level);
  visit("Housebuilding", row.Housebuilding, u.houseBuilding);
  visit("Workbuilding", row.Workbuilding, u.workBuilding);
  visit("HP", row.HP, u.hP);
  visit("Hunger", row.Hunger, u.hunger);
  visit("Happiness", row.Happiness, u.happiness);
  visit("Leadership", row.Leadership, u.leadership);
  visit("Combat", row.Combat, u.combat);
  visit("Farming", row.Farming, u.farming);
  visit("Gathering", row.Gathering, u.gathering);
  visit("Mining", row.Mining, u.mining);
  visit("Fishing", row.Fishing, u.fishing);
  visit("Trade", row.Trade, u.trade);
  visit("Craft", row.Craft, u.craft);
  visit("Dead", row.Dead, u.dead);
  visit("CombatAttitude", row.CombatAttitude, citizen.combatAttitude);
  visit("WeaponType", row.WeaponType, citizen.WeaponType);
}

// The first `count` children of a figure (its body and equipment), shown or hidden.
void ShowParts(engine::GameObject& figure, bool shown, int count = 2) {
  // A figure with fewer children than asked for is handled by the second bound; children after the
  // first `count` are left as they are.
  engine::Transform* t = figure.transform();
  for (int i = 0; i < count && i < t->childCount(); ++i) t->GetChild(i)->gameObject()->SetActive(shown);
}

}  // namespace

void CitizenController::Awake() {
  GameController* hub = GameController::OfScene();
  if (hub) {
    enemyControl = hub->enemyControl;
    dM = hub->dM;
    if (DataManager* data = dM.get()) {
      // Two steps are registered: the first points the roster at the data manager's lists of rows
      // and records, the second starts the loading of figures. LoadCitizensDelayForPerdomance
      // still waits for citizenData to be set, so it does not depend on the first step having run
      // before it.
      data->loading.Register("citizens' rows", this, [this, data] {
        citizenRecords = data->crlist;
        citizenData = data->clist;
        citizenDataLoaded = true;
      });
      data->loading.Register("citizens", this, [this, data] { LoadCitizens(*data->clist); });
    }
    alert.TakeHub(*hub, citizenList);
    TakeScreens(*hub);
    buildingControl = hub->buildingControl;
    badgesController = hub->badgesController;
    textManager = hub->textManager;
    mountControl = hub->mountControl;
    itemController = hub->itemController;
    kingdomControl = hub->kingdomControl;
    playServices = hub->playServices;
    orders.TakeHub(*hub, *this);
    commands.TakeHub(*hub, *this);
    movement.TakeHub(*hub, *this);
    player.TakeHub(*hub, *this);
    revival.TakeHub(*hub, *this);
    needs.TakeHub(*hub, *this);
  }
  WaitEatInterval = engine::WaitForSeconds{eatInterval};
  budget.Wake(*this, citizenList, hub ? hub->behavManager.get() : nullptr, hub ? hub->enemyControl.get() : nullptr);
  spare.DestinationArray = DestinationArray;
  recruitment.Wake(*this, hub);
}

void CitizenController::Start() {
  StartCoroutine("SaveEveryMinute", SaveEveryMinute());
  StartCoroutine("BehaviourUpdates", budget.BehaviourUpdates());
  StartCoroutine("IntervalChangeRandomPeople", recruitment.IntervalChangeRandomPeople());
  spare.DestinationArray = DestinationArray;
  spare.PrepareSpareDestination();
}

engine::Routine CitizenController::SaveEveryMinute() {
  while (true) {
    // The wait comes first, so the first periodic save falls a minute after Start and not in the
    // middle of the start-up work.
    co_await engine::WaitForSeconds{60.0};
    SaveCitizensState(/*inBackground=*/true);
  }
}

void CitizenController::OnApplicationQuit() { SaveCitizensState(); }

void CitizenController::OnEnable() {
  // The events belong to ItemController as a whole and not to this roster, so the handlers hold a
  // Ref and test it on each call: once the roster is gone they do nothing. The tokens are what
  // OnDisable needs to take these two handlers off again.
  engine::Ref<CitizenController> self(this);
  equipToken_ = ItemController::equipItem.Subscribe([self](int id_item, int id_owner) {
    if (CitizenController* roster = self.get()) roster->ApplyItemBonuses(id_item, id_owner);
  });
  unequipToken_ = ItemController::unequipItem.Subscribe([self](int id_item) {
    if (CitizenController* roster = self.get()) roster->RemoveItemBonuses(id_item);
  });
}

void CitizenController::OnDisable() {
  ItemController::equipItem.Unsubscribe(equipToken_);
  ItemController::unequipItem.Unsubscribe(unequipToken_);
  equipToken_ = unequipToken_ = 0;
}

void CitizenController::SaveCitizensState(bool inBackground) {
  DataManager* data = dM.get();
  if (!data) return;
  // Inside another transaction the save commits only with it, which this one does not see.
  const bool nested = data->SavingTogether();
  // The rows by id, once for the whole save (the first of an id, as a lookup finds it).
  std::unordered_map<int, SQL::Tablas::Playercitizens*> rows;
  for (auto& row : *citizenData) rows.emplace(row.Id, &row);
  // Brings each citizen's row and record up to date; `write` gets those that differ from the disk.
  const auto changed = [&rows, this](const auto& write) {
    // Handles one citizen: unit into row, row compared with what was last saved, then written and
    // staged. A citizen without a row is passed over, because a save updates and does not insert;
    // AddCitizenInfo and NewCitizenDB do the inserting. The row is refreshed even when nothing has
    // to be written, so citizenData follows the units.
    const auto visit = [&](Character& citizen) {
      auto listed = rows.find(citizen.Id());
      if (listed == rows.end()) return;
      SQL::Tablas::Playercitizens& row = *listed->second;
      CopyIntoRow(row, citizen);
      citizen.record.Id = citizen.Id();
      if (savedRows_.Unchanged(row, citizen.record)) return;
      write(row, citizen.record);
      savedRows_.Stage(row, citizen.record);
    };
    for (const auto& citizen : citizenList)
      if (citizen) visit(*citizen);
    for (const auto& citizen : deadCitizenList)
      if (citizen) visit(*citizen);
  };
  if (inBackground && !nested) {
    // The writes of a thousand citizens would stall this frame: copies of what changed go to the worker.
    // The same rows land as in a save on this thread, all or none.
    data->TakeBackgroundSave(true);
    // The copies are gathered on this thread, so the worker reads neither the live units nor
    // citizenData while the game goes on changing them. The shared pointer lets the job hold the
    // vector after this call has returned.
    auto copies = std::make_shared<std::vector<std::pair<SQL::Tablas::Playercitizens, SQL::Tablas::PlayerCitizenRecord>>>();
    changed([&copies](const auto& row, const auto& record) { copies->emplace_back(row, record); });
    engine::Ref<CitizenController> self(this);
    data->SaveInBackground(
        "saving the citizens",
        [copies](engine::Database& slot) {
          for (const auto& [row, record] : *copies) {
            slot.Update(row);
            slot.Update(record);
          }
        },
        [self](bool committed) {
          // The staged rows are settled only when the worker reports its outcome, and the roster
          // may be gone by then, hence the Ref.
          if (CitizenController* roster = self.get()) roster->savedRows_.Finish(committed);
        });
    return;
  }
  const bool committed = data->SaveTogether("saving the citizens", [&changed, data] {
    changed([data](const auto& row, const auto& record) {
      data->UpdateRecord(row);
      data->UpdateRecord(record);
    });
  });
  // A nested save can report success and still be undone with the outer transaction. It is
  // therefore finished as not committed, even when SaveTogether returned true.
  savedRows_.Finish(committed && !nested);
}

// Writes a single citizen at once instead of waiting for the next full save. A citizen whose id
// has no row is ignored.
void CitizenController::UpdateCitizenInfo(Character& citizen) {
  auto listed = std::find_if(citizenData->begin(), citizenData->end(),
                             [&citizen](const auto& row) { return row.Id == citizen.Id(); });
  if (listed != citizenData->end()) WriteCitizen(*listed, citizen);
}

// Groups several writes under one transaction, `what` naming it. Without a data manager the writes
// are still called, because they also change memory: the release of a dead citizen empties a job
// and a bed besides updating the row.
void CitizenController::WriteTogether(const std::string& what, const std::function<void()>& writes) {
  if (DataManager* data = dM.get())
    data->SaveTogether(what, writes);
  else
    writes();
}

void CitizenController::WriteCitizen(SQL::Tablas::Playercitizens& row, Character& citizen) {
  CopyIntoRow(row, citizen);
  // The record carries no id of its own until it is given the unit's, and the update has to find
  // the right one.
  citizen.record.Id = citizen.Id();
  UpdateCitizenDB(row, citizen.record);
}

SQL::Tablas::Playercitizens CitizenController::PrepareDataCitizen(Character& citizen) {
  // A listed row is refreshed in place and a copy of it returned. For an unknown id a temporary
  // row is filled instead, and citizenData does not grow; adding it is left to the caller.
  auto listed = std::find_if(citizenData->begin(), citizenData->end(),
                             [&citizen](const auto& row) { return row.Id == citizen.Id(); });
  SQL::Tablas::Playercitizens fresh;
  SQL::Tablas::Playercitizens& row = listed != citizenData->end() ? *listed : fresh;
  CopyIntoRow(row, citizen);
  return row;
}

void CitizenController::CopyIntoRow(SQL::Tablas::Playercitizens& row, Character& citizen) {
  RowFields(row, citizen, [](const char*, auto& column, const auto& field) { column = field; });
  // The equipment's share is taken out before saving: a maximum of 120 with an HP_Bonus of 20 is
  // stored as 100. InitializeCitizenItems adds the bonuses of worn items again, so storing 120
  // would make the maximum grow with every load.
  row.MaxHP = citizen.GetMaxHP() - citizen.unit.HP_Bonus;
  // A citizen the stable has given no mount object keeps the mount its row had.
  const MountController* stable = mountControl.get();
  row.Mount = citizen.actualMountStats && stable ? MountController::MountIndex(citizen.actualMountStats->MountType)
                                                 : citizen.savedMount;
}

// The reverse of CopyIntoRow. The row's mount index is kept in savedMount, so a save made before
// the stable has supplied the mount object writes the same index back.
void CitizenController::FillFromRow(CitizenStats& citizen, const SQL::Tablas::Playercitizens& row) {
  RowFields(row, citizen, [](const char*, const auto& column, auto& field) { field = column; });
  citizen.SetMaxHP(row.MaxHP);
  citizen.savedMount = row.Mount;
}

void CitizenController::UpdateCitizenDB(const SQL::Tablas::Playercitizens& row,
                                        const SQL::Tablas::PlayerCitizenRecord& record) {
  // This write goes around the comparison in SaveCitizensState, so what is remembered of the row
  // no longer counts. Forgetting it makes the next full save write the row afresh and not judge it
  // by an older state.
  savedRows_.Forget(row.Id);
  if (DataManager* data = dM.get()) {
    data->UpdateRecord(row);
    data->UpdateRecord(record);
  }
}

void CitizenController::AddCitizenInfo(CitizenStats& citizen) {
  citizen.record = SQL::Tablas::PlayerCitizenRecord{};
  citizen.record.Id = citizen.Id();
  const SQL::Tablas::Playercitizens row = PrepareDataCitizen(citizen);
  // If the id was already listed, PrepareDataCitizen has just updated that row in place, and
  // adding the copy would give one citizen two rows.
  const bool listed = std::any_of(citizenData->begin(), citizenData->end(),
                                  [&row](const auto& r) { return r.Id == row.Id; });
  if (!listed) citizenData->push_back(row);
  citizenRecords->push_back(citizen.record);
  savedRows_.Forget(row.Id);
  if (DataManager* data = dM.get()) {
    data->InsertCitizen(row);
    data->InsertCitizenRecord(citizen.record);
  }
}

// Looks at the living only and gives 0 for an empty roster; NewCitizenId widens the search.
int CitizenController::GetMaximumID() const {
  int largest = 0;
  for (const auto& c : citizenList)
    if (c) largest = std::max(largest, c->Id());
  return largest;
}

// An id must be new among the living, the dead and the stored rows, since a row that got no figure
// still owns its id. With 12 as the highest living id, 15 among the dead and 20 among the rows,
// the answer is 21.
int CitizenController::NewCitizenId() const {
  int largest = GetMaximumID();
  for (const auto& c : deadCitizenList)
    if (c) largest = std::max(largest, c->Id());
  for (const auto& row : *citizenData) largest = std::max(largest, row.Id);
  return largest + 1;
}

// The living are searched before the dead. After a death the id leads to the copy made by
// DeadCopy, which has no figure, so a caller that needs one on the map must check Dead. An unknown
// id gives null.
CitizenStats* CitizenController::GetCitizenById(int id) const {
  for (const auto* list : {&citizenList, &deadCitizenList})
    for (const auto& c : *list)
      if (c && c->Id() == id) return c.get();
  return nullptr;
}

bool CitizenController::KingdomUnderAttack() const {
  const EnemyController* enemies = enemyControl.get();
  return enemies && enemies->kingdomUnderAttack;
}

void CitizenController::SelectCitizen(CitizenStats* next) {
  CitizenStats* before = selectedcitizen.get();
  // Losing the selection also hands the unit back to its own behaviour. Selecting the same citizen
  // again leaves its playerControl alone, and null simply deselects.
  if (before && before != next) before->playerControl = false;
  selectedcitizen = next;
}

void CitizenController::CheckSelectedCitizenState() {
  CitizenStats* c = selectedcitizen.get();
  if (!c) return;
  // A citizen indoors cannot be given orders, so its selection ends and the orders and buttons go
  // with it.
  if (c->Working() || c->Sheltering()) {
    selectedcitizen = nullptr;
    if (Screens* gate = input()) gate->SetCitizenOrders(false);
    if (Screens* ui = hud()) ui->HideCitizenButtons();
    return;
  }
  if (Screens* ui = hud()) ui->ShowSelectedCitizenIcons();
}

// Only addresses are compared and nothing is read through the argument, so the question can be
// asked about a citizen that may already have left the roster.
bool CitizenController::IsLiving(const CitizenStats* citizen) const {
  return std::any_of(citizenList.begin(), citizenList.end(), [citizen](const auto& c) { return c.get() == citizen; });
}

void CitizenController::CitizenDie(CitizenStats* citizen) {
  if (!citizen) return;
  engine::Analytics::DesignEvent("Citizen Death: " + citizen->Kind());
  // Enemies are counted in the analytics above but belong to none of the lists below, so their
  // death ends here.
  if (citizen->isEnemy) return;
  if (PlayServicesManager* services = playServices.get()) services->CheckAchivement(Achivements::Casualties);
  if (citizen->Id() == 1) {
    // The King stays in the living list, in his death pose, behind the game over.
    if (Screens* ui = hud()) ui->ShowGameOver(true);
    if (Screens* gate = input()) gate->ActivateMenu(true);
    return;
  }
  if (selectedcitizen.get() == citizen) {
    if (Screens* ui = hud()) ui->SelectedCitizenDied();
    // Behind the game over the menu gate stays closed.
    if (Screens* gate = input(); gate && !KingIsDead()) gate->ActivateMenu(false);
    if (Screens* camera = player.camera()) camera->StopFollowingCitizen();
  }
  // The citizen leaves the living lists before its copy joins the dead, so a lookup by id finds
  // one or the other and not both. The loop that updates behaviour and the alert must drop it too,
  // or they would go on handling a unit that is no longer in the roster.
  std::erase_if(citizenList, [citizen](const auto& c) { return c.get() == citizen; });
  std::erase_if(citizensOutside, [citizen](const auto& c) { return c.get() == citizen; });
  budget.RemoveTreesOf(*citizen);
  alert.Forget(citizen->Id());
  // The figure can be taken again from the pool for another unit, so the dead list cannot rely on
  // it. It keeps a copy that holds what the row needs.
  CitizenStats* copy = DeadCopy(*citizen);
  deadCitizenList.emplace_back(copy);
  const int id = citizen->Id();
  const bool listed =
      std::any_of(citizenData->begin(), citizenData->end(), [id](const auto& row) { return row.Id == id; });
  if (!listed) return;
  // The dead give up their job and their bed; the building's slots and the citizen's row are written
  // together, so no save keeps a dead worker.
  const auto release = [this, citizen, copy, id] {
    if (BuildingStats* work = orders.BuildingById(citizen->WorkBuilding())) work->FireMe(id);
    if (BuildingStats* bed = orders.BuildingById(citizen->ShelterBuilding())) bed->EmptyCitizenBed(id);
    // Both units are cleared: the row is written from the copy, and the figure's own unit must not
    // go on claiming a job that has been given to nobody.
    for (CitizenStats* unit : {citizen, copy}) {
      unit->SetWorkBuilding(0);
      unit->SetShelterBuilding(0);
    }
    UpdateCitizenInfo(*copy);
  };
  // This has to be read before the release runs, because the release sets the work building to 0
  // and the resource texts would then never be refreshed.
  const bool employed = citizen->WorkBuilding() != 0;
  WriteTogether("the death of citizen " + std::to_string(id), release);
  if (Screens* ui = uIC.get(); ui && employed) ui->ActivateResourcesTexts();
}

void CitizenController::TakeScreens(const GameController& hub) {
  uIC = hub.hudScreens();
  inputControl = hub.inputScreens();
  player.TakeHub(hub, *this);
}

// Looks only at the front of the list, where the loading puts the King, and confirms it by id 1.
// An empty list counts as no dead King.
bool CitizenController::KingIsDead() const {
  const CitizenStats* king = citizenList.empty() ? nullptr : citizenList.front().get();
  return king && king->Id() == 1 && king->Dead();
}

void CitizenController::ReviveKingWithGold() {
  CitizenStats* king = citizenList.empty() ? nullptr : citizenList.front().get();
  // A King alive (a second press) is neither revived nor paid for again.
  if (!king || !king->Dead()) return;
  king->Revive();
  if (Screens* ui = hud()) ui->ShowGameOver(false);
  if (KingdomController* kingdom = kingdomControl.get()) kingdom->SpendResource(KingdomField::Gold, KingRevivalGold);
  engine::Analytics::DesignEvent("King Revived: Gold");
}

void CitizenController::ReviveKingWithVideo() {
  CitizenStats* king = citizenList.empty() ? nullptr : citizenList.front().get();
  // The same guard as for gold: a second call finds the King alive and leaves both him and the
  // screens alone.
  if (!king || !king->Dead()) return;
  king->Revive();
  if (Screens* ui = hud()) ui->ShowGameOver(false);
  if (Screens* gate = input()) gate->ActivateMenu(false);
}

// The dead need no figure of their own, so they are all components on this one object, made when
// the first is needed. It is switched off before any unit is added to it.
engine::GameObject* CitizenController::DeadHolder() {
  if (!deadHolder_) {
    engine::GameObject* holder = engine::GameObject::Create("DeadCitizens", transform());
    holder->SetActive(false);
    deadHolder_ = holder;
  }
  return deadHolder_.get();
}

CitizenStats* CitizenController::DeadCopy(const CitizenStats& citizen) {
  auto* copy = DeadHolder()->AddComponent<CitizenStats>();
  // These are the values CopyIntoRow reads back for a dead citizen. No mount object is copied, so
  // the row's mount comes from savedMount, and the dead flag is forced so that the row is marked
  // whatever state the unit was in.
  copy->unit = citizen.unit;
  copy->unit.dead = true;
  copy->record = citizen.record;
  copy->combatAttitude = citizen.combatAttitude;
  copy->WeaponType = citizen.WeaponType;
  copy->savedMount = citizen.savedMount;
  return copy;
}

int CitizenController::FleeCommandValue() const {
  const DataManager* data = dM.get();
  if (!data) return 0;
  // The commands the loading read, else the slot's.
  if (data->citizenCommands.size() >= 5) return commands.CommandValue(AllCitizenCommands::FleeFromCombatIfHPLowerThan, 0);
  const AccessDb* facade = data->dbaccess.get();
  if (!facade) return 0;
  try {
    const auto commands = facade->GetTable<CitizenCommands>("CitizenCommands");
    // The flee command is the fifth row, index 4, so a table with fewer than five rows cannot be
    // trusted to have it. A short table, a failed read or a missing database all give 0, which
    // ApplyFleeCommand takes as nobody fleeing.
    if (commands.size() >= 5) return commands[4].Value;
    engine::Log::Error("The standing commands hold {} rows, not five: nobody flees", commands.size());
  } catch (const std::exception& e) {
    engine::Log::Error("The standing flee command cannot be read ({}): nobody flees", e.what());
  }
  return 0;
}

void CitizenController::ApplyFleeCommand(int value) {
  for (const auto& citizen : citizenList) {
    if (!citizen) continue;
    // Zero only switches fleeing off and keeps the old limit: after 30 and then 0, HPLimitToFlee
    // is still 30 but is not in force.
    citizen->FleeIfLowHP = value > 0;
    if (value > 0) citizen->HPLimitToFlee = value;
  }
}

void CitizenController::SetCombatHPAmountToFleeCommand(int value) {
  SetCombatCommand(AllCitizenCommands::FleeFromCombatIfHPLowerThan, value);
  ApplyFleeCommand(value);
}

// ---------------------------------------------------------------------------------------------
// Loading a saved roster

void CitizenController::LoadCitizens(const std::vector<SQL::Tablas::Playercitizens>& rows) {
  if (TextManager* texts = textManager.get()) {
    const std::pair<std::string*, const char*> words[] = {
        {&InvulString, "INVULNERABLE"}, {&BleedingString, "BLEEDING"}, {&BurnedString, "BURNED"},
        {&PoisonString, "POISONED"},    {&SlowedString, "SLOWED"},     {&ImmobilizedString, "IMMOBILIZED"}};
    // Each word is read in its own try, so a missing text costs that word alone and the citizens
    // are loaded all the same.
    for (const auto& [word, key] : words) {
      try {
        *word = texts->GetTextFromString(key);
      } catch (const std::exception& e) {
        engine::Log::Error("The status word {} cannot be read: {}", key, e.what());
      }
    }
  }
  StartCoroutine("LoadCitizensDelayForPerdomance", LoadCitizensDelayForPerdomance(rows));
}

// The rows are taken by value because the coroutine goes on long after LoadCitizens has returned;
// a reference could point at a vector that has since changed or gone. The later copy into
// citizenData would also disturb a loop that was walking that same list.
engine::Routine CitizenController::LoadCitizensDelayForPerdomance(std::vector<SQL::Tablas::Playercitizens> rows) {
  const int n = static_cast<int>(rows.size());
  const int stride = CitizenLoadPlan::Stride(n);
  co_await engine::WaitForSeconds{2.0};
  while (!citizenData) co_await engine::WaitForSeconds{0.3};
  co_await engine::WaitForSeconds{0.3};
  *citizenData = rows;
  const int flee = FleeCommandValue();
  // Both are reset before the first request, so arrivals from an earlier load cannot affect the
  // count or the order of this one.
  figuresPending_ = 0;
  arrived_.clear();
  // The flee command is applied to the living after every row. A dead row adds nobody to them, so after
  // the command was applied within the same frame applying it again changes nothing: a run of dead rows
  // applies it once (over a thousand living, a thousand times was the longest frame of the loading).
  bool fleeAppliedThisFrame = false;
  int deadRun = 0;
  for (int i = 0; i < n; ++i) {
    const Playercitizens row = rows[static_cast<std::size_t>(i)];
    if (Screens* ui = uIC.get()) ui->UpdateLoadingCategory("CHECKING_ON_CITIZENS", static_cast<float>((i + 1) / n));
    if (row.Dead) {
      auto* dead = DeadHolder()->AddComponent<CitizenStats>();
      FillFromRow(*dead, row);
      deadCitizenList.emplace_back(dead);
      if (!fleeAppliedThisFrame) ApplyFleeCommand(flee);
      fleeAppliedThisFrame = true;
      // A long run of dead rows is cut into pieces so that it does not fill a single frame. After
      // the pause the flag is cleared, because figures may have arrived during that frame and have
      // not had the flee command yet.
      if (++deadRun == CitizenLoadPlan::DeadRowsPerFrame) {
        co_await engine::NextFrame{};
        deadRun = 0;
        fleeAppliedThisFrame = false;
      }
      continue;
    }
    deadRun = 0;
    const auto kind = CitizenKindFromName(row.Kind);
    // Id 0 cannot stand for a citizen: items use owner 0 to say that nobody wears them.
    if (row.Id == 0) {
      engine::Log::Error("A citizen row with id 0 is skipped");
    } else if (!kind || !IsRosterKind(*kind)) {
      engine::Log::Error("Citizen {}: its kind '{}' names no citizen; it gets no figure and its row stays as saved",
                         row.Id, row.Kind);
    } else if (!CitizenPool) {
      engine::Log::Error("Citizen {} gets no figure: the roster has no figure pool", row.Id);
    } else {
      // The count goes up before the request, so it stays right even if the pool answers within
      // the call and FigureArrived lowers it at once.
      ++figuresPending_;
      engine::Ref<CitizenController> self(this);
      CitizenPool->InstantiateAPS(row.Kind, engine::Vector3::zero(), engine::Quaternion::identity(),
                                  [self, row, i, stride](engine::GameObject* figure) {
                                    if (CitizenController* roster = self.get())
                                      roster->FigureArrived(figure, row, i, stride);
                                  });
    }
    co_await engine::NextFrame{};
    // A figure that came during the frame just waited for gets the command here. Setting the flag
    // then spares a dead row that follows in the same frame from applying it again.
    ApplyFleeCommand(flee);
    fleeAppliedThisFrame = true;
  }
  // The figures still on their way (a template read for the first time) come within a few frames; one that
  // does not come in 10 s is logged, and the citizens that came get their records all the same.
  const double until = engine::Time::timeAsDouble() + PlacementSearchSeconds;
  while (figuresPending_ > 0 && engine::Time::timeAsDouble() < until) co_await engine::NextFrame{};
  if (figuresPending_ > 0)
    engine::Log::Error("{} citizen figures did not come from the pool; those citizens are not on the map",
                       figuresPending_);
  // Runs after the wait for late figures, since it only reaches citizens that are already in one
  // of the two lists.
  CompleteRecords();
  if (engine::PlayerPrefs::GetInt("Shared", 0) == 1 && engine::PlayerPrefs::GetInt("Rated", 0) == 1) {
    if (BadgesController* badges = badgesController.get())
      for (const auto& citizen : citizenList)
        if (citizen) badges->CheckGameSupportBadge(*citizen);
  }
  if (SelectionParticles) SelectionParticles->SetActive(false);
  // Stopping the timer first keeps a second load from leaving two of them running, which would
  // make the citizens eat twice as often.
  StopCoroutine("EatTimer");
  StartCoroutine("EatTimer", EatTimer());
  co_await engine::NextFrame{};
  if (TextManager* texts = textManager.get()) {
    try {
      combatText = texts->GetTextFromString("COMBAT");
    } catch (const std::exception& e) {
      engine::Log::Error("The word COMBAT cannot be read: {}", e.what());
    }
  }
  citizenDataLoaded = true;
  // The figures came one a frame, most of them after the budget first filled its lists.
  budget.RebuildLists();
  StartCoroutine("RandomPeople", recruitment.RandomPeople());
  // Sent last, when lists, records and budget are ready, so listeners can use the roster straight
  // away.
  EventManager::TriggerEvent("FinishLoadingCitizens");
}

void CitizenController::FigureArrived(engine::GameObject* figure, const SQL::Tablas::Playercitizens& row, int index,
                                      int stride) {
  // Lowered before the checks, so a figure that failed to come or has no unit does not keep the
  // loading waiting until its time limit.
  --figuresPending_;
  CitizenStats* citizen = figure ? figure->GetComponent<CitizenStats>() : nullptr;
  if (!citizen) {
    engine::Log::Error("Citizen {}: the figure {} has no citizen unit", row.Id, row.Kind);
    return;
  }
  // The agent stays off until Placement has found ground for the figure; with it on, the figure
  // could be steered from a spot that was never chosen.
  if (citizen->agent) citizen->agent->SetEnabled(false);
  FillFromRow(*citizen, row);
  // A unit may already be listed as outside, and a second entry would have it handled twice.
  if (std::none_of(citizensOutside.begin(), citizensOutside.end(), [citizen](const auto& c) { return c.get() == citizen; }))
    citizensOutside.emplace_back(citizen);
  // A saved mount is its stable row + 1; 0 and the column's default -1 are none.
  if (row.Mount >= 1 && row.Mount <= MountTable::RowCount)
    if (MountController* stable = mountControl.get()) {
      citizen->ActualMount = stable->AssignMount(row.Mount);
      citizen->actualMountStats = citizen->ActualMount ? citizen->ActualMount->GetComponent<MountStats>() : nullptr;
    }
  // Figures join in the order of their rows, whatever order the pool answers in: the King is element 0.
  const auto before = std::count_if(arrived_.begin(), arrived_.end(), [index](const auto& a) { return a.first < index; });
  arrived_.emplace_back(index, citizen);
  // If rows 0 and 2 have arrived and row 1 comes next, one earlier arrival is counted and the
  // citizen goes in at position 1. The position is valid only while the living list has grown by
  // arrivals alone; when the sizes disagree, someone joined or left meanwhile and the newcomer
  // goes to the end.
  if (citizenList.size() + 1 == arrived_.size())
    citizenList.insert(citizenList.begin() + before, engine::Ref<CitizenStats>(citizen));
  else
    citizenList.emplace_back(citizen);
  // The plan decides from the row's index, the stride and the workplace who walks in from outside
  // and who begins at work.
  if (CitizenLoadPlan::StartsOutside(index, stride, citizen->WorkBuilding()))
    PlaceCitizen(*citizen);
  else
    StartInsideWorkplace(*citizen);
}

void CitizenController::StartInsideWorkplace(CitizenStats& citizen) {
  const BuildingController* buildings = buildingControl.get();
  BuildingStats* work = buildings ? buildings->TryGetBuildingById(citizen.WorkBuilding()) : nullptr;
  // Without a building or an entrance there is nowhere to put the citizen, so it is placed outside
  // like one without a job.
  if (!work || !work->entrance) {
    engine::Log::Info("Citizen without assigned building");
    PlaceCitizen(citizen);
    return;
  }
  // From here the citizen is inside: it leaves the list of those outside, and its body, collider
  // and animator are switched off so that it is neither seen nor touched at the entrance. The
  // agent is off before the position is set. ExitBuilding or similar steps have to restore all of
  // these together.
  citizen.SetWorking(true);
  citizen.GoingToWork = false;
  if (citizen.agent) citizen.agent->SetEnabled(false);
  citizen.transform()->SetPosition(work->entrance->position());
  ShowParts(*citizen.gameObject(), false);
  if (auto* collider = citizen.GetComponent<engine::Collider>()) collider->SetEnabled(false);
  if (citizen.myanimator) citizen.myanimator->SetEnabled(false);
  if (citizen.Id() != 1 && !citizen.isEnemy) GiveMarker(citizen, citizen.transform()->position(), true);
}

void CitizenController::GiveMarker(CitizenStats& citizen, const engine::Vector3& at, bool hidden, bool combatant) {
  if (!CitizenMarker) return;
  // The marker may come after the citizen has gone, so the callback tests a Ref. It is created as
  // a child of the citizen's transform and therefore moves with it.
  engine::Ref<CitizenStats> unit(&citizen);
  CitizenMarker->InstantiateAPS(combatant ? "Tracker_Citizen_Combat" : "Tracker_Citizen_Passive", at,
                                engine::Quaternion::identity(), citizen.transform(),
                                [unit, hidden](engine::GameObject* marker) {
                                  if (!marker) return;
                                  if (CitizenStats* owner = unit.get()) owner->Marker = marker;
                                  if (hidden) marker->SetActive(false);
                                });
}

void CitizenController::CompleteRecords() {
  // Where each id's record is (the first of an id).
  std::unordered_map<int, std::size_t> at;
  // Positions are stored and not pointers, because push_back further down can move the records in
  // memory and leave pointers dangling.
  for (std::size_t i = 0; i < citizenRecords->size(); ++i) at.emplace((*citizenRecords)[i].Id, i);
  for (const auto* list : {&citizenList, &deadCitizenList}) {
    for (const auto& citizen : *list) {
      if (!citizen) continue;
      auto listed = at.find(citizen->Id());
      if (listed == at.end()) {
        SQL::Tablas::PlayerCitizenRecord record{};
        record.Id = citizen->Id();
        citizenRecords->push_back(record);
        savedRows_.Forget(record.Id);
        if (DataManager* data = dM.get()) {
          // A failed insert is logged and the loop goes on: the record already stands in the list
          // in memory, and one citizen must not stop the rest from getting theirs.
          try {
            data->InsertCitizenRecord(record);
          } catch (const std::exception& e) {
            engine::Log::Error("The record of citizen {} cannot be made: {}", citizen->Id(), e.what());
          }
        }
        // The new position joins the map, so another unit with the same id shares this record
        // instead of getting a second one.
        listed = at.emplace(citizen->Id(), citizenRecords->size() - 1).first;
      }
      citizen->record = (*citizenRecords)[listed->second];
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Placement

engine::Vector3 CitizenController::SpawnCentre() const {
  const engine::Transform* point = SpawningPoint.get();
  if (!point) return engine::Vector3::zero();
  // The first child of the spawning point is preferred to the point itself, and without a point
  // the centre is the world's origin.
  return point->childCount() > 0 ? point->GetChild(0)->position() : point->position();
}

engine::Vector3 CitizenController::PlacementCandidate(float area) const {
  // Each axis is drawn on its own, so the area is a square: 4 gives up to 4 units either way on
  // both axes, at the centre's height.
  return SpawnCentre() + engine::Vector3::right() * engine::Random::Range(-area, area) +
         engine::Vector3::forward() * engine::Random::Range(-area, area);
}

void CitizenController::SetCitizenSpawningPoint(CitizenStats& citizen, const engine::Vector3& position) {
  (void)position;
  // Placement uses the citizen after its waits without testing it again, so the coroutine is run
  // by the citizen itself and not by the roster.
  citizen.StartCoroutine("SetCitizenSpawningPoint", Placement(engine::Ref<CitizenStats>(&citizen)));
}

void CitizenController::PlaceCitizen(CitizenStats& citizen) { SetCitizenSpawningPoint(citizen, {}); }

engine::Routine CitizenController::Placement(engine::Ref<CitizenStats> citizen) {
  // Each placement keeps its own area: several run at once.
  const float area = margin = citizen->Id() < 3 ? 4.0f : 50.0f;
  engine::Vector3 candidate = PlacementCandidate(area);
  if (citizen->agent) citizen->agent->SetEnabled(false);
  const double giveUp = engine::Time::timeAsDouble() + PlacementSearchSeconds;
  engine::NavMeshHit hit;
  // One random point is tried per frame, and it passes if walkable ground lies within 0.5 units of
  // it. A good point is used as drawn; only the fallback moves the candidate onto the ground that
  // was found.
  while (!engine::NavMesh::SamplePosition(candidate, hit, 0.5f, engine::NavMesh::AllAreas)) {
    if (engine::Time::timeAsDouble() >= giveUp) {
      // The area keeps missing the ground: the walkable point nearest the spawning point, if there is one.
      if (!engine::NavMesh::SamplePosition(SpawnCentre(), hit, NearestGroundReach, engine::NavMesh::AllAreas)) {
        engine::Log::Error("Citizen {} finds no walkable ground near the spawning point and stays hidden",
                           citizen->Id());
        ShowParts(*citizen->gameObject(), false);
        co_return;
      }
      candidate = hit.position;
      break;
    }
    co_await engine::NextFrame{};
    candidate = PlacementCandidate(area);
  }
  citizen->transform()->SetPosition(candidate);
  if (citizen->myanimator) citizen->myanimator->SetBool(CitizensAnimatorVariables::Get().Run, false);
  // Switched on only now that the figure stands at its place, so the agent begins on walkable
  // ground.
  if (citizen->agent) citizen->agent->SetEnabled(true);
  if (citizen->WorkBuilding() != 0 && !citizen->isEnemy) {
    // The random pause spreads out the departures, so a whole workforce placed together does not
    // ask for its paths in the same moment.
    co_await engine::WaitForSeconds{engine::Random::Range(0.1f, 1.2f)};
    const BuildingController* buildings = buildingControl.get();
    if (buildings && buildings->TryGetBuildingById(citizen->WorkBuilding()))
      CitizenGoToWork(citizen.get());
    else
      engine::Log::Info("Citizen without assigned building");
  }
  if (citizen->Id() != 1 && !citizen->isEnemy) {
    GiveMarker(*citizen, candidate, false);
    co_await engine::WaitForSeconds{2.0};
  }
  // Mounting follows the marker and its pause, and the alarm comes last, so a citizen placed
  // during an attack is alerted with its mount already under it. The King skips the marker and the
  // pause.
  if (citizen->ActualMount) citizen->Mount(citizen->ActualMount.get());
  if (KingdomUnderAttack()) citizen->Alert();
}


// ---------------------------------------------------------------------------------------------
// The equipment's bonuses

const ItemController::ItemData* CitizenController::OwnedItemStats(int id_item, bool last) {
  const ItemController* items = itemController.get();
  if (!items) return nullptr;
  const ItemController::PlayerItemRuntime* found = nullptr;
  // The search is by the owned item's own id, and `last` chooses which entry wins when several
  // share it: equipping takes the first, unequipping the last. The result describes the kind of
  // item, looked up by Id_Item, which is also left in the field ID_item.
  for (const auto& item : items->playerItems) {
    if (!item || item->Id != id_item) continue;
    found = item.get();
    if (!last) break;
  }
  if (!found) return nullptr;
  ID_item = found->Id_Item;
  return items->GetItemStats(ID_item);
}

void CitizenController::RefreshBonusTexts(const Character* citizen) {
  // The sheet shows the selected citizen's; another's equipment changes nothing on screen.
  if (!citizen || citizen != selectedcitizen.get()) return;
  if (Screens* ui = uIC.get()) ui->UpdateInvontoryBonusTextsImages();
}

void CitizenController::ItemBonuses(Character& unit, const ItemController::ItemData& item, int sign) {
  // A sign of 1 puts the item on and -1 takes it off, so a bonus of 5 is undone by adding -5. Both
  // directions must go through here, or the sheet would keep part of a bonus.
  unit.unit.AddEquipmentBonus(static_cast<int>(item.MainBonus), sign * item.MainBonusValue);
  if (item.SecondaryBonusValue == 0) return;
  unit.unit.AddEquipmentBonus(static_cast<int>(item.SecondaryBonus), sign * item.SecondaryBonusValue);
  if (item.SecondaryBonus != ItemController::ItemBonus::Speed) return;
  // Pace and animation are worked out from the sheet's total speed bonus, not from this item's
  // share, so the order in which items come and go does not matter.
  if (unit.agent) unit.agent->speed = UnitSheet::AgentSpeed(unit.unit.Speed_Bonus);
  if (unit.myanimator)
    unit.myanimator->SetFloat(CitizensAnimatorVariables::Get().RunSpeed, UnitSheet::RunSpeed(unit.unit.Speed_Bonus));
}

void CitizenController::ApplyItemBonuses(int id_item, int id_owner) {
  const ItemController::ItemData* item = OwnedItemStats(id_item, false);
  if (!item) return;
  for (const auto& citizen : citizenList)
    if (citizen && citizen->Id() == id_owner) {
      ItemBonuses(*citizen, *item, 1);
      break;
    }
  RefreshBonusTexts(selectedcitizen.get());
}

void CitizenController::RemoveItemBonuses(int id_item) {
  const ItemController::ItemData* item = OwnedItemStats(id_item, true);
  // The event names only the item and not its wearer, so the bonuses are taken from the selected
  // citizen; with nobody selected the sheet stays as it is.
  if (item && selectedcitizen) ItemBonuses(*selectedcitizen, *item, -1);
  RefreshBonusTexts(selectedcitizen.get());
}

bool CitizenController::ComboBonus(Character& unit, int id_Combo, int pieces, int sign) {
  const ItemController* items = itemController.get();
  if (!items) return false;
  const auto found = items->GameItemCombos.find(id_Combo);
  if (found == items->GameItemCombos.end()) return false;
  const ItemController::Item_Set_Combo& set = found->second;
  // Each size of set has its own bonus, and a count other than 2, 3 or 4 adds zero. The result
  // says whether the set is known, not whether anything was added.
  const std::pair<ItemController::ItemBonus, int> bonus = pieces == 2   ? std::pair{set.MainBonus2, set.MainBonus2Value}
                                                          : pieces == 3 ? std::pair{set.MainBonus3, set.MainBonus3Value}
                                                          : pieces == 4 ? std::pair{set.MainBonus4, set.MainBonus4Value}
                                                                        : std::pair{ItemController::ItemBonus::Damage, 0};
  // A set's speed bonus is the sheet's number only: the stride follows an item's secondary speed alone.
  unit.unit.AddEquipmentBonus(static_cast<int>(bonus.first), sign * bonus.second);
  return true;
}

void CitizenController::ApplyItemComboBonuses(Character& owner, int id_Combo, int ComboPieces, bool initialCheck) {
  // The bonuses of a set add up. On the initial check, four pieces give the bonuses for 4, 3 and 2
  // in turn; after a single change only the size just reached is added, because the smaller ones
  // are already in the sheet. A single piece gives nothing.
  for (int pieces = ComboPieces; pieces >= 2; --pieces) {
    ComboBonus(owner, id_Combo, pieces, 1);
    if (!initialCheck) {
      RefreshBonusTexts(&owner);
      return;
    }
    if (pieces > 4) return;
  }
}

void CitizenController::RemoveItemComboBonuses(int id_Combo, int ComboPieces) {
  if (!selectedcitizen) return;
  ComboBonus(*selectedcitizen, id_Combo, ComboPieces, -1);
  RefreshBonusTexts(selectedcitizen.get());
}

void CitizenController::InitializeCitizenItems(const std::vector<ItemController::OwnedItem>& items) {
  for (const auto& item : items) {
    // Owner 0 means the item is worn by nobody.
    if (!item || item->Id_Owner == 0) continue;
    for (const auto& citizen : citizenList)
      if (citizen && citizen->Id() == item->Id_Owner) {
        citizen->Equipment.push_back(item);
        ApplyItemBonuses(item->Id, citizen->Id());
        break;
      }
  }
  // Sets are checked only after every item has been handed out: a check made halfway would count
  // too few pieces.
  ItemController* controller = itemController.get();
  if (!controller) return;
  for (const auto& citizen : citizenList)
    if (citizen) controller->CheckItemCombos(*citizen, 0);
}

int CitizenController::GetCitizenAmountByKind(CitizenKind kind) const {
  return static_cast<int>(std::count_if(citizenList.begin(), citizenList.end(), [kind](const auto& citizen) {
    // An unknown kind name converts to no value, which equals no kind, so such a citizen is not
    // counted.
    return citizen && CitizenKindFromName(citizen->Kind()) == kind;
  }));
}

bool CitizenController::AreCitizensInCitizenList() const { return !citizenList.empty(); }

CitizenKind CitizenController::GetCitizenKindByName(std::string_view name) {
  static constexpr CitizenKind named[] = {
      CitizenKind::King,           CitizenKind::Knight,          CitizenKind::Captain,    CitizenKind::Paladin,
      CitizenKind::Soldier,        CitizenKind::Soldier2,        CitizenKind::Soldier3,   CitizenKind::Ranger,
      CitizenKind::Farmer,         CitizenKind::FemaleFarmer,    CitizenKind::Woodcutter, CitizenKind::Miner,
      CitizenKind::Fisherman,      CitizenKind::Merchant,        CitizenKind::FemaleMerchant,
      CitizenKind::Blacksmith,     CitizenKind::Wizard,          CitizenKind::PrisionGuard, CitizenKind::Jester,
      CitizenKind::Bartender,      CitizenKind::OrcFarmer,       CitizenKind::FemaleOrc,  CitizenKind::Skeleton,
      CitizenKind::SkeletonWarrior, CitizenKind::Lich,           CitizenKind::OrcWarlord, CitizenKind::OrcSoldier,
      CitizenKind::Thief,          CitizenKind::Doctor,          CitizenKind::SkeletonArcher,
      CitizenKind::OrcArcher,      CitizenKind::SkeletonThief,   CitizenKind::Witch,      CitizenKind::Vampire,
      CitizenKind::Devil,          CitizenKind::Zombie};
  for (CitizenKind kind : named)
    if (CitizenKindName(kind) == name) return kind;
  // An unknown name falls back to King, unlike CitizenKindFromName, which gives no value. Callers
  // that must tell the two apart need the other one.
  return CitizenKind::King;
}

std::string CitizenController::GetRandomName(CitizenKind kind) {
  const std::string key = RandomNameKey(kind);
  // Every failure ends in the same fixed name: a kind in neither name group, no text manager, or a
  // text that cannot be read. A new citizen is thus never left without a name.
  if (key.empty()) return "Alex";
  TextManager* texts = textManager.get();
  if (!texts) return "Alex";
  try {
    return texts->GetTextFromString(key);
  } catch (const std::exception& e) {
    engine::Log::Error("The name {} cannot be read: {}", key, e.what());
    return "Alex";
  }
}

std::string CitizenController::RandomNameKey(CitizenKind kind) {
  const int k = static_cast<int>(kind);
  // Both ends of a range count. Kind 9 lies between the first group's 1 to 8 and 10 to 13, so it
  // takes a name from the second group, while 84 is in neither and gives an empty key.
  const auto in = [k](std::initializer_list<std::pair<int, int>> ranges) {
    return std::any_of(ranges.begin(), ranges.end(), [k](const auto& r) { return k >= r.first && k <= r.second; });
  };
  if (in({{1, 8}, {10, 13}, {15, 20}, {22, 29}, {83, 83}, {86, 86}, {88, 90}, {109, 110}, {113, 113}}))
    return "CITIZEN_NAME_M" + std::to_string(engine::Random::Range(1, 101));
  if (in({{9, 9}, {14, 14}, {21, 21}, {58, 58}, {108, 108}}))
    return "CITIZEN_NAME_F" + std::to_string(engine::Random::Range(64, 121));
  return {};
}

void CitizenController::UpdateCitizenField(CitizenStats& citizen, CitizenField field) {
  auto listed = std::find_if(citizenData->begin(), citizenData->end(),
                             [&citizen](const auto& row) { return row.Id == citizen.Id(); });
  if (listed == citizenData->end()) return;
  const std::string_view column = CitizenFieldName(field);
  // Only the named column is copied from the unit. The others keep the values they last had in the
  // row, and the row is then written whole.
  RowFields(*listed, citizen, [column](const char* name, auto& value, const auto& field) {
    if (column == name) value = field;
  });
  citizen.record.Id = citizen.Id();
  UpdateCitizenDB(*listed, citizen.record);
}

// Inserts into the database alone; unlike AddCitizenInfo it adds nothing to the lists in memory
// and keeps the citizen's record as it is.
void CitizenController::NewCitizenDB(CitizenStats& citizen) {
  const SQL::Tablas::Playercitizens row = PrepareDataCitizen(citizen);
  savedRows_.Forget(row.Id);
  if (DataManager* data = dM.get()) {
    data->InsertCitizen(row);
    data->InsertCitizenRecord(citizen.record);
  }
}

void CitizenController::DeletePlayerCitizen(int id) {
  DataManager* data = dM.get();
  savedRows_.Forget(id);
  if (!data) return;
  for (const auto& row : *citizenData)
    if (row.Id == id) data->DeleteCitizen(row);
}

void CitizenController::KillSpecificKindCitizen(const std::string& kind) {
  // The least levelled of the kind below 150 after the King, the first in the roster on a tie.
  CitizenStats* taken = nullptr;
  for (std::size_t i = 1; i < citizenList.size(); ++i) {
    CitizenStats* citizen = citizenList[i].get();
    if (!citizen || citizen->Dead() || citizen->Kind() != kind || citizen->Level() >= 150) continue;
    if (!taken || citizen->Level() < taken->Level()) taken = citizen;
  }
  // The death comes after the loop because it can remove the citizen from the very list being
  // walked.
  if (taken) taken->DieNow();
}
void CitizenController::CitizenImproveSkillOffline(int minutesoffline) {
  const int period = static_cast<int>(Skill_Learning_Base_Time);
  // A learning time below 1 becomes 0 as a whole number and is caught before the division. With a
  // period of 60, 59 minutes away bring nothing, while 150 bring each working citizen one call of
  // CitizenLevelUP.
  if (period <= 0 || minutesoffline / period < 1) return;
  for (std::size_t i = 0; i < citizenList.size(); ++i)
    if (CitizenStats* citizen = citizenList[i].get(); citizen && citizen->Working()) CitizenLevelUP(*citizen);
}

void CitizenController::CitizenLevelUP(CitizenStats& citizen) {
  const BuildingController* buildings = buildingControl.get();
  // A citizen without a known building is still passed on, with a null workplace.
  const BuildingStats* work = buildings ? buildings->TryGetBuildingById(citizen.WorkBuilding()) : nullptr;
  CitizenLevelUp::Apply(citizen, levelCap, work, badgesController.get(), playServices.get());
}

std::string CitizenController::Text(const std::string& key) const {
  TextManager* texts = textManager.get();
  // When no text can be had the key itself is returned, so a caller gets an empty string only if
  // it asked with one or the text is empty.
  if (!texts || key.empty()) return key;
  try {
    return texts->GetTextFromString(key);
  } catch (const std::exception& e) {
    engine::Log::Error("The text {} cannot be read: {}", key, e.what());
    return key;
  }
}
