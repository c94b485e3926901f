#pragma once

// The animator parameters every unit figure defines, by their ids, resolved once for the whole game.
struct CitizensAnimatorVariables {
  int Run, RunSpeed, Fighting, Bow, Attack, Hit, One_Hand_Attack, DrawnWeapon, Attacking, WeaponType,
      OutOfAttackAnimation, Die, Mount, FastRide, Speed_f, Skill, SkillType, SkillActive, SpareOption,
      SpareTime;

  static const CitizensAnimatorVariables& Get();
};
