#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ray.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"

class btBroadphaseInterface;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btCollisionObject;
class btCollisionShape;
class btCollisionWorld;
class btOverlappingPairCache;

namespace engine {

class Collider;
class Engine;
class Rigidbody;
class Transform;

// One engine's collision world on Bullet's collision module: the colliders that are enabled on
// active objects, their pushes, the queries and the trigger passes. There is no world-wide narrow
// phase: the broadphase keeps no pairs, and only triggers (once per fixed step) and queries test
// shapes against each other. Made on first use through Engine::Extension.
class PhysicsWorld {
 public:
  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The current engine's world.
  static PhysicsWorld& Current();

  void Add(Collider& collider);
  // Takes the collider out. Every trigger that touched it gets OnTriggerExit at once (a switched
  // off or destroyed collider ends its contacts); a trigger taken out forgets its own quietly.
  void Remove(Collider& collider);
  void Add(Rigidbody& body);
  void Remove(Rigidbody& body);
  // The collider's object moved or its shape changed: push it before the next query or pass.
  void Queue(Collider& collider);
  // Pushes every queued collider.
  void SyncMoved();

  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask, QueryTriggerInteraction triggers);
  std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                     QueryTriggerInteraction triggers);
  std::vector<Collider*> OverlapSphere(const Vector3& position, float radius, int layerMask,
                                       QueryTriggerInteraction triggers);
  std::vector<Collider*> OverlapBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& orientation,
                                    int layerMask, QueryTriggerInteraction triggers);

  // The physics step: the bodies moved and swept, then the trigger pass, each trigger's contacts
  // and their callbacks.
  void RunTriggers();
  // Moves every body by one fixed step and sends its triggers what their sweeps met.
  void MoveBodies(float dt);

  int colliderCount() const { return static_cast<int>(colliders_.size()); }
  // Bullet's own world under it: the benchmarks build their bare twins from its objects.
  const btCollisionWorld& bulletWorld() const { return *world_; }

 private:
  void Push(Collider& collider);
  // Colliders whose shape fields were changed in code without a move.
  void CheckShapes();
  std::vector<Collider*> Contacts(btCollisionObject& probe, const Collider* self, int layerMask,
                                  QueryTriggerInteraction triggers, const Transform* body = nullptr);
  // What the collider met between its pose `from` and the one it has now, nearest first, then what
  // it touches where it stands; the body's own colliders are left out.
  std::vector<Collider*> Swept(Collider& collider, const void* from, const Transform& body);
  void SendContacts(Collider& trigger, std::vector<Collider*> now);

  Engine& engine_;
  std::unique_ptr<btCollisionConfiguration> configuration_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btOverlappingPairCache> pairs_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btCollisionWorld> world_;
  std::vector<Collider*> colliders_;
  std::vector<Collider*> queued_;
  std::vector<Rigidbody*> bodies_;
  // Triggers whose contacts a sweep sent this step.
  std::vector<Collider*> swept_;
  EventToken hook_ = 0;
};

}  // namespace engine
