/*
 * Forwards static ground queries to the one NavWorld that SetCurrent last installed, held as a
 * plain pointer that is neither created nor freed here. Null means no map, and each query then
 * returns false.
 */
#include "engine/navigation/NavMesh.h"

#include "engine/navigation/NavWorld.h"

namespace engine {

namespace {
NavWorld* currentWorld = nullptr;
}  // namespace

NavWorld* NavMesh::current() { return currentWorld; }
void NavMesh::SetCurrent(NavWorld* world) { currentWorld = world; }

bool NavMesh::SamplePosition(const Vector3& sourcePosition, NavMeshHit& hit, float maxDistance,
                             int areaMask) {
  // Cleared before the early returns, so a failed query cannot leave an earlier hit in the
  // caller's struct.
  hit = NavMeshHit{};
  if (!currentWorld) return false;
  Vector3 nearest;
  if (!currentWorld->SamplePosition(sourcePosition, maxDistance, areaMask, nearest)) return false;
  hit.position = nearest;
  hit.distance = Vector3::Distance(nearest, sourcePosition);
  hit.hit = true;
  // The single area is number 0, so its mask bit is 1 << 0 = 1.
  hit.mask = 1;
  return true;
}

bool NavMesh::CalculatePath(const Vector3& sourcePosition, const Vector3& targetPosition, int areaMask,
                            NavMeshPath& path) {
  path = NavMeshPath{};
  return currentWorld && currentWorld->CalculatePath(sourcePosition, targetPosition, areaMask, path);
}

bool NavMesh::RandomPointInCircle(const Vector3& centre, float radius, Vector3& result) {
  return currentWorld && currentWorld->RandomPointInCircle(centre, radius, result);
}

}  // namespace engine
