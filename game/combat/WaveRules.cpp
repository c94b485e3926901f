/*
 * Computes a wave's make-up, its enemies' bonuses, the score of the defence and the reward.
 * Compose's result goes into Rewards together with the number from Score. Integer divisions
 * truncate, so early waves and small populations often add nothing to a term.
 */
#include "game/combat/WaveRules.h"

#include <algorithm>

#include "engine/core/Random.h"

namespace {

int Draw(const WaveRules::RandomRange& range, int min, int maxExclusive) {
  return range ? range(min, maxExclusive) : engine::Random::Range(min, maxExclusive);
}

}  // namespace

WaveRules::Composition WaveRules::Compose(int lastWave, int startPositions, int citizens,
                                          float waveNumMultiplier, const RandomRange& range) {
  const int m = static_cast<int>(waveNumMultiplier);
  Composition wave;
  wave.waveNum = lastWave + 1;
  // With lastWave 14, 43 citizens and a multiplier of 1.2, m is 1: scum is 14 + 10 + 1 = 25,
  // normal 2 + 4 = 6, elite 0 + 2 = 2 and the gold 25 + 12 + 6 + 10 = 53.
  wave.scum = std::max(1, lastWave + (citizens / 4) * m + 1);
  wave.normal = lastWave / 7 + (citizens / 10) * m;
  wave.elite = lastWave / 15 + (citizens / 20) * m;
  wave.faction = Draw(range, 0, 5);
  wave.goldReward = wave.scum + 2 * wave.normal + 3 * wave.elite + 10;
  wave.startPositions = startPositions;
  return wave;
}

WaveRules::Bonus WaveRules::TierBonus(int rank, int waveNum, bool bossFigure) {
  const int half = waveNum / 2;
  switch (rank) {
    case 1:
      return {10 + half, 0};
    case 2:
      return {20 + half, 0};
    case 3:
      return {50 + half, 0};
    case 4:
      return bossFigure ? Bonus{10 + half, 10 * waveNum} : Bonus{10 + 2 * half, waveNum};
    default:
      return {half, 0};
  }
}

int WaveRules::Score(int waveNum, int casualties, int defeated) {
  const int c = casualties;
  if (BossWave(waveNum)) {
    // Each five casualties cost a point: 0 to 4 score 5, 7 scores 4, and 25 or more score 0.
    for (int score = 5, limit = 5; score > 0; --score, limit += 5)
      if (c < limit) return score;
    return 0;
  }
  if (c == 0) return 5;
  if (c < defeated / 4) return 4;
  if (c < defeated / 3) return 3;
  if (c < defeated / 2) return 2;
  // With 20 defeated the limit is 13.33, so 13 casualties score 1 and 14 score 0.
  if (static_cast<double>(defeated) / 1.5 > c) return 1;
  return 0;
}

const std::array<KingdomField, WaveRules::Slots>& WaveRules::RewardKinds() {
  static const std::array<KingdomField, Slots> kinds{KingdomField::Gold, KingdomField::Faith, KingdomField::Food,
                                                     KingdomField::Stone, KingdomField::Iron};
  return kinds;
}

WaveRules::Amounts WaveRules::Rewards(const Composition& wave, int score, const RandomRange& range) {
  Amounts amounts{};
  if (!BossWave(wave.waveNum)) {
    const int base = wave.scum / 3 + wave.waveNum / 2 + wave.normal / 2 + 2 * wave.elite;
    // score / 2 is 0 at score 1, so the draw is taken but adds nothing; it counts once at 2 or 3
    // and twice at 4 or 5.
    for (int i = 0; i < Slots && i < score; ++i) amounts[i] = base + Draw(range, 5, 30) * (score / 2);
  }
  amounts[0] = static_cast<int>(amounts[0] / 1.5);
  amounts[4] = static_cast<int>(amounts[4] / 1.5);
  amounts[1] = amounts[1] / 2;
  return amounts;
}
