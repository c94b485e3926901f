#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TransformListener.h"
#include "engine/core/Vector3.h"

class btCollisionObject;
class btCollisionShape;

namespace engine {

class PhysicsWorld;
class Transform;

// A shape on a scene object that rays, overlaps and triggers find. It takes part while it is
// enabled on an active object; its world placement follows the object's transform (pushed to the
// collision world once before the next query or trigger pass after the object moved). A trigger
// asks for its own contacts once per fixed step and sends OnTriggerEnter / Stay / Exit to the
// components of its object (a trigger whose object has no component overriding one of them is not
// tested at all); colliders that are not triggers never test against each other.
//
// Shape fields (center, size, radius...) set in code reach the collision world at the next fixed
// step, or at once through the moved object's next push; isTrigger and the object's layer are read
// when a query or a trigger pass runs.
class Collider : public Component, private TransformListener {
 public:
  Collider();
  ~Collider() override;

  bool isTrigger = false;
  // The shape's centre in the object's local space.
  Vector3 center;

  // The colliders this trigger touched at its last pass (empty for other colliders, and for
  // triggers nobody on the object listens to).
  const std::vector<Collider*>& touching() const { return touching_; }

  void OnEnable() override;
  void OnDisable() override;

 protected:
  // The shape's numbers, compared to know when the shape must be made again.
  struct ShapeKey {
    float values[4] = {0, 0, 0, 0};
    int version = 0;
    bool operator==(const ShapeKey&) const = default;
  };
  virtual ShapeKey shapeKey() const = 0;
  // The Bullet shape for the object's world scale; nullptr while there is nothing to collide with.
  virtual std::unique_ptr<btCollisionShape> MakeShape(const Vector3& scale) const = 0;
  // The shape changed in a way shapeKey() does not show (new triangles): push it before the next query.
  void ShapeChanged();

 private:
  friend class PhysicsWorld;
  void OnTransformChanged() override;

  PhysicsWorld* world_ = nullptr;
  // The object's transform, kept while in the world (pushes read it without going through the object).
  const Transform* placement_ = nullptr;
  std::unique_ptr<btCollisionShape> shape_;
  std::unique_ptr<btCollisionObject> object_;
  ShapeKey pushedKey_;
  Vector3 pushedScale_;
  Vector3 pushedCenter_;
  bool inBullet_ = false;
  bool queued_ = false;
  // The shape must be made again at the next push (new, or its fields changed).
  bool reshape_ = true;
  std::vector<Collider*> touching_;
  // Taken from the world's count each time the collider's placement or shape in the collision world
  // changes, so a new collider never shares an old one's.
  std::uint64_t poseStamp_ = 0;
  // A trigger's: the world's count of changes at its last contact test (0: none to go by).
  std::uint64_t testedAt_ = 0;
  // A trigger's: its pairs with shapes the sphere test does not answer, with both sides' stamps then.
  struct PairMemo {
    const Collider* other;
    std::uint64_t otherStamp;
    std::uint64_t ownStamp;
    bool touching;
  };
  std::vector<PairMemo> memos_;
  // Marks a collider in a contact list while a trigger's contacts are compared (the world's count).
  std::uint64_t listMark_ = 0;
};

}  // namespace engine
