/*
 * Draws an index into the event list, not an event id, and tests separately whether a loss can be
 * paid.
 */
#include "game/kingdom/KingdomEventDraw.h"

#include <cstdint>

#include "engine/core/Random.h"

std::optional<std::size_t> KingdomEventDraw::Draw(const std::vector<int>& ids,
                                                  const std::vector<bool>& eligible, int lastevent,
                                                  const RandomRange& range) {
  std::vector<std::size_t> candidates;
  // Stops at the shorter list, so an event without an eligibility entry is not drawn.
  for (std::size_t i = 0; i < ids.size() && i < eligible.size(); ++i)
    if (eligible[i]) candidates.push_back(i);
  if (candidates.empty()) return std::nullopt;
  if (candidates.size() > 1) {
    std::vector<std::size_t> fresh;
    for (std::size_t i : candidates)
      if (ids[i] != lastevent) fresh.push_back(i);
    // When the candidates all carry the last id, `fresh` is empty and the repeat is allowed.
    if (!fresh.empty()) candidates = std::move(fresh);
  }
  const int count = static_cast<int>(candidates.size());
  const int at = range ? range(0, count) : engine::Random::Range(0, count);
  // A `range` result outside 0 to count - 1 falls back to the first candidate.
  return candidates[static_cast<std::size_t>(at < 0 || at >= count ? 0 : at)];
}

bool KingdomEventDraw::CanTake(int held, int amount) {
  if (amount >= 0) return true;
  // Widened before negating, because the lowest int has no positive counterpart in int.
  return std::int64_t{held} >= -std::int64_t{amount};
}
