/*
 * Maps one changed kingdom field to the achievements to check. KingdomController asks after the
 * ledger has changed, so nCitizens is the new population.
 */
#include "game/kingdom/KingdomAchievements.h"

std::vector<Achivements> KingdomAchievements::For(KingdomField field, int nCitizens) {
  switch (field) {
    case KingdomField::NCitizens:
      // The highest threshold is tested first because the first match returns: 120 citizens give
      // the two entries of 100 and not those of 50 or 10, 50 to 99 give the two of 50, 10 to 49
      // give one, and fewer give none.
      if (nCitizens >= 100) return {Achivements::Population100, Achivements::Soldiers100};
      if (nCitizens >= 50) return {Achivements::Population50, Achivements::Soldiers50};
      if (nCitizens >= 10) return {Achivements::Population10};
      return {};
    case KingdomField::Food: return {Achivements::Food};
    case KingdomField::Wood: return {Achivements::Wood};
    case KingdomField::Stone: return {Achivements::Stone};
    case KingdomField::Iron: return {Achivements::Iron};
    case KingdomField::Gold: return {Achivements::Gold};
    case KingdomField::Beer: return {Achivements::Beers};
    case KingdomField::Potions: return {Achivements::Potions};
    case KingdomField::Mushrooms: return {Achivements::Mushrooms};
    case KingdomField::CannonBall: return {Achivements::Cannonballs};
    case KingdomField::Mounts: return {Achivements::Mounts};
    case KingdomField::Storage: return {Achivements::Storage};
    case KingdomField::Catapult:
    case KingdomField::Ballista:
    case KingdomField::Trebuchet:
    case KingdomField::Cannon:
    case KingdomField::Magic_Pillar:
      return {Achivements::SiegeWeapons};
    default:
      return {};
  }
}
