/*
 * Checks the load plan's arithmetic without a scene: the stride each row count gives, and which
 * row indexes that stride places outside.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/citizens/CitizenLoadPlan.h"

namespace {

TEST(CitizenLoadPlan, StrideByRowCountAndWhoStartsOutside) {
  struct Case {
    int rows, stride;
    std::vector<int> outsideAmongTheFirst20;  // rows with a job placed outside
  };
  // 19 and 20 rows straddle a step, where the stride jumps from 1 to 5.
  const Case cases[] = {
      {19, 1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}},
      {20, 5, {0, 5, 10, 15}},
      {50, 10, {0, 10}},
      {100, 20, {0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CitizenLoadPlan::Stride(c.rows), c.stride) << c.rows;
    std::vector<int> outside;
    // Indexes run to 19 whatever the row count, so the 19-row case expects 19 too.
    for (int i = 0; i < 20; ++i)
      if (CitizenLoadPlan::StartsOutside(i, c.stride, 7)) outside.push_back(i);
    EXPECT_EQ(outside, c.outsideAmongTheFirst20) << c.rows;
    // A jobless citizen is always placed outside.
    EXPECT_TRUE(CitizenLoadPlan::StartsOutside(3, c.stride, 0)) << c.rows;
  }
}

}  // namespace
