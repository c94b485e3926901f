#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class Character;

// A skill slot of a citizen: unlocked from a level, passive (its effect applied at once) or active (used,
// then cooling down). The slots carry no skills yet: the effect and its visual do nothing, and nothing
// in the game makes or places a slot.
class SkillStats : public engine::Component {
 public:
  int Id = 0;
  std::string Name;
  bool Unlocked = false;
  bool Pasive = false;
  bool Used = false;
  float Cooldown = 0.0f;
  int LevelUnlock = 0;
  float CooldownCounter = 0.0f;
  std::string Icon;

  void Initialize(int level, Character& citizen);
  // The player's activation: the effect when the citizen's level reaches the slot's and the skill is an
  // active one not yet used.
  void SkillEfect_User_Activation(Character& citizen);
  void SkillEfect(Character& citizen) { (void)citizen; }
  void SkillParticle(Character& citizen) { (void)citizen; }
  // Each second the counter rises; at the cooldown it returns to 0 and the skill can be used again.
  engine::Routine CooldownStart();
  float GetSecondsLeftForActivation() const;
  float GetPercentageSkillActivation() const;
};
