/*
 * Supplies the scripted tasks, their shared journal and answers, and the small builders that tests
 * compose tree JSON from. The task names and fields are declared during static initialisation, and
 * the macros below tie classes to them. Tests queue statuses by label, and Script::Next hands them
 * out while recording the order of calls.
 */
#include "ScriptedTasks.h"

#include "engine/behaviour/TaskRegistration.h"
#include "engine/core/ComponentRegistry.h"

namespace behaviour_test {

using engine::TaskKind;
using engine::VariableType;

namespace {
// The bool exists only so that the lambda runs before main and declares the tasks.
const bool declared = [] {
  engine::TaskRegistry::Declare({
      {"ScriptedCondition", TaskKind::Conditional, {{"label", VariableType::Text}}},
      {"ScriptedAction", TaskKind::Action, {{"label", VariableType::Text}}},
      {"Probe",
       TaskKind::Action,
       {{"subject", VariableType::Object},
        {"count", VariableType::Int},
        {"speed", VariableType::Float},
        {"flag", VariableType::Bool},
        {"word", VariableType::Text}}},
      // Declared without a body, as the game's tasks are until their classes exist.
      {"Unbuilt", TaskKind::Action, {}},
  });
  return true;
}();
}  // namespace

THORNVALE_TASK(ScriptedCondition, label);
THORNVALE_TASK(ScriptedAction, label);
THORNVALE_TASK(Probe, subject, count, speed, flag, word);
THORNVALE_COMPONENT(Steward);

// A static inside the function is built on first use, so it does not depend on the order in which
// files are initialised.
std::vector<std::string>& Script::Journal() {
  static std::vector<std::string> journal;
  return journal;
}

std::map<std::string, std::deque<engine::TaskStatus>>& Script::Answers() {
  static std::map<std::string, std::deque<engine::TaskStatus>> answers;
  return answers;
}

void Script::Clear() {
  (void)declared;
  Journal().clear();
  Answers().clear();
}

// An unknown label gets an empty queue and so succeeds. With Running and Success queued, the calls
// give Running, Success, and then Success from there on.
engine::TaskStatus Script::Next(const std::string& label) {
  Journal().push_back(label);
  auto& queue = Answers()[label];
  if (queue.empty()) return engine::TaskStatus::Success;
  const auto status = queue.front();
  queue.pop_front();
  return status;
}

// The label is both what the journal shows and the key under which a test queues answers.
nlohmann::json Cond(const std::string& label) {
  return {{"kind", "Conditional"}, {"task", "ScriptedCondition"}, {"fields", {{"label", label}}}};
}

nlohmann::json Act(const std::string& label) {
  return {{"kind", "Action"}, {"task", "ScriptedAction"}, {"fields", {{"label", label}}}};
}

nlohmann::json Composite(const std::string& kind, std::vector<nlohmann::json> children) {
  return {{"kind", kind}, {"children", std::move(children)}};
}

nlohmann::json TreeFile(nlohmann::json root, nlohmann::json variables) {
  return {{"variables", std::move(variables)}, {"root", std::move(root)}};
}

}  // namespace behaviour_test
