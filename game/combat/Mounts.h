#pragma once

#include <boost/describe/enum.hpp>

// The mount kinds; a member's name is also its template's name in the stable's pool and the `Name` of its
// row. 6 is no mount.
enum class Mounts {
  Horse = 0,
  BlackHorse = 1,
  ArmoredHorse = 2,
  Stag = 3,
  Boar = 4,
  Chobobo = 5,
  None = 6,
  Spider = 7,
  Griffin = 8,
  Elephant = 9,
  Dragon = 10,
  Squid = 11,
  BoneDragon = 12,
  SkeletonHorse = 13,
  Slime = 14,
  Lizard = 15,
  MountainGoat = 16,
  BlackDragon = 17,
  Wasp = 18,
  Crab = 19,
  Bull = 20,
};

BOOST_DESCRIBE_ENUM(Mounts, Horse, BlackHorse, ArmoredHorse, Stag, Boar, Chobobo, None, Spider, Griffin, Elephant,
                    Dragon, Squid, BoneDragon, SkeletonHorse, Slime, Lizard, MountainGoat, BlackDragon, Wasp, Crab,
                    Bull)
