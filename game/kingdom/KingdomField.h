#pragma once

// The kingdom's fields as the resource operations name them (AddKingdomFieldResource, SpendResource).
// The numbers are fixed: callers and stored rewards use them.
enum class KingdomField : int {
  Name = 0,
  NCitizens = 1,
  Housing = 2,
  Food = 3,
  Beer = 4,
  Potions = 5,
  Mushrooms = 6,
  Wood = 7,
  Stone = 8,
  Iron = 9,
  Gold = 10,
  Deaths = 11,
  Mounts = 12,
  CannonBall = 13,
  CitizensKilled = 14,
  Storage = 15,
  Catapult = 16,
  Ballista = 17,
  Trebuchet = 18,
  Faith = 19,
  Cannon = 20,
  Magic_Pillar = 21,
  CastleLevel = 22,
};
