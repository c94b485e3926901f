#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "game/citizens/CitizenKindList.h"

// Every unit kind of the game (see CitizenKindList.h). A member's name is the `Kind` text of citizen rows
// and the pool name of the unit's figure.
enum class CitizenKind : std::int32_t {
#define THORNVALE_CITIZEN_KIND_MEMBER(name) name,
  THORNVALE_CITIZEN_KINDS(THORNVALE_CITIZEN_KIND_MEMBER)
#undef THORNVALE_CITIZEN_KIND_MEMBER
};

#define THORNVALE_CITIZEN_KIND_ONE(name) +1
inline constexpr int CitizenKindCount = 0 THORNVALE_CITIZEN_KINDS(THORNVALE_CITIZEN_KIND_ONE);
#undef THORNVALE_CITIZEN_KIND_ONE

// The member name as written ("FemaleFarmer"); empty for a value outside the enumeration.
std::string_view CitizenKindName(CitizenKind kind);
// The member of that exact name, or nothing.
std::optional<CitizenKind> CitizenKindFromName(std::string_view name);
// The King and the kinds of the kingdom's own citizens (1 to 29, 31, 108 to 113): the kinds with a
// citizen figure. The others are the creatures, riders and bosses of the waves, and `none`.
bool IsCitizenKind(CitizenKind kind);
// The kinds the roster may hold: the citizen kinds and the four recruited ones listed among the waves'
// (OrcShaman, SkeletonArcher, OrcArcher, SkeletonThief). Each has a citizen figure under its own name.
bool IsRosterKind(CitizenKind kind);
