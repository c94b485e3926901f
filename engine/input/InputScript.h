#pragma once

#include <istream>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

// A bad line of an input script; the message names the file and the line.
class InputScriptError : public std::runtime_error {
 public:
  InputScriptError(const std::string& message, int line) : std::runtime_error(message), line_(line) {}
  int line() const { return line_; }

 private:
  int line_;
};

// Scripted input, one command a line, at a time in seconds of game time since the start:
//
//   at 2.5 click TitleCanvas/Slots/Slot0     a UI node by its path (or **/NAME, the one shown node of
//                                            that name at any depth)
//   at 3 tap 640 360                         screen pixels from the bottom-left; up the next frame
//   at 3 drag 600 300 700 300 0.5            from, to, seconds
//   at 4 key Escape
//   at 5 type TitleCanvas/NameSetter Thornvale
//   at 6 dump-ui ui.txt                      the UI tree as text, with rectangles
//   at 6 screenshot title.png                windowed runs
//   at 7 wheel 640 360 2                     notches (up > 0): a pinch
//   at 7 rdrag 600 300 700 300 0.5           a two-finger drag (the right button)
//   at 8 tap-world 10 -4                     a ground point (x, z) seen through the game camera
//   at 8 drag-world 0 0 10 10 1
//   at 9 fast-forward 300                    300 s of game time at the fixed step, undrawn
//   at 9 quit
//
// Blank lines and lines starting with '#' are skipped. Reading checks every line: an unknown command
// or a wrong argument is an error naming its line. Paths are checked when the command runs.
class InputScript {
 public:
  struct Command {
    double at = 0.0;
    std::string name;
    // The words after the command; for `type`, the path and then the rest of the line as one text.
    std::vector<std::string> args;
    std::vector<double> numbers;
    int line = 0;
  };

  std::string file;
  // In the order they run (by time, lines of one time in file order).
  std::vector<Command> commands;

  static InputScript Parse(std::istream& in, const std::string& file);
  // Throws InputScriptError (line 0 when the file cannot be read).
  static InputScript Load(const std::string& path);
};

}  // namespace engine
