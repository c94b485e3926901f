#include <gtest/gtest.h>

#include "engine/platform/FrameTimes.h"

namespace {

TEST(FrameTimesTest, MeanAndNearestRankPercentile) {
  engine::FrameTimes none;
  EXPECT_EQ(none.Summary(), "frame time: mean 0.00 ms, 95th percentile 0.00 ms over 0 frames");

  engine::FrameTimes times;
  // Nineteen 10 ms frames and one 50 ms hitch: the hitch is the top 5 %, so the 95th percentile is 10.
  for (int i = 0; i < 19; ++i) times.Add(0.010);
  times.Add(0.050);
  EXPECT_DOUBLE_EQ(times.meanMilliseconds(), 12.0);
  EXPECT_DOUBLE_EQ(times.percentile95Milliseconds(), 10.0);
  // One hitch more reaches into the 95th percentile.
  times.Add(0.050);
  EXPECT_DOUBLE_EQ(times.percentile95Milliseconds(), 50.0);
  EXPECT_EQ(times.Summary(), "frame time: mean 13.81 ms, 95th percentile 50.00 ms over 21 frames");
}

}  // namespace
