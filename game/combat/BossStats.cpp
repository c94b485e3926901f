/*
 * Turns damage into boss skills. GetHit compares hit points before and after a blow, and crossing
 * a mark calls TriggerSkill, which either runs SkillActivation at once or plays an animation whose
 * event calls it later. SkillActivation reads SkillType back from the animator, looks the skill up
 * in BossSkills and hands it to Use. While skillActivation is true, between trigger and
 * activation, the 30 % skill is held back.
 */
#include "game/combat/BossStats.h"

#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "game/citizens/CharacterFields.h"
#include "engine/core/Facing.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/citizens/CitizensAnimatorVariables.h"
#include "game/combat/EnemyController.h"
#include "game/assets/PoolingSystem.h"
#include "game/combat/MountStats.h"
#include "game/combat/UnitCombat.h"
#include "game/foundation/GameController.h"
#include "game/foundation/Screens.h"

static const engine::ComponentRegistration<BossStats> bossStatsType("BossStats",
                                                                   [](engine::FieldList<BossStats>& fields) {
                                                                     BindCharacterFields(fields);
                                                                     fields.Add("quiver", &EnemyStats::quiver);
                                                                     fields.Add("Skill1", &BossStats::Skill1);
                                                                     fields.Add("Skill2", &BossStats::Skill2);
                                                                   });

namespace {
const CitizensAnimatorVariables& V() { return CitizensAnimatorVariables::Get(); }
}  // namespace

void BossStats::Awake() {
  EnemyStats::Awake();
  if (GameController* hub = GameController::OfScene()) invasion = hub->enemyControl;
}

void BossStats::Start() {
  // The boss's mount, when its figure carries one, is ridden from the start.
  if (!ActualMount)
    for (int i = 0; i < transform()->childCount(); ++i)
      if (engine::GameObject* child = transform()->GetChild(i)->gameObject(); child->GetComponent<MountStats>()) {
        // The first direct child with MountStats is taken; deeper ones are not searched.
        ActualMount = engine::Ref<engine::GameObject>(child);
        Mounted = true;
        break;
      }
  EnemyStats::Start();
  if (myanimator) {
    myanimator->SetFloat(V().SkillType, 1.0f);
    // The skill animation decides the moment: its event runs the skill, not the trigger that
    // starts it.
    myanimator->SetEventHandler("SkillActivation", [this](float) { SkillActivation(); });
  }
}

void BossStats::GetHit(int damage) {
  EnemyController* wave = invasion.get();
  previousHP = HP();
  if (HP() > 0) {
    SetHP(HP() - damage);
    if (HP() <= 0) {
      SetHP(0);
      DieNow();
    } else {
      if (wave) wave->floatingTexts.DamageNumbers(std::to_string(damage), UnitCombat::TransformOf(this));
      if (!Attacking() && myanimator) myanimator->SetTrigger(V().Hit);
      EnableCombatTree(true);
    }
  }
  const float most = static_cast<float>(GetMaxHP());
  // Out of 1000, a blow from 750 to 650 passes the 70 % mark. One from 750 to 250 passes both but
  // counts as seventy alone, so a single skill starts.
  const bool seventy = previousHP > 0.7f * most && HP() < 0.7f * most;
  const bool thirty = !seventy && previousHP > 0.3f * most && HP() < 0.3f * most && !skillActivation;
  if (seventy || thirty) TriggerSkill();
  Screens* hud = wave ? wave->hud() : nullptr;
  if (hud) hud->UpdateBossLifebar();
}

void BossStats::TriggerSkill() {
  skillActivation = true;
  if (Skill2) {
    const int drawn = engine::Random::Range(0, 2);
    if (myanimator) myanimator->SetFloat(V().SkillType, static_cast<float>(drawn));
    // Draw 0 picks the first skill, which for LichKing, SlimeKing, OrcKing and HumanWarlord is the
    // mount's, so no animation of the boss is waited for.
    if (Mounted && drawn == 0)
      SkillActivation();
    else if (myanimator)
      myanimator->SetTrigger(V().Skill);
    return;
  }
  if (!Mounted) {
    if (myanimator) myanimator->SetTrigger(V().Skill);
    return;
  }
  // A rider without a second skill has nothing to play: the phase is over, or the 30 % one never comes.
  skillActivation = false;
}

void BossStats::SkillActivation() {
  // A killing blow can cross a mark as well, and an animation event can arrive after death.
  if (HP() < 1) return;
  const float type = myanimator ? myanimator->GetFloat(V().SkillType) : 1.0f;
  // A name missing from the table does nothing, yet the flag is still cleared so a later mark can
  // trigger.
  if (const BossSkills::Skill* skill = BossSkills::Of(Name(), BossSkills::Choice(type))) Use(*skill);
  skillActivation = false;
}

void BossStats::Show(engine::GameObject* skill) {
  if (skill) skill->SetActive(true);
}

void BossStats::Use(const BossSkills::Skill& skill) {
  if (skill.mount) {
    engine::GameObject* mount = ActualMount.get();
    auto* stats = mount ? mount->GetComponent<MountStats>() : nullptr;
    if (stats) {
      // Turned first, so the mount already faces the target when its skill starts.
      if (combat_target) engine::LookAt(*mount->transform(), combat_target->transform()->position());
      stats->MountSkill();
    }
    return;
  }
  Show(skill.shows == 1 ? Skill1.get() : skill.shows == 2 ? Skill2.get() : nullptr);
  engine::GameObject* points = skill.pointsOf == 1 ? Skill1.get() : skill.pointsOf == 2 ? Skill2.get() : nullptr;
  EnemyController* wave = invasion.get();
  // The object has been shown by now, so a skill without points, or a scene without a wave
  // controller, still has that part.
  if (!points || !wave) return;
  for (int i = 0; i < points->transform()->childCount(); ++i) {
    // Child order matters: the index picks the kind.
    const std::string kind = BossSkills::SummonAt(skill, static_cast<std::size_t>(i));
    if (!kind.empty()) wave->LoadEnemy(kind, 1, points->transform()->GetChild(i)->position(), skill.enemyTemplate);
  }
}
