#pragma once

#include <memory>
#include <vector>

#include "engine/physics/Collider.h"

class btBvhTriangleMeshShape;
class btTriangleIndexVertexArray;

namespace engine {

// A fixed surface of triangles in the object's local space, searched through a bounding-volume tree:
// the ground. Large flat areas should come as few large triangles; rays cost little against them.
// Without triangles it collides with nothing.
class MeshCollider : public Collider {
 public:
  MeshCollider();
  ~MeshCollider() override;

  // Three indices per triangle into `vertices`. Indices out of range or a count not divisible by
  // three leave the mesh empty (logged).
  void SetTriangles(std::vector<Vector3> vertices, std::vector<int> indices);
  int triangleCount() const { return static_cast<int>(indices_.size() / 3); }
  const std::vector<Vector3>& vertices() const { return vertices_; }
  const std::vector<int>& indices() const { return indices_; }

 protected:
  ShapeKey shapeKey() const override;
  std::unique_ptr<btCollisionShape> MakeShape(const Vector3& scale) const override;

 private:
  std::vector<Vector3> vertices_;
  std::vector<int> indices_;
  std::unique_ptr<btTriangleIndexVertexArray> arrays_;
  std::unique_ptr<btBvhTriangleMeshShape> tree_;
  int version_ = 0;
};

}  // namespace engine
