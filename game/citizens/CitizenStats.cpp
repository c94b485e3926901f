/*
 * Carries a citizen's figure through its life: its start or reuse from the pool, its daily
 * behaviour, eating and starving, death and revival. One figure can be worn by several citizens in
 * turn, so OnEnable clears what the last one left and StartUp runs again. Movement and spare time
 * are handed to the roster, fighting to CitizenCombat and UnitCombat and riding to Riding, while
 * the state they share stays in this object. Hunger at 0 leads to starvation, which takes hit
 * points until DieNow stops the running routines and starts Die.
 */
#include "game/citizens/CitizenStats.h"

#include "engine/animation/Animator.h"
#include "engine/behaviour/BehaviourTree.h"
#include "engine/core/GameObject.h"
#include "engine/core/NextFrame.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavAgent.h"
#include "game/assets/PoolingSystem.h"
#include "game/citizens/Riding.h"
#include "game/citizens/CharacterFields.h"
#include "game/citizens/CitizenController.h"
#include "game/citizens/CitizensAnimatorVariables.h"
#include "game/citizens/Meals.h"
#include "game/foundation/Screens.h"
#include "game/kingdom/KingdomController.h"
#include "game/combat/CitizenCombat.h"
#include "game/combat/UnitCombat.h"
#include "game/foundation/GameController.h"

// The strings are the names these fields are registered under, unusual spellings included;
// changing one would part the field from any data that uses the name.
static const engine::ComponentRegistration<CitizenStats> citizenStatsType(
    "CitizenStats", [](engine::FieldList<CitizenStats>& fields) {
      BindCharacterFields(fields);
      fields.Add("workingTimeInterval", &CitizenStats::workingTimeInterval);
      fields.Add("spareTimeInterval", &CitizenStats::spareTimeInterval);
      fields.Add("spareDestinationTimeInterval", &CitizenStats::spareDestinationTimeInterval);
      fields.Add("foodConsumptionAmount", &CitizenStats::foodConsumptionAmount);
      fields.Add("spareBehavoiur", &CitizenStats::spareBehavoiur);
      fields.Add("workBehavoiur", &CitizenStats::workBehavoiur);
      fields.Add("quiver", &CitizenStats::quiver);
    });

void CitizenStats::Start() {
  // Lets OnEnable tell a figure that has started from one that was put away before its first
  // start.
  started_ = true;
  StartUp();
}

void CitizenStats::StartUp() {
  // On the roster's own object everything that belongs to a figure is skipped, and only the two
  // intervals at the end are set.
  if (!OnRosterObject()) {
    Character::Start();
    // Only weapon types above 1 look for a quiver. One that is already set is kept; otherwise the
    // first child with a pool in it serves.
    if (WeaponType > 1 && !quiver)
      for (engine::Transform* child : transform()->children())
        if (auto* pool = child->GetComponentInChildren<PoolingSystem>(true)) {
          quiver = engine::Ref<PoolingSystem>(pool);
          break;
        }
    StartBehaviour();
  }
  workingTimeInterval = engine::Random::Range(10, 20);
  const CitizenController* roster = citizControl.get();
  // Without a roster this is 0, which Starving reads as unset and replaces with a fallback.
  waitStarveInterval = engine::WaitForSeconds{roster ? roster->starvingInterval : 0.0};
}

void CitizenStats::OnEnable() {
  if (enabledBefore_ && !OnRosterObject()) {
    // Taken from the pool again: nothing of the citizen that wore the figure before is left.
    StartAfresh(templateSheet_);
    // The trees may still be running from the last wearer; EnableBehaviours turns the work tree on
    // again later.
    DisableTrees(true);
    spareAnimationPlaying = playingAutoAnimation = waitigforNextAttack = false;
    ActualSpareDestination = -1;
    defeatedEnemies = 0;
    workedtime = 0.0f;
    // A figure put away before its first start starts with the frame, as a new one does.
    if (started_) StartUp();
  } else if (!enabledBefore_) {
    // The first enabling keeps a copy of the sheet as it stands, and a later reuse starts from
    // that copy.
    templateSheet_ = unit;
  }
  enabledBefore_ = true;
  // A reach of 0 means unset. The template is copied before this line, so it can hold 0 itself,
  // and the reach has to be filled in again after StartAfresh.
  if (unit.baseCombatRange == 0.0f) unit.baseCombatRange = UnitSheet::DefaultReach(unit.kind, WeaponType);
}

void CitizenStats::StartBehaviour() {
  // An enemy shows its marker at once and gets no work tree here; a citizen waits for
  // EnableBehaviours.
  if (isEnemy) {
    if (Marker) Marker->SetActive(true);
    return;
  }
  StartCoroutine("EnableBehaviours", EnableBehaviours());
  if (myanimator) myanimator->SetInteger(CitizensAnimatorVariables::Get().WeaponType, WeaponType);
}

// Marker and work tree come on 7 seconds after the start, 6 and then 1. A death within that time
// stops the routine, so neither is switched on for a dying citizen.
engine::Routine CitizenStats::EnableBehaviours() {
  co_await engine::WaitForSeconds{6.0};
  co_await engine::WaitForSeconds{1.0};
  if (Marker) Marker->SetActive(true);
  if (workBehavoiur) workBehavoiur->EnableBehavior();
}

void CitizenStats::AutoStop() {
  if (CitizenController* roster = citizControl.get()) roster->movement.AutoStop(*this);
}

engine::Routine CitizenStats::Stop() {
  CitizenController* roster = citizControl.get();
  return roster ? roster->movement.Monitor(*this) : Character::Stop();
}

void CitizenStats::ExitBuilding() {
  // Leaving work keeps the workplace id, so the citizen still has its job; leaving a shelter
  // clears the id, so the next shelter is searched for anew.
  if (Working()) {
    SetWorking(false);
  } else if (Sheltering()) {
    SetSheltering(false);
    SetShelterBuilding(0);
  }
}

void CitizenStats::StopSpareBehaviour() {
  autoMoving = autoPath = goingToSpareDestination = false;
  // Called while ActualSpareDestination still holds the spot being left; only afterwards does it
  // become -1, for none.
  if (CitizenController* roster = citizControl.get()) roster->spare.Leave(*this);
  ActualSpareDestination = -1;
  if (myanimator) {
    myanimator->SetInteger(CitizensAnimatorVariables::Get().SpareOption, 0);
    myanimator->SetBool(CitizensAnimatorVariables::Get().SpareTime, false);
  }
}

void CitizenStats::ChangeSpareDestination() {
  autoPath = goingToSpareDestination = false;
  // Set to true where StopSpareBehaviour clears it: the citizen stays in its spare time and only
  // changes its spot.
  autoMoving = true;
  // The next spot is chosen now, never the one held: a zero destination would send it back there.
  CitizenController* roster = citizControl.get();
  autoDestination = roster ? roster->spare.SelectRandomSpareDestination(*this) : engine::Vector3{};
  if (myanimator) {
    myanimator->SetInteger(CitizensAnimatorVariables::Get().SpareOption, 0);
    myanimator->SetBool(CitizensAnimatorVariables::Get().SpareTime, false);
  }
}

void CitizenStats::PlaySpareAnimation() {
  playingAutoAnimation = true;
  if (myanimator) {
    myanimator->SetBool(CitizensAnimatorVariables::Get().SpareTime, true);
    myanimator->SetInteger(CitizensAnimatorVariables::Get().SpareOption, engine::Random::Range(1, 5));
  }
  StartCoroutine("AutoStopAnimation", AutoStopAnimation());
}

engine::Routine CitizenStats::AutoStopAnimation() {
  co_await engine::WaitForSeconds{30.0};
  // Only the option goes back to 0. SpareTime stays set until the citizen changes its spot or
  // leaves its spare time.
  if (myanimator) myanimator->SetInteger(CitizensAnimatorVariables::Get().SpareOption, 0);
  playingAutoAnimation = false;
}

void CitizenStats::DisableTrees(bool alsoWorkAndSpare) {
  if (combatBehavoiur) combatBehavoiur->DisableBehavior();
  if (!alsoWorkAndSpare) return;
  if (workBehavoiur) workBehavoiur->DisableBehavior();
  if (spareBehavoiur) spareBehavoiur->DisableBehavior();
}

void CitizenStats::DieNow() {
  const UnitSheet::Death death = unit.BeginDeath();
  // Nothing below runs unless BeginDeath reports that a death has begun, so the mount and the
  // items are released once for each death.
  if (!death.started) return;
  if (agent && agent->enabled() && agent->hasPath()) agent->ResetPath();
  // For an enemy only the combat tree is stopped; for a citizen the work and spare trees as well.
  DisableTrees(!isEnemy);
  // Its spare-time spot is given back.
  if (CitizenController* roster = citizControl.get(); roster && !isEnemy) roster->spare.Leave(*this);
  SetAttacking(false);
  moving = running = false;
  SetWorking(false);
  SetSheltering(false);
  GoingToWork = GoingToShelter = ChasingTarget = false;
  SetTargetReached(false);
  autoMoving = autoPath = false;
  // The speed bonus gone: the walk and its animation back to the speed of a unit without one.
  if (death.speedBonusRemoved != 0 && agent) agent->speed = UnitSheet::AgentSpeed(0);
  if (myanimator) {
    const auto& v = CitizensAnimatorVariables::Get();
    if (death.speedBonusRemoved != 0) myanimator->SetFloat(v.RunSpeed, UnitSheet::RunSpeed(0));
    // A trigger stays set until a transition uses it, so waiting ones are cleared or they could
    // play over the death.
    myanimator->ResetTrigger(v.Attack);
    myanimator->ResetTrigger(v.Skill);
    myanimator->ResetTrigger(v.Hit);
    myanimator->SetBool(v.Fighting, false);
    myanimator->SetBool(v.Run, false);
  }
  if (Mounted) {
    Dismount();
    FreeMount();
  }
  // Covers a unit that holds a mount without riding it.
  if (ActualMount) FreeMount();
  // The items stay the kingdom's, worn by nobody.
  if (ItemController* items = itemController.get()) items->RemoveOwner(Equipment);
  // Cleared only after RemoveOwner has been given the list, which tells it what was worn.
  Equipment.clear();
  EquipmentCombos.clear();
  // Ends starvation, the spare animation and a start still waiting. Die must be started after this
  // line, or it would be stopped with them.
  StopAllCoroutines();
  StartCoroutine("Die", Die());
}

engine::Routine CitizenStats::Die() {
  CitizenController* roster = citizControl.get();
  // Only a citizen still among the living is reported, so the roster does not take the same death
  // twice.
  if (!isEnemy && roster && roster->IsLiving(this)) {
    if (workBehavoiur) workBehavoiur->DisableBehavior();
    // The kingdom is told of a citizen's death and is handed the roster's part as a callback. For
    // the King, id 1, or without a kingdom, the roster's part runs directly.
    if (Id() != 1 && kingdomControl)
      kingdomControl->CitizenDeath([roster, this] { roster->CitizenDie(this); });
    else
      roster->CitizenDie(this);
    if (roster->selectedcitizen.get() == this) roster->HideTargetMarker();
  }
  const auto& v = CitizensAnimatorVariables::Get();
  if (myanimator) myanimator->SetBool(v.Die, true);
  // The two waits add up to dieAnimationInterval: with 3 seconds the effect appears at 2.5 and the
  // figure goes at 3.
  co_await engine::WaitForSeconds{unit.dieAnimationInterval - 0.5f};
  // The death effect of a citizen (an enemy-sided citizen's pool is not in the game).
  if (Id() != 1 && !isEnemy) ShowNamedDeathEffect();
  co_await engine::WaitForSeconds{0.5};
  // The King stays in his death pose until revived.
  if (Id() == 1) co_return;
  // Hiding the marker frees it for its pool, and the reference is dropped so that this figure does
  // not go on steering a marker another unit may take.
  if (Marker) Marker->SetActive(false);
  Marker = nullptr;
  if (agent) agent->SetEnabled(false);
  // The figure can be worn again, so the death flag is taken off before it is switched off.
  if (myanimator) myanimator->SetBool(v.Die, false);
  unit.EndDeath();
  if (gameObject()) gameObject()->SetActive(false);
  // Stops this routine as well, so it has to stay the last step.
  StopAllCoroutines();
}

void CitizenStats::Revive() {
  unit.Revive();
  const auto& v = CitizensAnimatorVariables::Get();
  if (myanimator) myanimator->SetBool(v.Die, false);
  const CitizenController* roster = citizControl.get();
  // DieNow switched the trees off, so they are started again here. During an attack the unit goes
  // straight into the fight, with its attacking state cleared of any blow begun before death;
  // otherwise the spare tree starts. The work tree follows in both cases.
  if (roster && roster->KingdomUnderAttack()) {
    if (myanimator) myanimator->SetBool(v.Fighting, true);
    Fighting = true;
    SetAttacking(false);
    if (combatBehavoiur) combatBehavoiur->EnableBehavior();
  } else if (spareBehavoiur) {
    spareBehavoiur->EnableBehavior();
  }
  if (!isEnemy && workBehavoiur) workBehavoiur->EnableBehavior();
  if (Marker) Marker->SetActive(true);
  if (Screens* input = roster ? roster->input() : nullptr) input->ActivateMenu(false);
}

bool CitizenStats::CountsConsumption() const { return !isEnemy && Controlable(); }

void CitizenStats::RefreshSelectedIcons() {
  CitizenController* roster = citizControl.get();
  if (!roster || roster->selectedcitizen.get() != this) return;
  Screens* hud = roster->hud();
  if (!hud) return;
  hud->UpdateMiniIcons();
  hud->UpdateHealthBar();
  hud->UpdateHungerBar();
  hud->UpdateHappinessBar();
}

void CitizenStats::Eat() {
  KingdomController* kingdom = kingdomControl.get();
  if (!kingdom) return;
  if (kingdom->Food() <= 0) {
    // Hunger runs downwards, with 0 as starving. The test for happiness sees the lowered value, so
    // going from 50 to 49 already costs a point of happiness at the same meal.
    SetHunger(Hunger() - 1);
    if (Hunger() <= 49) SetHappiness(Happiness() - 1);
  } else {
    // Worked out at each meal from the present level, so a new level counts from the next one.
    foodConsumptionAmount = Meals::FoodPortion(Level());
    kingdom->SpendResource(KingdomField::Food, foodConsumptionAmount);
    if (HP() < GetMaxHP()) {
      SetHP(HP() + 1);
      if (Hunger() < 100) SetHunger(Hunger() + 1);
    }
  }
  // Only a unit on the map starves; its object is looked at only then.
  if (Hunger() == 0 && gameObject() && gameObject()->activeInHierarchy()) StartStarving();
  RefreshSelectedIcons();
}

void CitizenStats::StartStarving() {
  // One starvation a unit: a second feeding at 0 hunger starts it afresh instead of beside it.
  StopCoroutine("Starving");
  starving_ = true;
  StartCoroutine("Starving", Starving());
}

engine::Routine CitizenStats::Starving() {
  const CitizenController* roster = citizControl.get();
  // The unit's own interval comes first, then the roster's, then 10 seconds, so the loop never
  // runs on a wait of 0 for want of a setting.
  const double interval = waitStarveInterval.seconds > 0.0 ? waitStarveInterval.seconds
                          : roster                         ? roster->starvingInterval
                                                           : 10.0;
  while (Hunger() == 0) {
    co_await engine::WaitForSeconds{interval};
    // Tested again after the wait, so a meal in between ends the starvation before another point
    // is lost. Left alone at 3 hit points with a 10 second interval, the unit dies after 30
    // seconds.
    if (Hunger() != 0) break;
    SetHP(HP() - 1);
    RefreshSelectedIcons();
    if (HP() <= 0) {
      // Cleared before DieNow, whose StopAllCoroutines also covers this routine, so the flag is
      // not left set on a dead unit.
      starving_ = false;
      // Looked up again, because the roster may have gone during the waits.
      CitizenController* r = citizControl.get();
      if (Screens* hud = r ? r->hud() : nullptr) hud->AdviseToUserSmall(Name() + r->Text("USER_ADVISE_DIED_STARVATION"));
      DieNow();
      co_return;
    }
  }
  starving_ = false;
}

void CitizenStats::UsePotion() {
  KingdomController* kingdom = kingdomControl.get();
  // An empty stock ends the call before anything is spent, healed or counted; beer and mushrooms
  // follow the same order.
  if (!kingdom || kingdom->Potions() < 1) return;
  kingdom->SpendResource(KingdomField::Potions, 1);
  SetHP(Meals::AfterPotion(HP(), GetMaxHP()));
  // The potion is paid for by any unit, but only a controllable one that is not an enemy has it
  // counted in its record.
  if (CountsConsumption()) ++record.PotionsConsumed;
  RefreshSelectedIcons();
}

void CitizenStats::UseBeer() {
  KingdomController* kingdom = kingdomControl.get();
  if (!kingdom || kingdom->Beer() < 1) return;
  kingdom->SpendResource(KingdomField::Beer, 1);
  SetHappiness(Meals::AfterBeer(Happiness()));
  if (CountsConsumption()) ++record.BeerConsumed;
  RefreshSelectedIcons();
}

void CitizenStats::UseMushroom() {
  KingdomController* kingdom = kingdomControl.get();
  if (!kingdom || kingdom->Mushrooms() < 1) return;
  kingdom->SpendResource(KingdomField::Mushrooms, 1);
  // The range leaves out its upper end, so the added 1 lets MushroomMost itself come up.
  SetHappiness(Meals::AfterMushroom(Happiness(), engine::Random::Range(Meals::MushroomLeast, Meals::MushroomMost + 1)));
  if (CountsConsumption()) ++record.MushroomsConsumed;
  RefreshSelectedIcons();
}

void CitizenStats::DisableAll() {
  StopAllCoroutines();
  if (gameObject()) gameObject()->SetActive(false);
}

// Combat: the citizens' fight lives in game/combat; the unit hands it its hooks once it wakes.
void CitizenStats::Awake() {
  Character::Awake();
  if (GameController* hub = GameController::OfScene()) enemyControl = hub->enemyControl;
  // Hooks are matched by their exact names, and an unknown one does nothing. AttackCheck and
  // SkillAnimation last over time and run as routines of this unit, so they end with its other
  // routines at death.
  UnitCombat::WireHooks(*this, [this](std::string_view hook, float value) {
    CitizenCombat fight(*this, enemyControl.get());
    if (hook == "AttackCheck") StartCoroutine(UnitCombat::AttackCheck(*this));
    else if (hook == "AttackResult") fight.AttackResult();
    else if (hook == "ArrowShot") UnitCombat::ArrowShot(*this, quiver.get(), arrow);
    else if (hook == "EndAttack") fight.EndAttack();
    else if (hook == "AgentResumeByAnimation") fight.AgentResumeByAnimation();
    else if (hook == "AgentStopedByAnimation") UnitCombat::AgentStopedByAnimation(*this);
    else if (hook == "DrawWeapon") UnitCombat::ShowWeapon(*this, true);
    else if (hook == "SeatheWeapon") UnitCombat::ShowWeapon(*this, false);
    else if (hook == "SkillAnimation") StartCoroutine(UnitCombat::SkillAnimation(*this, value));
    else if (hook == "EndSkill") UnitCombat::EndSkill(*this);
    else if (hook == "DisableAll") DisableAll();
  });
}
// Each call builds a short-lived CitizenCombat around this unit, so whatever must outlast the call
// has to be kept in the unit. The enemy controller is read at that moment and may be null.
void CitizenStats::Alert() { CitizenCombat(*this, enemyControl.get()).Alert(); }
void CitizenStats::CalmDown() { CitizenCombat(*this, enemyControl.get()).CalmDown(); }
void CitizenStats::ChangeAttitude() { CitizenCombat(*this, enemyControl.get()).ChangeAttitude(); }
void CitizenStats::GetCombatTarget() { CitizenCombat(*this, enemyControl.get()).GetCombatTarget(); }
void CitizenStats::Attack() { CitizenCombat(*this, enemyControl.get()).Attack(); }
void CitizenStats::AttackResult() { CitizenCombat(*this, enemyControl.get()).AttackResult(); }
void CitizenStats::AttackToEnemy(Character* enemy) { CitizenCombat(*this, enemyControl.get()).AttackToEnemy(enemy); }
void CitizenStats::GetHit(int damage) { CitizenCombat(*this, enemyControl.get()).GetHit(damage); }
void CitizenStats::Heal(int amount) { CitizenCombat(*this, enemyControl.get()).Heal(amount); }

void CitizenStats::Mount(engine::GameObject* mount) { Riding::Mount(*this, mount); }
void CitizenStats::Dismount() { Riding::Dismount(*this); }
void CitizenStats::MountStop() { Riding::MountStop(*this); }
void CitizenStats::FreeMount() { Riding::FreeMount(*this, !isEnemy); }
void CitizenStats::MountGo(const engine::Vector3& position) { Riding::MountGo(*this, position); }
