/*
 * Looks up what a calendar day or a timed entry pays, without granting anything itself. Days count
 * from 1 and timed entries from 0, and both read one constant table, so changing a row changes
 * both unless the timed lookup overrides that entry. An empty optional means there is no such
 * reward.
 */
#include "game/kingdom/DailyRewardTable.h"

#include <array>

namespace {

using Grant = DailyRewardTable::Grant;

// The three builders fill the grant by position in the struct's member order (kind, field, amount,
// item, mount), so that order must not change without them. Members that do not apply to a kind
// get a zero, an empty name or a filler field, so read the kind first.
constexpr Grant Resource(KingdomField field, int amount) {
  return {Grant::Kind::Resource, field, amount, 0, {}};
}
constexpr Grant Item(int id) { return {Grant::Kind::Item, KingdomField::Name, 0, id, {}}; }
constexpr Grant Mount(std::string_view kind) {
  return {Grant::Kind::Mount, KingdomField::Mounts, 0, 0, kind};
}

// clang-format off
constexpr std::array<Grant, 28> days = {
    Item(80),                                   // 1
    Resource(KingdomField::Gold, 50),           // 2
    Resource(KingdomField::Beer, 10),           // 3
    Resource(KingdomField::Food, 100),          // 4
    Item(44),                                   // 5
    Resource(KingdomField::Wood, 100),          // 6
    Mount("Boar"),                              // 7
    Resource(KingdomField::Stone, 100),         // 8
    Item(123),                                  // 9
    Resource(KingdomField::Mushrooms, 15),      // 10
    Resource(KingdomField::Iron, 100),          // 11
    Resource(KingdomField::Faith, 500),         // 12
    Item(447),                                  // 13
    Mount("Chobobo"),                           // 14
    Resource(KingdomField::Gold, 300),          // 15
    Item(461),                                  // 16
    Resource(KingdomField::Potions, 20),        // 17
    Resource(KingdomField::Food, 300),          // 18
    Resource(KingdomField::Storage, 500),       // 19
    Resource(KingdomField::Wood, 500),          // 20
    Item(602),                                  // 21
    Item(329),                                  // 22
    Resource(KingdomField::CannonBall, 30),     // 23
    Resource(KingdomField::Iron, 500),          // 24
    Item(654),                                  // 25
    Mount("Dragon"),                            // 26
    Resource(KingdomField::Gold, 1000),         // 27
    Item(817),                                  // 28
};
// clang-format on

}  // namespace

// Day 7 reads index 6, the Boar mount; days 0 and 29 give nothing.
std::optional<Grant> DailyRewardTable::Daily(int day) {
  if (day < 1 || day > static_cast<int>(days.size())) return std::nullopt;
  return days[static_cast<std::size_t>(day - 1)];
}

// The two overrides come before the shared lookup, which would otherwise give item 80 for entry 0
// and 500 storage for entry 18. Entry 6 becomes day 7, while entries -1 and 28 become days 0 and
// 29 and are refused there.
std::optional<Grant> DailyRewardTable::Timed(int index) {
  if (index == 0) return Item(81);
  if (index == 18) return Resource(KingdomField::Stone, 500);
  return Daily(index + 1);
}
