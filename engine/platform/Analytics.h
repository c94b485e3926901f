#pragma once

#include <string>

#include "engine/core/RecentList.h"

namespace engine {

// The analytics client. The latest few hundred events are kept in memory (and every one traced to the
// log); a real back end can be put behind the same calls. Tests read what was sent through events().
class Analytics {
 public:
  enum class Kind { Design, Progression, Ad, GameEnd };
  struct Sent {
    Kind kind;
    std::string name;
    std::string detail;
  };

  static void DesignEvent(const std::string& name);
  static void ProgressionEvent(const std::string& status, const std::string& name);
  static void AdEvent(const std::string& action, const std::string& placement);
  // The end-of-play event, sent when the application quits.
  static void GameEnd();

  static const RecentList<Sent>& events();
  static void Clear();
};

}  // namespace engine
