/*
 * Checks and stores a triangle list, builds one Bullet search tree over it, and hands the physics
 * world scaled views of that tree. SetTriangles raises a version that shapeKey reports, then
 * queues the collider. The shape itself is made by MakeShape at the world's next push.
 */
#include "engine/physics/MeshCollider.h"

#include <btBulletCollisionCommon.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

THORNVALE_COMPONENT(MeshCollider, isTrigger, center);

MeshCollider::MeshCollider() = default;
MeshCollider::~MeshCollider() = default;

void MeshCollider::SetTriangles(std::vector<Vector3> vertices, std::vector<int> indices) {
  bool fits = indices.size() % 3 == 0;
  for (int index : indices) fits = fits && index >= 0 && index < static_cast<int>(vertices.size());
  if (!fits) {
    Log::Error("MeshCollider on '{}': {} indices into {} vertices do not make whole triangles; the mesh is left empty",
               gameObject() ? gameObject()->name() : std::string(), indices.size(), vertices.size());
    vertices.clear();
    indices.clear();
  }
  vertices_ = std::move(vertices);
  indices_ = std::move(indices);
  // The tree refers to the arrays, so it is dropped before them.
  tree_.reset();
  arrays_.reset();
  if (!indices_.empty()) {
    btIndexedMesh mesh;
    mesh.m_numTriangles = triangleCount();
    // Bullet keeps this pointer and the vertex one without copying, so neither vector may change
    // while the tree is in use.
    mesh.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(indices_.data());
    mesh.m_triangleIndexStride = 3 * sizeof(int);
    mesh.m_numVertices = static_cast<int>(vertices_.size());
    mesh.m_vertexBase = reinterpret_cast<const unsigned char*>(vertices_.data());
    mesh.m_vertexStride = sizeof(Vector3);
    mesh.m_indexType = PHY_INTEGER;
    mesh.m_vertexType = PHY_FLOAT;
    arrays_ = std::make_unique<btTriangleIndexVertexArray>();
    arrays_->addIndexedMesh(mesh, PHY_INTEGER);
    tree_ = std::make_unique<btBvhTriangleMeshShape>(arrays_.get(), true);
  }
  ++version_;
  ShapeChanged();
}

Collider::ShapeKey MeshCollider::shapeKey() const { return {{0.0f, 0.0f, 0.0f, 0.0f}, version_}; }

std::unique_ptr<btCollisionShape> MeshCollider::MakeShape(const Vector3& scale) const {
  // With no shape the push leaves this collider out of the Bullet world.
  if (!tree_) return nullptr;
  // Only a wrapper carries the scale, so rescaling the object does not rebuild the tree.
  return std::make_unique<btScaledBvhTriangleMeshShape>(tree_.get(), btVector3(scale.x, scale.y, scale.z));
}

}  // namespace engine
