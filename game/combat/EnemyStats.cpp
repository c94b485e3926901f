/*
 * Runs one invading enemy from its alert until its figure is switched off. TargetSearch draws a
 * citizen from those outside and hands the fight to the combat tree; when it finds nobody,
 * Stealing takes gold instead, until the tree is enabled again. Animation hooks wired in WireHooks
 * drive the blows, while GetHit and LeaveTheMap lead into DieNow and then Die, which report to the
 * wave's controller. SelectingTarget, waitigforNextAttack and dieprocess keep these steps from
 * overlapping, and ReadyForWave clears what an earlier life of a pooled figure left set.
 */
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
#include "game/citizens/Riding.h"
#include "game/assets/PoolingSystem.h"
#include "game/citizens/CharacterFields.h"
#include "game/citizens/CitizenController.h"
#include "game/citizens/CitizensAnimatorVariables.h"
#include "game/combat/CombatRules.h"
#include "game/combat/EnemyController.h"
#include "game/combat/UnitCombat.h"
#include "game/foundation/GameController.h"
#include "game/kingdom/KingdomController.h"

static const engine::ComponentRegistration<EnemyStats> enemyStatsType(
    "EnemyStats", [](engine::FieldList<EnemyStats>& fields) {
      BindCharacterFields(fields);
      fields.Add("quiver", &EnemyStats::quiver);
    });

namespace {

const CitizensAnimatorVariables& V() { return CitizensAnimatorVariables::Get(); }

}  // namespace

EnemyStats::EnemyStats() = default;

// Without a hub in the scene enemyControl stays unset, which is why the methods below test it
// before each use.
void EnemyStats::Awake() {
  Character::Awake();
  if (GameController* hub = GameController::OfScene()) enemyControl = hub->enemyControl;
  isEnemy = true;
}

void EnemyStats::Start() {
  // An object that belongs to the roster skips the whole start, so its hooks stay unwired and its
  // marker is left alone.
  if (OnRosterObject()) return;
  Character::Start();
  WireHooks();
  if (myanimator) myanimator->SetInteger(V().WeaponType, WeaponType);
  if (Marker) Marker->SetActive(true);
}

void EnemyStats::OnEnable() {
  // Fills in a range only where none is set, so a range given earlier survives every re-enable.
  // Weapon types 0 and 1 get 3.5, type 2 and above 40.
  if (unit.baseCombatRange == 0.0f) unit.baseCombatRange = WeaponType < 2 ? 3.5f : 40.0f;
}

// Routes the animation events to this unit by name; an unknown name is ignored. The flag is set
// only once an animator exists, so a call made too early can be repeated, while a second
// successful call cannot make each event fire twice.
void EnemyStats::WireHooks() {
  if (hooksWired || !myanimator) return;
  hooksWired = true;
  UnitCombat::WireHooks(*this, [this](std::string_view hook, float value) {
    if (hook == "AttackCheck") StartCoroutine(UnitCombat::AttackCheck(*this));
    else if (hook == "AttackResult") AttackResult();
    else if (hook == "ArrowShot") ArrowShot();
    else if (hook == "EndAttack") EndAttack();
    else if (hook == "AgentResumeByAnimation") AgentResumeByAnimation();
    else if (hook == "AgentStopedByAnimation") UnitCombat::AgentStopedByAnimation(*this);
    else if (hook == "DrawWeapon") UnitCombat::ShowWeapon(*this, true);
    else if (hook == "SeatheWeapon") UnitCombat::ShowWeapon(*this, false);
    else if (hook == "SkillAnimation") StartCoroutine(UnitCombat::SkillAnimation(*this, value));
    else if (hook == "EndSkill") UnitCombat::EndSkill(*this);
    else if (hook == "ReachTarget") ReachTarget();
    else if (hook == "DisableAll") DisableAll();
  });
}

// How close counts as arrived: 3 when not fighting, the combat distance when chasing a fighter,
// otherwise 0.5, with the mount's reach added in every case. A chaser with distance 3.5 and mount
// reach 1 stops at 4.5.
float EnemyStats::ArrivalRadius(bool fighting, bool chasingFighter, float combatDistance, float mountReach) {
  const float radius = !fighting ? 3.0f : chasingFighter ? combatDistance : 0.5f;
  return radius + mountReach;
}

// Restarts the roster's arrival watch for the agent's current destination, so the destination has
// to be set before this is called. The radius is worked out here once, from the state at the time
// of the call.
void EnemyStats::AutoStop() {
  CitizenController* roster = citizControl.get();
  if (!roster || !agent) return;
  const bool chasingFighter = Fighting && combatAttitude && ChasingTarget;
  roster->movement.Restart(*this, agent->destination(),
                           ArrivalRadius(Fighting, chasingFighter, unit.Combat_Distance, UnitCombat::MountReach(*this)));
}

engine::Routine EnemyStats::Stop() {
  CitizenController* roster = citizControl.get();
  return roster ? roster->movement.Monitor(*this) : Character::Stop();
}

bool EnemyStats::CombatTreeOn() const { return combatBehavoiur && combatBehavoiur->IsBehaviorEnabled(); }

// Enabling a tree that already runs is skipped, so repeated calls, such as one per hit taken, do
// not enable it again. CombatTreeOn is also the signal Stealing polls to know when to give up.
void EnemyStats::EnableCombatTree(bool on) {
  if (!combatBehavoiur) return;
  if (on && !combatBehavoiur->IsBehaviorEnabled()) combatBehavoiur->EnableBehavior();
  if (!on) combatBehavoiur->DisableBehavior();
}

void EnemyStats::Alert() {
  if (myanimator) {
    myanimator->SetBool(V().Fighting, true);
    myanimator->SetInteger(V().WeaponType, WeaponType);
    // The bow flag needs both a projectile weapon and weapon type 2; another projectile weapon
    // leaves it untouched.
    if (ProjectileWeapon && WeaponType == 2) myanimator->SetBool(V().Bow, true);
  }
  Fighting = true;
  ChasingTarget = false;
  SetTargetReached(false);
  EnableCombatTree(true);
}

// Drops the state of the last fight before searching. Combat_Distance goes back to the base range
// first, so the mount reach added for an earlier target does not carry over when the search finds
// nobody.
void EnemyStats::GetCombatTarget() {
  SetTargetReached(false);
  ChasingTarget = false;
  SetAttacking(false);
  if (myanimator) myanimator->ResetTrigger(V().Attack);
  unit.Combat_Distance = unit.baseCombatRange;
  StartCoroutine("TargetSearch", TargetSearch());
}

// Draws random citizens until one is neither working, dead nor sheltering. There are at most 50
// draws and no more than the list holds: with 3 outside, 3 draws. Draws can repeat, so a suitable
// citizen may be missed and the enemy goes stealing.
engine::Routine EnemyStats::TargetSearch() {
  // One search at a time. When the search ends in stealing the flag stays set, and Stealing clears
  // it a frame later.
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
    // The first draw happens at once and each later one waits a frame, which spreads the cost. The
    // list can shrink during that wait, so it is tested for empty again before indexing.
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
      // A mounted target is reached from further away, so its mount's reach widens the distance
      // for this fight.
      unit.Combat_Distance = unit.baseCombatRange + UnitCombat::MountReach(*drawn);
      co_return;
    }
  }
  EnableCombatTree(false);
  StealKingdomGold();
}

void EnemyStats::StealKingdomGold() {
  EnemyController* invasion = enemyControl.get();
  const engine::Vector3 square = invasion ? invasion->KingdomSquare() : engine::Vector3{};
  SendTo(square);
  // One theft at a time, however often it is sent stealing.
  StopCoroutine("Stealing");
  StartCoroutine("Stealing", Stealing());
}

// Walks to the square, then takes gold until the combat tree is switched on, as GetHit does when
// the enemy survives a blow.
engine::Routine EnemyStats::Stealing() {
  EnableCombatTree(false);
  co_await engine::NextFrame{};
  SelectingTarget = false;
  EnemyController* invasion = enemyControl.get();
  stealdestination = invasion ? invasion->KingdomSquare() : engine::Vector3{};
  // The flag lives on the controller, so the first thief to get here shows the advice and the
  // others stay silent.
  if (invasion && !invasion->stealResourcesAdvise) {
    invasion->stealResourcesAdvise = true;
    if (Screens* hud = invasion->hud()) hud->AdviseToUser(invasion->Text("USER_ADVISE_ENEMY_STEALING"));
  }
  // Squared distances avoid a root: 16 means within 4 units. The check runs once a second, so the
  // theft may start up to a second after arrival.
  while ((UnitCombat::PositionOf(this) - stealdestination).sqrMagnitude() > 16.0f) {
    co_await engine::WaitForSeconds{1.0};
    if (CombatTreeOn()) co_return;
  }
  // Each thief takes 1 gold every 2 s, so ten of them drain 5 a second. It is sent back only
  // beyond 5 units, wider than the 4 for arrival, so small shoves do not make it walk again.
  while (!CombatTreeOn()) {
    invasion = enemyControl.get();
    if (KingdomController* kingdom = invasion ? invasion->kingdom() : nullptr)
      kingdom->SpendResource(KingdomField::Gold, 1);
    if ((UnitCombat::PositionOf(this) - stealdestination).sqrMagnitude() > 25.0f) SendTo(stealdestination);
    // Shown also when the gold is already spent: the kingdom never goes below nothing.
    if (invasion) invasion->floatingTexts.Show("-1 " + invasion->Text("GOLD"), "default", UnitCombat::TransformOf(this));
    co_await engine::WaitForSeconds{2.0};
  }
}

void EnemyStats::SendTo(const engine::Vector3& point) {
  if (CitizenController* roster = citizControl.get())
    roster->CitizenToDestination(this, point);
  else if (agent && agent->enabled())
    agent->SetDestination(point);
}

// One step of the fight, which does at most one thing per call: look for a new target, end the
// pause between blows, or strike. No damage is dealt to the target in this body; AttackResult
// rolls it when the animation reports the blow.
void EnemyStats::Attack() {
  Character* target = combat_target.get();
  if (!target) return;
  UnitCombat::TurnOn(*target, *this);
  if (target->HP() <= 0) {
    GetCombatTarget();
    return;
  }
  if (Attacking()) return;
  // Ending the pause uses up the call, so the next blow comes with a later one, and the pause
  // holds for as long as the target is out of reach.
  if (waitigforNextAttack) {
    if (TargetReached()) waitigforNextAttack = false;
    return;
  }
  if (!TargetReached()) return;
  UnitCombat::Face(*this, UnitCombat::PositionOf(target));
  if (ProjectileWeapon)
    StartCoroutine("BowAttack", UnitCombat::BowAttack(*this));
  else
    UnitCombat::Strike(*this);
}

void EnemyStats::ArrowShot() { UnitCombat::ArrowShot(*this, quiver.get(), arrow); }

void EnemyStats::AttackResult() {
  Character* target = combat_target.get();
  // The target may have gone or moved out of reach since the swing began; the blow then has no
  // effect.
  if (!target || !TargetReached()) return;
  if (target->HP() > 0) {
    const CombatRules::Roll roll = CombatRules::Strike(unit, target->unit);
    if (roll.outcome == CombatRules::Outcome::Miss) {
      if (EnemyController* invasion = enemyControl.get())
        invasion->floatingTexts.Show("MISS", "Miss", UnitCombat::TransformOf(target));
    } else {
      target->GetHit(roll.damage);
      if (roll.outcome == CombatRules::Outcome::Kill) GetCombatTarget();
    }
  }
  // Also covers a target that was already dead when the blow landed, for which no roll was made.
  if (combat_target && combat_target->HP() <= 0) GetCombatTarget();
}

void EnemyStats::AttackToEnemy(Character* other) {
  EnemyController* invasion = enemyControl.get();
  UnitCombat::Splash(*this, other, invasion ? &invasion->floatingTexts : nullptr);
}

void EnemyStats::EndAttack() {
  if (WeaponType == 0 && myanimator) myanimator->SetTrigger(V().OutOfAttackAnimation);
  // A pause already running is not started a second time.
  if (!waitigforNextAttack) StartCoroutine("WaitForNextAttack", UnitCombat::WaitForNextAttack(*this, waitigforNextAttack));
  AgentResumeByAnimation();
}

void EnemyStats::AgentResumeByAnimation() {
  const EnemyController* invasion = enemyControl.get();
  const Screens* input = invasion ? invasion->input() : nullptr;
  // Units stand while a menu is open.
  UnitCombat::AgentResumeByAnimation(*this, input && input->MenusActive());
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

// Takes damage, unless invulnerable or already at 0, so blows landing on a dying enemy neither
// show numbers nor kill it twice. HP stops at 0: with 10 left, a hit of 25 shows 25 and leaves 0.
void EnemyStats::GetHit(int damage) {
  EnemyController* invasion = enemyControl.get();
  if (Invulnerable()) {
    if (invasion) invasion->floatingTexts.Show(invasion->Text("INVULNERABLE"), "Bonus", UnitCombat::TransformOf(this));
    return;
  }
  if (HP() <= 0) return;
  if (invasion) invasion->floatingTexts.DamageNumbers(std::to_string(damage), UnitCombat::TransformOf(this));
  SetHP(HP() - damage);
  if (HP() <= 0) {
    SetHP(0);
    DieNow();
  } else {
    if (!Attacking() && myanimator) myanimator->SetTrigger(V().Hit);
    // A hit brings a thief back to the fight: its Stealing loop sees the tree enabled at its next
    // wake-up and ends.
    EnableCombatTree(true);
  }
  // A boss's hits refresh the boss bar with the first live enemy, the boss of its wave.
  Screens* hud = invasion ? invasion->hud() : nullptr;
  // A non-null hud implies a non-null invasion, so the list can be read without another test.
  if (Kind() == "BOSS" && hud && !invasion->enemyList.empty() && invasion->enemyList.front())
    hud->UpdateBossLifebar();
}

// HP is capped at MaxHP, but the text shows the full amount: 90 of 100 healed by 25 gives 100 and
// "+25". The text is left out while a menu is open.
void EnemyStats::Heal(int amount) {
  SetHP(std::min(unit.MaxHP, HP() + amount));
  EnemyController* invasion = enemyControl.get();
  const Screens* input = invasion ? invasion->input() : nullptr;
  if (invasion && !(input && input->MenusActive()))
    invasion->floatingTexts.Show("+" + std::to_string(amount), "Heal", UnitCombat::TransformOf(this));
}

// Removes the enemy through the normal death without crediting a kill. One already dying keeps its
// credit, because DieNow has counted it and Die must count it for the kingdom too.
void EnemyStats::LeaveTheMap() {
  if (!unit.dieprocess) leftTheMap_ = true;
  DieNow();
}

// The same object serves again in later waves, so running searches and thefts, the old target and
// the no-credit mark have to go. A SelectingTarget left set would make every new search return at
// once.
void EnemyStats::ReadyForWave() {
  StopCoroutine("Stealing");
  StopCoroutine("TargetSearch");
  SelectingTarget = false;
  combat_target = nullptr;
  newTarget = nullptr;
  waitigforNextAttack = false;
  leftTheMap_ = false;
}

void EnemyStats::DieNow() {
  SetDead(true);
  // The first call starts the death; later ones stop here, so the kill is counted once however
  // many blows arrive.
  if (unit.dieprocess) return;
  unit.dieprocess = true;
  SelectingTarget = false;
  if (agent && agent->enabled() && agent->hasPath()) agent->ResetPath();
  EnableCombatTree(false);
  EnemyController* invasion = enemyControl.get();
  if (Kind() == "BOSS" && invasion && invasion->hud()) invasion->hud()->DiableBossUI();
  if (invasion) {
    if (!leftTheMap_) ++invasion->EnemiesDefeated;
    // Taken off the live list before Die calls EnemyDown, so the controller no longer finds this
    // enemy there when told of the death.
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
  FreeMount();
  unit.Combat_Distance = unit.baseCombatRange;
  // Order matters: stopping everything after starting Die would stop the death itself, and the
  // controller would not hear of it.
  StopAllCoroutines();
  StartCoroutine("Die", Die());
}

// Reports the death first, then plays it out and switches the figure off. With a
// dieAnimationInterval of 3 it waits 2.5 s, shows the effect and waits 0.5 s more; a unit with Id
// 1 skips the effect and that last half second.
engine::Routine EnemyStats::Die() {
  // The death is told whether or not the aura has arrived; only hiding it needs it.
  if (auto* collider = GetComponent<engine::Collider>()) collider->SetEnabled(false);
  if (agent) agent->SetEnabled(false);
  if (EnemyController* invasion = enemyControl.get()) invasion->EnemyDown(this);
  if (KingdomController* kingdom = kingdomControl.get(); kingdom && !leftTheMap_)
    kingdom->SetDefeatedEnemies(kingdom->DefeatedEnemies() + 1);
  if (EnemyPositionParticles) EnemyPositionParticles->SetActive(false);
  EnemyPositionParticles = nullptr;
  if (myanimator) myanimator->SetBool(V().Die, true);
  co_await engine::WaitForSeconds{std::max(0.0f, unit.dieAnimationInterval - 0.5f)};
  if (Id() != 1) {
    EnemyController* invasion = enemyControl.get();
    if (!isEnemy)
      ShowNamedDeathEffect();
    else if (PoolingSystem* effects = invasion ? invasion->enemyParticles.get() : nullptr)
      effects->InstantiateAPS("DeathParticles", UnitCombat::PositionOf(this) + engine::Vector3{0, 2, 0},
                              engine::Quaternion::Euler(90, 0, 0));
    co_await engine::WaitForSeconds{0.5};
  }
  if (Marker) Marker->SetActive(false);
  Marker = nullptr;
  if (agent) agent->SetEnabled(false);
  if (myanimator) myanimator->SetBool(V().Die, false);
  // Cleared so that the figure can die again when it is reused; otherwise DieNow would return at
  // its guard.
  unit.dieprocess = false;
  if (gameObject()) gameObject()->SetActive(false);
  StopAllCoroutines();
}

void EnemyStats::Mount(engine::GameObject* mount) { Riding::Mount(*this, mount); }
void EnemyStats::Dismount() { Riding::Dismount(*this); }
void EnemyStats::MountStop() { Riding::MountStop(*this); }
// DieNow calls this before it stops the coroutines and starts Die, so the mount is dealt with
// before the rider's death plays.
void EnemyStats::FreeMount() { Riding::FreeMount(*this, false); }
void EnemyStats::MountGo(const engine::Vector3& position) { Riding::MountGo(*this, position); }
