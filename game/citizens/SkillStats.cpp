/*
 * Keeps the unlock, use and cooldown state of a skill slot. Initialize sets it from a level,
 * activation tests it, and CooldownStart counts seconds that the two getters turn into time left
 * and a percentage.
 */
#include "game/citizens/SkillStats.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/WaitForSeconds.h"
#include "game/citizens/Character.h"

THORNVALE_COMPONENT(SkillStats, Id, Name, Unlocked, Pasive, Used, Cooldown, LevelUnlock, CooldownCounter, Icon);

void SkillStats::Initialize(int level, Character& citizen) {
  Unlocked = level >= LevelUnlock;
  if (Pasive) {
    SkillEfect(citizen);
  } else {
    Used = false;
    CooldownCounter = 0.0f;
  }
}

void SkillStats::SkillEfect_User_Activation(Character& citizen) {
  if (citizen.Level() >= LevelUnlock && !Pasive && !Used) SkillEfect(citizen);
}

engine::Routine SkillStats::CooldownStart() {
  while (true) {
    co_await engine::WaitForSeconds{1.0};
    CooldownCounter += 1.0f;
    // The counter moves in whole steps, so a cooldown of 2.5 ends at 3.
    if (CooldownCounter >= Cooldown) {
      CooldownCounter = 0.0f;
      Used = false;
      co_return;
    }
  }
}

float SkillStats::GetSecondsLeftForActivation() const {
  if (Pasive || !Used) return 0.0f;
  // A cooldown of 10 with the counter at 4 leaves 6 seconds.
  const float left = Cooldown - CooldownCounter;
  return left > 0.0f ? left : 0.0f;
}

float SkillStats::GetPercentageSkillActivation() const { return Cooldown > 0.0f ? CooldownCounter * 100.0f / Cooldown : 0.0f; }
