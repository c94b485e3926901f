#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A wall-clock instant, in whole seconds. The saves keep it in UTC, "yyyy-MM-dd HH:mm:ssZ", so that it reads
// the same instant in any time zone; a text without the zone (what earlier versions wrote, local time) is
// read through the local calendar. A default value is midnight of 1 January of year 1, local time: the
// kingdom uses that date to mean "never saved", and it is kept as "0001-01-01 00:00:00" in every zone.
class DateTime {
 public:
  DateTime();

  static DateTime Now();
  static DateTime FromUnixSeconds(std::int64_t seconds);
  // The instant that the local calendar shows as the given fields; out-of-range fields are normalised the
  // way the C library does (month 13 is January of the next year).
  static DateTime FromLocal(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
  // Reads "yyyy-MM-dd HH:mm:ss" (a trailing fraction of seconds is ignored) as local time, or the same
  // followed by "Z" as UTC; nothing for any other text.
  static std::optional<DateTime> Parse(std::string_view text);
  // Whether a text Parse reads names its zone (UTC).
  static bool NamesZone(std::string_view text);

  std::int64_t UnixSeconds() const { return seconds; }
  DateTime AddSeconds(std::int64_t delta) const { return FromUnixSeconds(seconds + delta); }
  // Local time, "yyyy-MM-dd HH:mm:ss": for the player and the logs.
  std::string ToText() const;
  // As the saves keep it: UTC with "Z", the never-saved date as its zone-less text.
  std::string ToStoredText() const;

  friend auto operator<=>(const DateTime&, const DateTime&) = default;

 private:
  explicit DateTime(std::int64_t unixSeconds) : seconds(unixSeconds) {}

  std::int64_t seconds;
};

}  // namespace engine
