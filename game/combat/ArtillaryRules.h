#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Vector3.h"
#include "game/kingdom/KingdomField.h"

// A siege weapon's numbers, with no scene: each kind's ammunition and shot, the firing band, the
// launch speed that lands a projectile at a distance under gravity, and the point a launch aims at.
class ArtillaryRules {
 public:
  enum class Kind { Ballista, Catapult, Trebuchet, Cannon, PigLauncher, FireLauncher };

  struct Shot {
    KingdomField field;
    // The stock must be above this for a shot.
    int above;
    // What a shot spends of it.
    int cost;
    const char* projectile;
    // The launch angle a shot writes into the weapon; 0 keeps the weapon's own.
    float angle;
    // Recorded on the launched projectile; hits deal the fixed 40 and 10.
    int damage;
  };
  static const Shot& ShotOf(Kind kind);
  // Whether the kingdom's stock of the kind's ammunition allows a shot.
  static bool HasAmmunition(Kind kind, int stock) { return stock > ShotOf(kind).above; }

  // The firing band: farther than `weaponDistance`, nearer than 1.5 times it, both ends out.
  static bool InBand(float distance, float weaponDistance) {
    return distance > weaponDistance && distance < 1.5f * weaponDistance;
  }

  // The speed at `angleDegrees` above the horizontal that covers the horizontal distance d while
  // rising dy under the vertical gravity g (negative); nothing when there is none (a target at or
  // above the line of fire, dy ≥ d·tanθ).
  static std::optional<float> LaunchSpeed(float d, float dy, float angleDegrees, float g);
  // The launch velocity in the weapon's own space: v along its −z axis, v·tanθ up.
  static engine::Vector3 LocalVelocity(float v, float angleDegrees);

  // What the aim point is read from: the target and the agent of its unit.
  struct Aim {
    engine::Vector3 target;
    engine::Vector3 targetForward;
    bool hasPath = false;
    bool targetReached = false;
    engine::Vector3 pathEnd;
    // The planned path's corners (corner 0 where it was planned).
    std::vector<engine::Vector3> corners;
    // Where the agent's object stands.
    engine::Vector3 agentPosition;
  };
  // A standing target, one that arrived or one near its path's end: its place at height 0. A walker far
  // from its path's first corner: 20 ahead along its facing; near it: the corner; no corners: the agent.
  static engine::Vector3 AimPoint(const Aim& aim);
};
