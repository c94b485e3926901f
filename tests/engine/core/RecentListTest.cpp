#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/RecentList.h"

// A recording fed far more calls than it keeps holds the latest ones, in order, and nothing else.
TEST(RecentList, KeepsOnlyTheLatestEntriesInOrder) {
  engine::RecentList<std::string> calls(4);
  for (int i = 0; i < 1000; ++i) calls.push_back("call " + std::to_string(i));
  EXPECT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls.dropped(), 996u);
  EXPECT_EQ(calls, (std::vector<std::string>{"call 996", "call 997", "call 998", "call 999"}));
  EXPECT_EQ(calls.front(), "call 996");
  EXPECT_EQ(calls.back(), "call 999");

  calls.emplace_back("after");
  EXPECT_EQ(calls.front(), "call 997");
  calls.clear();
  EXPECT_TRUE(calls.empty());
  calls.emplace_back("again");
  EXPECT_EQ(calls, std::vector<std::string>{"again"});
}

// The stand-ins' lists keep a few hundred entries by default.
TEST(RecentList, DefaultHoldsAFewHundred) {
  engine::RecentList<int> values;
  for (int i = 0; i < 100000; ++i) values.push_back(i);
  EXPECT_EQ(values.size(), engine::RecentList<int>::defaultCapacity);
  EXPECT_EQ(values.back(), 99999);
  EXPECT_EQ(values.front(), 100000 - int(engine::RecentList<int>::defaultCapacity));
}
