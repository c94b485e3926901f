#pragma once

#include <string_view>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// What the asset spawner hands its loaded templates and pooled copies to: the pool beside it implements
// it. The spawner sits below the pool and knows it only as this, so the pool calls the spawner and never
// the other way round by type.
class TemplateKeeper {
 public:
  // A template and its first copy, as a new entry.
  virtual void AddPoolingItem(engine::GameObject* poolingItem, engine::GameObject* pooledItem) = 0;
  // A template without a copy, as a new entry.
  virtual void AddPoolingItemWithoutInstance(engine::GameObject* poolingItem) = 0;
  // The template kept under that name, or nullptr.
  virtual engine::GameObject* KeptTemplate(std::string_view name) const = 0;
  // Where pooled copies are made.
  virtual engine::Transform* CopiesParent() = 0;

 protected:
  ~TemplateKeeper() = default;
};
