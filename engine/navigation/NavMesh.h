#pragma once

#include "engine/core/Vector3.h"
#include "engine/navigation/NavMeshHit.h"
#include "engine/navigation/NavMeshPath.h"

namespace engine {

class NavWorld;

// The walkable ground of the loaded map, as game code asks about it. Without a loaded map every
// query finds nothing.
class NavMesh {
 public:
  static constexpr int AllAreas = -1;

  // The nearest walkable point of the areas in `areaMask` within `maxDistance` (3D) of `sourcePosition`.
  static bool SamplePosition(const Vector3& sourcePosition, NavMeshHit& hit, float maxDistance, int areaMask);
  // A path over the ground; true when it is complete or partial, false when there is none or it
  // cannot come within a metre of the target (status Invalid).
  static bool CalculatePath(const Vector3& sourcePosition, const Vector3& targetPosition, int areaMask,
                            NavMeshPath& path);
  // A random walkable point within `radius` of the ground near `centre`: the bounded fallback for
  // draws that keep missing the ground. False when there is no ground near the centre.
  static bool RandomPointInCircle(const Vector3& centre, float radius, Vector3& result);

  // The map's ground (set by the map while it is loaded).
  static NavWorld* current();
  static void SetCurrent(NavWorld* world);
};

}  // namespace engine
