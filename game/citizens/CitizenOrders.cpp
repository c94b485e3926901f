/*
 * Turns an order into a destination for the unit's navigation agent, with flags that say why it
 * walks, and then calls AutoStop so that the unit's movement takes over. Work and shelter orders
 * look up a building and its entrance and share CitizenSetBuildingPath; a plain destination goes
 * through CitizenToDestination, which first brings a citizen out of its building. A hire is
 * recorded both in the building and in the citizen, so the two must change together, while a
 * shelter order records only the citizen's side here.
 */
#include "game/citizens/CitizenOrders.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/navigation/NavAgent.h"
#include "engine/physics/Collider.h"
#include "game/citizens/CitizenController.h"
#include "game/foundation/GameController.h"
#include "game/kingdom/BuildingController.h"
#include "game/kingdom/BuildingStats.h"

void CitizenOrders::TakeHub(const GameController& hub, CitizenController& roster) {
  roster_ = &roster;
  buildingControl = hub.buildingControl;
  uIC = hub.hudScreens();
}

BuildingStats* CitizenOrders::BuildingById(int id) const {
  const BuildingController* buildings = buildingControl.get();
  return buildings && id != 0 ? buildings->TryGetBuildingById(id) : nullptr;
}

bool CitizenOrders::EntranceOf(const BuildingStats* building, engine::Vector3& entrance) {
  if (!building || !building->entrance) return false;
  entrance = building->entrance->position();
  return true;
}

std::string CitizenOrders::Text(const std::string& key) const { return roster_ ? roster_->Text(key) : key; }

void CitizenOrders::Advise(const std::string& key) const {
  if (Screens* ui = uIC.get()) ui->AdviseToUser(Text(key));
}

void CitizenOrders::CitizenGoToWork(Character* citizen, engine::GameObject* building) {
  if (!citizen) return;
  // The workplace held now, looked up before a hire changes the citizen's id; without a building
  // argument it is also the target.
  BuildingStats* own = BuildingById(citizen->WorkBuilding());
  BuildingStats* target = building ? building->GetComponent<BuildingStats>() : own;
  // A citizen without a job sent to "its work" has nowhere to go.
  if (!target && !building) return;
  citizen->StopSpareBehaviour();
  // Tested after the spare behaviour has ended, so a fighter that is not sent has still left its
  // spare time.
  if (citizen->combatAttitude && citizen->Fighting) return;
  engine::Vector3 entrance;
  // Reached when the given object carries no building data: the citizen then walks to its present
  // workplace, if that has an entrance.
  if (!target) {
    if (EntranceOf(own, entrance)) CitizenSetBuildingPath(entrance, *citizen);
    return;
  }
  // Checked before the hire, so nobody is taken on by a building that cannot be walked to.
  if (!EntranceOf(target, entrance)) return;
  const bool worksThere =
      std::find(target->workers.begin(), target->workers.end(), citizen->Id()) != target->workers.end();
  if (!worksThere) {
    // Refused before anything is written, so a citizen turned away keeps its old job.
    if (!target->HasWorkingSpace()) {
      Advise("USER_ADVISE_BUILDING_FULL");
      return;
    }
    // The old slot, the new one and the citizen's row are written together.
    const auto hire = [this, citizen, own, target] {
      if (own) own->FireMe(citizen->Id());
      target->HireMe(citizen->Id());
      citizen->SetWorkBuilding(target->id);
      if (BuildingController* buildings = buildingControl.get()) buildings->UpdateBuildingInfo(*target);
      if (roster_) roster_->UpdateCitizenInfo(*citizen);
    };
    if (roster_)
      roster_->WriteTogether("the hire of citizen " + std::to_string(citizen->Id()), hire);
    else
      hire();
    if (Screens* ui = uIC.get()) {
      ui->UpdateEmploymentStatus(target->Name());
      ui->ActivateResourcesTexts();
    }
    // A job replaces a shelter. The flag has to be cleared before the path is set, or
    // CitizenSetBuildingPath would not mark the walk as one to work.
    citizen->GoingToShelter = false;
    citizen->SetShelterBuilding(0);
  }
  CitizenSetBuildingPath(entrance, *citizen);
}

void CitizenOrders::CitizenSetBuildingPath(const engine::Vector3& entrance, Character& citizen) {
  // Callers set the building id, and GoingToShelter for a shelter, before they call: without an id
  // no path is given, and the flag decides whether the walk counts as work.
  if (citizen.WorkBuilding() == 0 && citizen.ShelterBuilding() == 0) return;
  if (!citizen.GoingToShelter) citizen.GoingToWork = true;
  engine::NavAgent* agent = citizen.agent.get();
  if (!agent || !agent->isOnNavMesh()) return;
  // The destination is set before AutoStop, because the monitor is started for the destination the
  // agent holds.
  agent->SetDestination(entrance);
  citizen.AutoStop();
}

void CitizenOrders::CitizenGoToShelter(Character* citizen) {
  if (!citizen || citizen->GoingToShelter || citizen->WorkBuilding() != 0 || citizen->Sheltering()) return;
  // A bed held elsewhere is given up before the search, so it counts as free in the search below.
  if (BuildingStats* bed = BuildingById(citizen->ShelterBuilding())) bed->EmptyCitizenBed(citizen->Id());
  citizen->StopSpareBehaviour();
  const BuildingController* buildings = buildingControl.get();
  if (!buildings) return;
  const engine::Vector3 from = citizen->agent ? citizen->agent->transform()->position() : citizen->transform()->position();
  BuildingStats* nearest = buildings->GetNearestBuilding(from, 0.0f);
  if (!nearest) {
    citizen->combatAttitude = true;
    citizen->Fighting = true;
    return;
  }
  // With entrances at 10 and 25 and the nearer building full, the second search asks for one
  // beyond 10 and finds the one at 25. When the last building is full too, the loop ends without
  // an order.
  while (nearest) {
    engine::Vector3 entrance;
    if (!EntranceOf(nearest, entrance)) return;
    for (int slot : nearest->Users) {
      // A 0 among the users is a free bed. It is only found here, not filled; the citizen takes
      // the building's id and sets off.
      if (slot != 0) continue;
      citizen->GoingToShelter = true;
      citizen->SetShelterBuilding(nearest->id);
      CitizenSetBuildingPath(entrance, *citizen);
      return;
    }
    // Every bed taken: the next building, one whose entrance is farther than this one's.
    nearest = buildings->GetNearestBuilding(from, engine::Vector3::Distance(from, entrance));
  }
}

void CitizenOrders::CitizenToDestination(Character* unit, const engine::Vector3& destination) {
  if (!unit) return;
  engine::NavAgent* agent = unit->agent.get();
  if (!agent || !agent->isOnNavMesh() || unit->playerControl) return;
  unit->moving = false;
  unit->autoMoving = false;
  // Comes before the Mounted test below, because leaving a building can put the citizen back on
  // its mount.
  if (!unit->isEnemy) SingleCitizenExitBuilding(unit);
  if (unit->Mounted)
    unit->MountGo(destination);
  else
    agent->SetDestination(destination);
  unit->AutoStop();
}

void CitizenOrders::SingleCitizenExitBuilding(Character* unit) {
  if (!unit) return;
  if (unit->agent) unit->agent->SetEnabled(true);
  engine::Transform* figure = unit->transform();
  const int children = figure->childCount();
  // The parts are picked by position: second, first and last child. With one child, index 1 is
  // dropped and 0 is switched on twice without harm; with none, 1, 0 and -1 are all dropped.
  for (int child : {1, 0, children - 1})
    if (child >= 0 && child < children) figure->GetChild(child)->gameObject()->SetActive(true);
  if (auto* collider = unit->GetComponent<engine::Collider>()) collider->SetEnabled(true);
  if (unit->myanimator) unit->myanimator->SetEnabled(true);
  // Logged before ExitBuilding, which clears the flags and the shelter id printed here.
  if (!unit->isEnemy && (unit->Working() || unit->Sheltering()))
    engine::Log::Debug("Citizen {} comes out of building {}", unit->Id(),
                       unit->Working() ? unit->WorkBuilding() : unit->ShelterBuilding());
  if (!unit->isEnemy) unit->ExitBuilding();
  if (!unit->isEnemy) ExitMarker(*unit);
  // Mounting again comes last, once the agent, collider and animator are on.
  if (unit->ActualMount) unit->Mount(unit->ActualMount.get());
}

const char* CitizenOrders::ExitMarkerKind(int id, bool combatant, bool combatantsShown, bool nonCombatantsShown) {
  if (id == 1) return nullptr;
  if (combatant) return combatantsShown ? "Tracker_Citizen_Combat" : nullptr;
  return nonCombatantsShown ? "Tracker_Citizen_Passive" : nullptr;
}

bool CitizenOrders::ExitMarker(Character& unit) {
  const Screens* ui = uIC.get();
  // Without a screen to ask, both kinds of marker count as shown.
  const char* kind = ExitMarkerKind(unit.Id(), unit.combatAttitude, !ui || ui->MinimapCombatantsShown(),
                                    !ui || ui->MinimapNonCombatantsShown());
  if (!kind) return false;
  // A citizen sent on from outside keeps the marker it shows: never a second one following it. A hidden
  // marker is already free in its pool (hidden copies are the free ones), so a fresh one is taken.
  if (unit.Marker && unit.Marker->activeSelf()) return true;
  unit.Marker = nullptr;
  if (auto* citizen = dynamic_cast<CitizenStats*>(&unit); citizen && roster_)
    roster_->GiveMarker(*citizen, unit.transform()->position(), false);
  return true;
}
