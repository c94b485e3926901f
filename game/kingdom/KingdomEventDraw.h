#pragma once

#include <functional>
#include <optional>
#include <vector>

// The draw of the next kingdom event, with no scene: one uniform draw over the events that may happen
// now, leaving out the event shown last whenever another one may happen. Nothing when none may.
class KingdomEventDraw {
 public:
  // (minimum, maximum exclusive) -> a whole number in that range; the game's random source by default.
  using RandomRange = std::function<int(int, int)>;

  // `ids`: every loaded event's id; `eligible`: whether each may happen now. Returns the index drawn.
  static std::optional<std::size_t> Draw(const std::vector<int>& ids, const std::vector<bool>& eligible,
                                         int lastevent, const RandomRange& range = {});
  // The loss test: an event may take `amount` (negative: a loss) when the kingdom holds at least that
  // much; gains always pass.
  static bool CanTake(int held, int amount);
};
