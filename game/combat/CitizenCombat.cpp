/*
 * Carries one citizen through a fight, with its state kept on the citizen itself: target, chase,
 * reach and attack flags are read and written through self. Alert swaps the spare-time tree for
 * the combat tree, GetCombatTarget picks an enemy and sets the reach, Attack starts a blow once
 * the target is reached, and AttackResult rolls its damage and, after a kill, looks for the next
 * target. CalmDown leads back to spare time. Without an EnemyController no target is found and no
 * floating text shows.
 */
#include "game/combat/CitizenCombat.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/behaviour/BehaviourTree.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavAgent.h"
#include "game/citizens/CitizenController.h"
#include "game/citizens/CitizenStats.h"
#include "game/citizens/CitizensAnimatorVariables.h"
#include "game/combat/CombatRules.h"
#include "game/combat/EnemyController.h"
#include "game/combat/UnitCombat.h"
#include "game/kingdom/BuildingStats.h"

namespace {
const CitizensAnimatorVariables& V() { return CitizensAnimatorVariables::Get(); }
}  // namespace

bool CitizenCombat::Counts() const { return !self.isEnemy && self.Controlable() && self.record.Id != 0; }

// The roster handles the exit when there is one; the unit's own ExitBuilding is the fallback for a
// unit without a roster.
void CitizenCombat::ComeOut() {
  if (CitizenController* roster = self.roster())
    roster->SingleCitizenExitBuilding(&self);
  else
    self.ExitBuilding();
}

void CitizenCombat::Alert() {
  // A spare-time spot is given back: the wave's fighter no longer stands at it.
  if (CitizenController* roster = self.roster()) roster->spare.Leave(self);
  // A working citizen leaves its building only with the combat attitude on; a peaceful one stays
  // inside, though it is still marked as fighting below.
  if (self.Working() && self.combatAttitude) {
    ComeOut();
  } else if (self.GoingToWork) {
    // The walk to work is dropped whatever the attitude: flag, routine and agent are halted
    // together, so the combat tree starts with a standing unit.
    self.GoingToWork = false;
    self.StopCoroutine("Stop");
    if (self.agent && self.agent->enabled()) self.agent->SetStopped(true);
    self.moving = false;
  }
  if (self.myanimator) {
    self.myanimator->SetBool(V().Fighting, true);
    self.myanimator->SetInteger(V().WeaponType, self.WeaponType);
    if (self.ProjectileWeapon && self.WeaponType == 2) self.myanimator->SetBool(V().Bow, true);
  }
  // Chase and reach are cleared before the combat tree is enabled, so it does not start from the
  // marks of an earlier fight.
  self.Fighting = true;
  self.ChasingTarget = false;
  self.SetTargetReached(false);
  if (self.combatBehavoiur) self.combatBehavoiur->EnableBehavior();
  if (self.spareBehavoiur) self.spareBehavoiur->DisableBehavior();
}

void CitizenCombat::CalmDown() {
  if (self.myanimator) {
    self.myanimator->SetBool(V().Fighting, false);
    self.myanimator->SetBool(V().Run, false);
    // A trigger stays set until an animation uses it up, so a leftover one could play a swing
    // after the wave.
    self.myanimator->ResetTrigger(V().Attack);
  }
  self.running = self.ChasingTarget = self.Fighting = false;
  self.SetTargetReached(false);
  self.SetAttacking(false);
  if (self.combatBehavoiur) self.combatBehavoiur->DisableBehavior();
  if (self.agent && self.agent->enabled() && self.agent->isOnNavMesh()) self.agent->ResetPath();
  // The unit comes out while its shelter flag and building number are still set, so the exit can
  // still tell where it is; they are cleared afterwards.
  if (self.Sheltering()) {
    ComeOut();
    self.SetSheltering(false);
    self.SetShelterBuilding(0);
  }
  // A mount has an animator of its own, which would keep its last speed if just the rider's were
  // reset.
  if (self.Mounted && self.ActualMount) {
    if (auto* mountAnimator = self.ActualMount->GetComponent<engine::Animator>()) mountAnimator->SetFloat(V().Speed_f, 0.0f);
    if (self.myanimator) self.myanimator->SetBool(V().FastRide, false);
  }
  self.GoingToShelter = false;
  self.StopCoroutine("Stop");
  self.moving = false;
  // Outside after the wave, it wanders again and goes back to work when its spare time is over.
  if (!self.Working() && self.spareBehavoiur) self.spareBehavoiur->EnableBehavior();
}

// Flips between fighting and peaceful, and is also how GetHit makes a unit flee. Turning to combat
// calls off a walk to shelter and, during a fight, brings the unit out of its building or off its
// way to work, which is what Alert skipped for a peaceful worker. Turning peaceful during a fight
// drops the chase but leaves Fighting set.
void CitizenCombat::ChangeAttitude() {
  self.combatAttitude = !self.combatAttitude;
  if (self.combatAttitude) {
    if (self.GoingToShelter) {
      // The bed is given back before ShelterBuilding becomes 0, because the building is looked up
      // by that number.
      if (CitizenController* roster = self.roster())
        if (BuildingStats* bed = roster->orders.BuildingById(self.ShelterBuilding())) bed->EmptyCitizenBed(self.Id());
      self.GoingToShelter = false;
      self.SetShelterBuilding(0);
      self.StopCoroutine("Stop");
      self.moving = false;
    }
    if (self.Fighting) {
      if (self.Working() || self.Sheltering()) {
        ComeOut();
      } else if (self.GoingToWork) {
        self.GoingToWork = false;
        self.StopCoroutine("Stop");
        if (self.agent && self.agent->enabled()) self.agent->SetStopped(true);
        self.moving = false;
      }
    }
  } else if (self.Fighting) {
    // The target itself stays set; what ends is the chase, the reached mark and the attack under
    // way.
    self.ChasingTarget = false;
    self.SetTargetReached(false);
    self.SetAttacking(false);
  }
  // The selected citizen's attitude shows over its head (its icon reads it); a peaceful one has no
  // target to mark.
  CitizenController* roster = self.roster();
  if (!self.combatAttitude && roster && roster->selectedcitizen.get() == &self) roster->HideTargetMarker();
}

// Clears the old target first, so that an early return leaves the unit with no target, no pending
// swing and its base reach. It runs again whenever Attack or AttackResult finds the target at 0
// hit points, and after a kill.
void CitizenCombat::GetCombatTarget() {
  self.SetTargetReached(false);
  self.ChasingTarget = false;
  self.SetAttacking(false);
  if (self.myanimator) self.myanimator->ResetTrigger(V().Attack);
  self.combat_target = nullptr;
  // Reset on each search, or the boss and mount additions below would pile up from target to
  // target.
  self.unit.Combat_Distance = self.unit.baseCombatRange;
  if (!invasion || invasion->enemyList.empty()) return;
  const engine::Vector3 from = UnitCombat::PositionOf(&self);
  // One entry per enemy in list order, an empty one for the dead, so the chosen index also fits
  // enemyList.
  std::vector<CombatRules::Candidate> candidates;
  candidates.reserve(invasion->enemyList.size());
  for (const auto& enemy : invasion->enemyList) {
    const Character* unit = enemy.get();
    if (!unit || unit->Dead() || !unit->transform())
      candidates.emplace_back();
    else
      candidates.emplace_back((UnitCombat::PositionOf(unit) - from).sqrMagnitude());
  }
  const auto chosen = CombatRules::ChooseTarget(candidates);
  if (!chosen) return;
  Character* target = invasion->enemyList[*chosen].get();
  self.combat_target = engine::Ref<Character>(target);
  if (CitizenController* roster = self.roster(); roster && roster->selectedcitizen.get() == &self)
    roster->TargetMarkerFollow(*target);
  // Weapon types up to 1 take the target's size into account. With a base of 2 and a boss of scale
  // 2 and radius 1, the reach is 2 + 2 * 1 * 1.5 = 5; a target without an agent has radius 0 and
  // adds nothing.
  if (self.WeaponType <= 1) {
    const bool boss = target->Kind() == "BOSS";
    const float radius = target->agent ? target->agent->radius : 0.0f;
    self.unit.Combat_Distance =
        CombatRules::MeleeReach(self.unit.baseCombatRange, boss, target->transform()->lossyScale().x, radius);
  }
  // Added after MeleeReach has capped the reach at 10, so a mounted fight can go beyond 10.
  self.unit.Combat_Distance = CombatRules::WithMounts(self.unit.Combat_Distance, self.Kind() == "BOSS",
                                                      UnitCombat::MountReach(self), UnitCombat::MountReach(*target));
}

// One step of the fight, ending at the first condition not met: a target at 0 hit points is
// replaced, a running attack is left to finish, and a blow needs the target in reach.
void CitizenCombat::Attack() {
  Character* target = self.combat_target.get();
  if (!target) return;
  UnitCombat::TurnOn(*target, self);
  if (target->HP() <= 0) {
    self.GetCombatTarget();
    return;
  }
  if (self.Attacking()) return;
  // The pending pause is cleared once the target is in reach, but the blow itself waits for the
  // next call.
  if (self.waitigforNextAttack) {
    if (self.TargetReached()) self.waitigforNextAttack = false;
    return;
  }
  if (!self.TargetReached()) return;
  UnitCombat::Face(self, UnitCombat::PositionOf(target));
  if (self.ProjectileWeapon)
    self.StartCoroutine("BowAttack", UnitCombat::BowAttack(self));
  else
    UnitCombat::Strike(self);
}

// Settles a blow already started. Target and reach are tested again because either can have
// changed since Attack, and a target now at 0 hit points is replaced without a roll.
void CitizenCombat::AttackResult() {
  Character* target = self.combat_target.get();
  if (!target || !self.TargetReached()) return;
  if (target->HP() <= 0) {
    self.GetCombatTarget();
    return;
  }
  const CombatRules::Roll roll = CombatRules::Strike(self.unit, target->unit);
  if (roll.outcome == CombatRules::Outcome::Kill) {
    // Counted before the hit: a target the hit cannot harm still counts as killed.
    if (Counts()) {
      auto& r = self.record;
      ++r.DefeatedEnemies;
      // A race outside the five known ones still counts in DefeatedEnemies, just not in a counter
      // of its own.
      if (const auto counter = CombatRules::CounterOf(target->Race())) {
        switch (*counter) {
          case CombatRules::RaceCounter::Humans: ++r.DefeatedHumans; break;
          case CombatRules::RaceCounter::Orcs: ++r.DefeatedOrcs; break;
          case CombatRules::RaceCounter::Undeads: ++r.DefeatedUndeads; break;
          case CombatRules::RaceCounter::Beasts: ++r.DefeatedBeasts; break;
          case CombatRules::RaceCounter::SeaDwellers: ++r.DefeatedSeaDwellers; break;
        }
      }
      if (target->Kind().find("BOSS") != std::string::npos) ++r.DefeatedBosses;
    }
    target->GetHit(roll.damage);
    // The search comes after the hit because it passes over units already dead. defeatedEnemies
    // below is the skill count, kept apart from the record and also raised for units without one.
    self.GetCombatTarget();
    ++self.defeatedEnemies;
    CheckCombatSkillProgress();
  } else if (roll.outcome == CombatRules::Outcome::Hit) {
    target->GetHit(roll.damage);
  } else {
    Miss();
  }
}

void CitizenCombat::AttackToEnemy(Character* enemy) {
  UnitCombat::Splash(self, enemy, invasion ? &invasion->floatingTexts : nullptr);
}

void CitizenCombat::Miss() {
  if (invasion && self.combat_target)
    invasion->floatingTexts.Show("MISS", "Miss", UnitCombat::TransformOf(self.combat_target.get()));
}

// SkillProgress sets the count back to 0 when it reports progress, so ten kills give one point and
// the next point needs ten more.
void CitizenCombat::CheckCombatSkillProgress() {
  if (!CombatRules::SkillProgress(self.defeatedEnemies)) return;
  self.SetCombat(self.Combat() + 1);
  const CitizenController* roster = self.roster();
  if (invasion) invasion->floatingTexts.Show("+1 " + (roster ? roster->combatText : std::string()), "Bonus",
                                             UnitCombat::TransformOf(&self));
}

// An invulnerable unit shows a text and loses nothing. Otherwise the damage is taken, death is
// settled first, and just a survivor reacts, counts the injury and may flee. Fleeing with a limit
// of 20 and a maximum of 250 starts at 20 * 2 = 40 hit points. It requires the combat attitude,
// since ChangeAttitude is a toggle and would send a peaceful unit back to fight.
void CitizenCombat::GetHit(int damage) {
  const CitizenController* roster = self.roster();
  if (self.Invulnerable()) {
    if (invasion) invasion->floatingTexts.Show(roster ? roster->InvulString : "", "Bonus", UnitCombat::TransformOf(&self));
    return;
  }
  // A unit already at 0 stops here, so later hits do not run DieNow again.
  if (self.HP() <= 0) return;
  if (invasion) invasion->floatingTexts.DamageNumbers(std::to_string(damage), UnitCombat::TransformOf(&self));
  self.SetHP(self.HP() - damage);
  Screens* hud = invasion ? invasion->hud() : nullptr;
  if (self.HP() <= 0) {
    self.SetHP(0);
    self.DieNow();
    if (!self.isEnemy && self.Controlable() && hud && invasion)
      hud->AdviseToUserSmall(self.Name() + " " + invasion->Text("USER_ADVISE_DIED_COMBAT"));
    return;
  }
  if (hud && roster && roster->selectedcitizen.get() == &self) {
    hud->UpdateMiniIcons();
    hud->UpdateHealthBar();
  }
  // The flinch is left out during an attack, so it does not cut into the swing.
  if (!self.Attacking() && self.myanimator) self.myanimator->SetTrigger(V().Hit);
  if (self.combatBehavoiur && !self.combatBehavoiur->IsBehaviorEnabled()) self.combatBehavoiur->EnableBehavior();
  if (Counts()) ++self.record.Injuries;
  // Whole hundreds of the maximum: a maximum below 100 never flees.
  if (self.FleeIfLowHP && self.combatAttitude && CombatRules::Flees(self.HPLimitToFlee, self.unit.MaxHP, self.HP()))
    self.ChangeAttitude();
}

// Hit points stop at the maximum while the text shows the full amount: 95 of 100 healed by 20
// gives 100 and "+20".
void CitizenCombat::Heal(int amount) {
  self.SetHP(std::min(self.unit.MaxHP, self.HP() + amount));
  const CitizenController* roster = self.roster();
  Screens* hud = invasion ? invasion->hud() : nullptr;
  if (hud && roster && roster->selectedcitizen.get() == &self) {
    hud->UpdateMiniIcons();
    hud->UpdateHealthBar();
  }
  const Screens* input = invasion ? invasion->input() : nullptr;
  // A working citizen shows no number, unless it is sheltering and no menu is open.
  const bool menus = input && input->MenusActive();
  if (invasion && (!self.Working() || (self.Sheltering() && !menus)))
    invasion->floatingTexts.Show("+" + std::to_string(amount), "Heal", UnitCombat::TransformOf(&self));
  if (Counts()) ++self.record.TimesHealed;
}

void CitizenCombat::EndAttack() {
  if (self.WeaponType == 0 && self.myanimator) self.myanimator->SetTrigger(V().OutOfAttackAnimation);
  // No new pause is started while one is still marked as pending; Attack holds back on the same
  // flag.
  if (!self.waitigforNextAttack)
    self.StartCoroutine("WaitForNextAttack", UnitCombat::WaitForNextAttack(self, self.waitigforNextAttack));
  AgentResumeByAnimation();
}

void CitizenCombat::AgentResumeByAnimation() {
  const CitizenController* roster = self.roster();
  UnitCombat::AgentResumeByAnimation(self, roster && roster->budget.yieldAIBehaviourCalls);
}
