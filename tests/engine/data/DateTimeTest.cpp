#include "engine/data/DateTime.h"

#include <gtest/gtest.h>

#include "tests/engine/data/ScopedTimeZone.h"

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
                           "2024-03-03 25:05:09", "2024-03-03 19:05:09+09:00", "yyyy-MM-dd HH:mm:ss", "12345"}) {
    EXPECT_FALSE(DateTime::Parse(text)) << text;
  }
}

// The saves keep an instant in UTC: written in one zone and read in another (or across a change of summer
// time) it is the same instant, where the local text of earlier versions moved by the zones' difference.
// That zone-less text is still read, as local time; the never-saved date reads as itself everywhere.
TEST(DateTimeTest, AStoredInstantIsTheSameInstantInEveryTimeZone) {
  struct Case {
    const char* savedIn;
    const char* readIn;
    const char* utc;     // the instant
    const char* stored;  // as the saves keep it
  };
  const Case cases[] = {
      {"UTC0", "UTC0", "2026-05-01 10:00:00Z", "2026-05-01 10:00:00Z"},
      {"UTC0", "JST-9", "2026-05-01 10:00:00Z", "2026-05-01 10:00:00Z"},
      {"JST-9", "PST8PDT", "2026-05-01 01:30:00Z", "2026-05-01 01:30:00Z"},
      // 01:30 of 1 November comes twice on the US west coast; the first, summer one is meant.
      {"PST8PDT", "PST8PDT", "2026-11-01 08:30:00Z", "2026-11-01 08:30:00Z"},
      // 02:30 of 8 March does not exist there; the hour after the change is 03:30.
      {"PST8PDT", "UTC0", "2026-03-08 10:30:00Z", "2026-03-08 10:30:00Z"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.savedIn) + " to " + c.readIn);
    std::string stored;
    DateTime instant;
    {
      datafixture::ScopedTimeZone zone(c.savedIn);
      instant = *DateTime::Parse(c.utc);
      stored = instant.ToStoredText();
    }
    EXPECT_EQ(stored, c.stored);
    datafixture::ScopedTimeZone zone(c.readIn);
    EXPECT_EQ(DateTime::Parse(stored), instant);
    EXPECT_EQ((*DateTime::Parse(stored)).AddSeconds(30 * 60).UnixSeconds() - instant.UnixSeconds(), 30 * 60);
  }

  datafixture::ScopedTimeZone tokyo("JST-9");
  // A value of an earlier version: local time without its zone.
  EXPECT_FALSE(DateTime::NamesZone("2026-05-01 19:00:00"));
  EXPECT_EQ(DateTime::Parse("2026-05-01 19:00:00"), DateTime::Parse("2026-05-01 10:00:00Z"));
  EXPECT_EQ(DateTime::Parse("2026-05-01 19:00:00")->ToStoredText(), "2026-05-01 10:00:00Z");
  EXPECT_EQ(DateTime().ToStoredText(), "0001-01-01 00:00:00");
  datafixture::ScopedTimeZone::Set("PST8PDT");
  EXPECT_EQ(DateTime::Parse("0001-01-01 00:00:00"), DateTime());
}
