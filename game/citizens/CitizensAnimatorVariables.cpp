/*
 * Hands out one shared, read-only set of animator parameter ids, so callers pass ready ints
 * instead of hashing a name at each use.
 */
#include "game/citizens/CitizensAnimatorVariables.h"

#include "engine/animation/Animator.h"

const CitizensAnimatorVariables& CitizensAnimatorVariables::Get() {
  using engine::Animator;
  // Built at the first call and kept from then on. The hashes fill the fields by position and all
  // are ints, so their order must match the header's; a swap would still compile.
  static const CitizensAnimatorVariables variables{
      Animator::StringToHash("Run"),         Animator::StringToHash("RunSpeed"),
      Animator::StringToHash("Fighting"),    Animator::StringToHash("Bow"),
      Animator::StringToHash("Attack"),      Animator::StringToHash("Hit"),
      Animator::StringToHash("One_Hand_Attack"), Animator::StringToHash("DrawnWeapon"),
      Animator::StringToHash("Attacking"),   Animator::StringToHash("WeaponType"),
      Animator::StringToHash("OutOfAttackAnimation"), Animator::StringToHash("Die"),
      Animator::StringToHash("Mount"),       Animator::StringToHash("FastRide"),
      Animator::StringToHash("Speed_f"),     Animator::StringToHash("Skill"),
      Animator::StringToHash("SkillType"),   Animator::StringToHash("SkillActive"),
      Animator::StringToHash("SpareOption"), Animator::StringToHash("SpareTime")};
  return variables;
}
