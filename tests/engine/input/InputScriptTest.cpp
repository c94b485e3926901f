/*
 * Checks the parser that turns a play script's text into commands sorted by time, and the errors
 * it throws for lines it cannot read. Scripts are fed from string streams, and the file name
 * passed along serves to label the error messages.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/input/InputScript.h"

namespace {

using engine::InputScript;

TEST(InputScriptTest, CommandsAreReadInTimeOrderWithTheirArguments) {
  std::istringstream in(
      "# a comment\n"
      "\n"
      "at 3 type TitleCanvas/Name  Old   Thornvale \n"
      "at 1.5 click **/Next\n"
      "at 1.5 wheel 640 360 -2\n"
      "at 0 quit\n");
  const InputScript script = InputScript::Parse(in, "play.txt");
  // Must hold before the commands are indexed below.
  ASSERT_EQ(script.commands.size(), 4u);
  EXPECT_EQ(script.commands[0].name, "quit");
  EXPECT_EQ(script.commands[1].name, "click");
  EXPECT_EQ(script.commands[1].args, std::vector<std::string>{"**/Next"});
  EXPECT_EQ(script.commands[1].line, 4);
  EXPECT_EQ(script.commands[2].numbers, (std::vector<double>{640, 360, -2}));
  // Spaces around the typed text are dropped, but the three inside it stay.
  EXPECT_EQ(script.commands[3].args, (std::vector<std::string>{"TitleCanvas/Name", "Old   Thornvale"}));
}

TEST(InputScriptTest, ABadLineIsAnErrorNamingItsLine) {
  struct Case {
    const char* line;
    const char* message;
  };
  const Case cases[] = {
      {"at 2 clik TitleCanvas/Slots/Slot0", "unknown command \"clik\""},
      {"click TitleCanvas/Slots/Slot0", "a command starts with \"at SECONDS\""},
      {"at soon quit", "\"soon\" is no time in seconds"},
      {"at 1 tap 10", "tap needs 2 arguments"},
      {"at 1 tap 10 ten", "\"ten\" is no number"},
      {"at 1 wheel 10 10 1.5", "\"1.5\" is no whole number"},
      {"at 1 key Esc", "no key named \"Esc\""},
      {"at 1 quit now", "too many arguments for quit (\"now\")"},
      {"at 1 drag 0 0 10 10 -1", "drag needs a duration of 0 seconds or more"},
      {"at 1 type TitleCanvas/Name", "type needs a text after its path"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    std::istringstream in(std::string("at 0 tap 1 1\n# fine so far\n") + c.line + "\n");
    try {
      InputScript::Parse(in, "bad.txt");
      // Reached only if the parser accepts the bad line.
      ADD_FAILURE() << "no error";
    } catch (const engine::InputScriptError& error) {
      EXPECT_EQ(error.line(), 3);
      EXPECT_EQ(std::string(error.what()), std::string("bad.txt line 3: ") + c.message);
    }
  }
}

}  // namespace
