/*
 * Loads a click binding from scene data and later runs it. Read checks the type, operation and
 * argument up front and throws FieldError on a mismatch, so mistakes surface at load time. Invoke
 * then looks the operation up again by name and logs, rather than throws, when the target is gone.
 */
#include "engine/core/ComponentCall.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

void ComponentCall::Invoke() const {
  // Read fills either object or target, never both; the object form is recognised by this name
  // together with an empty target.
  if (call == "SetActive" && !target) {
    if (GameObject* node = object.get())
      node->SetActive(argument.is_boolean() && argument.get<bool>());
    else
      Log::Warning("a click's SetActive has no object to run on (it is gone)");
    return;
  }
  Component* component = target.get();
  if (!component) {
    Log::Warning("a click's '{}' has no component to run on (it is gone)", call);
    return;
  }
  // Searches the type of the actual component, which is also what the stored invoke casts to.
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
  if (call == v.end() || !call->is_string()) throw FieldError("a bound call names its \"call\"");
  // Only a missing "component" selects the object's own SetActive; with one given, the name is
  // looked up among that type's operations like any other.
  if (component == v.end() && call->get<std::string>() == "SetActive") {
    out.call = "SetActive";
    out.argument = v.contains("arg") ? v["arg"] : nlohmann::json();
    if (!out.argument.is_boolean()) throw FieldError("SetActive takes true or false");
    FieldCodec<Ref<GameObject>>::Read(nlohmann::json{{"$ref", v.contains("$ref") ? v["$ref"] : nlohmann::json()}},
                                      out.object, context);
    return;
  }
  if (component == v.end() || !component->is_string())
    throw FieldError("a bound call names its \"component\" (only SetActive is the object's own)");
  const std::string typeName = component->get<std::string>();
  const ComponentType* type = ComponentType::Find(typeName);
  if (!type) throw FieldError("there is no component type '" + typeName + "'");
  out.call = call->get<std::string>();
  const ComponentType::Call* found = type->FindCall(out.call);
  if (!found) throw FieldError(typeName + " has no operation '" + out.call + "' a click can call");
  // A left-out argument stays null, which call_detail::Argument turns into 0, false or empty text
  // for an operation that takes one.
  out.argument = v.contains("arg") ? v["arg"] : nlohmann::json();
  // Runs the same conversion as the click will, without calling the method: a number bound to a
  // text operation throws here.
  found->check(out.argument);
  // Rebuilt with just the two keys that identify the component, leaving "call" and "arg" out of
  // what the reference codec sees.
  nlohmann::json reference = {{"$ref", v.contains("$ref") ? v["$ref"] : nlohmann::json()},
                              {"component", typeName}};
  FieldCodec<Ref<Component>>::Read(reference, out.target, context);
}

}  // namespace engine
