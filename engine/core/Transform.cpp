/*
 * Computes world placement lazily from local values and answers hierarchy queries. A setter stores
 * a local value and marks the subtree dirty; the next world read recomputes this transform and
 * whichever ancestors are dirty, then caches the result. World-space setters convert into the
 * parent's space first, so local values remain the only source of truth. Changes of parent and
 * order are handed to World.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/ComponentType.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

namespace {
// Scene data and $ref targets name it "Transform".
const bool kRegistered = [] {
  // Runs during static initialisation, purely for its side effect.
  ComponentType::OfMutable<Transform>().Register("Transform");
  return true;
}();

float SafeDivide(float a, float b) { return b != 0.0f ? a / b : 0.0f; }
}  // namespace

Transform::Transform() = default;
Transform::~Transform() = default;

// Reading the parent through World() cleans the dirty ancestors first, so a clean transform never
// sits under a dirty one. MarkChanged relies on this when it stops early.
const Transform::WorldPlacement& Transform::Recompute() const {
  if (parent_) {
    const WorldPlacement& up = parent_->World();
    world_.matrix = up.matrix * Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    world_.rotation = up.rotation * localRotation_;
    world_.scale = Vector3::Scale(up.scale, localScale_);
  } else {
    world_.matrix = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    world_.rotation = localRotation_;
    world_.scale = localScale_;
  }
  dirty_ = false;
  return world_;
}

void Transform::MarkChanged() {
  if (dirty_) return;
  // Set before the listeners run, so one that reads the placement gets the new values. Listeners
  // must not add or remove entries here while being called, because the loop walks the vector
  // itself.
  dirty_ = true;
  for (TransformListener* listener : listeners_) listener->OnTransformChanged();
  for (Transform* child : children_) child->MarkChanged();
}

void Transform::AddListener(TransformListener* listener) {
  if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end()) listeners_.push_back(listener);
}

void Transform::RemoveListener(TransformListener* listener) {
  listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

Vector3 Transform::position() const {
  const Vector4 column = World().matrix.GetColumn(3);
  return {column.x, column.y, column.z};
}

void Transform::SetPosition(const Vector3& worldPosition) {
  // With a parent at (10, 0, 0), unrotated and scaled by 2, world (14, 0, 0) is stored as local
  // (2, 0, 0).
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(worldPosition) : worldPosition);
}

Quaternion Transform::rotation() const { return World().rotation; }

void Transform::SetRotation(const Quaternion& worldRotation) {
  // The parent's turn is removed from the left, undoing the product in Recompute: under a parent
  // turned 30 degrees about Y, a world turn of 90 is stored as 60.
  SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * worldRotation : worldRotation);
}

void Transform::SetPositionAndRotation(const Vector3& worldPosition, const Quaternion& worldRotation) {
  SetPosition(worldPosition);
  // Listeners usually hear once for both changes: unless the placement was read in between, the
  // transform is still dirty and this call stops early.
  SetRotation(worldRotation);
}

Vector3 Transform::TransformPoint(const Vector3& localPoint) const {
  return World().matrix.MultiplyPoint3x4(localPoint);
}

Vector3 Transform::InverseTransformPoint(const Vector3& worldPoint) const {
  const WorldPlacement& placed = World();
  const Vector3 scale = placed.scale;
  if (scale.x != 0.0f && scale.y != 0.0f && scale.z != 0.0f)
    return placed.matrix.inverse().MultiplyPoint3x4(worldPoint);
  // A flattened object has no inverse: the flattened axis maps to 0.
  const Vector3 local = Quaternion::Inverse(placed.rotation) * (worldPoint - position());
  // Scale goes last, the reverse of how TRS applies it. For an unrotated object at the origin with
  // scale (2, 0, 1), point (4, 5, 6) gives (2, 0, 6).
  return {SafeDivide(local.x, scale.x), SafeDivide(local.y, scale.y), SafeDivide(local.z, scale.z)};
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  Engine::Current().world().SetParent(*this, parent, worldPositionStays);
}

Transform* Transform::root() const {
  const Transform* t = this;
  while (t->parent_) t = t->parent_;
  return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= static_cast<int>(children_.size())) return nullptr;
  return children_[index];
}

int Transform::GetSiblingIndex() const {
  if (parent_) {
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
  }
  const GameObject* object = gameObject();
  // Roots are ordered by their scene; an object without a valid scene reports 0.
  if (!object || !object->scene().IsValid()) return 0;
  const auto roots = object->scene().GetRootGameObjects();
  auto it = std::find(roots.begin(), roots.end(), object);
  return it == roots.end() ? 0 : static_cast<int>(it - roots.begin());
}

void Transform::SetSiblingIndex(int index) { Engine::Current().world().SetSiblingIndex(*this, index); }

// An index far above any realistic sibling count asks for the end without counting.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty()) {
    const auto slash = path.find('/');
    const std::string_view segment = path.substr(0, slash);
    // Advanced before the empty-segment test, so `continue` makes progress and "A//B" reads as
    // "A/B".
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    if (segment.empty()) continue;
    const Transform* next = nullptr;
    for (const Transform* child : at->children_)
      if (child->gameObject()->name() == segment) {
        next = child;
        break;
      }
    // There is no backtracking: if two children are named "A" and only the second has a "B", "A/B"
    // is not found.
    if (!next) return nullptr;
    at = next;
  }
  // An empty path, or one of slashes only, never leaves the start and gives nullptr.
  return at == this ? nullptr : const_cast<Transform*>(at);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
  // The walk starts at this transform, so it counts as a child of itself; a null ancestor gives
  // false.
  for (const Transform* t = this; t; t = t->parent_)
    if (t == ancestor) return true;
  return false;
}

}  // namespace engine
