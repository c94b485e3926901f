/*
 * Stateless integer rules that turn game amounts into text, tints and rates, so calls can come in
 * any order.
 */
#include "game/interface/HudNumbers.h"

#include <fmt/core.h>

std::string HudNumbers::Abbreviate(std::int64_t amount) {
  // The magnitude in unsigned 64 bits, so the smallest integer has one too.
  const std::uint64_t magnitude =
      amount < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(amount) : static_cast<std::uint64_t>(amount);
  if (magnitude < 1000) return std::to_string(amount);
  const bool millions = magnitude >= 1'000'000;
  const std::uint64_t unit = millions ? 1'000'000 : 1'000;
  const std::uint64_t whole = magnitude / unit;
  const char* sign = amount < 0 ? "-" : "";
  const char* suffix = millions ? "M" : "K";
  // 1050 gives whole 1 and 1050 / 10 % 100 = 5; the two-digit padding makes that 1.05K and not
  // 1.5K.
  if (whole < 100) return fmt::format("{}{}.{:02}{}", sign, whole, magnitude / (unit / 100) % 100, suffix);
  // 999999 gives 999 and 999999 / 100 % 10 = 9, so 999.9K: cutting never reaches 1000.0K.
  return fmt::format("{}{}.{}{}", sign, whole, magnitude / (unit / 10) % 10, suffix);
}

HudNumbers::Tint HudNumbers::TintOf(std::int64_t amount) {
  if (amount > 1000) return Tint::Green;
  if (amount >= 1) return Tint::White;
  return Tint::Red;
}

std::optional<HudNumbers::Tint> HudNumbers::ThirdsTint(int percent) {
  if (percent <= 32) return Tint::Red;
  if (percent >= 34 && percent <= 65) return Tint::Yellow;
  if (percent >= 67 && percent <= 100) return Tint::Green;
  return std::nullopt;
}

HudNumbers::Rates HudNumbers::KingdomRates(const Income& income, int boost, const Expenses& expenses) {
  const auto boosted = [&](int index) {
    // Expenses start at food but income at housing, hence the index one lower. Widening boost
    // first keeps the product from overflowing an int.
    return std::int64_t{boost} * income[index] - expenses[index - 1];
  };
  return {boosted(1), boosted(2), boosted(3), boosted(4), boosted(5), std::int64_t{income[6]}};
}
