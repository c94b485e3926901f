/*
 * Passes static queries on to the current engine's physics world, which pushes queued colliders
 * before it searches. The two settings here are shared by all callers and read at the time of use.
 */
#include "engine/physics/Physics.h"

#include "engine/core/LayerMask.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

bool Physics::queriesHitTriggers = true;
// Read at each fixed step: with a step of 0.02 s, a body using gravity gains -0.1962 m/s in y.
Vector3 Physics::gravity{0.0f, -9.81f, 0.0f};

int Physics::DefaultRaycastLayers() {
  // Worked out at the first call, then kept. Were the layer number 2, its mask would be 4 and the
  // result ~4, every bit but that one.
  static const int mask = ~LayerMask::GetMask({"Ignore Raycast"});
  return mask;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
  // A maxDistance of zero, below zero or NaN finds nothing; infinity is cut to the world's longest
  // ray.
  return PhysicsWorld::Current().Raycast(ray, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
  return Raycast(Ray(origin, direction), hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
  RaycastHit ignored;
  return Raycast(ray, ignored, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
  return PhysicsWorld::Current().RaycastAll(ray, maxDistance, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& position, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
  return PhysicsWorld::Current().OverlapSphere(position, radius, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                           const Quaternion& orientation, int layerMask,
                                           QueryTriggerInteraction triggers) {
  return PhysicsWorld::Current().OverlapBox(center, halfExtents, orientation, layerMask, triggers);
}

// Editing a radius or center does not queue the collider, so this call alone does not pick it up.
void Physics::SyncTransforms() { PhysicsWorld::Current().SyncMoved(); }

}  // namespace engine
