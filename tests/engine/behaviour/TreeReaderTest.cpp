/*
 * Feeds small broken tree files to the reader as text and checks the first problem it reports for
 * each. A case joins its lines into one text, reads it, expects no tree, and compares the
 * described problem with the file, line, node path and message it should name. Nothing is read
 * from disk: "t.json" is only the name that appears in the messages.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScriptedTasks.h"
#include "engine/behaviour/BehaviourTreeReader.h"

using engine::BehaviourTreeReader;

namespace {

// Each broken file is a few lines, so that the line a problem names can be checked by eye.
TEST(TreeReaderTest, BrokenTreesAreRejectedNamingNodeAndLine) {
  // One broken file. Each entry of lines becomes one line of the text, so its position, counted
  // from 1, is the line number that expected must name.
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    std::string expected;  // file:line: path: message, or its start
  };
  // The members of a valid leaf without the surrounding braces, so that a case can place it on a
  // line of its choice or make it the root itself.
  const std::string leaf = R"("kind": "Action", "task": "ScriptedAction", "fields": {"label": "x"})";
  const std::vector<Case> cases = {
      {"not JSON",
       {R"({"root": {"kind": "Sequence",)", R"(  "children": [}})"},
       "t.json:2: (file): not valid JSON"},
      {"no root", {R"({"variables": []})"}, "t.json:1: (tree): the tree has no \"root\" node"},
      {"unknown node kind",
       {R"({"root": {"kind": "Sequence", "children": [)", R"(  {"kind": "Parallel", "children": []}]}})"},
       "t.json:2: Sequence/0:Parallel: unknown node kind \"Parallel\""},
      {"unknown task",
       {R"({"root": {"kind": "Selector", "children": [)", R"(  {"kind": "Action", "task": "Dance"}]}})"},
       "t.json:2: Selector/0:Dance: unknown task \"Dance\""},
      {"a condition naming an action",
       {R"({"root": {"kind": "Conditional", "task": "ScriptedAction", "fields": {"label": "x"}}})"},
       "t.json:1: ScriptedAction: the task ScriptedAction is an Action, not a Conditional"},
      {"unknown field",
       {R"({"root": {"kind": "Action", "task": "ScriptedAction",)", R"(  "fields": {"label": "x",)",
        R"(  "colour": "red"}}})"},
       "t.json:3: ScriptedAction: the task ScriptedAction has no field \"colour\""},
      {"a literal of the wrong type",
       {R"({"root": {"kind": "Action", "task": "ScriptedAction",)", R"(  "fields": {"label": 4}}})"},
       "t.json:2: ScriptedAction: the field label is text, not a whole number"},
      {"a variable of the wrong type",
       {R"({"variables": [{"name": "n", "type": "int"}],)",
        R"( "root": {"kind": "Action", "task": "ScriptedAction",)",
        R"(  "fields": {"label": {"variable": "n"}}}})"},
       "t.json:3: ScriptedAction: the field label is text but the variable n is int"},
      {"an undeclared variable",
       {R"({"root": {"kind": "Action", "task": "ScriptedAction",)",
        R"(  "fields": {"label": {"variable": "who"}}}})"},
       "t.json:2: ScriptedAction: the field label names the undeclared variable who"},
      {"a field left out",
       {R"({"root": {"kind": "Sequence", "children": [)",
        R"(  {"kind": "Action", "task": "ScriptedAction"}]}})"},
       "t.json:2: Sequence/0:ScriptedAction: the field label of ScriptedAction is not given"},
      {"a composite without children",
       {R"({"root": {"kind": "Sequence", "children": [)", "  {" + leaf + "},",
        R"(  {"kind": "Selector", "children": []}]}})"},
       "t.json:3: Sequence/1:Selector: a Selector needs children"},
      {"an inverter with two children",
       {R"({"root": {"kind": "Inverter", "children": [)", "  {" + leaf + "}, {" + leaf + "}]}}"},
       "t.json:1: Inverter: an Inverter has exactly one child"},
      {"a variable of no known type",
       {R"({"variables": [)", R"(  {"name": "n", "type": "integer"}],)", R"( "root": {)" + leaf + "}}"},
       "t.json:2: variable n: the type must be one of object, int, float, bool, text"},
      {"a misspelt key",
       {R"({"root": {"kind": "Sequence", "childs": [{)" + leaf + "}]}}"},
       "t.json:1: Sequence: unknown key \"childs\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string text;
    for (const auto& line : c.lines) text += line + "\n";
    const auto result = BehaviourTreeReader::Read(text, "t.json");
    EXPECT_EQ(result.tree, nullptr);
    // An assertion rather than an expectation, because front() on an empty list is undefined.
    ASSERT_FALSE(result.problems.empty());
    const auto told = BehaviourTreeReader::Describe("t.json", result.problems.front());
    // Only as much as expected holds is compared, so a message may go on after it, as with a
    // parser's own details.
    EXPECT_EQ(told.substr(0, c.expected.size()), c.expected) << told;
  }
}

}  // namespace
