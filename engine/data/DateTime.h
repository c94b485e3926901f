#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A wall-clock instant as the saves keep it: written as local time "yyyy-MM-dd HH:mm:ss" (no zone, whole
// seconds) and read back through the same local calendar. A default value is midnight of 1 January of
// year 1, local time: the kingdom uses that date to mean "never saved".
class DateTime {
 public:
  DateTime();

  static DateTime Now();
  static DateTime FromUnixSeconds(std::int64_t seconds);
  // The instant that the local calendar shows as the given fields; out-of-range fields are normalised the
  // way the C library does (month 13 is January of the next year).
  static DateTime FromLocal(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
  // Reads "yyyy-MM-dd HH:mm:ss" (a trailing fraction of seconds is ignored); nothing for any other text.
  static std::optional<DateTime> Parse(std::string_view text);

  std::int64_t UnixSeconds() const { return seconds; }
  DateTime AddSeconds(std::int64_t delta) const { return FromUnixSeconds(seconds + delta); }
  std::string ToText() const;

  friend auto operator<=>(const DateTime&, const DateTime&) = default;

 private:
  explicit DateTime(std::int64_t unixSeconds) : seconds(unixSeconds) {}

  std::int64_t seconds;
};

}  // namespace engine
