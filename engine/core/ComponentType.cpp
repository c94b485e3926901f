/*
 * Keeps the process-wide table of component descriptors and answers lookups in it. A descriptor is
 * interned by C++ type when first asked for, and can be found by name only after Register; fields
 * and calls are added to it for scene data to use. Both maps live in one Registry, where byType
 * owns the descriptors and byName merely points at them.
 */
#include "engine/core/ComponentType.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/FieldBinding.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

struct Registry {
  std::unordered_map<std::type_index, std::unique_ptr<ComponentType>> byType;
  std::map<std::string, const ComponentType*, std::less<>> byName;
};

// Built on the first call, so registration run during static initialisation of another source file
// finds it ready.
Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

// "game::KingdomController" -> "KingdomController".
std::string ReadableName(const std::string& mangled) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : mangled;
  std::free(demangled);
  // The search ends at the first '<', so colons inside template arguments do not count:
  // "game::Pool<game::Enemy>" gives "Pool<game::Enemy>".
  const auto colons = name.rfind("::", name.find('<'));
  return colons == std::string::npos ? name : name.substr(colons + 2);
}

}  // namespace

ComponentType::ComponentType(Traits traits)
    : traits_(std::move(traits)), name_(ReadableName(traits_.cppName)) {}

ComponentType::~ComponentType() = default;

const ComponentType& ComponentType::Intern(std::type_index id, Traits traits) {
  // Descriptors sit behind unique_ptr so that the references Of() caches survive a rehash; a later
  // call for a known id drops its traits.
  auto& slot = TheRegistry().byType[id];
  if (!slot) slot.reset(new ComponentType(std::move(traits)));
  return *slot;
}

const ComponentType* ComponentType::Find(std::string_view name) {
  const auto& byName = TheRegistry().byName;
  auto it = byName.find(name);
  return it == byName.end() ? nullptr : it->second;
}

std::vector<const ComponentType*> ComponentType::AllRegistered() {
  std::vector<const ComponentType*> all;
  for (const auto& [name, type] : TheRegistry().byName) all.push_back(type);
  return all;
}

std::unique_ptr<Component> ComponentType::Create() const {
  return traits_.create ? traits_.create() : nullptr;
}

const FieldBinding* ComponentType::FindField(std::string_view name) const {
  for (const auto& f : fields_)
    if (f->name() == name) return f.get();
  return nullptr;
}

void ComponentType::Register(std::string name) {
  auto& byName = TheRegistry().byName;
  auto it = byName.find(name);
  // Registering the same type again under its own name is accepted; on a clash this type keeps the
  // name it had.
  if (it != byName.end() && it->second != this) {
    Log::Error("Two component types are registered as '{}'; the first one keeps the name", name);
    return;
  }
  name_ = std::move(name);
  registered_ = true;
  byName[name_] = this;
}

void ComponentType::AddField(std::unique_ptr<FieldBinding> field) { fields_.push_back(std::move(field)); }

}  // namespace engine

namespace engine {

const ComponentType::Call* ComponentType::FindCall(std::string_view name) const {
  auto it = calls_.find(name);
  return it == calls_.end() ? nullptr : &it->second;
}

void ComponentType::AddCall(std::string name, Call call) { calls_[std::move(name)] = std::move(call); }

}  // namespace engine
