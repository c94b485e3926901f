/*
 * Turns the JSON text of one animator controller into a shared, read-only controller, or into a
 * list of problems with their lines. Read and ReadFile both end in FromJson, which runs a Parser
 * over the parsed document. The parser fills the controller in a fixed order, parameters first and
 * then clips with their events, since clips store parameters by index. A bad entry adds a problem
 * and parsing goes on where it can, so one run can report many; the controller is handed out only
 * if the list stays empty.
 */
#include "engine/animation/AnimatorControllerReader.h"

#include <algorithm>

#include "engine/animation/AnimationHookRegistry.h"
#include "engine/core/LinedJson.h"

namespace engine {

namespace {

using Json = nlohmann::json;
using Controller = AnimatorController;
using Type = Controller::ParameterType;

// The clips every unit figure's controller must have: without them an attack never ends.
constexpr const char* unitClips[] = {"Attack", "Shoot", "Hit", "Die"};

// Holds references only, so the JSON, the controller and the problem list must outlive it. After a
// problem the controller may contain half-filled clips; that is acceptable only because FromJson
// then drops it.
class Parser {
 public:
  Parser(const LinedJson& json, Controller& out, std::vector<ContentProblem>& problems)
      : json_(json), out_(out), problems_(problems) {}

  void Document() {
    const Json& document = json_.document();
    if (!document.is_object()) {
      Problem("(controller)", "", "a controller file is an object with \"parameters\" and \"clips\"");
      return;
    }
    // An unknown key is a full problem, so a misspelt "clip" makes the file fail instead of being
    // quietly passed over.
    for (const auto& [key, value] : document.items())
      if (key != "role" && key != "parameters" && key != "clips")
        Problem("(controller)", "/" + key, "unknown key \"" + key + "\"");
    if (const auto role = document.find("role"); role != document.end()) {
      if (role->is_string())
        out_.role = role->get<std::string>();
      else
        Problem("(controller)", "/role", "the role is a text");
    }
    // Must run before the clips, which look up parameters by name in the list filled here. A file
    // without this key goes on with an empty list, and a clip naming a trigger is then reported as
    // using an undeclared parameter.
    Parameters(document.contains("parameters") ? document["parameters"] : Json::array());
    const auto clips = document.find("clips");
    if (clips == document.end() || !clips->is_array()) {
      Problem("(controller)", "", "a controller has a list of \"clips\"");
      return;
    }
    for (std::size_t i = 0; i < clips->size(); ++i) Clip((*clips)[i], JsonPointerChild("/clips", i));
    // Runs after the last clip, so clips may stand in any order. A named clip with problems of its
    // own is still found here and is not reported as missing as well.
    if (out_.role == "unit")
      for (const char* name : unitClips)
        if (out_.FindClip(name) < 0)
          Problem("(controller)", "/clips", std::string("a unit needs the clip ") + name);
  }

 private:
  // `path` tells a person which entry is meant, while `pointer` is the JSON pointer used to look
  // up the line. The empty pointer means the whole document.
  void Problem(const std::string& path, const std::string& pointer, std::string message) {
    problems_.push_back({path, json_.LineOf(pointer), std::move(message)});
  }

  void Parameters(const Json& list) {
    if (!list.is_array()) {
      Problem("(controller)", "/parameters", "\"parameters\" is a list");
      return;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
      const std::string pointer = JsonPointerChild("/parameters", i);
      const Json& entry = list[i];
      if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string()) {
        Problem("parameters[" + std::to_string(i) + "]", pointer,
                "a parameter has a \"name\" and a \"type\"");
        continue;
      }
      const std::string name = entry["name"].get<std::string>();
      const std::string where = "parameter " + name;
      const std::string type = entry.value("type", std::string());
      Controller::Parameter parameter{name, Type::Bool};
      if (type == "bool")
        parameter.type = Type::Bool;
      else if (type == "int")
        parameter.type = Type::Int;
      else if (type == "float")
        parameter.type = Type::Float;
      else if (type == "trigger")
        parameter.type = Type::Trigger;
      else {
        Problem(where, pointer, "the type must be one of bool, int, float, trigger");
        continue;
      }
      // Names must be unique because FindParameter returns the first match: a second parameter of
      // the same name could not be reached by name.
      if (out_.FindParameter(name) >= 0) {
        Problem(where, pointer, "the parameter " + name + " is declared twice");
        continue;
      }
      // The position in this list is the index that clips store: with Attack and then Bow
      // declared, a condition on Bow keeps 1. A refused entry takes no index.
      out_.parameters.push_back(std::move(parameter));
    }
  }

  // The parameter named by `value`, of one of `types`; -1 (and a problem) otherwise.
  int ParameterOf(const Json& value, std::initializer_list<Type> types, const std::string& where,
                  const std::string& pointer, const char* role) {
    // `role` is just the word for the messages: "trigger", "bool" or "condition". Each failure
    // records its own problem, so callers need not add one for -1.
    if (!value.is_string()) {
      Problem(where, pointer, std::string("the ") + role + " names a parameter");
      return -1;
    }
    const std::string name = value.get<std::string>();
    const int index = out_.FindParameter(name);
    if (index < 0) {
      Problem(where, pointer, "the " + std::string(role) + " names the undeclared parameter " + name);
      return -1;
    }
    if (std::find(types.begin(), types.end(), out_.parameters[index].type) == types.end()) {
      Problem(where, pointer,
              "the " + std::string(role) + " parameter " + name + " is not of the right type");
      return -1;
    }
    return index;
  }

  // Appends the clip even when some of its fields were refused, so that later checks by name still
  // see it. An entry without a name is the exception and is dropped.
  void Clip(const Json& entry, const std::string& pointer) {
    if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string()) {
      Problem("clip", pointer, "a clip has a \"name\"");
      return;
    }
    Controller::Clip clip;
    clip.name = entry["name"].get<std::string>();
    const std::string where = "clip " + clip.name;
    for (const auto& [key, value] : entry.items())
      if (key != "name" && key != "layer" && key != "length" && key != "loop" && key != "trigger" &&
          key != "bool" && key != "when" && key != "events")
        Problem(where, JsonPointerChild(pointer, key), "unknown key \"" + key + "\"");
    if (out_.FindClip(clip.name) >= 0) Problem(where, pointer, "the clip " + clip.name + " is there twice");
    // An absent layer means 0. The integer test has to come first: get<int> would cut 1.5 down to
    // 1 and would throw on a text.
    const Json layer = entry.value("layer", Json(0));
    if (!layer.is_number_integer() || layer.get<int>() < 0 || layer.get<int>() > 7)
      Problem(where, JsonPointerChild(pointer, "layer"), "the layer is a whole number from 0 to 7");
    else
      clip.layer = layer.get<int>();
    // An absent length becomes null and fails the number test, so it must be given. A refused
    // length leaves 0 in the clip, which Event takes as "not known".
    const Json length = entry.value("length", Json());
    if (!length.is_number() || length.get<float>() <= 0)
      Problem(where, JsonPointerChild(pointer, "length"), "a clip has a \"length\" in seconds, above 0");
    else
      clip.length = length.get<float>();
    const Json loop = entry.value("loop", Json(false));
    if (!loop.is_boolean()) Problem(where, JsonPointerChild(pointer, "loop"), "\"loop\" is true or false");
    clip.loop = loop.is_boolean() && loop.get<bool>();

    const bool byTrigger = entry.contains("trigger");
    // Equal means that both keys are there or neither is; exactly one of them gets through.
    if (byTrigger == entry.contains("bool")) {
      Problem(where, pointer, "a clip is started by one \"trigger\" or one \"bool\"");
    } else {
      const char* key = byTrigger ? "trigger" : "bool";
      // The key decides the type asked for, so "trigger" cannot name a bool parameter. A failed
      // lookup leaves -1 in `start`, but the problem recorded with it keeps such a clip from
      // reaching a caller.
      clip.start = ParameterOf(entry[key], {byTrigger ? Type::Trigger : Type::Bool}, where,
                               JsonPointerChild(pointer, key), key);
    }
    if (const auto when = entry.find("when"); when != entry.end()) {
      if (!when->is_object()) {
        Problem(where, JsonPointerChild(pointer, "when"), "\"when\" maps bool parameters to true or false");
      } else {
        for (const auto& [name, value] : when->items()) {
          const std::string at = JsonPointerChild(JsonPointerChild(pointer, "when"), name);
          // The name is wrapped as a JSON text so that the same lookup serves here. Name and value
          // are checked separately, so an entry wrong in both gets two problems.
          const int parameter = ParameterOf(Json(name), {Type::Bool}, where, at, "condition");
          if (!value.is_boolean()) Problem(where, at, "a condition is true or false");
          if (parameter >= 0 && value.is_boolean()) clip.when.push_back({parameter, value.get<bool>()});
        }
      }
    }
    if (const auto events = entry.find("events"); events != entry.end()) {
      if (!events->is_array()) {
        Problem(where, JsonPointerChild(pointer, "events"), "\"events\" is a list");
      } else {
        for (std::size_t i = 0; i < events->size(); ++i)
          Event((*events)[i], JsonPointerChild(JsonPointerChild(pointer, "events"), i), where, clip);
        // Events may be written in any order. The stable sort keeps file order among equal times:
        // 0.4, 0.05, 0.4 becomes 0.05, then the first 0.4, then the second.
        std::stable_sort(clip.events.begin(), clip.events.end(),
                         [](const auto& a, const auto& b) { return a.time < b.time; });
      }
    }
    // Layers count from 0, so clips on layers 0 and 2 give a count of 3, with the unused layer 1
    // included. The layer is read before the clip is moved away below.
    out_.layerCount = std::max(out_.layerCount, clip.layer + 1);
    out_.clips.push_back(std::move(clip));
  }

  // Appends one event to `clip`, unless it is refused. The clip's length must have been read
  // before, since the event's time is checked against it.
  void Event(const Json& entry, const std::string& pointer, const std::string& where,
             Controller::Clip& clip) {
    const bool hasHook = entry.is_object() && entry.contains("hook") && entry["hook"].is_string();
    const bool hasSound = entry.is_object() && entry.contains("sound") && entry["sound"].is_string() &&
                          !entry["sound"].get<std::string>().empty();
    if (!entry.is_object() || (!hasHook && !hasSound)) {
      Problem(where, pointer, "an event names its \"time\" and its \"hook\" or \"sound\"");
      return;
    }
    for (const auto& [key, value] : entry.items())
      if (key != "hook" && key != "time" && key != "argument" && key != "sound")
        Problem(where, JsonPointerChild(pointer, key), "unknown key \"" + key + "\"");
    const std::string hook = hasHook ? entry["hook"].get<std::string>() : std::string();
    if (hasHook && !AnimationHookRegistry::IsDeclared(hook)) {
      Problem(where, JsonPointerChild(pointer, "hook"), "the event calls the unknown hook " + hook);
      return;
    }
    const Json time = entry.value("time", Json());
    // Both ends are allowed: with a length of 0.8, times 0 and 0.8 pass and 0.9 does not. If the
    // length was refused it is still 0, and the upper bound is skipped so that one bad length does
    // not add a problem for each event.
    if (!time.is_number() || time.get<float>() < 0 || (clip.length > 0 && time.get<float>() > clip.length)) {
      Problem(where, JsonPointerChild(pointer, "time"), "the event's time lies within the clip's length");
      return;
    }
    const Json argument = entry.value("argument", Json(0));
    if (!argument.is_number()) {
      Problem(where, JsonPointerChild(pointer, "argument"), "an event's argument is a number");
      return;
    }
    int hookIndex = -1;
    // Comes after all the checks, so a refused event adds no hook. Each name is stored once and
    // events keep its index: AttackCheck, AttackResult, AttackCheck give 0, 1, 0. insert may move
    // the vector's storage, so the iterator it returns replaces the old one before the index is
    // taken.
    if (hasHook) {
      auto found = std::find(out_.hooks.begin(), out_.hooks.end(), hook);
      if (found == out_.hooks.end()) found = out_.hooks.insert(out_.hooks.end(), hook);
      hookIndex = static_cast<int>(found - out_.hooks.begin());
    }
    clip.events.push_back({time.get<float>(), hookIndex, argument.get<float>(),
                           hasSound ? entry["sound"].get<std::string>() : std::string()});
  }

  const LinedJson& json_;
  Controller& out_;
  std::vector<ContentProblem>& problems_;
};

}  // namespace

AnimatorControllerReader::Result AnimatorControllerReader::Read(std::string_view text,
                                                                const std::string& file) {
  // `file` is just the name kept in the controller; nothing is opened under it. The parsed JSON is
  // a temporary that lives until FromJson returns, which is as long as the parser needs it.
  return FromJson(LinedJson::Parse(text), file);
}

AnimatorControllerReader::Result AnimatorControllerReader::ReadFile(const std::string& path) {
  return FromJson(LinedJson::ParseFile(path), path);
}

AnimatorControllerReader::Result AnimatorControllerReader::FromJson(const LinedJson& json,
                                                                    const std::string& file) {
  Result result;
  if (!json.ok()) {
    // An error with a line is put down to the JSON text; without one, the error message stands
    // alone.
    result.problems.push_back({"(file)", json.errorLine(),
                               json.errorLine() > 0 ? "not valid JSON: " + json.error() : json.error()});
    return result;
  }
  auto controller = std::make_shared<AnimatorController>();
  controller->file = file;
  Parser parser(json, *controller, result.problems);
  parser.Document();
  // One problem of any kind, even an unknown key, leaves the controller empty, so a caller who
  // gets one has a fully checked one.
  if (result.problems.empty()) result.controller = std::move(controller);
  return result;
}

}  // namespace engine
