#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/core/ContentProblem.h"

namespace engine {

class LinedJson;

// Reads an animator controller file, for the game and for the content compiler. The format:
//
//   {
//     "role": "unit",
//     "parameters": [{"name": "Attack", "type": "trigger"}, {"name": "Bow", "type": "bool"}, ...],
//     "clips": [
//       {"name": "Attack", "layer": 0, "length": 0.8, "trigger": "Attack", "when": {"Bow": false},
//        "events": [{"time": 0.05, "hook": "AttackCheck"}, {"time": 0.4, "hook": "AttackResult"}]},
//       {"name": "Die", "length": 4.5, "bool": "Die"}
//     ]
//   }
//
// Parameter types: bool, int, float, trigger. A clip is started by a "trigger" or a "bool" parameter
// (one of them), may require bools ("when"), loops when "loop" is true, and has events within its
// length naming declared hooks (AnimationHookRegistry), with an optional float "argument". A unit's
// controller (role "unit") has the clips every unit figure needs: Attack, Shoot, Hit and Die.
class AnimatorControllerReader {
 public:
  struct Result {
    std::shared_ptr<const AnimatorController> controller;  // empty when there were problems
    std::vector<ContentProblem> problems;
  };

  static Result Read(std::string_view text, const std::string& file);
  static Result ReadFile(const std::string& path);
  static Result FromJson(const LinedJson& json, const std::string& file);
};

}  // namespace engine
