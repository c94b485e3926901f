#pragma once

#include <string>

namespace engine {

// One thing wrong with a map: where (an object path, "grid", "water/Lake"...) and why.
class MapProblem {
 public:
  std::string where;
  std::string reason;

  std::string Text() const { return where.empty() ? reason : where + ": " + reason; }
};

}  // namespace engine
