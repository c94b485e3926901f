/*
 * Maps variable types to their tree-file names and back, and makes their empty values.
 */
#include "engine/behaviour/VariableType.h"

namespace engine {

namespace {
// Indexed by the enum's value, so the order must follow VariableType and the lookup's bound of 5
// must match the length.
constexpr std::string_view names[] = {"object", "int", "float", "bool", "text"};
}

std::string_view VariableTypeName(VariableType type) { return names[static_cast<int>(type)]; }

std::optional<VariableType> VariableTypeFromName(std::string_view name) {
  for (int i = 0; i < 5; ++i)
    if (names[i] == name) return static_cast<VariableType>(i);
  return std::nullopt;
}

BehaviourValue DefaultValue(VariableType type) {
  switch (type) {
    case VariableType::Object:
      return Ref<Object>();
    case VariableType::Int:
      // The literal's type selects the variant alternative: 0 gives index 1, Int, while 0.0f gives
      // index 2, Float.
      return 0;
    case VariableType::Float:
      return 0.0f;
    case VariableType::Bool:
      return false;
    case VariableType::Text:
      return std::string();
  }
  return Ref<Object>();
}

}  // namespace engine
