#include "game/combat/EnemyStats.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/behaviour/BehaviourTree.h"
#include "engine/core/GameObject.h"
#include "engine/core/NextFrame.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/WaitForSeconds.h"
#include "engine/navigation/NavAgent.h"
#include "engine/physics/Collider.h"
#include "game/assets/PoolingSystem.h"
#include "game/citizens/CharacterFields.h"
#include "game/citizens/CitizenController.h"
#include "game/citizens/CitizensAnimatorVariables.h"
#include "game/combat/CombatRules.h"
#include "game/combat/EnemyController.h"
#include "game/combat/Projectile.h"
#include "game/foundation/GameController.h"
#include "game/interface/InputController.h"
#include "game/interface/UIController.h"
#include "game/kingdom/KingdomController.h"

static const engine::ComponentRegistration<EnemyStats> enemyStatsType(
    "EnemyStats", [](engine::FieldList<EnemyStats>& fields) {
      BindCharacterFields(fields);
      fields.Add("quiver", &EnemyStats::quiver);
    });

namespace {

const CitizensAnimatorVariables& V() { return CitizensAnimatorVariables::Get(); }

engine::Vector3 PositionOf(const Character* unit) {
  return unit && unit->transform() ? unit->transform()->position() : engine::Vector3{};
}

// Turns `self` about the vertical axis toward `point`.
void Face(engine::Transform* self, const engine::Vector3& point) {
  if (!self) return;
  const engine::Vector3 d = point - self->position();
  if (d.x == 0.0f && d.z == 0.0f) return;
  const float yaw = std::atan2(d.x, d.z) * 57.2957795f;
  self->SetRotation(engine::Quaternion::Euler(0.0f, yaw, 0.0f));
}

}  // namespace

EnemyStats::EnemyStats() {
  RegisterRoutine("AttackCheck", [this] { return AttackCheck(); });
}

void EnemyStats::Awake() {
  Character::Awake();
  if (GameController* hub = GameController::OfScene()) enemyControl = hub->enemyControl;
  isEnemy = true;
}

void EnemyStats::Start() {
  if (OnRosterObject()) return;
  Character::Start();
  WireHooks();
  if (myanimator) myanimator->SetInteger(V().WeaponType, WeaponType);
  if (Marker) Marker->SetActive(true);
}

void EnemyStats::OnEnable() {
  if (unit.baseCombatRange == 0.0f) unit.baseCombatRange = WeaponType < 2 ? 3.5f : 40.0f;
}

void EnemyStats::WireHooks() {
  if (hooksWired || !myanimator) return;
  hooksWired = true;
  engine::Animator& a = *myanimator;
  a.SetEventHandler("AttackCheck", [this](float) { StartCoroutine(AttackCheck()); });
  a.SetEventHandler("AttackResult", [this](float) { AttackResult(); });
  a.SetEventHandler("ArrowShot", [this](float) { ArrowShot(); });
  a.SetEventHandler("EndAttack", [this](float) { EndAttack(); });
  a.SetEventHandler("AgentResumeByAnimation", [this](float) { AgentResumeByAnimation(); });
  a.SetEventHandler("AgentStopedByAnimation", [this](float) { AgentStopedByAnimation(); });
  a.SetEventHandler("DrawWeapon", [this](float) { DrawWeapon(); });
  a.SetEventHandler("SeatheWeapon", [this](float) { SeatheWeapon(); });
  a.SetEventHandler("SkillAnimation", [this](float type) { StartCoroutine(SkillAnimation(type)); });
  a.SetEventHandler("EndSkill", [this](float) { EndSkill(); });
  a.SetEventHandler("ReachTarget", [this](float) { ReachTarget(); });
  a.SetEventHandler("DisableAll", [this](float) { DisableAll(); });
}

bool EnemyStats::CombatTreeOn() const { return combatBehavoiur && combatBehavoiur->IsBehaviorEnabled(); }

void EnemyStats::EnableCombatTree(bool on) {
  if (!combatBehavoiur) return;
  if (on && !combatBehavoiur->IsBehaviorEnabled()) combatBehavoiur->EnableBehavior();
  if (!on) combatBehavoiur->DisableBehavior();
}

void EnemyStats::Alert() {
  if (myanimator) {
    myanimator->SetBool(V().Fighting, true);
    myanimator->SetInteger(V().WeaponType, WeaponType);
    if (ProjectileWeapon && WeaponType == 2) myanimator->SetBool(V().Bow, true);
  }
  Fighting = true;
  ChasingTarget = false;
  SetTargetReached(false);
  EnableCombatTree(true);
}

void EnemyStats::GetCombatTarget() {
  SetTargetReached(false);
  ChasingTarget = false;
  SetAttacking(false);
  if (myanimator) myanimator->ResetTrigger(V().Attack);
  unit.Combat_Distance = unit.baseCombatRange;
  StartCoroutine("TargetSearch", TargetSearch());
}

engine::Routine EnemyStats::TargetSearch() {
  if (SelectingTarget) co_return;
  SelectingTarget = true;
  EnableCombatTree(false);
  CitizenController* roster = citizControl.get();
  const auto outside = [roster]() -> std::vector<engine::Ref<Character>>* {
    return roster ? &roster->citizensOutside : nullptr;
  };
  if (!outside() || outside()->empty()) {
    StealKingdomGold();
    co_return;
  }
  for (int tries = 0; tries < 50; ++tries) {
    auto* list = outside();
    if (!list || tries >= static_cast<int>(list->size())) break;
    if (tries > 0) {
      co_await engine::NextFrame{};
      list = outside();
      if (!list || list->empty()) break;
    }
    newTarget = (*list)[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(list->size())))];
    Character* drawn = newTarget.get();
    if (drawn && !drawn->Working() && !drawn->Dead() && !drawn->Sheltering()) {
      combat_target = newTarget;
      SelectingTarget = false;
      EnableCombatTree(true);
      unit.Combat_Distance = unit.baseCombatRange;
      co_return;
    }
  }
  EnableCombatTree(false);
  StealKingdomGold();
}

void EnemyStats::StealKingdomGold() {
  EnemyController* invasion = enemyControl.get();
  const engine::Vector3 square = invasion ? invasion->KingdomSquare() : engine::Vector3{};
  if (agent && agent->enabled()) agent->SetDestination(square);
  StartCoroutine("Stealing", Stealing());
}

engine::Routine EnemyStats::Stealing() {
  EnableCombatTree(false);
  co_await engine::NextFrame{};
  SelectingTarget = false;
  EnemyController* invasion = enemyControl.get();
  stealdestination = invasion ? invasion->KingdomSquare() : engine::Vector3{};
  if (invasion && !invasion->stealResourcesAdvise) {
    invasion->stealResourcesAdvise = true;
    if (UIController* hud = invasion->hud()) hud->AdviseToUser(invasion->Text("USER_ADVISE_ENEMY_STEALING"));
  }
  while ((PositionOf(this) - stealdestination).sqrMagnitude() > 16.0f) {
    co_await engine::WaitForSeconds{1.0};
    if (CombatTreeOn()) co_return;
  }
  while (!CombatTreeOn()) {
    invasion = enemyControl.get();
    if (KingdomController* kingdom = invasion ? invasion->kingdom() : nullptr)
      kingdom->SpendResource(KingdomField::Gold, 1);
    if ((PositionOf(this) - stealdestination).sqrMagnitude() > 25.0f && agent && agent->enabled())
      agent->SetDestination(stealdestination);
    // Shown also when the gold is already spent: the kingdom never goes below nothing.
    if (invasion) invasion->floatingTexts.Show("-1 " + invasion->Text("GOLD"), "default", PositionOf(this));
    co_await engine::WaitForSeconds{2.0};
  }
}

void EnemyStats::FaceTarget() {
  Character* target = combat_target.get();
  if (!target) return;
  Face(transform(), PositionOf(target));
}

void EnemyStats::Attack() {
  Character* target = combat_target.get();
  if (!target) return;
  if (!target->TargetReached() && !target->Attacking() && !target->playerControl) {
    target->combat_target = engine::Ref<Character>(this);
    if (target->combatBehavoiur && !target->combatBehavoiur->IsBehaviorEnabled())
      target->combatBehavoiur->EnableBehavior();
  }
  if (target->HP() <= 0) {
    GetCombatTarget();
    return;
  }
  if (Attacking()) return;
  if (waitigforNextAttack) {
    if (TargetReached()) waitigforNextAttack = false;
    return;
  }
  if (!TargetReached()) return;
  FaceTarget();
  if (ProjectileWeapon) {
    StartCoroutine("BowAttack", BowAttack());
    return;
  }
  const float r = engine::Random::value();
  if (myanimator) {
    myanimator->SetFloat(V().One_Hand_Attack, r <= 0.4f ? 0.0f : r < 0.6f ? 0.5f : 1.0f);
    myanimator->SetTrigger(V().Attack);
  }
}

engine::Routine EnemyStats::BowAttack() {
  FaceTarget();
  while (myanimator && myanimator->GetBool(V().Run)) co_await engine::NextFrame{};
  co_await engine::NextFrame{};
  if (myanimator) myanimator->SetTrigger(V().Attack);
}

void EnemyStats::ArrowShot() {
  Character* target = combat_target.get();
  if (!target || !quiver) return;
  engine::Transform* muzzle = weapon && weapon->transform()->childCount() > 0 ? weapon->transform()->GetChild(0)
                                                                             : transform();
  const char* name = WeaponType == 2 ? "Arrow" : "Fireball";
  engine::Ref<Character> aimed = combat_target;
  engine::GameObject* shot = quiver->InstantiateAPS(
      name, muzzle->position(), muzzle->rotation(), [this, aimed](engine::GameObject* made) {
        if (auto* projectile = made ? made->GetComponent<Projectile>() : nullptr)
          projectile->Launch(this, aimed.get(), made->name().find("Arrow") != std::string::npos ? 0.65f : 0.3f);
      });
  if (shot) arrow = engine::Ref<engine::GameObject>(shot);
}

void EnemyStats::AttackResult() {
  Character* target = combat_target.get();
  if (!target || !TargetReached()) return;
  if (target->HP() > 0) {
    const CombatRules::Roll roll = CombatRules::Strike(unit, target->unit);
    if (roll.outcome == CombatRules::Outcome::Miss) {
      if (EnemyController* invasion = enemyControl.get())
        invasion->floatingTexts.Show("MISS", "Miss", PositionOf(target));
    } else {
      target->GetHit(roll.damage);
      if (roll.outcome == CombatRules::Outcome::Kill) GetCombatTarget();
    }
  }
  if (combat_target && combat_target->HP() <= 0) GetCombatTarget();
}

void EnemyStats::AttackToEnemy(Character* other) {
  if (!other || other->HP() <= 0) return;
  const CombatRules::Roll roll = CombatRules::Splash(unit, other->unit);
  EnemyController* invasion = enemyControl.get();
  if (roll.outcome == CombatRules::Outcome::Miss) {
    if (invasion) invasion->floatingTexts.Show("MISS", "Miss", PositionOf(other));
    return;
  }
  if (invasion) invasion->floatingTexts.DamageNumbers(std::to_string(roll.damage), PositionOf(other));
  other->GetHit(roll.damage);
}

void EnemyStats::EndAttack() {
  if (WeaponType == 0 && myanimator) myanimator->SetTrigger(V().OutOfAttackAnimation);
  if (!waitigforNextAttack) StartCoroutine("WaitForNextAttack", WaitForNextAttack());
  AgentResumeByAnimation();
}

engine::Routine EnemyStats::WaitForNextAttack() {
  waitigforNextAttack = true;
  co_await engine::WaitForSeconds{1.5};
  SetAttacking(false);
  waitigforNextAttack = false;
}

void EnemyStats::AgentResumeByAnimation() {
  if (HP() <= 0 || !agent || !agent->enabled()) return;
  const EnemyController* invasion = enemyControl.get();
  const InputController* input = invasion ? invasion->input() : nullptr;
  // Units stand while a menu is open.
  if (input && input->menusActive) return;
  agent->SetStopped(false);
  if (agent->remainingDistance() > unit.Combat_Distance && !Mounted) {
    if (myanimator) myanimator->SetBool(V().Run, true);
    running = true;
  }
}

void EnemyStats::AgentStopedByAnimation() {
  if (agent && agent->enabled() && agent->isOnNavMesh()) agent->SetStopped(true);
}

engine::Routine EnemyStats::AttackCheck() {
  co_await engine::WaitForSeconds{0.1};
  SetAttacking(true);
}

void EnemyStats::DrawWeapon() {
  if (weapon) weapon->SetActive(true);
  if (shield) shield->SetActive(true);
  if (myanimator) myanimator->SetBool(V().DrawnWeapon, true);
}

void EnemyStats::SeatheWeapon() {
  if (weapon) weapon->SetActive(false);
  if (shield) shield->SetActive(false);
  if (myanimator) myanimator->SetBool(V().DrawnWeapon, false);
}

engine::Routine EnemyStats::SkillAnimation(float type) {
  if (myanimator) myanimator->SetFloat(V().SkillType, type);
  co_await engine::NextFrame{};
  if (myanimator) {
    myanimator->SetTrigger(V().Skill);
    myanimator->SetBool(V().SkillActive, true);
  }
}

void EnemyStats::EndSkill() {
  if (myanimator) myanimator->SetBool(V().SkillActive, false);
}

void EnemyStats::ReachTarget() {
  ChasingTarget = false;
  SetTargetReached(true);
  Fighting = true;
}

void EnemyStats::DisableAll() {
  StopAllCoroutines();
  if (gameObject()) gameObject()->SetActive(false);
}

void EnemyStats::GetHit(int damage) {
  EnemyController* invasion = enemyControl.get();
  if (Invulnerable()) {
    if (invasion) invasion->floatingTexts.Show(invasion->Text("INVULNERABLE"), "Bonus", PositionOf(this));
    return;
  }
  if (HP() <= 0) return;
  if (invasion) invasion->floatingTexts.DamageNumbers(std::to_string(damage), PositionOf(this));
  SetHP(HP() - damage);
  if (HP() <= 0) {
    SetHP(0);
    DieNow();
    return;
  }
  if (!Attacking() && myanimator) myanimator->SetTrigger(V().Hit);
  EnableCombatTree(true);
}

void EnemyStats::Heal(int amount) {
  SetHP(std::min(unit.MaxHP, HP() + amount));
  EnemyController* invasion = enemyControl.get();
  const InputController* input = invasion ? invasion->input() : nullptr;
  if (invasion && !(input && input->menusActive))
    invasion->floatingTexts.Show("+" + std::to_string(amount), "Heal", PositionOf(this));
}

void EnemyStats::DieNow() {
  SetDead(true);
  if (unit.dieprocess) return;
  unit.dieprocess = true;
  if (agent && agent->enabled() && agent->hasPath()) agent->ResetPath();
  EnableCombatTree(false);
  EnemyController* invasion = enemyControl.get();
  if (Kind() == "BOSS" && invasion && invasion->hud()) invasion->hud()->DiableBossUI();
  if (invasion) {
    ++invasion->EnemiesDefeated;
    std::erase(invasion->enemyList, engine::Ref<Character>(this));
  }
  SetAttacking(false);
  moving = running = ChasingTarget = false;
  SetTargetReached(false);
  autoMoving = autoPath = false;
  if (myanimator) {
    myanimator->ResetTrigger(V().Attack);
    myanimator->ResetTrigger(V().Skill);
    myanimator->ResetTrigger(V().Hit);
    myanimator->SetBool(V().Fighting, false);
    myanimator->SetBool(V().Run, false);
  }
  Mounted = false;
  ActualMount = nullptr;
  unit.Combat_Distance = unit.baseCombatRange;
  StopAllCoroutines();
  StartCoroutine("Die", Die());
}

engine::Routine EnemyStats::Die() {
  // The death is told whether or not the aura has arrived; only hiding it needs it.
  if (auto* collider = GetComponent<engine::Collider>()) collider->SetEnabled(false);
  if (agent) agent->SetEnabled(false);
  if (EnemyController* invasion = enemyControl.get()) invasion->EnemyDown(this);
  if (KingdomController* kingdom = kingdomControl.get()) kingdom->SetDefeatedEnemies(kingdom->DefeatedEnemies() + 1);
  if (EnemyPositionParticles) EnemyPositionParticles->SetActive(false);
  EnemyPositionParticles = nullptr;
  if (myanimator) myanimator->SetBool(V().Die, true);
  co_await engine::WaitForSeconds{std::max(0.0f, unit.dieAnimationInterval - 0.5f)};
  if (Id() != 1) {
    EnemyController* invasion = enemyControl.get();
    if (PoolingSystem* effects = invasion ? invasion->enemyParticles.get() : nullptr)
      effects->InstantiateAPS("DeathParticles", PositionOf(this) + engine::Vector3{0, 2, 0},
                              engine::Quaternion::Euler(90, 0, 0));
    co_await engine::WaitForSeconds{0.5};
  }
  if (Marker) Marker->SetActive(false);
  Marker = nullptr;
  if (agent) agent->SetEnabled(false);
  if (myanimator) myanimator->SetBool(V().Die, false);
  unit.dieprocess = false;
  if (gameObject()) gameObject()->SetActive(false);
  StopAllCoroutines();
}
