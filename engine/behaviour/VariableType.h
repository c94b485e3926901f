#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

// The kinds of value a behaviour tree's variables and its tasks' fields hold. The names are the ones
// tree files use ("object", "int", "float", "bool", "text").
enum class VariableType { Object, Int, Float, Bool, Text };

// One value of a variable or field; the alternative's index is its VariableType.
using BehaviourValue = std::variant<Ref<Object>, int, float, bool, std::string>;

std::string_view VariableTypeName(VariableType type);
std::optional<VariableType> VariableTypeFromName(std::string_view name);
inline VariableType TypeOf(const BehaviourValue& value) { return static_cast<VariableType>(value.index()); }
// The empty value of a type: no object, 0, 0.0, false, "".
BehaviourValue DefaultValue(VariableType type);

}  // namespace engine
