#pragma once

#include <concepts>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class Collider;
class Component;
class FieldBinding;

// The per-frame phases a component may take part in.
enum class ComponentPhase { Update = 0, LateUpdate = 1, FixedUpdate = 2 };

// What the engine knows about one component type: its name, how to make one, which per-frame
// phases it overrides, its execution order and (when registered) the fields scene data may set.
// There is one descriptor per C++ type, made the first time the type is used.
class ComponentType {
 public:
  struct Traits {
    std::string cppName;
    std::unique_ptr<Component> (*create)() = nullptr;
    bool (*isInstance)(const Component*) = nullptr;
    bool phases[3] = {false, false, false};
    // Overrides a trigger callback (OnTriggerEnter, Stay or Exit), or may (a private override).
    bool hearsTriggers = false;
    int executionOrder = 0;
  };

  template <class T>
  static const ComponentType& Of() {
    static const ComponentType& type = Intern(typeid(T), MakeTraits<T>());
    return type;
  }
  template <class T>
  static ComponentType& OfMutable() {
    return const_cast<ComponentType&>(Of<T>());
  }
  // A registered type by name ("KingdomController"), or nullptr.
  static const ComponentType* Find(std::string_view name);
  static std::vector<const ComponentType*> AllRegistered();

  const std::string& name() const { return name_; }
  bool registered() const { return registered_; }
  int executionOrder() const { return traits_.executionOrder; }
  bool overrides(ComponentPhase phase) const { return traits_.phases[static_cast<int>(phase)]; }
  bool hearsTriggers() const { return traits_.hearsTriggers; }
  // A new default-constructed instance (nullptr for abstract types).
  std::unique_ptr<Component> Create() const;
  // Whether `component` is of this type or derives from it.
  bool IsInstance(const Component* component) const { return traits_.isInstance(component); }

  const std::vector<std::unique_ptr<FieldBinding>>& fields() const { return fields_; }
  const FieldBinding* FindField(std::string_view name) const;

  // An operation scene data may bind a click to by name (`{"call": "SetMap", "arg": 2}`): it is given
  // the component and the binding's argument (null when there is none). Throws FieldError when the
  // argument does not fit.
  struct Call {
    // Throws FieldError when `argument` cannot be given to the operation.
    std::function<void(const nlohmann::json& argument)> check;
    std::function<void(Component&, const nlohmann::json& argument)> invoke;
  };
  const Call* FindCall(std::string_view name) const;
  void AddCall(std::string name, Call call);

  // Registration (the THORNVALE_COMPONENT macro does this).
  void Register(std::string name);
  void AddField(std::unique_ptr<FieldBinding> field);

  ~ComponentType();

 private:
  explicit ComponentType(Traits traits);
  static const ComponentType& Intern(std::type_index id, Traits traits);

  template <class T>
  static constexpr bool Overrides(ComponentPhase phase);
  template <class T>
  static constexpr bool HearsTriggers();
  template <class T>
  static Traits MakeTraits();

  Traits traits_;
  std::string name_;
  bool registered_ = false;
  std::vector<std::unique_ptr<FieldBinding>> fields_;
  std::map<std::string, Call, std::less<>> calls_;
};

// A type overrides a phase when the member named after it is not Component's own. Where that
// cannot be seen from here (a private override), the component is visited once and Component's
// default body takes it off the phase.
template <class T>
constexpr bool ComponentType::Overrides(ComponentPhase phase) {
  switch (phase) {
    case ComponentPhase::Update:
      if constexpr (requires { &T::Update; })
        return !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
      return true;
    case ComponentPhase::LateUpdate:
      if constexpr (requires { &T::LateUpdate; })
        return !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
      return true;
    case ComponentPhase::FixedUpdate:
      if constexpr (requires { &T::FixedUpdate; })
        return !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
      return true;
  }
  return true;
}

// Whether the type overrides one of the trigger callbacks; a private override cannot be seen, and
// counts as one.
template <class T>
constexpr bool ComponentType::HearsTriggers() {
  using Callback = void (Component::*)(Collider*);
  bool hears = false;
  if constexpr (requires { &T::OnTriggerEnter; })
    hears = hears || !std::is_same_v<decltype(&T::OnTriggerEnter), Callback>;
  else
    hears = true;
  if constexpr (requires { &T::OnTriggerStay; })
    hears = hears || !std::is_same_v<decltype(&T::OnTriggerStay), Callback>;
  else
    hears = true;
  if constexpr (requires { &T::OnTriggerExit; })
    hears = hears || !std::is_same_v<decltype(&T::OnTriggerExit), Callback>;
  else
    hears = true;
  return hears;
}

template <class T>
ComponentType::Traits ComponentType::MakeTraits() {
  Traits traits;
  traits.cppName = typeid(T).name();
  if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
    traits.create = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
  }
  traits.isInstance = [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; };
  traits.phases[0] = Overrides<T>(ComponentPhase::Update);
  traits.phases[1] = Overrides<T>(ComponentPhase::LateUpdate);
  traits.phases[2] = Overrides<T>(ComponentPhase::FixedUpdate);
  traits.hearsTriggers = HearsTriggers<T>();
  if constexpr (requires {
                  { T::executionOrder } -> std::convertible_to<int>;
                }) {
    traits.executionOrder = T::executionOrder;
  }
  return traits;
}

}  // namespace engine
