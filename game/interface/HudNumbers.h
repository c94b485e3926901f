#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

// The rules behind the HUD's numbers: the short form of an amount and its tint, the tint of a
// percentage by thirds, and the kingdom's rates from the buildings' incomes. Plain: no labels, no scene.
class HudNumbers {
 public:
  enum class Tint { Red, White, Green, Yellow };

  // The amount as the bar shows it, cut and not rounded: below 1000 in magnitude the plain integer;
  // then "K" below a million and "M" from a million, with two decimals below 100 of the unit and one
  // from 100 (1234 "1.23K", 12345 "12.34K", 123456 "123.4K", 2000000 "2.00M"); a negative amount
  // carries its minus sign before the short form. Works for every 64-bit amount.
  static std::string Abbreviate(std::int64_t amount);
  // Above 1000 green, 1 to 1000 white, 0 or less red.
  static Tint TintOf(std::int64_t amount);
  // A percentage by thirds: 32 or less red, 34 to 65 yellow, 67 to 100 green; 33, 66 and values above
  // 100 leave the label's tint as it was (nothing).
  static std::optional<Tint> ThirdsTint(int percent);

  // Income entries: 0 housing, 1 food, 2 wood, 3 stone, 4 iron, 5 gold, 6 faith.
  using Income = std::array<int, 7>;
  // The expenses of food, wood, stone, iron and gold, in that order.
  using Expenses = std::array<int, 5>;
  struct Rates {
    std::int64_t food = 0, wood = 0, stone = 0, iron = 0, gold = 0, faith = 0;
    bool operator==(const Rates&) const = default;
  };
  // Food to gold: boost x income - expenses; faith: the income alone, neither boosted nor spent.
  static Rates KingdomRates(const Income& income, int boost, const Expenses& expenses);
};
