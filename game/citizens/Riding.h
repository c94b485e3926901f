#pragma once

#include "engine/core/Routine.h"
#include "engine/core/Vector3.h"

namespace engine {
class GameObject;
}
class Character;

// A unit on its mount, citizen or enemy alike: getting on (the mount's agent walks, the rider sits at its
// seat and gains the mount's combat bonus and reach), getting off (exactly the same amounts taken away,
// the mount kept for later), giving the mount back, and the ride's start and stop.
class Riding {
 public:
  // Humans and orcs ride, and the undead but the reaper ghost; none of them while mounted, working or
  // with its figure put away.
  static bool CanMount(const Character& unit);
  static void Mount(Character& unit, engine::GameObject* mount);
  static void Dismount(Character& unit);
  // Off the mount if on it; the mount is free again and the unit holds none. `toStable`: a citizen's,
  // handed back to the stable's sheet first.
  static void FreeMount(Character& unit, bool toStable);
  static void MountGo(Character& unit, const engine::Vector3& position);
  static void MountStop(Character& unit);
  // Every frame while mounted, the rider looks where its seat looks.
  static engine::Routine MountRide(Character& unit);
};
