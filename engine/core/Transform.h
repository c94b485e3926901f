#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Quaternion.h"
#include "engine/core/TransformListener.h"
#include "engine/core/Vector3.h"

namespace engine {

// Position, rotation and scale of a scene object, and its place in the hierarchy: a parent and an
// ordered list of children. Every object has exactly one, created with it; it is always enabled.
// Local values are stored; world values are computed through the parents and cached until the
// object or an ancestor changes (a dirty flag per transform, set down the subtree on change).
class Transform : public Component {
 public:
  Transform();
  ~Transform() override;

  Vector3 position() const;
  void SetPosition(const Vector3& worldPosition);
  const Vector3& localPosition() const { return localPosition_; }
  void SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    MarkChanged();
  }

  Quaternion rotation() const;
  void SetRotation(const Quaternion& worldRotation);
  const Quaternion& localRotation() const { return localRotation_; }
  void SetLocalRotation(const Quaternion& r) {
    localRotation_ = r;
    MarkChanged();
  }
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void SetEulerAngles(const Vector3& degrees) { SetRotation(Quaternion::Euler(degrees)); }
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }
  void SetPositionAndRotation(const Vector3& worldPosition, const Quaternion& worldRotation);

  const Vector3& localScale() const { return localScale_; }
  void SetLocalScale(const Vector3& s) {
    localScale_ = s;
    MarkChanged();
  }
  // The world scale (product of the scales up the hierarchy; rotations are not folded in).
  Vector3 lossyScale() const { return World().scale; }

  // The world placement in one read (cached): local-to-world matrix, rotation, lossy scale.
  struct WorldPlacement {
    Matrix4x4 matrix;
    Quaternion rotation;
    Vector3 scale = Vector3::one();
  };
  const WorldPlacement& worldPlacement() const { return World(); }
  // Local space to world space (cached), and back.
  const Matrix4x4& localToWorldMatrix() const { return World().matrix; }
  Matrix4x4 worldToLocalMatrix() const { return World().matrix.inverse(); }

  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }

  Vector3 TransformPoint(const Vector3& localPoint) const;
  Vector3 InverseTransformPoint(const Vector3& worldPoint) const;
  Vector3 TransformDirection(const Vector3& localDirection) const { return rotation() * localDirection; }
  Vector3 InverseTransformDirection(const Vector3& worldDirection) const {
    return Quaternion::Inverse(rotation()) * worldDirection;
  }
  void Translate(const Vector3& worldOffset) { SetPosition(position() + worldOffset); }
  // Rotates by Euler angles (degrees) about the object's own axes.
  void Rotate(const Vector3& eulerDegrees) { SetLocalRotation(localRotation_ * Quaternion::Euler(eulerDegrees)); }

  // Hierarchy.
  Transform* parent() const { return parent_; }
  // Moves under `parent` (nullptr: a root of the scene it is in), as the last child. With
  // worldPositionStays the world position, rotation and scale are kept; otherwise the local ones.
  // Moving under an inactive parent deactivates it (OnDisable), under an active one may wake it.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform* root() const;
  int childCount() const { return static_cast<int>(children_.size()); }
  // The child at `index` in order, or nullptr when out of range.
  Transform* GetChild(int index) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  // The descendant at the relative path "A/B/C" (by names, first match at each step, inactive
  // objects included), or nullptr.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform* ancestor) const;
  const std::vector<Transform*>& children() const { return children_; }

  // Listeners (colliders) hear of changes to the world placement; see TransformListener.
  void AddListener(TransformListener* listener);
  void RemoveListener(TransformListener* listener);

 private:
  friend class World;

  const WorldPlacement& World() const { return dirty_ ? Recompute() : world_; }
  const WorldPlacement& Recompute() const;
  // Marks this transform and its subtree for recomputation and tells their listeners. A dirty
  // transform's subtree is dirty already, so the walk stops there.
  void MarkChanged();

  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_ = Vector3::one();
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  std::vector<TransformListener*> listeners_;
  mutable WorldPlacement world_;
  mutable bool dirty_ = true;
};

}  // namespace engine
