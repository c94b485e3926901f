#include <gtest/gtest.h>

#include <vector>

#include "game/kingdom/KingdomAchievements.h"

namespace {

// The achievements a field's change checks: the population's by its size, at its thresholds and between
// them; a stock's own; every siege weapon the one; a field with none.
TEST(KingdomAchievements, EachFieldChecksItsOwnAndThePopulationByItsSize) {
  using A = Achivements;
  using F = KingdomField;
  struct Case {
    F field;
    int citizens;
    std::vector<A> checked;
  };
  const Case cases[] = {
      {F::NCitizens, 9, {}},
      {F::NCitizens, 10, {A::Population10}},
      {F::NCitizens, 49, {A::Population10}},
      {F::NCitizens, 50, {A::Population50, A::Soldiers50}},
      {F::NCitizens, 99, {A::Population50, A::Soldiers50}},
      {F::NCitizens, 100, {A::Population100, A::Soldiers100}},
      {F::Food, 0, {A::Food}},
      {F::Beer, 500, {A::Beers}},
      {F::CannonBall, 0, {A::Cannonballs}},
      {F::Catapult, 0, {A::SiegeWeapons}},
      {F::Magic_Pillar, 0, {A::SiegeWeapons}},
      {F::Housing, 100, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(KingdomAchievements::For(c.field, c.citizens), c.checked)
        << "field " << static_cast<int>(c.field) << ", " << c.citizens << " citizens";
}

}  // namespace
