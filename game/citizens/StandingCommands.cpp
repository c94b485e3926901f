/*
 * Stores the player's standing commands and carries out the two focus orders. TakeHub must come
 * first, since the orders do nothing without a roster and commands are kept in the data manager.
 * Both orders follow one path: refuse under attack, walk the placed buildings with working space,
 * and let FillFreeSlots hire with a test that fits the order.
 */
#include "game/citizens/StandingCommands.h"

#include <algorithm>
#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/citizens/CitizenController.h"
#include "game/citizens/CitizenStats.h"
#include "game/data/DataManager.h"
#include "game/data/tables/CitizenCommands.h"
#include "game/foundation/GameController.h"
#include "game/kingdom/BuildingController.h"
#include "game/kingdom/BuildingNameWords.h"
#include "game/kingdom/BuildingStats.h"

void StandingCommands::TakeHub(const GameController& hub, CitizenController& roster) {
  // Kept as a plain pointer, so the roster must outlive this object or be handed over again.
  roster_ = &roster;
  dM = hub.dM;
  buildingControl = hub.buildingControl;
}

void StandingCommands::SetCombatCommand(AllCitizenCommands command, int value) {
  const std::string id(CommandName(command));
  CitizenCommands row{id, value};
  DataManager* data = dM.get();
  if (!data) {
    engine::Log::Error("The standing command {} cannot be stored: no data manager", id);
    // Nothing is kept in this case, so CommandValue goes on giving its fallback.
    return;
  }
  auto& rows = data->citizenCommands;
  const auto listed = std::find_if(rows.begin(), rows.end(), [&id](const CitizenCommands& r) { return r.Id == id; });
  // The loaded entry changes before the row is written, so readers see the new value at once, even
  // if the write then fails.
  if (listed != rows.end())
    listed->Value = value;
  else
    engine::Log::Error("The standing command {} is not among the {} loaded; only its row is written", id, rows.size());
  try {
    // A standard exception from the write stops here, so a focus order still goes on to fill its
    // slots.
    data->UpdateRecord(row);
  } catch (const std::exception& error) {
    engine::Log::Error("The standing command {} = {} was not written: {}", id, value, error.what());
  }
}

int StandingCommands::CommandValue(AllCitizenCommands command, int fallback) const {
  const DataManager* data = dM.get();
  if (!data) return fallback;
  const std::string_view id = CommandName(command);
  for (const auto& row : data->citizenCommands)
    if (row.Id == id) return row.Value;
  return fallback;
}

bool StandingCommands::RefusedUnderAttack() const {
  // Without a roster nothing is refused, which is why both orders test the roster before calling
  // this.
  if (!roster_ || !roster_->KingdomUnderAttack()) return false;
  roster_->orders.Advise("TIP_RESOURCE_COMMAND_DURING_ATTACK");
  return true;
}

// Uses the roster without a check, so callers must have made sure of it. The test given in
// `qualifies` comes on top of being alive and without a workplace.
template <class Qualifies>
void StandingCommands::FillFreeSlots(BuildingStats& building, Qualifies&& qualifies) {
  const auto& living = roster_->citizenList;
  // Nobody after the last candidate qualifies for this building, and hiring reorders nobody: each
  // slot's search goes on from the last candidate (itself included) instead of the roster's end.
  std::size_t end = living.size();
  for (int slot = 0; slot < BuildingLedger::kSlots; ++slot) {
    // Zero marks a free slot; a slot with a worker is left alone.
    if (building.ledger.workers[static_cast<std::size_t>(slot)] != 0) continue;
    // The last jobless candidate of the roster; one the work order does not take (a fighter in a fight)
    // stays the candidate, so the slot stays free.
    CitizenStats* candidate = nullptr;
    // Walks from the end towards the front. With candidates at 3 and 1, the first slot takes 3 and
    // sets the end to 4; the next slot looks at 3 again, finds it employed and goes on to 1. The
    // smaller bound keeps the index valid should the list have shrunk.
    for (std::size_t i = std::min(end, living.size()); i-- > 0;) {
      CitizenStats* citizen = living[i].get();
      if (citizen && !citizen->Dead() && citizen->WorkBuilding() == 0 && qualifies(*citizen)) {
        candidate = citizen;
        end = i + 1;
        break;
      }
    }
    // A slot that finds nobody ends the whole call, as the later slots would search the same
    // citizens.
    if (!candidate) return;
    roster_->CitizenGoToWork(candidate, building.gameObject());
  }
}

void StandingCommands::SetTrainingFocusCommand(int value) {
  if (!roster_ || RefusedUnderAttack()) return;
  // Stored before the buildings are looked up, so the command stands even when no slot can be
  // filled.
  SetCombatCommand(AllCitizenCommands::FocusOnTrainingIfLevelX, value);
  BuildingController* buildings = buildingControl.get();
  if (!buildings) return;
  // A copy is walked, so a change to the building list during hiring cannot upset the loop.
  const auto placed = buildings->bStatsList;
  for (const auto& ref : placed) {
    BuildingStats* building = ref.get();
    if (!building || !BuildingController::IsCombatTrainingBuilding(*building) || !building->HasWorkingSpace()) continue;
    FillFreeSlots(*building, [](const CitizenStats& citizen) { return citizen.Level() >= 1; });
  }
}

KingdomField StandingCommands::FocusResource(int res) {
  switch (res) {
    case 2:
      return KingdomField::Wood;
    case 3:
      return KingdomField::Stone;
    case 4:
      return KingdomField::Faith;
    case 5:
      return KingdomField::Gold;
    default:
      return KingdomField::Food;
  }
}

int StandingCommands::SuggestedSkill(KingdomField resource, const BuildingStats& building) {
  // A gold building that also yields stone is treated as a mine, so mining decides there and trade
  // elsewhere.
  if (resource == KingdomField::Gold)
    return BuildingController::DoesBuildingProduceResource(building, KingdomField::Stone) ? 1 : 0;
  // The name key of the dock ("BUILDING_DOCK").
  if (resource == KingdomField::Food) return building.Name().find(BuildingNameWords::Dock) != std::string::npos ? 1 : 0;
  return 0;
}

int StandingCommands::GetCitizenResourceRelatedSkill(KingdomField resource, int suggestedSkill,
                                                     const CitizenStats& citizen) {
  // The suggested skill matters for gold and food only; the other resources each have a single
  // skill.
  switch (resource) {
    case KingdomField::Gold:
      return suggestedSkill == 1 ? citizen.Mining() : citizen.Trade();
    case KingdomField::Food:
      return suggestedSkill == 1 ? citizen.Fishing() : citizen.Farming();
    case KingdomField::Wood:
      return citizen.Gathering();
    case KingdomField::Stone:
      return citizen.Mining();
    case KingdomField::Faith:
      return citizen.Leadership();
    default:
      return 0;
  }
}

void StandingCommands::ResourceFocusCommand(int res) {
  if (!roster_ || RefusedUnderAttack()) return;
  BuildingController* buildings = buildingControl.get();
  if (!buildings) return;
  const KingdomField resource = FocusResource(res);
  const auto placed = buildings->bStatsList;
  for (const auto& ref : placed) {
    BuildingStats* building = ref.get();
    if (!building || !BuildingController::DoesBuildingProduceResource(*building, resource) ||
        !building->HasWorkingSpace())
      continue;
    // Worked out once per building, because two buildings of the same resource can ask for
    // different skills: for food, the dock weighs fishing and the others farming.
    const int suggested = SuggestedSkill(resource, *building);
    FillFreeSlots(*building, [resource, suggested](const CitizenStats& citizen) {
      // Any skill above 0 is enough; candidates are taken by their place in the roster, not by how
      // skilled they are.
      return GetCitizenResourceRelatedSkill(resource, suggested, citizen) > 0;
    });
  }
}
