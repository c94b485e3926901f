/*
 * Pure arithmetic and a fixed table behind a siege shot: ShotOf gives its cost and projectile,
 * AimPoint picks where to throw, LaunchSpeed solves the arc and LocalVelocity turns the result
 * into a vector.
 */
#include "game/combat/ArtillaryRules.h"

#include <cmath>

namespace {
constexpr float kRadians = 0.0174533f;
}

const ArtillaryRules::Shot& ArtillaryRules::ShotOf(Kind kind) {
  // Indexed by the enum's value, so the rows must stay in the order of Kind.
  static const Shot shots[] = {
      {KingdomField::Wood, 3, 5, "BallistaBolt", 30.0f, 40},
      {KingdomField::Stone, 3, 5, "Catapult_Rock", 0.0f, 30},
      {KingdomField::Stone, 3, 5, "Catapult_Rock", 0.0f, 40},
      {KingdomField::CannonBall, 0, 1, "CannonBall", 30.0f, 70},
      {KingdomField::Food, 10, 10, "Pig", 0.0f, 20},
      {KingdomField::Faith, 10, 10, "ArtillaryFireball", 30.0f, 40},
  };
  return shots[static_cast<int>(kind)];
}

std::optional<float> ArtillaryRules::LaunchSpeed(float d, float dy, float angleDegrees, float g) {
  const float rise = d * std::tan(angleDegrees * kRadians);
  if (!(dy < rise)) return std::nullopt;
  const float denominator = 2.0f * (dy - rise);
  // This is the horizontal part of the speed, to which LocalVelocity adds the upward part. With d
  // 100, dy 0, 45 degrees and g -10: -100000 / -200 = 500, so about 22.4.
  const float squared = g * d * d / denominator;
  if (!std::isfinite(squared) || !(squared > 0.0f)) return std::nullopt;
  return std::sqrt(squared);
}

engine::Vector3 ArtillaryRules::LocalVelocity(float v, float angleDegrees) {
  return {0.0f, v * std::tan(angleDegrees * kRadians), -v};
}

engine::Vector3 ArtillaryRules::AimPoint(const Aim& aim) {
  const engine::Vector3 ground{aim.target.x, 0.0f, aim.target.z};
  if (!aim.hasPath) return ground;
  const engine::Vector3 toEnd = aim.target - aim.pathEnd;
  // Squared lengths: 9 means 3 units, and 400 below means 20.
  if (aim.targetReached || toEnd.sqrMagnitude() < 9.0f) return ground;
  if (aim.corners.empty()) return aim.agentPosition;
  const engine::Vector3 first = aim.corners.front();
  if ((aim.target - first).sqrMagnitude() > 400.0f) {
    const engine::Vector3 ahead = aim.targetForward * 20.0f;
    return {aim.target.x + ahead.x, ahead.y, aim.target.z + ahead.z};
  }
  return first;
}
