/*
 * Follows a unit on its way to a destination and settles the outcome. AutoStop works out the
 * destination and arrival radius, Restart replaces the unit's running routine, and Monitor polls
 * the distance until it hands over to Arrive or Fail. The errand itself lives in flags on the
 * unit, such as GoingToWork and GoingToShelter, which those two clear. TakeHub has to come first:
 * without a roster no entrance is found, and a walk to a building fails.
 */
#include "game/citizens/CitizenMovement.h"

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/behaviour/BehaviourTree.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SystemClock.h"
#include "engine/core/WaitForSeconds.h"
#include "engine/navigation/NavAgent.h"
#include "engine/physics/Collider.h"
#include "game/citizens/CitizenController.h"
#include "game/citizens/CitizensAnimatorVariables.h"
#include "game/combat/UnitCombat.h"
#include "game/foundation/GameController.h"
#include "game/kingdom/BuildingStats.h"

namespace {
const engine::WaitForSeconds WaitStart{0.3};
const engine::WaitForSeconds WaitBeforePath{0.1};
const engine::WaitForSeconds WaitAfterPath{0.2};
const engine::WaitForSeconds WaitAutoBehaviour{5.0};

// Height is ignored, so a difference in ground level between the unit and its destination cannot
// prevent arrival.
float FlatDistance(const engine::Vector3& a, const engine::Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }
}  // namespace

float CitizenMovement::ArrivalRadius(bool toBuilding, bool chasingFighter, float combatDistance, float mountReach) {
  // A building wins over a chase, and a mount's reach is added to whichever radius is chosen: a
  // rider with reach 1.5 arrives at a building from 3.5 away.
  const float radius = toBuilding ? 2.0f : chasingFighter ? combatDistance : 0.5f;
  return radius + mountReach;
}

bool CitizenMovement::PathInvalid(const engine::NavAgent& agent, const engine::Vector3& asked, float radius) {
  if (!agent.isActiveAndEnabled() || !agent.isOnNavMesh()) return true;
  // A path still being computed cannot be judged yet, so it counts as valid and the next poll
  // decides.
  if (agent.pathPending()) return false;
  if (agent.pathStatus() == engine::NavMeshPathStatus::PathInvalid) return true;
  // A path that stops short is accepted if its end lies within the arrival radius: an end 1.5 from
  // an entrance passes with radius 2, but 1.5 from a point on the ground fails with radius 0.5.
  return FlatDistance(agent.pathEndPosition(), asked) > radius;
}

void CitizenMovement::TakeHub(const GameController& hub, CitizenController& roster) {
  // The roster is held by plain pointer and not owned, so it must outlive its use here.
  roster_ = &roster;
  inputControl = hub.inputScreens();
  uIC = hub.hudScreens();
  camControl = hub.cameraScreens();
}

bool CitizenMovement::Selected(const Character& unit) const {
  return roster_ && roster_->selectedcitizen.get() == &unit;
}

bool CitizenMovement::TargetEntrance(const Character& unit, engine::Vector3& entrance) const {
  if (!roster_) return false;
  // The work flag decides alone: whenever it is clear the shelter is looked up, even if the unit
  // is heading for neither.
  const int building = unit.GoingToWork ? unit.WorkBuilding() : unit.ShelterBuilding();
  return CitizenOrders::EntranceOf(roster_->orders.BuildingById(building), entrance);
}

void CitizenMovement::AutoStop(CitizenStats& unit) {
  engine::NavAgent* agent = unit.agent.get();
  if (!agent) return;
  engine::Vector3 entrance;
  // Only a worker's entrance is looked up here. Other units, and a worker whose entrance is not
  // found, use the agent's current destination.
  const engine::Vector3 destination =
      unit.GoingToWork && TargetEntrance(unit, entrance) ? entrance : agent->destination();
  const bool chasingFighter = unit.Fighting && unit.combatAttitude && unit.ChasingTarget;
  const float radius = ArrivalRadius(unit.GoingToWork || unit.GoingToShelter, chasingFighter,
                                     unit.unit.Combat_Distance, UnitCombat::MountReach(unit));
  if (!Restart(unit, destination, radius)) return;
  if (unit.playerControl) {
    // Stopping the earlier wait first restarts the countdown, so the citizen's own behaviour is
    // timed from the latest player-controlled move.
    unit.StopCoroutine("BeginAutoBehaviour");
    unit.StartCoroutine("BeginAutoBehaviour", BeginAutoBehaviour(unit));
  }
}

bool CitizenMovement::Restart(Character& unit, const engine::Vector3& destination, float radius) {
  engine::NavAgent* agent = unit.agent.get();
  if (!agent) return false;
  const bool running = unit.movementMonitor.IsRunning();
  // A routine already heading where the agent is going is left running, so repeated calls do not
  // restart the walk. The new radius is not stored in that case.
  if (running && FlatDistance(unit.destination, agent->destination()) < 1e-3f) return false;
  unit.destination = destination;
  unit.stopdistance = radius;
  if (running) {
    unit.StopCoroutine(unit.movementMonitor);
    unit.destination = agent->destination();
  }
  // Monitor returns at once while this flag is set, and a routine stopped midway never reaches the
  // lines that clear it, so it has to be cleared before the new start.
  unit.moving = false;
  unit.movementMonitor = unit.StartCoroutine("Stop", unit.Stop());
  return true;
}

namespace {
// A rider's mount object's animator, when it has one.
engine::Animator* MountAnimator(const Character& unit) {
  return unit.Mounted && unit.ActualMount ? unit.ActualMount->GetComponent<engine::Animator>() : nullptr;
}
}  // namespace

engine::Routine CitizenMovement::Monitor(Character& unit) {
  // Keeps a second monitor from running on the same unit.
  if (unit.moving) co_return;
  unit.moving = true;
  engine::NavAgent* agent = unit.agent.get();
  if (unit.GoingToWork || unit.GoingToShelter) {
    engine::Vector3 entrance;
    // A workplace or shelter that is gone, or has no entrance, cannot be reached.
    if (!TargetEntrance(unit, entrance) || !agent) {
      Fail(unit);
      co_return;
    }
    // The entrance is looked up again at the start, so it replaces whatever destination was stored
    // before.
    unit.destination = entrance;
    if (agent->isOnNavMesh()) agent->SetDestination(entrance);
  } else if (agent) {
    unit.destination = agent->destination();
  }
  const auto& v = CitizensAnimatorVariables::Get();
  if (unit.Mounted) {
    if (engine::Animator* mount = MountAnimator(unit)) mount->SetFloat(v.Speed_f, 1.0f);
  } else {
    if (unit.myanimator) unit.myanimator->SetBool(v.Run, true);
    unit.running = true;
  }
  co_await WaitStart;
  while (true) {
    // The agent is fetched anew each round because it may have gone during the waits. The routine
    // then ends with neither Arrive nor Fail.
    agent = unit.agent.get();
    if (!agent) co_return;
    const engine::Vector3 at = agent->transform()->position();
    const float d = FlatDistance(at, unit.destination);
    if (d * d <= unit.stopdistance * unit.stopdistance) break;
    // This wait and the one closing the loop add up to 0.3 seconds a round, so arrival can be
    // noticed that much late.
    co_await WaitBeforePath;
    if (unit.HP() <= 0) co_return;
    if (PathInvalid(*agent, unit.destination, unit.stopdistance)) {
      // The path is dropped before Fail so that the agent does not keep walking towards a place it
      // cannot reach.
      if (agent->isOnNavMesh()) agent->ResetPath();
      if (unit.Mounted) {
        unit.MountStop();
        co_await WaitAfterPath;
        // The rider gets down where the mount stands.
        engine::GameObject* mount = unit.ActualMount.get();
        if (mount && mount->transform()->childCount() > 0)
          unit.transform()->SetPosition(mount->transform()->GetChild(0)->position());
      } else {
        if (unit.myanimator) unit.myanimator->SetBool(v.Run, false);
        unit.running = false;
      }
      Fail(unit);
      co_return;
    }
    // An attack halts the agent but keeps its path, so the walk can resume afterwards. A working
    // unit, or any unit while the roster's budget yields behaviour calls, is not released here.
    if (unit.Attacking())
      agent->SetStopped(true);
    else if (!unit.Working() && !(roster_ && roster_->budget.yieldAIBehaviourCalls))
      agent->SetStopped(false);
    co_await WaitAfterPath;
  }
  Arrive(unit);
}

void CitizenMovement::Arrive(Character& unit) {
  if (unit.Mounted) unit.MountStop();
  if (!unit.isEnemy) {
    // A fighter gives up its building errand on arrival and stays outside.
    if (unit.Fighting && unit.combatAttitude) {
      unit.GoingToWork = unit.GoingToShelter = false;
    } else if ((unit.GoingToWork && unit.WorkBuilding() != 0) || (unit.GoingToShelter && unit.ShelterBuilding() != 0)) {
      // The selection is released before the figure is hidden, so that the camera, the order input
      // and player control do not stay tied to a citizen inside a building.
      if (Selected(unit)) {
        if (Screens* ui = uIC.get()) ui->HideCitizenButtons();
        if (engine::GameObject* selection = roster_->SelectionParticles.get()) selection->SetActive(false);
        if (Screens* camera = camControl.get()) camera->StopFollowingCitizen();
        if (Screens* input = inputControl.get()) input->SetCitizenOrders(false);
        unit.playerControl = false;
        roster_->selectedcitizen = nullptr;
      }
      if (unit.Mounted) unit.Dismount();
      if (Screens* ui = uIC.get()) ui->ShowCitizenBuildingButtons(false, true);
      if (unit.GoingToWork) {
        unit.GoingToWork = false;
        unit.SetWorking(true);
      } else {
        // A shelter that is no longer found registers nobody, but the unit's flags still change.
        if (BuildingStats* shelter = roster_ ? roster_->orders.BuildingById(unit.ShelterBuilding()) : nullptr)
          shelter->NewSheltered(unit.Id());
        unit.GoingToShelter = false;
        unit.SetSheltering(true);
      }
      // Inside: out of sight, off the ground.
      if (unit.agent) unit.agent->SetEnabled(false);
      engine::Transform* figure = unit.transform();
      for (int child = 0; child < 2 && child < figure->childCount(); ++child)
        figure->GetChild(child)->gameObject()->SetActive(false);
      if (auto* collider = unit.GetComponent<engine::Collider>()) collider->SetEnabled(false);
      if (unit.myanimator) unit.myanimator->SetEnabled(false);
      if (unit.Marker && unit.Id() != 1) unit.Marker->SetActive(false);
      // The work clock starts on arrival at a workplace, not at a shelter, and only for units that
      // are CitizenStats.
      if (auto* citizen = dynamic_cast<CitizenStats*>(&unit); citizen && unit.Working())
        citizen->startWorkingTime = engine::SystemClock::Now();
      engine::Log::Debug("Citizen {} is inside building {}", unit.Id(),
                         unit.Working() ? unit.WorkBuilding() : unit.ShelterBuilding());
    }
  }
  if (unit.myanimator) unit.myanimator->SetBool(CitizensAnimatorVariables::Get().Run, false);
  if (unit.Mounted) unit.MountStop();
  unit.moving = unit.running = false;
  // A dead unit has its movement flags cleared but keeps its path and any player control.
  if (unit.HP() <= 0) return;
  if (unit.agent && unit.agent->isActiveAndEnabled()) unit.agent->ResetPath();
  if (Selected(unit)) {
    if (engine::GameObject* marker = roster_->DestinationParticles.get()) marker->SetActive(false);
    unit.playerControl = false;
  }
}

void CitizenMovement::Fail(Character& unit) {
  unit.moving = false;
  const Screens* input = inputControl.get();
  if (!unit.Mounted && input && input->CitizenOrders() && roster_) roster_->orders.Advise("CITIZEN_INVALID_DESTINATION");
  if (unit.GoingToWork) {
    engine::Log::Debug("Citizen {} cannot reach its workplace {} and leaves the job", unit.Id(), unit.WorkBuilding());
    // The slot and the citizen's row are written together.
    if (roster_ && !unit.isEnemy) {
      roster_->WriteTogether("citizen " + std::to_string(unit.Id()) + " leaving its job", [this, &unit] {
        // The building is looked up by the citizen's work id, so the slot has to be freed before
        // that id is cleared.
        if (BuildingStats* work = roster_->orders.BuildingById(unit.WorkBuilding())) work->FireMe(unit.Id());
        unit.SetWorkBuilding(0);
        roster_->UpdateCitizenInfo(unit);
      });
    }
    // Covers enemies and a missing roster, for which the joint write above is skipped.
    unit.SetWorkBuilding(0);
    unit.GoingToWork = false;
    unit.SetWorking(false);
    if (Selected(unit)) roster_->orders.Advise("CITIZEN_CANT_REACH_WORKPLACE");
  } else {
    unit.GoingToShelter = false;
  }
}

// Gives a citizen back to its own behaviour after a player's order. It waits five seconds, and
// five more for as long as the citizen stays selected.
engine::Routine CitizenMovement::BeginAutoBehaviour(CitizenStats& unit) {
  co_await WaitAutoBehaviour;
  while (Selected(unit)) co_await WaitAutoBehaviour;
  if (unit.Fighting && unit.combatAttitude) co_return;
  // One draw settles it. On 0 the citizen moves by itself; otherwise it is sent to its job,
  // provided it has one, is not already on the way and is not under player control. If neither
  // applies, the routine ends without another draw.
  if (engine::Random::Range(0, 2) == 0) {
    unit.autoMoving = true;
    if (unit.spareBehavoiur) unit.spareBehavoiur->EnableBehavior();
  } else if (!unit.GoingToWork && unit.WorkBuilding() != 0 && !unit.playerControl && roster_) {
    roster_->orders.CitizenGoToWork(&unit);
  }
}
