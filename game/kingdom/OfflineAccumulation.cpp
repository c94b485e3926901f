/*
 * Computes an offline grant in a fixed order: income for the cycles, then eating, then diminishing
 * returns. The bonus is a separate step on the finished amounts.
 */
#include "game/kingdom/OfflineAccumulation.h"

#include <algorithm>
#include <cmath>

int OfflineAccumulation::LessThan999999(double d) {
  // Clamping would let NaN through, and casting it to int is undefined.
  if (std::isnan(d)) return 0;
  // The cap is only an upper one; very large losses are held at the same size below zero.
  return static_cast<int>(std::clamp(d, -999999.0, 999999.0));
}

int OfflineAccumulation::Diminish(int x) {
  // 8000 becomes 3000 + 300 = 3300 and 2000 becomes 1500; negative amounts pass unchanged.
  if (x > 5000) return 3000 + (x - 5000) / 10;
  if (x > 1000) return 1000 + (x - 1000) / 2;
  return x;
}

OfflineAccumulation::Result OfflineAccumulation::Compute(double minutesAway, int interval,
                                                         const Amounts& income, int citizens) {
  Result result;
  if (interval <= 0) {
    result.outcome = Outcome::NoInterval;
    return result;
  }
  if (minutesAway < 0) {
    result.outcome = Outcome::ClockBehind;
    return result;
  }
  // Written as a negation so that NaN also counts as too short.
  if (!(minutesAway > interval)) {
    result.outcome = Outcome::TooShort;
    return result;
  }
  result.outcome = Outcome::Granted;
  result.cycles = minutesAway / interval;
  for (std::size_t i = 0; i < income.size(); ++i)
    result.amounts[i] = LessThan999999(result.cycles * income[i] * 0.2);
  // One cycle's eating, however long the absence.
  const int eaten = LessThan999999(minutesAway / result.cycles * 0.25 * citizens);
  // The division gives back the interval: 60 minutes and 10 citizens eat about 150. Food may end
  // below zero.
  result.amounts[0] -= eaten;
  for (int& amount : result.amounts) amount = Diminish(amount);
  return result;
}

OfflineAccumulation::Amounts OfflineAccumulation::WithAdBonus(const Amounts& amounts) {
  Amounts raised = amounts;
  // Stops before index 5, faith. The bonus is truncated, so 7 becomes 9.
  for (std::size_t i = 0; i < 5; ++i)
    if (raised[i] > 0) raised[i] += static_cast<int>(raised[i] * 0.3);
  return raised;
}

bool OfflineAccumulation::AnyPositive(const Amounts& amounts) {
  return std::any_of(amounts.begin(), amounts.end(), [](int amount) { return amount > 0; });
}
