#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/behaviour/Action.h"
#include "engine/behaviour/Conditional.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace behaviour_test {

// What the scripted leaves did and will answer: each leaf writes its label to the journal when it
// runs and answers the next status scripted for its label (Success once the script is used up).
struct Script {
  static std::vector<std::string>& Journal();
  static std::map<std::string, std::deque<engine::TaskStatus>>& Answers();
  static void Clear();
  static engine::TaskStatus Next(const std::string& label);
};

class ScriptedCondition : public engine::Conditional {
 public:
  std::string label;
  engine::TaskStatus OnUpdate() override { return Script::Next(label); }
};

class ScriptedAction : public engine::Action {
 public:
  std::string label;
  engine::TaskStatus OnUpdate() override { return Script::Next(label); }
};

// A component a tree variable can bind to by its type name.
class Steward : public engine::Component {
 public:
  int ticks = 0;
};

// Holds one field of every kind, so that tests can see what the tree set.
class Probe : public engine::Action {
 public:
  engine::Ref<Steward> subject;
  int count = 0;
  float speed = 0;
  bool flag = false;
  std::string word;
  engine::TaskStatus OnUpdate() override {
    if (subject) ++subject->ticks;
    return engine::TaskStatus::Success;
  }
};

// Tree-file helpers: a leaf, a composite, a whole file.
nlohmann::json Cond(const std::string& label);
nlohmann::json Act(const std::string& label);
nlohmann::json Composite(const std::string& kind, std::vector<nlohmann::json> children);
inline nlohmann::json Seq(std::vector<nlohmann::json> c) { return Composite("Sequence", std::move(c)); }
inline nlohmann::json Sel(std::vector<nlohmann::json> c) { return Composite("Selector", std::move(c)); }
inline nlohmann::json Inv(nlohmann::json child) { return Composite("Inverter", {std::move(child)}); }
nlohmann::json TreeFile(nlohmann::json root, nlohmann::json variables = nlohmann::json::array());

}  // namespace behaviour_test
