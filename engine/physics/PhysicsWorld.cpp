#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletCollisionCommon.h>

#include "engine/core/CallbackGuard.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
// Rays of unbounded length stop here (Bullet works in floats; the maps are 320 m across).
constexpr float kLongestRay = 100000.0f;

btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion ToBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }

Collider* ColliderOf(const btCollisionObject* object) { return static_cast<Collider*>(object->getUserPointer()); }

// What a query takes in: the layer mask against the object's layer as it is now, and triggers
// as asked.
bool Accepts(const Collider& collider, int layerMask, QueryTriggerInteraction triggers) {
  const int layer = collider.gameObject()->layer();
  if (((static_cast<unsigned>(layerMask) >> layer) & 1u) == 0) return false;
  if (!collider.isTrigger) return true;
  if (triggers == QueryTriggerInteraction::UseGlobal) return Physics::queriesHitTriggers;
  return triggers == QueryTriggerInteraction::Collide;
}

struct Filter {
  int layerMask;
  QueryTriggerInteraction triggers;
  const Collider* self = nullptr;
  // A moving body's colliders do not meet each other.
  const Transform* body = nullptr;
  bool operator()(const btBroadphaseProxy* proxy) const {
    const Collider* c = ColliderOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    if (self && c->gameObject() == self->gameObject()) return false;
    if (body && c->transform()->IsChildOf(body)) return false;
    return Accepts(*c, layerMask, triggers);
  }
};

// A ray callback of Bullet's that takes in what the filter does, with the more exact ray against convex shapes.
template <class Base>
struct FilteredRay : Base {
  FilteredRay(const btVector3& from, const btVector3& to, Filter f) : Base(from, to), filter(f) {
    this->m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override { return filter(proxy); }
  Filter filter;
};
using NearestRay = FilteredRay<btCollisionWorld::ClosestRayResultCallback>;
using EveryRay = FilteredRay<btCollisionWorld::AllHitsRayResultCallback>;

// The colliders touching or inside the probe, each once.
struct Touching : btCollisionWorld::ContactResultCallback {
  Touching(const btCollisionObject& probe, Filter f) : probe(probe), filter(f) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return filter(proxy); }
  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                           const btCollisionObjectWrapper* b, int, int) override {
    if (point.getDistance() > 0.0f) return 0;
    const btCollisionObject* other = a->getCollisionObject() == &probe ? b->getCollisionObject() : a->getCollisionObject();
    Collider* c = ColliderOf(other);
    if (std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
    return 0;
  }
  const btCollisionObject& probe;
  Filter filter;
  std::vector<Collider*> found;
};

// Every collider a swept shape meets, each once at its nearest fraction.
struct EverySweep : btCollisionWorld::ConvexResultCallback {
  explicit EverySweep(Filter f) : filter(f) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return filter(proxy); }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool) override {
    Collider* c = ColliderOf(result.m_hitCollisionObject);
    const float fraction = result.m_hitFraction;
    auto same = std::find_if(met.begin(), met.end(), [&](const auto& m) { return m.first == c; });
    if (same == met.end())
      met.emplace_back(c, fraction);
    else if (fraction < same->second)
      same->second = fraction;
    // Keeps the cast going to its end: every collider along it counts, not only the nearest.
    return m_closestHitFraction;
  }
  Filter filter;
  std::vector<std::pair<Collider*, float>> met;
};

// The stretch of a ray a query covers.
struct Segment {
  Segment(const Ray& ray, float maxDistance)
      : length(std::isfinite(maxDistance) ? std::min(maxDistance, kLongestRay) : kLongestRay),
        from(ToBt(ray.origin)),
        to(ToBt(ray.GetPoint(length))) {}
  float length;
  btVector3 from;
  btVector3 to;
};

RaycastHit MakeHit(const btCollisionObject* object, const btVector3& point, const btVector3& normal, float distance) {
  RaycastHit hit;
  Collider* c = ColliderOf(object);
  hit.collider = c;
  hit.transform = c->transform();
  hit.point = FromBt(point);
  hit.normal = FromBt(normal.fuzzyZero() ? normal : normal.normalized());
  hit.distance = distance;
  return hit;
}

// Whether a ball touches the placed object's shape: 1 yes, 0 no, -1 for a shape this does not answer
// (Bullet then tests the pair). Spheres, capsules and boxes are measured as Bullet's own tests measure
// them (a box is its inner box rounded by its margin).
int BallTouches(const btVector3& centre, float radius, const btCollisionObject& other) {
  const btCollisionShape* shape = other.getCollisionShape();
  const btTransform& placed = other.getWorldTransform();
  switch (shape->getShapeType()) {
    case SPHERE_SHAPE_PROXYTYPE: {
      const float reach = radius + static_cast<const btSphereShape*>(shape)->getRadius();
      return (placed.getOrigin() - centre).length2() <= reach * reach ? 1 : 0;
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto* capsule = static_cast<const btCapsuleShape*>(shape);
      const btVector3 axis = placed.getBasis().getColumn(capsule->getUpAxis());
      const float half = capsule->getHalfHeight();
      const float along = std::clamp(static_cast<float>(axis.dot(centre - placed.getOrigin())), -half, half);
      const float reach = radius + capsule->getRadius();
      return (placed.getOrigin() + axis * along - centre).length2() <= reach * reach ? 1 : 0;
    }
    case BOX_SHAPE_PROXYTYPE: {
      // The box inside its margin, rounded by it.
      const auto* box = static_cast<const btBoxShape*>(shape);
      const btVector3 half = box->getHalfExtentsWithoutMargin();
      const btVector3 local = placed.invXform(centre);
      const btVector3 nearest(std::clamp(local.x(), -half.x(), half.x()), std::clamp(local.y(), -half.y(), half.y()),
                              std::clamp(local.z(), -half.z(), half.z()));
      const float reach = radius + box->getMargin();
      return (local - nearest).length2() <= reach * reach ? 1 : 0;
    }
    default:
      return -1;
  }
}

// Every collision object whose box in the broadphase overlaps the one asked about, in the tree's order.
struct Gather : btBroadphaseAabbCallback {
  explicit Gather(std::vector<const btBroadphaseProxy*>& out) : out(out) {}
  bool process(const btBroadphaseProxy* proxy) override {
    out.push_back(proxy);
    return true;
  }
  std::vector<const btBroadphaseProxy*>& out;
};

// Calls `callback` on every component of the trigger's object. As in the engine the game was
// written for, disabled components hear of contacts too (so they can switch themselves on).
template <class Call>
void SendToComponents(Collider& trigger, const char* what, Call call) {
  const Ref<GameObject> object = trigger.gameObject();
  for (int i = 0; object && i < object->componentCount(); ++i) {
    Component* component = object->GetComponentAt(i);
    CallbackGuard::RunDescribed(
        [&] { return std::string(component->typeName()) + "." + what + " on '" + object->name() + "'"; },
        [&] { call(*component); });
  }
}
// Whether a component of the object overrides a trigger callback.
bool HeardOn(const GameObject& object) {
  for (int i = 0; i < object.componentCount(); ++i)
    if (object.GetComponentAt(i)->type().hearsTriggers()) return true;
  return false;
}
}  // namespace

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine) {
  configuration_ = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher_ = std::make_unique<btCollisionDispatcher>(configuration_.get());
  // No pairs are kept: nothing asks for every contact in the world.
  pairs_ = std::make_unique<btNullPairCache>();
  auto broadphase = std::make_unique<btDbvtBroadphase>(pairs_.get());
  broadphase->m_deferedcollide = true;
  broadphase_ = std::move(broadphase);
  world_ = std::make_unique<btCollisionWorld>(dispatcher_.get(), broadphase_.get(), configuration_.get());
  world_->setForceUpdateAllAabbs(false);
  hook_ = engine_.AddFrameHook(FramePhase::FixedPhysics, [this] { RunTriggers(); });
}

PhysicsWorld::~PhysicsWorld() {
  engine_.RemoveFrameHook(hook_);
  for (Collider* c : colliders_) {
    if (c->inBullet_) world_->removeCollisionObject(c->object_.get());
    c->inBullet_ = false;
    c->world_ = nullptr;
  }
  for (Rigidbody* b : bodies_) b->world_ = nullptr;
}

void PhysicsWorld::Add(Rigidbody& body) {
  if (body.world_ == this) return;
  body.world_ = this;
  bodies_.push_back(&body);
}

void PhysicsWorld::Remove(Rigidbody& body) {
  if (body.world_ != this) return;
  body.world_ = nullptr;
  std::erase(bodies_, &body);
}

PhysicsWorld& PhysicsWorld::Current() { return Engine::Current().Extension<PhysicsWorld>(); }

void PhysicsWorld::Add(Collider& collider) {
  if (collider.world_ == this) return;
  collider.world_ = this;
  collider.placement_ = collider.transform();
  collider.touching_.clear();
  colliders_.push_back(&collider);
  collider.reshape_ = true;
  Queue(collider);
}

void PhysicsWorld::Remove(Collider& collider) {
  if (collider.world_ != this) return;
  collider.world_ = nullptr;
  if (collider.inBullet_) world_->removeCollisionObject(collider.object_.get());
  collider.inBullet_ = false;
  collider.testedAt_ = 0;
  collider.memos_.clear();
  ++changes_;
  colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), &collider), colliders_.end());
  if (collider.queued_) {
    queued_.erase(std::remove(queued_.begin(), queued_.end(), &collider), queued_.end());
    collider.queued_ = false;
  }
  collider.touching_.clear();
  // Contacts it ended by leaving. While the engine goes down nobody is told.
  if (engine_.tearingDown()) {
    for (Collider* c : colliders_) std::erase(c->touching_, &collider);
    return;
  }
  std::vector<Ref<Collider>> told;
  for (Collider* c : colliders_)
    if (std::erase(c->touching_, &collider) > 0) told.emplace_back(c);
  for (const Ref<Collider>& trigger : told)
    if (trigger) SendToComponents(*trigger, "OnTriggerExit", [&](Component& k) { k.OnTriggerExit(&collider); });
}

void PhysicsWorld::Queue(Collider& collider) {
  if (collider.queued_ || collider.world_ != this) return;
  collider.queued_ = true;
  queued_.push_back(&collider);
}

void PhysicsWorld::SyncMoved() {
  // Pushing reads the transform, which may not call back here: the list is stable meanwhile.
  for (Collider* c : queued_) {
    c->queued_ = false;
    Push(*c);
  }
  queued_.clear();
}

void PhysicsWorld::Push(Collider& c) {
  const Transform::WorldPlacement& placement = c.placement_->worldPlacement();
  const Vector3& scale = placement.scale;
  if (c.reshape_ || scale.x != c.pushedScale_.x || scale.y != c.pushedScale_.y || scale.z != c.pushedScale_.z) {
    if (c.inBullet_) world_->removeCollisionObject(c.object_.get());
    c.inBullet_ = false;
    c.reshape_ = false;
    c.shape_ = c.MakeShape(scale);
    c.pushedKey_ = c.shapeKey();
    c.pushedScale_ = scale;
    c.pushedCenter_ = c.center;
    if (!c.shape_) return;
    if (!c.object_) {
      c.object_ = std::make_unique<btCollisionObject>();
      c.object_->setUserPointer(&c);
    }
    c.object_->setCollisionShape(c.shape_.get());
  }
  if (!c.shape_) return;
  btTransform& placed = c.object_->getWorldTransform();
  const btTransform was = placed;
  placed.setOrigin(ToBt(placement.matrix.MultiplyPoint3x4(c.pushedCenter_)));
  const Matrix4x4& m = placement.matrix;
  if (scale.x == 1.0f && scale.y == 1.0f && scale.z == 1.0f)
    // Unscaled (units, buildings): the world matrix's rotation part is the basis already.
    placed.getBasis().setValue(m(0, 0), m(0, 1), m(0, 2), m(1, 0), m(1, 1), m(1, 2), m(2, 0), m(2, 1), m(2, 2));
  else
    placed.setRotation(ToBt(placement.rotation));
  if (c.inBullet_) {
    // Moved to where it was (an agent standing still): the broadphase and the triggers' last tests hold.
    if (placed == was) return;
    world_->updateSingleAabb(c.object_.get());
  } else {
    world_->addCollisionObject(c.object_.get());
    c.inBullet_ = true;
  }
  c.poseStamp_ = ++stamps_;
  ++changes_;
}

void PhysicsWorld::CheckShapes() {
  for (Collider* c : colliders_) {
    const Vector3& at = c->center;
    const Vector3& was = c->pushedCenter_;
    if (c->shapeKey() != c->pushedKey_ || at.x != was.x || at.y != was.y || at.z != was.z) {
      c->reshape_ = true;
      Queue(*c);
    }
  }
}

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                           QueryTriggerInteraction triggers) {
  if (!(maxDistance > 0.0f)) return false;
  SyncMoved();
  const Segment segment(ray, maxDistance);
  NearestRay nearest(segment.from, segment.to, Filter{layerMask, triggers});
  world_->rayTest(segment.from, segment.to, nearest);
  if (!nearest.hasHit()) return false;
  hit = MakeHit(nearest.m_collisionObject, nearest.m_hitPointWorld, nearest.m_hitNormalWorld,
                nearest.m_closestHitFraction * segment.length);
  return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                                 QueryTriggerInteraction triggers) {
  std::vector<RaycastHit> hits;
  if (!(maxDistance > 0.0f)) return hits;
  SyncMoved();
  const Segment segment(ray, maxDistance);
  EveryRay every(segment.from, segment.to, Filter{layerMask, triggers});
  world_->rayTest(segment.from, segment.to, every);
  for (int i = 0; i < every.m_collisionObjects.size(); ++i) {
    RaycastHit hit = MakeHit(every.m_collisionObjects[i], every.m_hitPointWorld[i], every.m_hitNormalWorld[i],
                             every.m_hitFractions[i] * segment.length);
    // A mesh reports each triangle it is crossed at; a collider counts once, at its nearest.
    auto same = std::find_if(hits.begin(), hits.end(), [&](const RaycastHit& h) { return h.collider == hit.collider; });
    if (same == hits.end())
      hits.push_back(std::move(hit));
    else if (hit.distance < same->distance)
      *same = std::move(hit);
  }
  std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return hits;
}

std::vector<Collider*> PhysicsWorld::Contacts(btCollisionObject& probe, const Collider* self, int layerMask,
                                              QueryTriggerInteraction triggers, const Transform* body) {
  Touching touching(probe, Filter{layerMask, triggers, self, body});
  world_->contactTest(&probe, touching);
  return std::move(touching.found);
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& position, float radius, int layerMask,
                                                   QueryTriggerInteraction triggers) {
  SyncMoved();
  btSphereShape shape(std::fabs(radius));
  btCollisionObject probe;
  probe.setCollisionShape(&shape);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(position)));
  return Contacts(probe, nullptr, layerMask, triggers);
}

std::vector<Collider*> PhysicsWorld::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                                const Quaternion& orientation, int layerMask,
                                                QueryTriggerInteraction triggers) {
  SyncMoved();
  const btVector3 half(std::fabs(halfExtents.x), std::fabs(halfExtents.y), std::fabs(halfExtents.z));
  btBoxShape shape(half);
  const float thinnest = std::min({half.x(), half.y(), half.z()});
  if (thinnest < 2.0f * shape.getMargin()) shape.setMargin(thinnest * 0.5f);
  btCollisionObject probe;
  probe.setCollisionShape(&shape);
  probe.setWorldTransform(btTransform(ToBt(orientation.normalized()), ToBt(center)));
  return Contacts(probe, nullptr, layerMask, triggers);
}

void PhysicsWorld::MoveBodies(float dt) {
  swept_.clear();
  if (bodies_.empty()) return;
  SyncMoved();
  struct Moving {
    Ref<Rigidbody> body;
    std::vector<std::pair<Ref<Collider>, btTransform>> colliders;
  };
  std::vector<Moving> moving;
  for (Rigidbody* b : bodies_) {
    if (!b->enabled() || b->isKinematic || !b->gameObject()->activeInHierarchy()) continue;
    Moving m{Ref<Rigidbody>(b), {}};
    for (Collider* c : b->gameObject()->GetComponentsInChildren<Collider>())
      if (c->world_ == this && c->inBullet_ && c->isTrigger) m.colliders.emplace_back(c, c->object_->getWorldTransform());
    moving.push_back(std::move(m));
  }
  const Vector3 g = Physics::gravity;
  for (Moving& m : moving) {
    Rigidbody& b = *m.body;
    const Vector3 pull = b.useGravity ? g : Vector3::zero();
    Transform& t = *b.transform();
    t.SetPosition(t.position() + b.velocity * dt + pull * (0.5f * dt * dt));
    b.velocity = b.velocity + pull * dt;
  }
  SyncMoved();
  for (Moving& m : moving) {
    if (!m.body) continue;
    for (auto& [collider, from] : m.colliders) {
      if (!collider || collider->world_ != this || !collider->inBullet_ || !collider->isTrigger) continue;
      if (!HeardOn(*collider->gameObject())) continue;
      std::vector<Collider*> met = Swept(*collider, &from, *m.body->transform());
      swept_.push_back(collider.get());
      collider->testedAt_ = 0;
      SendContacts(*collider, met);
      // A callback may have moved bodies or switched colliders: the next sweep starts from what is.
      SyncMoved();
    }
  }
}

std::vector<Collider*> PhysicsWorld::Swept(Collider& collider, const void* fromPose, const Transform& body) {
  const btTransform& from = *static_cast<const btTransform*>(fromPose);
  const btTransform& to = collider.object_->getWorldTransform();
  const Filter filter{Physics::AllLayers, QueryTriggerInteraction::Collide, &collider, &body};
  std::vector<Collider*> met;
  if ((to.getOrigin() - from.getOrigin()).length2() > 1e-10f) {
    if (collider.shape_->isConvex()) {
      EverySweep sweep(filter);
      world_->convexSweepTest(static_cast<const btConvexShape*>(collider.shape_.get()), from, to, sweep, 0.0f);
      std::stable_sort(sweep.met.begin(), sweep.met.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
      for (const auto& [c, fraction] : sweep.met) met.push_back(c);
    } else {
      EveryRay ray(from.getOrigin(), to.getOrigin(), filter);
      world_->rayTest(from.getOrigin(), to.getOrigin(), ray);
      std::vector<std::pair<Collider*, float>> hits;
      for (int i = 0; i < ray.m_collisionObjects.size(); ++i) hits.emplace_back(ColliderOf(ray.m_collisionObjects[i]), ray.m_hitFractions[i]);
      std::stable_sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
      for (const auto& [c, fraction] : hits)
        if (std::find(met.begin(), met.end(), c) == met.end()) met.push_back(c);
    }
  }
  for (Collider* c : Contacts(*collider.object_, &collider, filter.layerMask, filter.triggers, &body))
    if (std::find(met.begin(), met.end(), c) == met.end()) met.push_back(c);
  return met;
}

void PhysicsWorld::RunTriggers() {
  CheckShapes();
  MoveBodies(Time::fixedDeltaTime());
  std::vector<Ref<Collider>>& triggers = triggers_;
  triggers.clear();
  for (Collider* c : colliders_)
    if (c->isTrigger) triggers.emplace_back(c);
  for (const Ref<Collider>& trigger : triggers) {
    // An earlier trigger's callbacks may have switched this one off or moved things.
    if (!trigger || trigger->world_ != this) continue;
    if (!trigger->isTrigger) {
      trigger->touching_.clear();
      trigger->testedAt_ = 0;
      continue;
    }
    // Nobody on the object would hear of its contacts (the camera's bounds, a water volume no one
    // listens to): no contact test, which against the whole ground or every unit costs much.
    if (!HeardOn(*trigger->gameObject())) {
      trigger->touching_.clear();
      trigger->testedAt_ = 0;
      continue;
    }
    if (std::find(swept_.begin(), swept_.end(), trigger.get()) != swept_.end()) continue;
    SyncMoved();
    std::vector<Collider*>& now = now_;
    now.clear();
    if (trigger->inBullet_) {
      if (trigger->testedAt_ == changes_)
        // Nothing in the collision world moved, came or went since its last test: the same contacts.
        now.assign(trigger->touching_.begin(), trigger->touching_.end());
      else
        TriggerContacts(*trigger, now);
      trigger->testedAt_ = changes_;
    } else {
      trigger->testedAt_ = 0;
    }
    SendContacts(*trigger, now);
  }
}

void PhysicsWorld::TriggerContacts(Collider& trigger, std::vector<Collider*>& now) {
  if (trigger.shape_->getShapeType() != SPHERE_SHAPE_PROXYTYPE) {
    now = Contacts(*trigger.object_, &trigger, Physics::AllLayers, QueryTriggerInteraction::Collide);
    return;
  }
  // A ball: the broadphase's candidates in the order Bullet's contact test visits them, each measured here.
  const btCollisionObject& probe = *trigger.object_;
  const btVector3 centre = probe.getWorldTransform().getOrigin();
  const float radius = static_cast<const btSphereShape*>(trigger.shape_.get())->getRadius();
  btVector3 min, max;
  trigger.shape_->getAabb(probe.getWorldTransform(), min, max);
  candidates_.clear();
  Gather gather(candidates_);
  broadphase_->aabbTest(min, max, gather);
  const Filter filter{Physics::AllLayers, QueryTriggerInteraction::Collide, &trigger};
  memoScratch_.clear();
  for (const btBroadphaseProxy* proxy : candidates_) {
    const auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (other == &probe || !filter(proxy)) continue;
    Collider* c = ColliderOf(other);
    int touches = BallTouches(centre, radius, *other);
    if (touches < 0) {
      // Another shape (a mesh): Bullet tests the pair, again only once either side has moved.
      const auto memo = std::find_if(trigger.memos_.begin(), trigger.memos_.end(),
                                     [c](const Collider::PairMemo& m) { return m.other == c; });
      if (memo != trigger.memos_.end() && memo->otherStamp == c->poseStamp_ && memo->ownStamp == trigger.poseStamp_) {
        touches = memo->touching ? 1 : 0;
      } else {
        Touching pair(probe, filter);
        world_->contactPairTest(trigger.object_.get(), const_cast<btCollisionObject*>(other), pair);
        touches = pair.found.empty() ? 0 : 1;
      }
      memoScratch_.push_back({c, c->poseStamp_, trigger.poseStamp_, touches == 1});
    }
    if (touches == 1) now.push_back(c);
  }
  std::swap(trigger.memos_, memoScratch_);
}

void PhysicsWorld::SendContacts(Collider& trigger, std::vector<Collider*>& now) {
  // `now` becomes the trigger's contacts and is left holding the ones before.
  std::swap(trigger.touching_, now);
  const std::vector<Collider*>& after = trigger.touching_;
  const std::vector<Collider*>& before = now;
  std::vector<Ref<Collider>>& entered = entered_;
  std::vector<Ref<Collider>>& stayed = stayed_;
  std::vector<Ref<Collider>>& left = left_;
  entered.clear();
  stayed.clear();
  left.clear();
  if (after == before) {
    for (Collider* c : after) stayed.emplace_back(c);
  } else {
    // Each side marked in turn, so that neither list is searched for each of the other's.
    const std::uint64_t wasTouching = ++stamps_;
    for (Collider* c : before) c->listMark_ = wasTouching;
    for (Collider* c : after) (c->listMark_ == wasTouching ? stayed : entered).emplace_back(c);
    const std::uint64_t touches = ++stamps_;
    for (Collider* c : after) c->listMark_ = touches;
    for (Collider* c : before)
      if (c->listMark_ != touches) left.emplace_back(c);
  }
  const Ref<Collider> self = &trigger;
  // Each call checks that both sides are still in the world: a callback may switch either off,
  // and then the leaving already sent its Exit.
  auto inWorld = [this](const Ref<Collider>& c) { return c && c->world_ == this; };
  for (const Ref<Collider>& other : left)
    if (inWorld(self) && other)
      SendToComponents(trigger, "OnTriggerExit", [&](Component& k) { k.OnTriggerExit(other.get()); });
  for (const Ref<Collider>& other : entered)
    if (inWorld(self) && inWorld(other))
      SendToComponents(trigger, "OnTriggerEnter", [&](Component& k) { k.OnTriggerEnter(other.get()); });
  for (const Ref<Collider>& other : stayed)
    if (inWorld(self) && inWorld(other))
      SendToComponents(trigger, "OnTriggerStay", [&](Component& k) { k.OnTriggerStay(other.get()); });
}

}  // namespace engine
