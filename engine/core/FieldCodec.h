/*
 * Chooses, at compile time from a field's C++ type, the code that reads it from JSON and the code
 * that moves its references after cloning. Lists and described structs recurse into the codec of
 * each element or member, extending context.where on the way so that an error can name the exact
 * spot. References are not resolved while reading: Read queues an assign callback that holds the
 * field's address, so the field must stay where it is until the callback has run. Remap follows
 * the same recursion and changes only Ref values.
 */
#pragma once

#include <string>
#include <type_traits>
#include <vector>

#include <boost/describe.hpp>
#include <boost/mp11.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/Color.h"
#include "engine/core/ComponentType.h"
#include "engine/core/FieldBinding.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

// How scene data sets a field of type T, and how a clone's references are moved onto the clone.
// Supported: bool, whole numbers, floats, std::string, enums (by number, or by name when the enum
// is described with BOOST_DESCRIBE_ENUM), Vector2, Vector3, Quaternion, Color, std::vector of any of these,
// Ref<GameObject> / Ref<Transform> / Ref<any component>, and structs described with
// BOOST_DESCRIBE_STRUCT (a JSON object of their members).
template <class T, class Enable = void>
struct FieldCodec {
  // Depends on T so that it fails only when this primary template is instantiated, that is, when
  // no specialisation below matches.
  static_assert(sizeof(T) == 0,
                "this field type cannot be set from scene data: use a number, bool, string, enum, Vector3, "
                "Quaternion, Ref<T>, std::vector of these, or a described struct");
};

namespace field_detail {
std::string KindOf(const nlohmann::json& value);
float ReadFloat(const nlohmann::json& value);
long long ReadWhole(const nlohmann::json& value);
Vector2 ReadVector2(const nlohmann::json& value);
Vector3 ReadVector3(const nlohmann::json& value);
Color ReadColor(const nlohmann::json& value);
Quaternion ReadQuaternion(const nlohmann::json& value);
// Splits {"$ref": path, "component": type}; false for null (an empty reference).
bool ReadReference(const nlohmann::json& value, std::string& path, std::string& componentType);
// A reference's "index" (0 when absent): which of the object's components of the field's type.
std::size_t ReadReferenceIndex(const nlohmann::json& value);
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
}  // namespace field_detail

template <>
struct FieldCodec<bool> {
  static void Read(const nlohmann::json& v, bool& out, FieldReadContext&) {
    // Whole numbers are accepted too, 0 as false and others as true; a real number such as 1.0 is
    // refused.
    if (v.is_boolean())
      out = v.get<bool>();
    else if (v.is_number_integer() || v.is_number_unsigned())
      out = v.get<long long>() != 0;
    else
      throw FieldError("expected true or false, got " + field_detail::KindOf(v));
  }
  static void Remap(bool&, const CloneMap&) {}
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static void Read(const nlohmann::json& v, T& out, FieldReadContext&) {
    out = static_cast<T>(field_detail::ReadWhole(v));
  }
  static void Remap(T&, const CloneMap&) {}
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static void Read(const nlohmann::json& v, T& out, FieldReadContext&) {
    out = static_cast<T>(field_detail::ReadFloat(v));
  }
  static void Remap(T&, const CloneMap&) {}
};

template <>
struct FieldCodec<std::string> {
  static void Read(const nlohmann::json& v, std::string& out, FieldReadContext&) {
    if (!v.is_string()) throw FieldError("expected a string, got " + field_detail::KindOf(v));
    out = v.get<std::string>();
  }
  static void Remap(std::string&, const CloneMap&) {}
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
  static void Read(const nlohmann::json& v, T& out, FieldReadContext&) {
    if (v.is_string()) {
      if constexpr (boost::describe::has_describe_enumerators<T>::value) {
        const std::string name = v.get<std::string>();
        if (!boost::describe::enum_from_string(name.c_str(), out))
          throw FieldError("no enum value named '" + name + "'");
      } else {
        throw FieldError("this enum is set by number (it has no described names)");
      }
    } else {
      out = static_cast<T>(field_detail::ReadWhole(v));
    }
  }
  static void Remap(T&, const CloneMap&) {}
};

template <>
struct FieldCodec<Vector3> {
  static void Read(const nlohmann::json& v, Vector3& out, FieldReadContext&) {
    out = field_detail::ReadVector3(v);
  }
  static void Remap(Vector3&, const CloneMap&) {}
};

template <>
struct FieldCodec<Vector2> {
  static void Read(const nlohmann::json& v, Vector2& out, FieldReadContext&) {
    out = field_detail::ReadVector2(v);
  }
  static void Remap(Vector2&, const CloneMap&) {}
};

template <>
struct FieldCodec<Color> {
  static void Read(const nlohmann::json& v, Color& out, FieldReadContext&) {
    out = field_detail::ReadColor(v);
  }
  static void Remap(Color&, const CloneMap&) {}
};

template <>
struct FieldCodec<Quaternion> {
  static void Read(const nlohmann::json& v, Quaternion& out, FieldReadContext&) {
    out = field_detail::ReadQuaternion(v);
  }
  static void Remap(Quaternion&, const CloneMap&) {}
};

template <class T>
struct FieldCodec<Ref<T>> {
  static void Read(const nlohmann::json& v, Ref<T>& out, FieldReadContext& context) {
    // Emptied first, so a null in the data clears the field, and otherwise it stays empty until
    // the assign callback runs.
    out.reset();
    FieldReadContext::Reference reference;
    if (!field_detail::ReadReference(v, reference.path, reference.componentType)) return;
    reference.where = context.where;
    Ref<T>* field = &out;
    // Copied because reference is moved into the context before the callback runs.
    const std::string wanted = reference.componentType;
    const std::size_t index = field_detail::ReadReferenceIndex(v);
    reference.assign = [field, wanted, index](GameObject* target) -> bool {
      if constexpr (std::is_same_v<T, GameObject>) {
        *field = target;
        // A GameObject field takes the object itself, so naming a component or a non-zero index is
        // reported as a misfit.
        return wanted.empty() && index == 0;
      } else {
        Component* found = nullptr;
        // Above 0, the index counts among the components that fit the field's type and the
        // component name is not consulted: with three matches, index 2 gives the third and index 3
        // gives none.
        if (index > 0) {
          // The n-th of several components of one type on the object (a figure's three trees).
          const std::vector<T*> all = target->GetComponents<T>();
          found = index < all.size() ? all[index] : nullptr;
        } else if (wanted.empty()) {
          found = target->GetComponent<T>();
        } else {
          found = target->GetComponent(wanted);
        }
        // A component found by name may be of another type; the cast then yields null, which
        // empties the field and reports a misfit.
        T* typed = dynamic_cast<T*>(found);
        *field = typed;
        return typed != nullptr;
      }
    };
    context.Defer(std::move(reference));
  }
  static void Remap(Ref<T>& ref, const CloneMap& map) {
    if (T* target = ref.get()) {
      // A target missing from the map lies outside the cloned tree and is kept. For one that is
      // found, the static_cast relies on a clone having the type of its source.
      auto it = map.find(static_cast<const Object*>(target));
      if (it != map.end()) ref = static_cast<T*>(it->second);
    }
  }
};

template <class T, class A>
struct FieldCodec<std::vector<T, A>> {
  static void Read(const nlohmann::json& v, std::vector<T, A>& out, FieldReadContext& context) {
    if (!v.is_array()) throw FieldError("expected a list, got " + field_detail::KindOf(v));
    // Sized first: deferred references point at the elements.
    out.clear();
    // Clearing before resizing gives fresh elements, so a struct member missing from the JSON gets
    // its default and not a value from before.
    out.resize(v.size());
    const std::string where = context.where;
    for (std::size_t i = 0; i < v.size(); ++i) {
      // In a list at "points" the third element is "points[2]". If an element throws, where is
      // left naming it.
      context.where = where + "[" + std::to_string(i) + "]";
      FieldCodec<T>::Read(v[i], out[i], context);
    }
    context.where = where;
  }
  static void Remap(std::vector<T, A>& values, const CloneMap& map) {
    for (auto& value : values) FieldCodec<T>::Remap(value, map);
  }
};

// Described enums have their own codec, and components are held through Ref, so both are kept out.
// Only public members the struct itself describes take part, not those of its bases.
template <class T>
struct FieldCodec<T, std::enable_if_t<boost::describe::has_describe_members<T>::value && !std::is_enum_v<T> &&
                                      !std::is_base_of_v<Component, T>>> {
  using Members = boost::describe::describe_members<T, boost::describe::mod_public>;
  static void Read(const nlohmann::json& v, T& out, FieldReadContext& context) {
    if (!v.is_object()) throw FieldError("expected an object, got " + field_detail::KindOf(v));
    const std::string where = context.where;
    for (auto it = v.begin(); it != v.end(); ++it) {
      bool known = false;
      // Member descriptors differ in type, so the lookup visits each one and compares names at run
      // time; the return ends only the current visit.
      boost::mp11::mp_for_each<Members>([&](auto member) {
        if (it.key() != member.name) return;
        known = true;
        context.where = where + "." + member.name;
        using M = std::remove_cvref_t<decltype(out.*member.pointer)>;
        FieldCodec<M>::Read(it.value(), out.*member.pointer, context);
      });
      // An unknown key is an error, while a member absent from the JSON keeps its current value.
      if (!known) throw FieldError("no member named '" + it.key() + "'");
    }
    context.where = where;
  }
  static void Remap(T& value, const CloneMap& map) {
    // Members of every type are visited, so a Ref inside a list inside a struct is reached; for
    // plain values the call does nothing.
    boost::mp11::mp_for_each<Members>([&](auto member) {
      using M = std::remove_cvref_t<decltype(value.*member.pointer)>;
      FieldCodec<M>::Remap(value.*member.pointer, map);
    });
  }
};

}  // namespace engine
