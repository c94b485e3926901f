/*
 * Turns script text into a list of commands sorted by time. Parse splits a line into "at", a time
 * and a command name, then reads the arguments as that command's shape dictates, checking numbers
 * and key names on the way. The first bad line throws, so no partly read script is returned. Load
 * opens the file and leaves the rest to Parse.
 */
#include "engine/input/InputScript.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/input/KeyCode.h"

namespace engine {

namespace {

// What follows each command: 'p' a path, 'n' a number, 'k' a key name, 'f' a file, 't' the rest of
// the line as a text, 'i' a whole number.
const std::map<std::string, std::string, std::less<>>& Shapes() {
  // One letter stands for one argument, in order: "nnnnn" reads five numbers, "pt" one path word
  // and then the remaining text.
  static const std::map<std::string, std::string, std::less<>> shapes = {
      {"click", "p"},   {"tap", "nn"},      {"drag", "nnnnn"},   {"key", "k"},
      {"type", "pt"},   {"dump-ui", "f"},   {"screenshot", "f"}, {"quit", ""}, {"fast-forward", "n"},
      {"wheel", "nni"}, {"rdrag", "nnnnn"}, {"tap-world", "nn"}, {"drag-world", "nnnnn"},
      {"tap-object", "t"},
  };
  return shapes;
}

bool ReadNumber(const std::string& word, double& out) {
  const char* end = word.data() + word.size();
  auto [ptr, error] = std::from_chars(word.data(), end, out);
  // The whole word has to be used up: "2.5" passes, while "2.5s" stops at the s and fails.
  return error == std::errc() && ptr == end;
}

std::string Trim(std::string text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

}  // namespace

InputScript InputScript::Parse(std::istream& in, const std::string& file) {
  InputScript script;
  script.file = file;
  std::string text;
  int number = 0;
  // Always throws, so code after a check can rely on it having passed. `number` is captured by
  // reference and names the line being read.
  auto fail = [&](const std::string& message) {
    throw InputScriptError(file + " line " + std::to_string(number) + ": " + message, number);
  };
  while (std::getline(in, text)) {
    // Counted before blank and comment lines are skipped, so it matches the line in the file.
    ++number;
    text = Trim(text);
    if (text.empty() || text.front() == '#') continue;
    std::istringstream words(text);
    std::string at, when, name;
    words >> at >> when >> name;
    if (at != "at") fail("a command starts with \"at SECONDS\"");
    Command command;
    command.line = number;
    if (!ReadNumber(when, command.at) || command.at < 0) fail("\"" + when + "\" is no time in seconds");
    const auto shape = Shapes().find(name);
    // An empty name isn't in the table either, so it is tested first to get its own message.
    if (name.empty()) fail("no command after the time");
    if (shape == Shapes().end()) fail("unknown command \"" + name + "\"");
    command.name = name;
    for (const char kind : shape->second) {
      std::string word;
      if (kind == 't') {
        // Takes everything left on the line, spaces included, so 't' has to be the last letter of
        // a shape.
        std::getline(words, word);
        word = Trim(word);
        if (word.empty()) fail(name + " needs a text after its path");
        command.args.push_back(word);
        continue;
      }
      if (!(words >> word)) fail(name + " needs " + std::to_string(shape->second.size()) + " arguments");
      if (kind == 'n' || kind == 'i') {
        double value = 0;
        if (!ReadNumber(word, value)) fail("\"" + word + "\" is no number");
        // Converting to a whole number and back drops the fraction: 2.5 comes back as 2 and is
        // refused, 2.0 passes.
        if (kind == 'i' && value != static_cast<double>(static_cast<long long>(value)))
          fail("\"" + word + "\" is no whole number");
        command.numbers.push_back(value);
      } else if (kind == 'k') {
        if (!KeyCodeFromName(word)) fail("no key named \"" + word + "\"");
        command.args.push_back(word);
      } else {
        command.args.push_back(word);
      }
    }
    std::string extra;
    if (words >> extra) fail("too many arguments for " + name + " (\"" + extra + "\")");
    // These three shapes end with the duration, so it is the last number read.
    if ((name == "drag" || name == "rdrag" || name == "drag-world") && command.numbers.back() < 0)
      fail(name + " needs a duration of 0 seconds or more");
    script.commands.push_back(std::move(command));
  }
  // A plain sort could swap two commands given for the same second.
  std::stable_sort(script.commands.begin(), script.commands.end(),
                   [](const Command& a, const Command& b) { return a.at < b.at; });
  return script;
}

InputScript InputScript::Load(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw InputScriptError("cannot read the script " + path, 0);
  return Parse(in, path);
}

}  // namespace engine
