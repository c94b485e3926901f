#pragma once

#include <memory>
#include <string>
#include <type_traits>

#include "engine/behaviour/Conditional.h"
#include "engine/behaviour/TaskRegistry.h"
#include "engine/core/ComponentRegistry.h"

// Registers a task's body under its class name, with the fields a tree sets by name. One line in the
// task's .cpp, after its declaration is in the game's task list:
//
//   THORNVALE_TASK(CheckCitizenWorking, behave_citizen)
//
// Fields may be int, float, bool, std::string or Ref<T> (an object variable holds any object; the
// field takes it when it is a T). A class derived from Conditional registers as a condition, any other
// as an action.
#define THORNVALE_TASK(Type, ...)                                                              \
  static const ::engine::TaskRegistration<Type> THORNVALE_CONCAT(thornvaleTask_, __COUNTER__)( \
      #Type, [](::engine::TaskFieldList<Type>& fields) {                                       \
        using Self [[maybe_unused]] = Type;                                                    \
        (void)fields;                                                                          \
        THORNVALE_FOR_EACH(THORNVALE_BIND_TASK_FIELD_, __VA_ARGS__)                            \
      })

#define THORNVALE_BIND_TASK_FIELD_(field) fields.Add(#field, &Self::field);

namespace engine {

namespace task_detail {
template <class M>
struct FieldType;
template <>
struct FieldType<int> {
  static constexpr VariableType type = VariableType::Int;
};
template <>
struct FieldType<float> {
  static constexpr VariableType type = VariableType::Float;
};
template <>
struct FieldType<bool> {
  static constexpr VariableType type = VariableType::Bool;
};
template <>
struct FieldType<std::string> {
  static constexpr VariableType type = VariableType::Text;
};
template <class T>
struct FieldType<Ref<T>> {
  static constexpr VariableType type = VariableType::Object;
};
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
  using Target = T;
};
}  // namespace task_detail

template <class T, class C, class M>
class TaskMemberSetter : public TaskFieldSetter {
 public:
  TaskMemberSetter(std::string name, M C::*member)
      : TaskFieldSetter(std::move(name), task_detail::FieldType<M>::type), member_(member) {}
  bool Set(Task& task, const BehaviourValue& value) const override {
    M& field = static_cast<T&>(task).*member_;
    if constexpr (task_detail::IsRef<M>::value) {
      using Target = typename task_detail::IsRef<M>::Target;
      Object* object = std::get<Ref<Object>>(value).get();
      field = M(dynamic_cast<Target*>(object));
      return object == nullptr || field.get() != nullptr;
    } else {
      field = std::get<M>(value);
      return true;
    }
  }

 private:
  M C::*member_;
};

template <class T>
class TaskFieldList {
 public:
  explicit TaskFieldList(TaskBody& body) : body_(body) {}
  template <class C, class M>
  void Add(const char* name, M C::*member) {
    static_assert(std::is_base_of_v<C, T>, "the field must be a member of the task or of a base");
    body_.fields.push_back(std::make_unique<TaskMemberSetter<T, C, M>>(name, member));
  }

 private:
  TaskBody& body_;
};

template <class T>
class TaskRegistration {
 public:
  TaskRegistration(const char* name, void (*bind)(TaskFieldList<T>&)) {
    static_assert(std::is_base_of_v<Task, T>, "THORNVALE_TASK needs a Task type");
    TaskBody body;
    body.name = name;
    body.kind = std::is_base_of_v<Conditional, T> ? TaskKind::Conditional : TaskKind::Action;
    body.create = []() -> std::unique_ptr<Task> { return std::make_unique<T>(); };
    TaskFieldList<T> fields(body);
    bind(fields);
    TaskRegistry::AddBody(std::move(body));
  }
};

}  // namespace engine
