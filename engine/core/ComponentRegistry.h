#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include <boost/describe.hpp>
#include <boost/mp11.hpp>

#include "engine/core/ComponentType.h"
#include "engine/core/FieldBinding.h"
#include "engine/core/FieldCodec.h"

// Registers a component type so scene data can create it by name and set the listed fields, and
// so Instantiate copies them. One line in the type's .cpp:
//
//   THORNVALE_COMPONENT(KingdomController, gold, food, camControl)
//
// The name in scene files is the class name without namespaces. Fields named here must be
// accessible from the .cpp (public); a class may instead (or as well) describe its fields with
// BOOST_DESCRIBE_CLASS inside the class, which also reaches private ones: every member it describes
// is bound (members of base classes are not; name those in the macro).
#define THORNVALE_COMPONENT(Type, ...)                                                                   \
  static const ::engine::ComponentRegistration<Type> THORNVALE_CONCAT(thornvaleComponent_, __COUNTER__)( \
      #Type, [](::engine::FieldList<Type>& fields) {                                                     \
        using Self [[maybe_unused]] = Type;                                                              \
        (void)fields;                                                                                    \
        THORNVALE_FOR_EACH(THORNVALE_BIND_FIELD_, __VA_ARGS__)                                           \
      })

#define THORNVALE_BIND_FIELD_(field) fields.Add(#field, &Self::field);
#define THORNVALE_CONCAT(a, b) THORNVALE_CONCAT_(a, b)
#define THORNVALE_CONCAT_(a, b) a##b

// THORNVALE_FOR_EACH(macro, a, b, c) -> macro(a) macro(b) macro(c); up to 256 arguments.
#define THORNVALE_PARENS ()
#define THORNVALE_EXPAND(...) \
  THORNVALE_EXPAND4(THORNVALE_EXPAND4(THORNVALE_EXPAND4(THORNVALE_EXPAND4(__VA_ARGS__))))
#define THORNVALE_EXPAND4(...) \
  THORNVALE_EXPAND3(THORNVALE_EXPAND3(THORNVALE_EXPAND3(THORNVALE_EXPAND3(__VA_ARGS__))))
#define THORNVALE_EXPAND3(...) \
  THORNVALE_EXPAND2(THORNVALE_EXPAND2(THORNVALE_EXPAND2(THORNVALE_EXPAND2(__VA_ARGS__))))
#define THORNVALE_EXPAND2(...) \
  THORNVALE_EXPAND1(THORNVALE_EXPAND1(THORNVALE_EXPAND1(THORNVALE_EXPAND1(__VA_ARGS__))))
#define THORNVALE_EXPAND1(...) __VA_ARGS__
#define THORNVALE_FOR_EACH(macro, ...) \
  __VA_OPT__(THORNVALE_EXPAND(THORNVALE_FOR_EACH_HELPER(macro, __VA_ARGS__)))
#define THORNVALE_FOR_EACH_HELPER(macro, first, ...) \
  macro(first) __VA_OPT__(THORNVALE_FOR_EACH_AGAIN THORNVALE_PARENS(macro, __VA_ARGS__))
#define THORNVALE_FOR_EACH_AGAIN() THORNVALE_FOR_EACH_HELPER

namespace engine {

template <class T, class C, class M>
class MemberField : public FieldBinding {
 public:
  MemberField(std::string name, M C::*member) : FieldBinding(std::move(name)), member_(member) {}
  void Read(Component& target, const nlohmann::json& value, FieldReadContext& context) const override {
    FieldCodec<M>::Read(value, static_cast<T&>(target).*member_, context);
  }
  void Copy(Component& target, const Component& source) const override {
    static_cast<T&>(target).*member_ = static_cast<const T&>(source).*member_;
  }
  void Remap(Component& target, const CloneMap& map) const override {
    FieldCodec<M>::Remap(static_cast<T&>(target).*member_, map);
  }

 private:
  M C::*member_;
};

// A field of a plain member object of the component (a ledger it owns), set by the field's own name.
template <class T, class C, class O, class M>
class NestedMemberField : public FieldBinding {
 public:
  NestedMemberField(std::string name, O C::*outer, M O::*inner)
      : FieldBinding(std::move(name)), outer_(outer), inner_(inner) {}
  void Read(Component& target, const nlohmann::json& value, FieldReadContext& context) const override {
    FieldCodec<M>::Read(value, Of(target), context);
  }
  void Copy(Component& target, const Component& source) const override {
    Of(target) = static_cast<const T&>(source).*outer_.*inner_;
  }
  void Remap(Component& target, const CloneMap& map) const override { FieldCodec<M>::Remap(Of(target), map); }

 private:
  M& Of(Component& target) const { return static_cast<T&>(target).*outer_.*inner_; }
  O C::*outer_;
  M O::*inner_;
};

// The field list a registration fills.
template <class T>
class FieldList {
 public:
  explicit FieldList(ComponentType& type) : type_(type) {}
  template <class C, class M>
  void Add(const char* name, M C::*member) {
    static_assert(std::is_base_of_v<C, T>, "the field must be a member of the component or of a base");
    if (type_.FindField(name)) return;
    type_.AddField(std::make_unique<MemberField<T, C, M>>(name, member));
  }
  // A field of a member object, named as if it were the component's own.
  template <class C, class O, class M>
  void Add(const char* name, O C::*outer, M O::*inner) {
    static_assert(std::is_base_of_v<C, T>, "the field must be a member of the component or of a base");
    if (type_.FindField(name)) return;
    type_.AddField(std::make_unique<NestedMemberField<T, C, O, M>>(name, outer, inner));
  }

 private:
  ComponentType& type_;
};

template <class T>
class ComponentRegistration {
 public:
  ComponentRegistration(std::string_view name, void (*bind)(FieldList<T>&)) {
    static_assert(std::is_base_of_v<Component, T>, "THORNVALE_COMPONENT needs a Component type");
    ComponentType& type = ComponentType::OfMutable<T>();
    const auto colons = name.rfind("::");
    type.Register(std::string(colons == std::string_view::npos ? name : name.substr(colons + 2)));
    FieldList<T> fields(type);
    bind(fields);
    if constexpr (boost::describe::has_describe_members<T>::value) {
      using namespace boost::describe;
      boost::mp11::mp_for_each<describe_members<T, mod_public | mod_protected | mod_private>>(
          [&](auto member) { fields.Add(member.name, member.pointer); });
    }
  }
};

}  // namespace engine
