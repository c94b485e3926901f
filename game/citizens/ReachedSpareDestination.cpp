#include "game/citizens/ReachedSpareDestination.h"

#include "engine/behaviour/TaskRegistration.h"
#include "engine/core/Random.h"
#include "engine/physics/Physics.h"
#include "game/citizens/ShiftClock.h"
#include "engine/navigation/NavAgent.h"
#include "game/citizens/CitizenController.h"
#include "game/citizens/CitizenStats.h"

THORNVALE_TASK(ReachedSpareDestination, behave_citizen);

using engine::TaskStatus::Failure;
using engine::TaskStatus::Success;

engine::TaskStatus ReachedSpareDestination::OnUpdate() {
  CitizenStats* c = behave_citizen.get();
  if (!c) return Failure;
  if (c->playingAutoAnimation) return Success;
  if (!c->autoMoving || !c->autoPath) return Failure;
  const engine::Vector3 at = c->transform()->position();
  if ((at - c->autoDestination).sqrMagnitude() >= 36.0f) return Failure;
  if (!c->goingToSpareDestination && c->agent && c->agent->enabled()) PickSpot(*c);
  return Success;
}

namespace {

// Another unit's capsule stands over the spot (a ray 3 units straight up meets a "Citizen" collider).
bool Occupied(const CitizenStats& citizen, const engine::Vector3& spot) {
  for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(engine::Ray{spot, {0, 1, 0}}, 3.0f)) {
    const engine::Collider* collider = hit.collider.get();
    if (!collider || !collider->CompareTag("Citizen")) continue;
    const Character* owner = collider->GetComponentInParent<Character>(true);
    if (owner && owner != &citizen) return true;
  }
  return false;
}

void Shift(engine::Vector3& spot) {
  spot.x += engine::Random::Range(-5.0f, 5.0f);
  spot.z += engine::Random::Range(-5.0f, 5.0f);
}

}  // namespace

void ReachedSpareDestination::PickSpot(CitizenStats& c) {
  c.startSpareDestinationTime = ShiftClock::Now();
  c.goingToSpareDestination = true;
  engine::Vector3 spot = c.autoDestination;
  Shift(spot);
  // Moved on from where it is while another citizen stands there; after sixteen moves the last is kept.
  for (int moves = 0; moves < MaxMoves && Occupied(c, spot); ++moves) Shift(spot);
  c.autoDestination = spot;
  CitizenController* roster = c.roster();
  if (!roster) return;
  roster->CitizenToDestination(&c, spot);
  // Sending clears the spare walk's flag; this is the same walk, so it stays on.
  c.autoMoving = true;
  // The citizen stays where its walk ends: the walkable point the agent heads for.
  if (c.agent && c.agent->isOnNavMesh()) c.autoDestination = c.agent->destination();
}
