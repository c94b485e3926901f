/*
 * Converts between calendar fields, text and Unix seconds, the one value a DateTime holds. Parse
 * checks a text's shape and ranges, then takes the UTC or the local conversion depending on a
 * final Z. ToStoredText writes a form that Parse can read back, while ToText shows the local
 * calendar. Local conversions follow the process's time zone, so the same fields can give
 * different seconds elsewhere.
 */
#include "engine/data/DateTime.h"

#include <charconv>
#include <cstdio>
#include <ctime>

namespace engine {

namespace {

// std::tm counts years from 1900 and months from 0, so March 2024 becomes tm_year 124 and tm_mon
// 2.
std::tm Fields(int year, int month, int day, int hour, int minute, int second) {
  std::tm fields{};
  fields.tm_year = year - 1900;
  fields.tm_mon = month - 1;
  fields.tm_mday = day;
  fields.tm_hour = hour;
  fields.tm_min = minute;
  fields.tm_sec = second;
  fields.tm_isdst = -1;  // let the zone rules say whether summer time applies
  return fields;
}

std::int64_t LocalToUnix(int year, int month, int day, int hour, int minute, int second) {
  std::tm fields = Fields(year, month, day, hour, minute, second);
  return static_cast<std::int64_t>(std::mktime(&fields));
}

std::int64_t UtcToUnix(int year, int month, int day, int hour, int minute, int second) {
  std::tm fields = Fields(year, month, day, hour, minute, second);
  return static_cast<std::int64_t>(timegm(&fields));
}

std::string Format(const std::tm& fields, const char* zone) {
  // strftime's %Y does not pad years below 1000, and year 1 must read "0001".
  char text[48];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d%s", fields.tm_year + 1900, fields.tm_mon + 1,
                fields.tm_mday, fields.tm_hour, fields.tm_min, fields.tm_sec, zone);
  return text;
}

bool ReadNumber(std::string_view text, std::size_t at, std::size_t digits, int& out) {
  if (at + digits > text.size()) {
    return false;
  }
  // from_chars alone would accept a minus sign or stop early at a non-digit; requiring digits
  // throughout rejects "-5" and "5x" as a month.
  for (std::size_t i = at; i < at + digits; ++i) {
    if (text[i] < '0' || text[i] > '9') {
      return false;
    }
  }
  auto result = std::from_chars(text.data() + at, text.data() + at + digits, out);
  return result.ec == std::errc{};
}

}  // namespace

DateTime::DateTime() : seconds(LocalToUnix(1, 1, 1, 0, 0, 0)) {}

DateTime DateTime::Now() { return DateTime(static_cast<std::int64_t>(std::time(nullptr))); }

DateTime DateTime::FromUnixSeconds(std::int64_t unixSeconds) { return DateTime(unixSeconds); }

DateTime DateTime::FromLocal(int year, int month, int day, int hour, int minute, int second) {
  return DateTime(LocalToUnix(year, month, day, hour, minute, second));
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
  // yyyy-MM-dd HH:mm:ss
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  // The length is tested first, which makes the fixed indexes up to 18 valid here and in the reads
  // below.
  if (text.size() < 19 || text[4] != '-' || text[7] != '-' || (text[10] != ' ' && text[10] != 'T') ||
      text[13] != ':' || text[16] != ':') {
    return std::nullopt;
  }
  if (!ReadNumber(text, 0, 4, year) || !ReadNumber(text, 5, 2, month) || !ReadNumber(text, 8, 2, day) ||
      !ReadNumber(text, 11, 2, hour) || !ReadNumber(text, 14, 2, minute) ||
      !ReadNumber(text, 17, 2, second)) {
    return std::nullopt;
  }
  // Index 18 is known to be a digit by now, so a Z can only stand at 19 or later, and removing it
  // leaves the date and time whole.
  const bool utc = NamesZone(text);
  if (utc) text.remove_suffix(1);
  if (text.size() > 19) {
    if (text[19] != '.') {
      return std::nullopt;
    }
    // The fraction must be digits but is dropped, not rounded: 12:00:00.987 gives 12:00:00.
    for (std::size_t i = 20; i < text.size(); ++i) {
      if (text[i] < '0' || text[i] > '9') {
        return std::nullopt;
      }
    }
  }
  // The fields hold digits only, so hour, minute and second need no lower bound. Second 60 passes,
  // and the conversion carries 23:59:60 over to 00:00:00 of the next day.
  if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60) {
    return std::nullopt;
  }
  return DateTime(utc ? UtcToUnix(year, month, day, hour, minute, second)
                     : LocalToUnix(year, month, day, hour, minute, second));
}

bool DateTime::NamesZone(std::string_view text) { return !text.empty() && text.back() == 'Z'; }

std::string DateTime::ToText() const {
  std::time_t value = static_cast<std::time_t>(seconds);
  std::tm fields{};
  // The call fails when the year does not fit the int in std::tm; the never-saved text stands in
  // for such a value.
  if (localtime_r(&value, &fields) == nullptr) {
    return "0001-01-01 00:00:00";
  }
  return Format(fields, "");
}

std::string DateTime::ToStoredText() const {
  // The default is a local midnight, which gmtime_r would shift by the zone's offset. Written
  // without a Z, it is read back by Parse as local midnight in whatever zone is then current, and
  // so equals the default again.
  if (*this == DateTime()) return "0001-01-01 00:00:00";
  std::time_t value = static_cast<std::time_t>(seconds);
  std::tm fields{};
  if (gmtime_r(&value, &fields) == nullptr) {
    return "0001-01-01 00:00:00";
  }
  return Format(fields, "Z");
}

}  // namespace engine
