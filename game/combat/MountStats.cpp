/*
 * Ties the mount's skill to its animator: MountSkill sets one trigger, events from the animation
 * open the strike area and call EndSkill, and EndSkill sets the closing trigger.
 */
#include "game/combat/MountStats.h"

#include "engine/animation/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/navigation/NavAgent.h"

THORNVALE_COMPONENT(MountStats, Name, MountType, speed, CombatBonus, Used, Attacks, RiderPos, LookRiderPos,
                    DismountPos, agent, animator, skillArea);

void MountStats::Start() {
  if (!animator) animator = GetComponent<engine::Animator>();
  if (!animator) return;
  // The animation, not MountSkill, decides when the area opens.
  animator->SetEventHandler("SkillArea", [this](float) {
    if (skillArea) skillArea->SetActive(true);
  });
  animator->SetEventHandler("EndSkill", [this](float) { EndSkill(); });
}

void MountStats::MountSkill() {
  if (animator) animator->SetTrigger("Skill");
}

void MountStats::EndSkill() {
  if (animator) animator->SetTrigger("EndSkill");
}
