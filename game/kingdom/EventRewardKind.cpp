/*
 * Maps the number in an event's reward slot to what it gives or takes and to the holding a loss is
 * tested against. Three small builders fill a compile-time table, and Of looks a kind up by its
 * position there.
 */
#include "game/kingdom/EventRewardKind.h"

#include <array>

namespace {

using Effect = EventRewardKind::Effect;
using Held = EventRewardKind::Held;

// With held false the kind still names its field, but a loss of it is not tested.
constexpr EventRewardKind Resource(int kind, std::string_view name, KingdomField field, bool held = true) {
  return {kind, name, Effect::Resource, held ? Held::Field : Held::None, field};
}
// Citizens are not counted in a kingdom field, so Name only fills the place; read the field
// according to effect and held.
constexpr EventRewardKind Citizens(int kind, std::string_view name, Held held = Held::None) {
  return {kind, name, Effect::Citizens, held, KingdomField::Name};
}
constexpr EventRewardKind Mount(int kind, std::string_view name) {
  return {kind, name, Effect::Mounts, Held::Mounts, KingdomField::Mounts};
}

// Entry n must sit at position n - 1, because Of indexes by position and does not compare the kind
// member: kind 12 reads position 11, Horse. A new kind goes at the end and raises Count; if Count
// grows alone, the last entries become empty ones with Effect::Nothing.
constexpr std::array<EventRewardKind, EventRewardKind::Count> kinds = {{
    Resource(1, "Food", KingdomField::Food),
    Resource(2, "Wood", KingdomField::Wood),
    Resource(3, "Stone", KingdomField::Stone),
    Resource(4, "Iron", KingdomField::Iron),
    Resource(5, "Gold", KingdomField::Gold),
    // The picture is "Citizens"; the citizens are farmers.
    {6, "Farmer", Effect::Citizens, Held::CitizenRows, KingdomField::Name},
    Citizens(7, "Soldier", Held::CitizensOfKind),
    Resource(8, "Potions", KingdomField::Potions),
    Resource(9, "Beer", KingdomField::Beer),
    Resource(10, "Mushrooms", KingdomField::Mushrooms),
    Resource(11, "CannonBall", KingdomField::CannonBall),
    Mount(12, "Horse"),
    Mount(13, "BlackHorse"),
    Mount(14, "ArmoredHorse"),
    Mount(15, "Stag"),
    Mount(16, "Boar"),
    Mount(17, "Chobobo"),
    {18, "Happiness", Effect::Happiness, Held::AverageHappiness, KingdomField::Name},
    Citizens(19, "Captain", Held::CitizensOfKind),
    Citizens(20, "Miner", Held::CitizensOfKind),
    Citizens(21, "Wizard", Held::CitizensOfKind),
    Citizens(22, "Skeleton", Held::CitizensOfKind),
    Citizens(23, "OrcFarmer", Held::CitizensOfKind),
    Citizens(24, "Ranger", Held::CitizensOfKind),
    Citizens(25, "SkeletonWarrior"),
    Citizens(26, "SkeletonArcher"),
    Citizens(27, "SkeletonThief"),
    Citizens(28, "PrisionGuard"),
    Citizens(29, "OrcSoldier"),
    Citizens(30, "OrcArcher"),
    Citizens(31, "OrcShaman"),
    Citizens(32, "Gladiator"),
    Citizens(33, "Thief"),
    Citizens(34, "Doctor"),
    Citizens(35, "Templar"),
    Citizens(36, "Vampire"),
    Citizens(37, "Zombie"),
    Citizens(38, "Witch"),
    Resource(39, "Storage", KingdomField::Storage, false),
    Resource(40, "Faith", KingdomField::Faith, false),
    Resource(41, "Housing", KingdomField::Housing, false),
}};

// Has static storage, so Of can return a reference to it.
constexpr EventRewardKind none{};

}  // namespace

const EventRewardKind& EventRewardKind::Of(int kind) {
  // Covers an empty slot, whose kind is 0, as well as numbers past the table.
  if (kind < 1 || kind > Count) return none;
  return kinds[static_cast<std::size_t>(kind - 1)];
}
