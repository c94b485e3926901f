#include "engine/data/DateTime.h"

#include <gtest/gtest.h>

using engine::DateTime;

TEST(DateTimeTest, WritesLocalTimeAsTheSavesKeepIt) {
  // Seven minutes past seven in the evening, 3 March 2024, as the slot's date columns hold it.
  const auto stamp = DateTime::FromLocal(2024, 3, 3, 19, 5, 9);
  EXPECT_EQ(stamp.ToText(), "2024-03-03 19:05:09");
  EXPECT_EQ(DateTime::Parse("2024-03-03 19:05:09"), stamp);
  EXPECT_EQ(DateTime::Parse("2024-03-03 19:05:09.1234"), stamp);
  EXPECT_EQ(stamp.AddSeconds(60 * 60 * 24).ToText(), "2024-03-04 19:05:09");

  // "Never saved" is year 1, padded to four digits.
  EXPECT_EQ(DateTime().ToText(), "0001-01-01 00:00:00");
  EXPECT_EQ(DateTime::Parse("0001-01-01 00:00:00"), DateTime());

  const auto now = DateTime::Now();
  EXPECT_EQ(DateTime::Parse(now.ToText()), now);
  EXPECT_LT(stamp, now);
}

TEST(DateTimeTest, RejectsTextThatIsNoDate) {
  for (const char* text : {"", "2024-03-03", "2024/03/03 19:05:09", "2024-13-03 19:05:09",
                           "2024-03-03 25:05:09", "2024-03-03 19:05:09Z", "yyyy-MM-dd HH:mm:ss", "12345"}) {
    EXPECT_FALSE(DateTime::Parse(text)) << text;
  }
}
