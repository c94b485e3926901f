#pragma once

// The benchmarks' figures: durations in microseconds, medians and percentiles of a run's samples, and a
// program's ratio to its floor printed as the library prints its counters. Inline; no game needed.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace bench {

using Clock = std::chrono::steady_clock;

inline double Micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

// Microseconds since `start`.
inline double UsSince(Clock::time_point start) { return Micros(Clock::now() - start); }

// The middle value (the upper one of an even count); 0 for none.
inline double Median(std::vector<double> values) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// The value a share `p` (0 to 1) of the others lie below; 0 for none.
inline double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  return values[static_cast<std::size_t>(p * static_cast<double>(values.size() - 1))];
}

// A program's ratio to its floor (`measured` over `floor`, the same work done the plainest way in the same
// run), printed on a line of its own under the counter's name, as the library prints its counters.
inline void PrintRatio(double measured, double floor, const char* target, const char* name = "ratio_to_floor") {
  std::printf("  %-16s %8.2f   (target: %s)\n", name, floor > 0.0 ? measured / floor : 0.0, target);
}

}  // namespace bench
