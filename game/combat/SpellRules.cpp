/*
 * Computes a spell's area, timing, targets and effect sizes from plain numbers, and guards the
 * casting flags. A casting goes through SelectSpell, Place, LaunchSpell, Begin and Finish; each
 * player step checks the flags and refuses without changing them.
 */
#include "game/combat/SpellRules.h"

#include <algorithm>
#include <cmath>

std::optional<float> SpellRules::ColliderRadius(int radius) {
  if (radius <= 0) return std::nullopt;
  if (radius == 1) return 0.5f;
  return static_cast<float>(radius);
}

SpellRules::Timeline SpellRules::Times(const Numbers& spell) {
  Timeline t;
  t.colliderOn = spell.delayToEffect;
  if (spell.extendedEffect) {
    t.colliderOff = std::max(spell.duration, spell.delayToEffect);
    t.end = t.colliderOff;
  } else {
    // With delay 2 and duration 3 the collider is on from 2 to 3.5, and the end moves from 3 to
    // 3.5 so the spell outlives its collider.
    t.colliderOff = spell.delayToEffect + CatchOnceSeconds;
    t.end = std::max(spell.duration, t.colliderOff);
  }
  return t;
}

bool SpellRules::ActsOn(int type, bool isEnemy) {
  switch (type) {
    case 2:
    case 3: return !isEnemy;
    case 1:
    case 4: return isEnemy;
    default: return false;
  }
}

// Integer division happens before the cast, so a strength below 3 changes only the agent's speed.
SpellRules::SpeedChange SpellRules::Pace(int s) {
  return {static_cast<float>(s / 4), static_cast<float>(s), static_cast<float>(s / 3)};
}

int SpellRules::Ticks(float duration, float interval) {
  if (interval <= 0.0f) return 1;
  int ticks = 0;
  // Duration 20 with interval 7 ticks at 0, 7 and 14, so 3; a duration of 0 still gives one.
  for (float elapsed = 0.0f; elapsed < duration || ticks == 0; elapsed += interval) ++ticks;
  return ticks;
}

namespace {
const float UniformFour = std::sqrt(3.0f * 16.0f);
float Length(const engine::Vector3& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }
}  // namespace

float SpellRules::EffectScale(const engine::Vector3& unitScale, float regular, float large) {
  return Length(unitScale) < UniformFour ? regular : large;
}

bool SpellRules::AboveUniformFour(const engine::Vector3& unitScale) { return Length(unitScale) > UniformFour; }

SpellRules::Casting::Select SpellRules::Casting::SelectSpell(int cost, int faith, bool* clearedPlacement) {
  if (clearedPlacement) *clearedPlacement = false;
  if (Busy()) return Select::CastOneOnly;
  if (faith < cost) return Select::InsufficientFaith;
  if (spellLocationSelected) {
    spellLocationSelected = false;
    if (clearedPlacement) *clearedPlacement = true;
  }
  waitSpellConfirmation = true;
  return Select::Selected;
}

bool SpellRules::Casting::Place() {
  // The waiting flag stays set, so another tap can move the spell until the launch.
  if (!waitSpellConfirmation || Busy()) return false;
  spellLocationSelected = true;
  return true;
}

SpellRules::Casting::Launch SpellRules::Casting::LaunchSpell(int cost, int faith) {
  if (Busy()) return Launch::Busy;
  if (!spellLocationSelected) return Launch::NotPlaced;
  // Checked again because the faith may have dropped since the selection.
  if (faith < cost) return Launch::InsufficientFaith;
  launched = true;
  return Launch::Launched;
}

void SpellRules::Casting::Begin() {
  CastingSpell = true;
  waitSpellConfirmation = false;
}

bool SpellRules::Casting::Cancel() {
  if (Busy()) return false;
  Finish();
  return true;
}

void SpellRules::Casting::Finish() {
  waitSpellConfirmation = false;
  spellLocationSelected = false;
  CastingSpell = false;
  launched = false;
}
