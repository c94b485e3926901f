/*
 * Turns a component's shape into an obstacle of the current NavWorld and takes it out again. Carve
 * keeps the returned handle and the world that issued it, and Uncarve needs both; handle 0 means
 * nothing is carved.
 */
#include "engine/navigation/NavObstacle.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavWorld.h"

namespace engine {

THORNVALE_COMPONENT(NavObstacle, shape, center, size, radius, height, carving);

NavObstacle::~NavObstacle() { Uncarve(); }

void NavObstacle::OnEnable() { Carve(); }
void NavObstacle::OnDisable() { Uncarve(); }

void NavObstacle::Refresh() {
  // Must come first, because Carve does nothing while a handle is still held.
  Uncarve();
  if (isActiveAndEnabled()) Carve();
}

int NavObstacle::CarveInto(NavWorld& world, NavObstacleShape shape, const Vector3& centre,
                           const Vector3& scale, float yawDegrees, const Vector3& size, float radius,
                           float height) {
  if (shape == NavObstacleShape::Box)
    return world.AddBox(centre, Vector3::Scale(size, scale) * 0.5f, yawDegrees * 3.14159265f / 180.0f);
  // The cylinder stays round under uneven scale by taking the larger side: radius 0.5 with scale x
  // 2 and z 3 gives 1.5.
  const float r = radius * std::max(std::fabs(scale.x), std::fabs(scale.z));
  const float h = height * std::fabs(scale.y);
  // AddCylinder wants the base, so the centre drops by half the height.
  return world.AddCylinder(centre - Vector3(0.0f, h * 0.5f, 0.0f), r, h);
}

void NavObstacle::Carve() {
  NavWorld* world = NavMesh::current();
  if (!world || !carving || handle_) return;
  const Transform& t = *transform();
  handle_ = CarveInto(*world, shape, t.TransformPoint(center), t.lossyScale(), t.eulerAngles().y, size,
                      radius, height);
  world_ = world;
}

void NavObstacle::Uncarve() {
  if (!handle_) return;
  // The map may have gone first (a scene unload); its obstacles went with it.
  if (NavMesh::current() == world_) NavMesh::current()->RemoveObstacle(handle_);
  handle_ = 0;
  world_ = nullptr;
}

}  // namespace engine
