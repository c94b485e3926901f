#include "engine/core/ComponentCall.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace engine {

void ComponentCall::Invoke() const {
  Component* component = target.get();
  if (!component) {
    Log::Warning("a click's '{}' has no component to run on (it is gone)", call);
    return;
  }
  const ComponentType::Call* found = component->type().FindCall(call);
  if (!found) {
    Log::Error("{} has no operation '{}' a click can run", component->typeName(), call);
    return;
  }
  found->invoke(*component, argument);
}

void FieldCodec<ComponentCall>::Read(const nlohmann::json& v, ComponentCall& out, FieldReadContext& context) {
  if (!v.is_object())
    throw FieldError("expected {\"$ref\", \"component\", \"call\"}, got " + field_detail::KindOf(v));
  const auto component = v.find("component");
  const auto call = v.find("call");
  if (component == v.end() || !component->is_string())
    throw FieldError("a bound call names its \"component\"");
  if (call == v.end() || !call->is_string()) throw FieldError("a bound call names its \"call\"");
  const std::string typeName = component->get<std::string>();
  const ComponentType* type = ComponentType::Find(typeName);
  if (!type) throw FieldError("there is no component type '" + typeName + "'");
  out.call = call->get<std::string>();
  const ComponentType::Call* found = type->FindCall(out.call);
  if (!found) throw FieldError(typeName + " has no operation '" + out.call + "' a click can call");
  out.argument = v.contains("arg") ? v["arg"] : nlohmann::json();
  found->check(out.argument);
  nlohmann::json reference = {{"$ref", v.contains("$ref") ? v["$ref"] : nlohmann::json()},
                              {"component", typeName}};
  FieldCodec<Ref<Component>>::Read(reference, out.target, context);
}

}  // namespace engine
