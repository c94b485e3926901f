#pragma once

#include <optional>
#include <string_view>

#include "game/kingdom/KingdomField.h"

// What a kingdom event's reward kind (the number in a reward slot, 1 to 41) gives or takes, and what the
// kingdom must hold before an event may take it away. `name` is the kind's picture and, for citizens and
// mounts, the unit or mount kind.
struct EventRewardKind {
  enum class Effect { Nothing, Resource, Citizens, Mounts, Happiness };
  // The kingdom's value the loss test looks at; None: the kind passes any loss.
  enum class Held { None, Field, CitizenRows, CitizensOfKind, Mounts, AverageHappiness };

  int kind = 0;
  std::string_view name;
  Effect effect = Effect::Nothing;
  Held held = Held::None;
  KingdomField field = KingdomField::Name;

  // The kind's entry; an entry with Effect::Nothing for any number outside 1 to 41.
  static const EventRewardKind& Of(int kind);
  static constexpr int Count = 41;
};
