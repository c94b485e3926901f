#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/behaviour/BehaviourTreeDefinition.h"
#include "engine/core/ContentProblem.h"

namespace engine {

class LinedJson;

// Reads a tree file against the declared tasks (TaskRegistry). The same reader serves the content
// compiler, which fails the build on any problem, and the runtime, which logs them and leaves the unit
// without the tree. The format:
//
//   {
//     "variables": [{"name": "behave_citizen", "type": "object", "component": "CitizenStats"},
//                   {"name": "reach", "type": "float", "value": 6}],
//     "root": {"kind": "Sequence", "children": [
//       {"kind": "Conditional", "task": "CheckCitizenWorking",
//        "fields": {"behave_citizen": {"variable": "behave_citizen"}}},
//       {"kind": "Inverter", "children": [{"kind": "Action", "task": "Wait", "fields": {"seconds": 2}}]}
//     ]}
//   }
//
// Node kinds: Sequence, Selector (one or more children), Inverter (exactly one), Conditional and Action
// (a declared task of that kind, every field given, each bound to a variable of its type or a literal).
// Variable types: object, int, float, bool, text; an object variable may name the component of the
// figure it is bound to when the tree starts, and has no literal value.
class BehaviourTreeReader {
 public:
  // Its path is the node ("Sequence/1:Selector/0:MoveSpareTime"), or where else in the file.
  using Problem = ContentProblem;

  struct Result {
    std::shared_ptr<const BehaviourTreeDefinition> tree;  // empty when there were problems
    std::vector<Problem> problems;
  };

  // `file` names the file in the definition and the caller's messages.
  static Result Read(std::string_view text, const std::string& file);
  static Result ReadFile(const std::string& path);
  static Result FromJson(const LinedJson& json, const std::string& file);
  static std::string Describe(const std::string& file, const Problem& problem) {
    return problem.Describe(file);
  }
};

}  // namespace engine
