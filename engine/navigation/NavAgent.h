#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Vector3.h"
#include "engine/navigation/NavMeshPath.h"

namespace engine {

class NavCrowd;

// A unit's navigation: an agent of the map's one crowd, moved once per frame after Update, its
// transform written back at once. Units pass through each other (no separation, no avoidance); they
// keep to the ground and go round carving obstacles. Disabling it leaves the crowd where it stands;
// enabling puts it back at its transform. Moving the transform of an enabled agent warps it.
class NavAgent : public Component {
 public:
  // Fields scene data and game code set; changes reach the crowd with the next step. A speed at or
  // below 0 is kept as set (spells add to it and take it back) and the agent stands.
  float speed = 3.5f;
  float angularSpeed = 120.0f;  // degrees per second the transform turns towards the motion
  float acceleration = 8.0f;
  float radius = 0.5f;
  float height = 2.0f;
  float stoppingDistance = 0.0f;  // 0: stops within 5 cm of the end, never past it

  ~NavAgent() override;

  // False (and no path) when the agent is off the ground or there is no walkable ground within 2 m
  // of `target`; the destination becomes the walkable point found.
  bool SetDestination(const Vector3& target);
  Vector3 destination() const;
  bool hasPath() const;
  bool pathPending() const;
  // Invalid when the destination lies where the agent's ground does not reach (the plan ends more
  // than a metre from it) or the last SetDestination failed.
  NavMeshPathStatus pathStatus() const;
  Vector3 pathEndPosition() const;
  // The path planned by the last SetDestination, corner 0 where the agent stood then; no corners
  // while the agent has no path.
  NavMeshPath path() const;
  // Along the straight path over the current corridor; infinity while the path is pending.
  float remainingDistance() const;
  Vector3 velocity() const;
  bool isOnNavMesh() const;
  bool isStopped() const { return isStopped_; }
  // Stands still keeping the destination; false walks on.
  void SetStopped(bool stopped);
  void ResetPath();
  // Places the agent on the ground nearest `position` (within a metre); false when there is none.
  bool Warp(const Vector3& position);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class NavCrowd;
  void Join(const Vector3& position);
  void Leave();
  void PushParameters();
  bool ParametersChanged() const;
  bool inCrowd() const { return crowd_ && index_ >= 0; }

  NavCrowd* crowd_ = nullptr;
  int index_ = -1;
  Vector3 destination_;
  Vector3 plannedFrom_;
  bool hasPath_ = false;
  bool failed_ = false;
  bool arrived_ = false;
  bool isStopped_ = false;
  Vector3 written_;                    // the position last written to the transform
  Vector3 before_;                     // the position before this frame's step
  float pushed_[5] = {0, 0, 0, 0, 0};  // speed, acceleration, radius, height, stopped, as the crowd has them
};

}  // namespace engine
