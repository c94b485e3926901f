#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class Component;
class ComponentType;
class GameObject;
class Object;

// A field value in scene data that cannot be set (wrong kind of value, unknown enum name, ...).
class FieldError : public std::runtime_error {
 public:
  explicit FieldError(const std::string& what) : std::runtime_error(what) {}
};

// What one read of scene data collects: references to scene objects are resolved only after the
// whole scene (or template) is built, before anything wakes.
class FieldReadContext {
 public:
  struct Reference {
    std::string path;           // "Hub/Controllers/Camera"
    std::string componentType;  // "CameraController", or empty
    std::string where;          // for error messages
    // Given the object at the path, sets the field; returns false when the target does not fit.
    std::function<bool(GameObject*)> assign;
  };

  void Defer(Reference reference) { references_.push_back(std::move(reference)); }
  std::vector<Reference>& references() { return references_; }
  std::string where;

 private:
  std::vector<Reference> references_;
};

// Source object or component -> its clone, for Instantiate: references into the cloned tree are
// moved onto the clone's own objects; references outside it stay as they are.
using CloneMap = std::unordered_map<const Object*, Object*>;

// One field of a component type that scene data may set by name, and that Instantiate copies.
class FieldBinding {
 public:
  explicit FieldBinding(std::string name) : name_(std::move(name)) {}
  virtual ~FieldBinding() = default;
  const std::string& name() const { return name_; }

  // Throws FieldError when the value does not fit the field.
  virtual void Read(Component& target, const nlohmann::json& value, FieldReadContext& context) const = 0;
  virtual void Copy(Component& target, const Component& source) const = 0;
  virtual void Remap(Component& target, const CloneMap& map) const = 0;

 private:
  std::string name_;
};

}  // namespace engine
