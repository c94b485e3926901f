#pragma once

#include <vector>

#include "game/kingdom/KingdomField.h"
#include "game/services/Achivements.h"

// The games service's achievements a change of one kingdom field asks to check, in the order they are
// checked: the population's by its size (10, then 50 with the soldiers', then 100 with the soldiers'),
// one for each stock, one for every siege weapon; none for the other fields. A plain rule.
class KingdomAchievements {
 public:
  static std::vector<Achivements> For(KingdomField field, int nCitizens);
};
