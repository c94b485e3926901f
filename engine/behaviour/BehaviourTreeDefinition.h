#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/behaviour/TaskDeclaration.h"
#include "engine/behaviour/VariableType.h"

namespace engine {

// One parsed tree file, immutable once read and shared by every tree instance that names the file.
// Nodes are stored flat, the root first; a composite's children are a range of `children`.
class BehaviourTreeDefinition {
 public:
  enum class NodeKind : std::uint8_t { Sequence, Selector, Inverter, Leaf };

  struct Node {
    NodeKind kind = NodeKind::Leaf;
    std::uint16_t firstChild = 0;  // into children
    std::uint16_t childCount = 0;
    std::int32_t leaf = -1;  // into leaves, for a leaf
  };

  // A task field's source: a variable of the tree, or a value written in the file.
  struct FieldSource {
    int field = 0;      // index into the task declaration's fields
    int variable = -1;  // index into variables, or -1 for the literal
    BehaviourValue literal;
  };

  struct Leaf {
    const TaskDeclaration* task = nullptr;
    std::string path;  // "Sequence/1:WorkTimeShift", for messages
    std::vector<FieldSource> fields;
  };

  struct Variable {
    std::string name;
    VariableType type = VariableType::Object;
    // For an object variable: the registered component type of the figure's own component it is
    // bound to when the tree starts ("CitizenStats"), or empty.
    std::string component;
    BehaviourValue initial;
  };

  std::string file;
  std::vector<Node> nodes;
  std::vector<std::uint16_t> children;
  std::vector<Leaf> leaves;
  std::vector<Variable> variables;

  int FindVariable(std::string_view name) const {
    for (std::size_t i = 0; i < variables.size(); ++i)
      if (variables[i].name == name) return static_cast<int>(i);
    return -1;
  }
};

}  // namespace engine
