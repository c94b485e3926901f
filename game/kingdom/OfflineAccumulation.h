#pragma once

#include <array>
#include <cstdint>

// What the kingdom gives for a time away, with no scene: per cycle of the offline interval a fifth of the
// buildings' income, each amount capped at 999,999, less one cycle's eating of the citizens from the food,
// with diminishing returns on large amounts (in full up to 1000, half of what lies between 1000 and 5000, a
// tenth of what lies above 5000). Nothing is granted for an absence not longer than one interval, for a
// clock earlier than the last save, or for an interval of 0 or less.
class OfflineAccumulation {
 public:
  // Food, wood, stone, iron, gold and faith, in this order.
  using Amounts = std::array<int, 6>;
  enum class Outcome { Granted, ClockBehind, TooShort, NoInterval };
  struct Result {
    Outcome outcome = Outcome::TooShort;
    double cycles = 0.0;
    Amounts amounts{};
  };

  // min(d, 999999), truncated toward zero.
  static int LessThan999999(double d);
  // The diminishing returns of one amount.
  static int Diminish(int x);
  // The grant for `minutesAway` minutes with `interval` minutes a cycle, the income per cycle and the
  // living citizens.
  static Result Compute(double minutesAway, int interval, const Amounts& income, int citizens);
  // The claim with a watched video: 30 % more of each positive amount but faith.
  static Amounts WithAdBonus(const Amounts& amounts);
  static bool AnyPositive(const Amounts& amounts);
};
