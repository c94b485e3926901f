#pragma once

#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Ref.h"

namespace engine {

// A component operation bound in scene data, as a button's click runs it:
//
//   {"$ref": "Data", "component": "DataManager", "call": "SelectCurrentDataBase", "arg": 0}
//
// The component type must be registered and must have listed the operation (THORNVALE_CALLS); a
// binding naming an unknown type or operation, or with an argument that does not fit, is an error
// when the scene loads, naming the file and the node. With no component, the call is the object's
// own "SetActive" (`{"$ref": "Panels/MapSelection", "call": "SetActive", "arg": true}`).
struct ComponentCall {
  Ref<Component> target;
  Ref<GameObject> object;
  std::string call;
  // Null when the operation takes none.
  nlohmann::json argument;

  // Runs the operation on its target; a target that is gone is logged and nothing runs.
  void Invoke() const;
};

template <>
struct FieldCodec<ComponentCall> {
  static void Read(const nlohmann::json& v, ComponentCall& out, FieldReadContext& context);
  static void Remap(ComponentCall& value, const CloneMap& map) {
    FieldCodec<Ref<Component>>::Remap(value.target, map);
    FieldCodec<Ref<GameObject>>::Remap(value.object, map);
  }
};

namespace call_detail {
template <class A>
std::decay_t<A> Argument(const nlohmann::json& v) {
  using T = std::decay_t<A>;
  if constexpr (std::is_same_v<T, bool>) {
    T out{};
    FieldReadContext context;
    if (!v.is_null()) FieldCodec<bool>::Read(v, out, context);
    return out;
  } else if constexpr (std::is_integral_v<T>) {
    return v.is_null() ? T{} : static_cast<T>(field_detail::ReadWhole(v));
  } else if constexpr (std::is_floating_point_v<T>) {
    return v.is_null() ? T{} : static_cast<T>(field_detail::ReadFloat(v));
  } else {
    static_assert(std::is_same_v<T, std::string>,
                  "a bound operation takes nothing, a number, a bool or a string");
    if (v.is_null()) return {};
    if (!v.is_string()) throw FieldError("expected a text argument, got " + field_detail::KindOf(v));
    return v.get<std::string>();
  }
}
}  // namespace call_detail

// The operations of one component type that scene data may bind clicks to.
template <class T>
class CallList {
 public:
  template <class C, class R>
  void Add(const char* name, R (C::*method)()) {
    ComponentType::OfMutable<T>().AddCall(
        name, {[](const nlohmann::json&) {},
               [method](Component& c, const nlohmann::json&) { (static_cast<T&>(c).*method)(); }});
  }
  template <class C, class R, class A>
  void Add(const char* name, R (C::*method)(A)) {
    ComponentType::OfMutable<T>().AddCall(
        name, {[](const nlohmann::json& argument) { (void)call_detail::Argument<A>(argument); },
               [method](Component& c, const nlohmann::json& argument) {
                 (static_cast<T&>(c).*method)(call_detail::Argument<A>(argument));
               }});
  }
};

template <class T>
struct CallRegistration {
  template <class F>
  explicit CallRegistration(F fill) {
    CallList<T> calls;
    fill(calls);
  }
};

}  // namespace engine

// Lists operations scene data may bind clicks to, in the type's .cpp beside THORNVALE_COMPONENT:
//
//   THORNVALE_CALLS(DataManager, SelectCurrentDataBase, SetNewGameWarning, SetMap)
//
// Each takes nothing or one number, bool or string.
#define THORNVALE_CALLS(Type, ...)                                        \
  static const ::engine::CallRegistration<Type> THORNVALE_CONCAT(         \
      thornvaleCalls_, __COUNTER__)([](::engine::CallList<Type>& calls) { \
    using Self [[maybe_unused]] = Type;                                   \
    THORNVALE_FOR_EACH(THORNVALE_BIND_CALL_, __VA_ARGS__)                 \
  })
#define THORNVALE_BIND_CALL_(method) calls.Add(#method, &Self::method);
