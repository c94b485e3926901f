#include "engine/navigation/NavCrowd.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavSettings.h"
#include "engine/navigation/NavWorld.h"

namespace engine {

namespace {

NavCrowd* currentCrowd = nullptr;

constexpr float kArrivalTolerance = 0.05f;

// The first point of the segment a -> b within `radius` of `centre` (on the ground plane), as a
// fraction of the segment; negative when the segment stays outside.
float EnterCircle(const float* a, const float* b, const float* centre, float radius) {
  const float dx = b[0] - a[0];
  const float dz = b[2] - a[2];
  const float fx = a[0] - centre[0];
  const float fz = a[2] - centre[2];
  const float c = fx * fx + fz * fz - radius * radius;
  if (c <= 0.0f) return 0.0f;
  const float aa = dx * dx + dz * dz;
  if (aa <= 0.0f) return -1.0f;
  const float bb = 2.0f * (fx * dx + fz * dz);
  const float disc = bb * bb - 4.0f * aa * c;
  if (disc < 0.0f) return -1.0f;
  const float t = (-bb - std::sqrt(disc)) / (2.0f * aa);
  return t >= 0.0f && t <= 1.0f ? t : -1.0f;
}

}  // namespace

NavCrowd* NavCrowd::current() { return currentCrowd; }
void NavCrowd::SetCurrent(NavCrowd* crowd) { currentCrowd = crowd; }

NavCrowd::NavCrowd(NavWorld& world) : world_(world), crowd_(dtAllocCrowd()) {
  if (!world.mesh() || !crowd_->init(NavSettings::maxAgents, 2.0f, world.mesh()))
    Log::Error("navigation: the crowd cannot be set up");
  agents_.assign(NavSettings::maxAgents, nullptr);
}

NavCrowd::~NavCrowd() {
  for (NavAgent* agent : agents_) {
    if (!agent) continue;
    agent->crowd_ = nullptr;
    agent->index_ = -1;
  }
  if (currentCrowd == this) currentCrowd = nullptr;
  dtFreeCrowd(crowd_);
}

int NavCrowd::agentCount() const {
  int count = 0;
  for (NavAgent* agent : agents_) count += agent != nullptr;
  return count;
}

int NavCrowd::Add(NavAgent& agent, const Vector3& position) {
  // The settings every agent of the crowd shares; the agent's own numbers (radius, height, speed,
  // acceleration) reach the crowd through NavAgent::PushParameters, which its Join runs right after.
  dtCrowdAgentParams params{};
  params.collisionQueryRange = 0.0f;
  params.separationWeight = 0.0f;
  params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
  params.obstacleAvoidanceType = 0;
  params.queryFilterType = 0;
  const int index = crowd_->addAgent(&position.x, &params);
  if (index < 0) {
    Log::Error("navigation: the crowd is full ({} agents); '{}' stays off the ground", NavSettings::maxAgents,
               agent.name());
    return -1;
  }
  agents_[index] = &agent;
  return index;
}

void NavCrowd::Remove(int index) {
  if (index < 0 || index >= static_cast<int>(agents_.size())) return;
  crowd_->removeAgent(index);
  agents_[index] = nullptr;
}

const dtCrowdAgent* NavCrowd::Agent(int index) const { return crowd_->getAgent(index); }
dtCrowdAgent* NavCrowd::EditableAgent(int index) { return crowd_->getEditableAgent(index); }

void NavCrowd::Update(float deltaTime) {
  // Before the step: transforms moved by game code warp their agents; changed values reach the crowd.
  for (NavAgent* agent : agents_) {
    if (!agent) continue;
    const Vector3 position = agent->transform()->position();
    if ((position - agent->written_).sqrMagnitude() > 1e-8f) {
      const bool hadPath = agent->hasPath_;
      const Vector3 destination = agent->destination_;
      agent->Warp(position);
      if (hadPath && agent->inCrowd()) agent->SetDestination(destination);
      if (!agent->inCrowd()) continue;
    }
    if (agent->ParametersChanged()) agent->PushParameters();
    dtVcopy(&agent->before_.x, Agent(agent->index_)->npos);
  }
  if (deltaTime > 0.0f) crowd_->update(deltaTime, nullptr);
  for (NavAgent* agent : agents_)
    if (agent) Settle(*agent, deltaTime);
}

void NavCrowd::Settle(NavAgent& agent, float deltaTime) {
  dtCrowdAgent* ag = EditableAgent(agent.index_);
  const bool standing = agent.isStopped_ || agent.speed <= 0.0f;
  if (standing) {
    // Held in place, path kept.
    dtVcopy(ag->npos, &agent.before_.x);
    dtVset(ag->vel, 0, 0, 0);
    dtVset(ag->dvel, 0, 0, 0);
    dtVset(ag->nvel, 0, 0, 0);
  } else if (agent.hasPath_ && !agent.arrived_ && ag->targetState == DT_CROWDAGENT_TARGET_VALID &&
             ag->corridor.getLastPoly() == ag->targetRef) {
    // Arrival: the first point of this frame's step within the stopping distance of the end, so the
    // agent never passes it.
    const float* end = ag->corridor.getTarget();
    const float tolerance = std::max(agent.stoppingDistance, kArrivalTolerance);
    const float t = EnterCircle(&agent.before_.x, ag->npos, end, tolerance);
    if (t >= 0.0f) {
      float stop[3];
      dtVlerp(stop, &agent.before_.x, ag->npos, t);
      if (agent.stoppingDistance <= 0.0f) dtVcopy(stop, end);
      dtVcopy(ag->npos, stop);
      crowd_->resetMoveTarget(agent.index_);
      dtVset(ag->vel, 0, 0, 0);
      dtVset(ag->dvel, 0, 0, 0);
      dtVset(ag->nvel, 0, 0, 0);
      agent.arrived_ = true;
    }
  }
  Transform& transform = *agent.transform();
  const Vector3 position(ag->npos[0], ag->npos[1], ag->npos[2]);
  // Standing agents (most of a kingdom at any time) leave their transforms, and what listens to them, alone.
  if (position.x == agent.before_.x && position.y == agent.before_.y && position.z == agent.before_.z &&
      ag->vel[0] == 0.0f && ag->vel[2] == 0.0f)
    return;
  // Turn towards the motion, at most angularSpeed degrees per second.
  const float vx = ag->vel[0];
  const float vz = ag->vel[2];
  if (vx * vx + vz * vz > 1e-4f && agent.angularSpeed > 0.0f) {
    const float want = std::atan2(vx, vz) * 57.29578f;
    float have = transform.eulerAngles().y;
    float turn = std::remainder(want - have, 360.0f);
    const float most = agent.angularSpeed * deltaTime;
    if (std::fabs(turn) > most) turn = turn > 0 ? most : -most;
    transform.SetPositionAndRotation(position, Quaternion::Euler(0.0f, have + turn, 0.0f));
  } else {
    transform.SetPosition(position);
  }
  agent.written_ = transform.position();
}

}  // namespace engine
