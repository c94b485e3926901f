/*
 * Ties the names used by scene data and figure templates to the members of a unit, so a unit
 * kind's registration gets them all with one call on its own field list. Numbers that live in the
 * sheet are reached in two steps, through Character::unit and then the UnitSheet member; the rest
 * are bound straight to Character.
 */
#pragma once

#include "engine/core/ComponentRegistry.h"
#include "engine/animation/Animator.h"
#include "engine/behaviour/BehaviourTree.h"
#include "engine/core/GameObject.h"
#include "engine/navigation/NavAgent.h"
#include "game/citizens/Character.h"

// The fields scene data and figure templates set on a unit, shared by every unit kind's registration.
template <class T>
void BindCharacterFields(engine::FieldList<T>& fields) {
  fields.Add("Id", &Character::unit, &UnitSheet::id);
  fields.Add("Name", &Character::unit, &UnitSheet::name);
  fields.Add("Race", &Character::unit, &UnitSheet::race);
  fields.Add("Kind", &Character::unit, &UnitSheet::kind);
  fields.Add("Level", &Character::unit, &UnitSheet::level);
  fields.Add("Combat_Distance", &Character::unit, &UnitSheet::Combat_Distance);
  fields.Add("baseCombatRange", &Character::unit, &UnitSheet::baseCombatRange);
  fields.Add("dieAnimationInterval", &Character::unit, &UnitSheet::dieAnimationInterval);
  // From here the members are Character's own, so one member pointer is enough. The string is the
  // name the data uses, which is why it must stay as spelled even if the member is renamed.
  fields.Add("agent", &Character::agent);
  fields.Add("stopdistance", &Character::stopdistance);
  fields.Add("isEnemy", &Character::isEnemy);
  fields.Add("combatAttitude", &Character::combatAttitude);
  fields.Add("WeaponType", &Character::WeaponType);
  fields.Add("ProjectileWeapon", &Character::ProjectileWeapon);
  fields.Add("weapon", &Character::weapon);
  fields.Add("shield", &Character::shield);
  fields.Add("combatBehavoiur", &Character::combatBehavoiur);
  fields.Add("myanimator", &Character::myanimator);
  fields.Add("Marker", &Character::Marker);
  fields.Add("EnemyPositionParticles", &Character::EnemyPositionParticles);
}
