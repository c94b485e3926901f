#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <utility>
#include <vector>

namespace combattest {

// A random source that answers from a script, in order, and fails the test when a draw falls outside
// the range it was asked for or the script runs out. It keeps every range it was asked for.
class ScriptedRange {
 public:
  explicit ScriptedRange(std::vector<int> answers) : answers_(answers.begin(), answers.end()) {}
  int operator()(int min, int maxExclusive) {
    asked.emplace_back(min, maxExclusive);
    if (answers_.empty()) {
      ADD_FAILURE() << "no scripted draw left for [" << min << ", " << maxExclusive << ")";
      return min;
    }
    const int value = answers_.front();
    answers_.pop_front();
    EXPECT_TRUE(value >= min && value < maxExclusive)
        << "scripted " << value << " outside [" << min << ", " << maxExclusive << ")";
    return value;
  }
  bool Exhausted() const { return answers_.empty(); }
  std::vector<std::pair<int, int>> asked;

 private:
  std::deque<int> answers_;
};

// A std::function that draws from `source` (kept by reference).
inline auto From(ScriptedRange& source) {
  return [&source](int min, int maxExclusive) { return source(min, maxExclusive); };
}

}  // namespace combattest
