/*
 * Turns unit kinds into their text and back through one table built from the same list macro as
 * the enumeration, so a kind's number is its index in the table. Two range tests then sort the
 * kinds into citizens and roster members.
 */
#include "game/citizens/CitizenKind.h"

#include <array>

namespace {

#define THORNVALE_CITIZEN_KIND_NAME(name) std::string_view{#name},
constexpr std::array<std::string_view, CitizenKindCount> kindNames = {
    THORNVALE_CITIZEN_KINDS(THORNVALE_CITIZEN_KIND_NAME)};
#undef THORNVALE_CITIZEN_KIND_NAME

}  // namespace

std::string_view CitizenKindName(CitizenKind kind) {
  const auto index = static_cast<std::int32_t>(kind);
  return index >= 0 && index < CitizenKindCount ? kindNames[static_cast<std::size_t>(index)]
                                                : std::string_view{};
}

std::optional<CitizenKind> CitizenKindFromName(std::string_view name) {
  for (std::size_t i = 0; i < kindNames.size(); ++i)
    if (kindNames[i] == name) return static_cast<CitizenKind>(i);
  return std::nullopt;
}

bool IsCitizenKind(CitizenKind kind) {
  const auto index = static_cast<std::int32_t>(kind);
  // 30 and 32 to 107 are left out. The last range is open to the count, so a kind added at the end
  // of the list becomes a citizen kind.
  return (index >= 0 && index <= 29) || index == 31 || (index >= 108 && index < CitizenKindCount);
}

bool IsRosterKind(CitizenKind kind) {
  return IsCitizenKind(kind) || kind == CitizenKind::OrcShaman || kind == CitizenKind::SkeletonArcher ||
         kind == CitizenKind::OrcArcher || kind == CitizenKind::SkeletonThief;
}
