#pragma once

#include <string>
#include <type_traits>

#include <exception>
#include <string_view>
#include <utility>

namespace engine {

// Every call the engine makes into game code goes through here: an exception that escapes is
// logged as an error naming what was called ("KingdomController.Awake on 'Hub'") and ends only that
// call; the frame goes on.
class CallbackGuard {
 public:
  // Returns false when the call threw.
  template <class F>
  static bool Run(std::string_view what, F&& call) {
    try {
      std::forward<F>(call)();
      return true;
    } catch (const std::exception& e) {
      Report(what, e.what());
    } catch (...) {
      Report(what, "unknown exception");
    }
    return false;
  }
  // The same, with the description made only when the call threw: the callbacks of every frame
  // (Update on thousands of components) must not build a text each time.
  template <class Describe, class F>
  requires std::is_invocable_r_v<std::string, Describe>
  static bool RunDescribed(Describe&& describe, F&& call) {
    try {
      std::forward<F>(call)();
      return true;
    } catch (const std::exception& e) {
      Report(describe(), e.what());
    } catch (...) {
      Report(describe(), "unknown exception");
    }
    return false;
  }
  static void Report(std::string_view what, std::string_view error);
};

}  // namespace engine
