/*
 * Ties a component to one slot of the current NavCrowd. Join takes the slot and puts the transform
 * on the ground, Leave gives it back, and in between the path and motion queries read the crowd's
 * agent through index_. PushParameters sends the fields across and remembers them in pushed_, so
 * NavCrowd::Update can resend them only after a change. written_ lets that same update tell the
 * crowd's own transform writes from moves made by game code.
 */
#include "engine/navigation/NavAgent.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>

#include <limits>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavCrowd.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavSettings.h"
#include "engine/navigation/NavWorld.h"

namespace engine {

THORNVALE_COMPONENT(NavAgent, speed, angularSpeed, acceleration, radius, height, stoppingDistance);

namespace {

// How far from the ground an agent may stand and still be put on it.
constexpr Vector3 kPlacementReach{1.0f, 2.0f, 1.0f};
constexpr float kDestinationReach = 2.0f;
constexpr float kPlanShortfall = 1.0f;

bool Pending(unsigned char state) {
  return state == DT_CROWDAGENT_TARGET_REQUESTING || state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

}  // namespace

// The crowd keeps a raw pointer to this agent, so the slot must be given up before the memory
// goes. Leave may run repeatedly: once index_ is -1 it no longer touches the crowd.
NavAgent::~NavAgent() { Leave(); }

void NavAgent::OnEnable() { Join(transform()->position()); }
void NavAgent::OnDisable() { Leave(); }
void NavAgent::OnDestroy() { Leave(); }

void NavAgent::Join(const Vector3& position) {
  // Warp joins agents that may already hold a slot, so the old one is released first; this also
  // drops the path, which NavCrowd::Update requests again after its own warp.
  Leave();
  NavCrowd* crowd = NavCrowd::current();
  written_ = position;
  if (!crowd) return;
  Vector3 ground;
  if (!crowd->world().NearestPolygon(position, kPlacementReach, NavMesh::AllAreas, ground)) return;
  const int index = crowd->Add(*this, ground);
  if (index < 0) return;
  // Both must be set before PushParameters, which returns early otherwise and would leave the
  // agent with the zero speed, radius and height that Add gave it.
  crowd_ = crowd;
  index_ = index;
  PushParameters();
  transform()->SetPosition(ground);
  // Read back rather than copied from ground, so rounding inside the transform is not mistaken for
  // a move and warped again.
  written_ = transform()->position();
  before_ = ground;
}

void NavAgent::Leave() {
  if (inCrowd()) crowd_->Remove(index_);
  crowd_ = nullptr;
  index_ = -1;
  hasPath_ = false;
  arrived_ = false;
}

bool NavAgent::ParametersChanged() const {
  const float stopped = isStopped_ ? 1.0f : 0.0f;
  // Compares the raw fields, not the limited values sent to the crowd, so a speed of -1 is not
  // pushed again every frame. Angular speed and stopping distance are absent because
  // NavCrowd::Settle reads them straight from the agent.
  return pushed_[0] != speed || pushed_[1] != acceleration || pushed_[2] != radius || pushed_[3] != height ||
         pushed_[4] != stopped;
}

void NavAgent::PushParameters() {
  if (!inCrowd()) return;
  // Starts from the crowd's own copy because the update replaces the whole struct; the shared
  // settings made in Add must survive.
  dtCrowdAgentParams params = crowd_->Agent(index_)->params;
  params.maxSpeed = isStopped_ || speed <= 0.0f ? 0.0f : speed;
  params.maxAcceleration = acceleration > 0.0f ? acceleration : 0.0f;
  params.radius = radius > 0.0f ? radius : 0.0f;
  params.height = height > 0.0f ? height : 0.01f;
  params.pathOptimizationRange = params.radius * 30.0f;
  crowd_->crowd().updateAgentParameters(index_, &params);
  pushed_[0] = speed;
  pushed_[1] = acceleration;
  pushed_[2] = radius;
  pushed_[3] = height;
  pushed_[4] = isStopped_ ? 1.0f : 0.0f;
}

bool NavAgent::SetDestination(const Vector3& target) {
  if (!isOnNavMesh()) {
    hasPath_ = false;
    failed_ = true;
    return false;
  }
  Vector3 ground;
  const std::uint32_t ref = crowd_->world().NearestPolygon(
      target, {kDestinationReach, kDestinationReach, kDestinationReach}, NavMesh::AllAreas, ground);
  // The search box reaches further at its corners than along its axes: a point 1.5 off in both x
  // and z is 2.12 away and is refused here.
  if (!ref || Vector3::Distance(ground, target) > kDestinationReach) {
    hasPath_ = false;
    failed_ = true;
    return false;
  }
  // This only files the request; planning happens in later crowd steps, so the path is normally
  // pending on return.
  if (!crowd_->crowd().requestMoveTarget(index_, ref, &ground.x)) {
    hasPath_ = false;
    failed_ = true;
    return false;
  }
  destination_ = ground;
  // Kept so that path() can plan from the same start after the agent has walked on.
  plannedFrom_ = transform()->position();
  hasPath_ = true;
  failed_ = false;
  arrived_ = false;
  return true;
}

Vector3 NavAgent::destination() const { return hasPath_ ? destination_ : transform()->position(); }

bool NavAgent::hasPath() const { return inCrowd() && hasPath_; }

bool NavAgent::pathPending() const {
  return inCrowd() && hasPath_ && !arrived_ && Pending(crowd_->Agent(index_)->targetState);
}

NavMeshPathStatus NavAgent::pathStatus() const {
  // Tested first because a failed SetDestination also clears hasPath_, which the next line would
  // report as complete.
  if (failed_) return NavMeshPathStatus::PathInvalid;
  // On arrival Settle resets the crowd's move target, so the target state and corridor read below
  // no longer describe the journey.
  if (!inCrowd() || !hasPath_ || arrived_) return NavMeshPathStatus::PathComplete;
  const dtCrowdAgent* ag = crowd_->Agent(index_);
  if (ag->targetState == DT_CROWDAGENT_TARGET_FAILED) return NavMeshPathStatus::PathInvalid;
  const NavWorld& world = crowd_->world();
  Vector3 ground;
  const std::uint32_t target =
      world.NearestPolygon(destination_, {0.5f, 1.0f, 0.5f}, NavMesh::AllAreas, ground);
  const int from = world.RegionOf(ag->corridor.getFirstPoly());
  const int to = world.RegionOf(target);
  // The plan cannot reach ground the agent's region does not hold: once it is made (or while it is
  // still being made) and ends more than a metre short, the path is invalid.
  if (from != to) {
    // Across regions, a plan ending 0.6 from the destination passes on to the partial test, while
    // one ending 1.5 away is invalid.
    const float* end = ag->corridor.getTarget();
    const Vector3 planEnd(end[0], end[1], end[2]);
    if (Pending(ag->targetState) || Vector3::Distance(planEnd, destination_) > kPlanShortfall)
      return NavMeshPathStatus::PathInvalid;
  }
  // The corridor stopping on another polygon than the one requested means the plan got only part
  // of the way.
  if (ag->corridor.getLastPoly() != ag->targetRef) return NavMeshPathStatus::PathPartial;
  return NavMeshPathStatus::PathComplete;
}

NavMeshPath NavAgent::path() const {
  NavMeshPath planned;
  // Plans afresh on every call instead of reading the live corridor, so callers should keep the
  // result rather than ask repeatedly.
  if (hasPath() && crowd_) crowd_->world().CalculatePath(plannedFrom_, destination_, NavMesh::AllAreas, planned);
  return planned;
}

Vector3 NavAgent::pathEndPosition() const {
  if (!hasPath()) return transform()->position();
  const float* end = crowd_->Agent(index_)->corridor.getTarget();
  return {end[0], end[1], end[2]};
}

float NavAgent::remainingDistance() const {
  if (!hasPath()) return 0.0f;
  // hasPath_ stays true after arrival, so this gives the gap left: about 2 for an agent with a
  // stopping distance of 2.
  if (arrived_) return Vector3::Distance(transform()->position(), destination_);
  const dtCrowdAgent* ag = crowd_->Agent(index_);
  if (Pending(ag->targetState)) return std::numeric_limits<float>::infinity();
  const float* end = ag->corridor.getTarget();
  return crowd_->world().StraightPathLength({ag->npos[0], ag->npos[1], ag->npos[2]}, {end[0], end[1], end[2]},
                                            ag->corridor.getPath(), ag->corridor.getPathCount());
}

Vector3 NavAgent::velocity() const {
  if (!inCrowd()) return Vector3::zero();
  const float* v = crowd_->Agent(index_)->vel;
  return {v[0], v[1], v[2]};
}

bool NavAgent::isOnNavMesh() const {
  if (!inCrowd()) return false;
  const dtCrowdAgent* ag = crowd_->Agent(index_);
  return ag->active && ag->state != DT_CROWDAGENT_STATE_INVALID && ag->corridor.getFirstPoly() != 0;
}

void NavAgent::SetStopped(bool stopped) {
  isStopped_ = stopped;
  PushParameters();
}

void NavAgent::ResetPath() {
  // Unlike SetStopped, this drops the destination; clearing failed_ as well makes the status read
  // complete again.
  if (inCrowd()) crowd_->crowd().resetMoveTarget(index_);
  hasPath_ = false;
  failed_ = false;
  arrived_ = false;
}

bool NavAgent::Warp(const Vector3& position) {
  // A disabled agent is refused before anything changes: its transform stays put and it takes no
  // slot.
  if (!isActiveAndEnabled()) return false;
  Join(position);
  if (!inCrowd()) {
    // Off the ground: the object still goes where it was sent.
    transform()->SetPosition(position);
    written_ = transform()->position();
    return false;
  }
  return true;
}

}  // namespace engine
