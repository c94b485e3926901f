/*
 * Puts a unit on a mount and takes it off again by swapping which navigation agent moves it:
 * `unit.agent` is the mount's while riding and the unit's own otherwise. Mount and Dismount mirror
 * each other, so each bonus, parent and animator flag set by one has to be reversed by the other.
 * Dismount keeps the link to the mount, which only FreeMount cuts, and a journey under way is
 * carried over in both directions.
 */
#include "game/citizens/Riding.h"

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/NextFrame.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavAgent.h"
#include "game/citizens/Character.h"
#include "game/citizens/CitizenController.h"
#include "game/citizens/CitizensAnimatorVariables.h"
#include "game/combat/MountController.h"
#include "game/combat/MountStats.h"
#include "game/foundation/Screens.h"

namespace {
const CitizensAnimatorVariables& V() { return CitizensAnimatorVariables::Get(); }

// Turns `self` about the vertical axis towards the point.
void Face(engine::Transform& self, const engine::Vector3& point) {
  // Height is ignored, and a point straight above or below gives no direction, so the rotation
  // stays. A point due +x gives atan2(1, 0), which is 90 degrees.
  const engine::Vector3 d = point - self.position();
  if (d.x == 0.0f && d.z == 0.0f) return;
  self.SetRotation(engine::Quaternion::Euler(0.0f, std::atan2(d.x, d.z) * 57.2957795f, 0.0f));
}

void FaceSeat(Character& unit) {
  MountStats* stats = unit.actualMountStats.get();
  if (stats && stats->LookRiderPos && unit.transform()) Face(*unit.transform(), stats->LookRiderPos->transform()->position());
}

bool MenusOpen(const Character& unit) {
  const CitizenController* roster = unit.roster();
  const Screens* screens = roster ? roster->hud() : nullptr;
  return screens && screens->MenusActive();
}

// Remembers the unit's own agent apart from `unit.agent`, because that one points to the mount's
// agent during a ride.
engine::NavAgent* OwnAgent(Character& unit) {
  if (!unit.ownAgent) unit.ownAgent = unit.GetComponent<engine::NavAgent>();
  return unit.ownAgent.get();
}
}  // namespace

bool Riding::CanMount(const Character& unit) {
  // A unit that is already mounted is refused, so the bonuses in Mount cannot be added twice.
  if (unit.Mounted || unit.Working() || !unit.gameObject() || !unit.gameObject()->activeInHierarchy()) return false;
  const std::string& race = unit.Race();
  return race == "Human" || race == "Orc" || (race == "Undead" && unit.Kind() != "ReaperGhost");
}

void Riding::Mount(Character& unit, engine::GameObject* mount) {
  if (!mount || !CanMount(unit)) return;
  MountStats* stats = mount->GetComponent<MountStats>();
  if (!stats) {
    engine::Log::Error("{}: the mount {} has no MountStats", unit.Name(), mount->name());
    return;
  }
  engine::NavAgent* own = OwnAgent(unit);
  const bool wasMoving = unit.moving;
  // Read before the agents are swapped and the own one is disabled; it is where the ride goes on
  // to.
  const engine::Vector3 heading = own && own->hasPath() ? own->destination() : unit.destination;
  unit.ActualMount = mount;
  unit.Mounted = true;
  unit.agent = stats->agent;
  // Off while the mount is set down at the rider's place by its transform, and on again once both
  // are in position.
  if (stats->agent) stats->agent->SetEnabled(false);
  unit.actualMountStats = stats;
  stats->Used = true;
  // Dismount subtracts these same two values, so the mount's CombatBonus and MountType must not
  // change during the ride.
  unit.unit.combat_Bonus += stats->CombatBonus;
  unit.unit.Combat_Distance += MountController::MountCombatDistance(stats->MountType);

  engine::Transform& rider = *unit.transform();
  engine::Transform& body = *mount->transform();
  const engine::Vector3 at = rider.position();
  body.SetPosition(at);
  // A point two units ahead of the rider makes the mount look the way the rider did.
  Face(body, at + rider.forward() * 2.0f);
  if (!mount->activeSelf()) mount->SetActive(true);
  if (unit.myanimator) unit.myanimator->SetBool(V().Mount, true);

  if (stats->RiderPos) rider.SetPosition(stats->RiderPos->transform()->position());
  if (stats->agent) stats->agent->SetEnabled(true);
  FaceSeat(unit);
  unit.StopCoroutine("MountRide");
  unit.StartCoroutine("MountRide", MountRide(unit));
  unit.StopCoroutine(unit.movementMonitor);

  if (wasMoving) {
    unit.moving = false;
    unit.MountGo(heading);
    unit.AutoStop();
    // An open menu holds the ride still, though its destination is already set.
    if (MenusOpen(unit) && stats->agent) stats->agent->SetStopped(true);
  }
  if (own) own->SetEnabled(false);
  // Kept only if none is remembered yet; Dismount puts the rider back under it, or under no parent
  // when it is empty.
  if (!unit.riderParent) unit.riderParent = rider.parent() ? rider.parent()->gameObject() : nullptr;
  if (stats->RiderPos) rider.SetParent(stats->RiderPos->transform(), true);
  FaceSeat(unit);
}

void Riding::Dismount(Character& unit) {
  if (!unit.Mounted) return;
  // Also ends the loop in MountRide.
  unit.Mounted = false;
  MountStats* stats = unit.actualMountStats.get();
  // A mount the unit's own figure carries (a boss's) was never got on: nothing to get off.
  if (!stats) return;
  engine::NavAgent* own = OwnAgent(unit);
  engine::Transform& rider = *unit.transform();
  // Off the seat first: the mount is put away below, and the rider with it if it still sat there.
  rider.SetParent(unit.riderParent ? unit.riderParent->transform() : nullptr, true);
  unit.riderParent = nullptr;
  if (stats && stats->DismountPos) rider.SetPosition(stats->DismountPos->transform()->position());
  // Keeps the heading only, dropping any tilt taken over from the seat.
  rider.SetRotation(engine::Quaternion::Euler(0.0f, rider.rotation().eulerAngles().y, 0.0f));
  if (own) {
    own->SetEnabled(true);
    // The rider was moved by its transform while this agent was off, so the agent is set to the
    // new place before it gets a destination.
    own->Warp(rider.position());
  }
  if (stats) {
    unit.unit.combat_Bonus -= stats->CombatBonus;
    unit.unit.Combat_Distance -= MountController::MountCombatDistance(stats->MountType);
  }
  engine::NavAgent* ridden = stats ? stats->agent.get() : nullptr;
  // A ride still under way is finished on foot, running. This has to be read before the mount is
  // deactivated below.
  if (ridden && ridden->enabled() && ridden->hasPath() && own) {
    const engine::Vector3 heading = ridden->destination();
    if (unit.myanimator) unit.myanimator->SetBool(V().Run, true);
    unit.running = true;
    unit.agent = own;
    own->SetDestination(heading);
  } else {
    unit.agent = own;
  }
  if (own && MenusOpen(unit)) own->SetStopped(true);
  if (unit.myanimator) {
    unit.myanimator->SetBool(V().Mount, false);
    unit.myanimator->SetBool(V().FastRide, false);
  }
  unit.StopCoroutine("MountRide");
  // The mount is only put out of sight: it stays marked as used and linked to the unit until
  // FreeMount.
  if (unit.ActualMount) unit.ActualMount->SetActive(false);
}

void Riding::FreeMount(Character& unit, bool toStable) {
  // Dismounts first, because Dismount needs the mount's stats that are cleared below.
  if (unit.Mounted) unit.Dismount();
  MountStats* stats = unit.actualMountStats.get();
  if (!stats && unit.ActualMount) stats = unit.ActualMount->GetComponent<MountStats>();
  if (stats) stats->Used = false;
  if (toStable)
    if (MountController* stable = unit.stable()) stable->ReturnMount(stats);
  unit.ActualMount = nullptr;
  unit.actualMountStats = nullptr;
  unit.savedMount = 0;
  // The amounts are refreshed last, after the mount has been returned and the unit has let go of
  // it.
  if (toStable)
    if (MountController* stable = unit.stable()) stable->SetMountTextAmounts();
}

void Riding::MountGo(Character& unit, const engine::Vector3& position) {
  // A disabled or absent agent gets no destination, but the riding animations start all the same.
  if (engine::NavAgent* agent = unit.agent.get(); agent && agent->enabled()) agent->SetDestination(position);
  if (MountStats* stats = unit.actualMountStats.get(); stats && stats->animator) stats->animator->SetFloat(V().Speed_f, 1.0f);
  if (unit.myanimator) unit.myanimator->SetBool(V().FastRide, true);
}

// Changes the animations only; the agent keeps its destination.
void Riding::MountStop(Character& unit) {
  if (!unit.ActualMount) return;
  if (MountStats* stats = unit.actualMountStats.get(); stats && stats->animator) stats->animator->SetFloat(V().Speed_f, 0.0f);
  if (unit.myanimator) unit.myanimator->SetBool(V().FastRide, false);
}

engine::Routine Riding::MountRide(Character& unit) {
  co_await engine::NextFrame{};
  while (unit.Mounted) {
    // Repeated each frame so that the rider keeps facing the seat's look point while the mount
    // turns.
    FaceSeat(unit);
    co_await engine::NextFrame{};
  }
}
