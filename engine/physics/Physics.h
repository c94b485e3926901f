#pragma once

#include <limits>
#include <vector>

#include "engine/core/Quaternion.h"
#include "engine/core/Ray.h"
#include "engine/core/Vector3.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;

// Queries against the colliders of the current engine. A layer mask has bit n set for layer n; the
// default takes every layer but "Ignore Raycast". Colliders that moved are pushed first.
class Physics {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();
  static constexpr int AllLayers = ~0;
  // Every layer but "Ignore Raycast".
  static int DefaultRaycastLayers();
  // Whether queries find triggers when they do not say (QueryTriggerInteraction::UseGlobal).
  static bool queriesHitTriggers;
  // The pull on every body that uses gravity, in metres a second squared.
  static Vector3 gravity;

  // The nearest hit along the ray within maxDistance; false (and `hit` untouched) when none.
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                      int layerMask = DefaultRaycastLayers(),
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance = kInfinity,
                      int layerMask = DefaultRaycastLayers(),
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Whether anything lies along the ray.
  static bool Raycast(const Ray& ray, float maxDistance = kInfinity, int layerMask = DefaultRaycastLayers(),
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Every collider along the ray, once each (its nearest hit), nearest first.
  static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                            int layerMask = DefaultRaycastLayers(),
                                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Every collider touching or inside the sphere / the box (half extents, turned by `orientation`).
  static std::vector<Collider*> OverlapSphere(const Vector3& position, float radius, int layerMask = DefaultRaycastLayers(),
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static std::vector<Collider*> OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                           const Quaternion& orientation = Quaternion::identity(),
                                           int layerMask = DefaultRaycastLayers(),
                                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Pushes every moved collider now (the queries and the trigger pass do this themselves).
  static void SyncTransforms();
};

}  // namespace engine
