/*
 * Maps each spell number to a row of plain function pointers, fetched through SpellEffects::Of,
 * for the catch of a unit, the launch and the two kinds of end. The hooks hold no state: they read
 * the spell's numbers and the controller's target, effect object and lists, and hand whatever
 * lasts over time to the controller's coroutines. Combat bonuses are added rather than set, so an
 * end hook has to subtract exactly what the catch hook added, from the same Strenght. Hooks that
 * follow or act on one unit need singleSpellTarget set before the launch, and do without it when
 * it is null.
 */
#include "game/combat/SpellEffects.h"

#include <array>
#include <utility>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/behaviour/BehaviourTree.h"
#include "engine/core/FollowGameObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavAgent.h"
#include "game/citizens/Character.h"
#include "game/citizens/CitizenController.h"
#include "game/combat/EnemyController.h"
#include "game/combat/UnitCombat.h"
#include "game/combat/Spell.h"
#include "game/combat/SpellController.h"
#include "game/combat/SpellRules.h"

namespace {

using Hooks = SpellEffects::Hooks;

// Works on the current total, so several spells can overlap on one unit: a bonus of 5 becomes 15
// under a spell of strength 10, and -10 later brings back 5.
void AddBonus(Character& unit, int amount) { unit.SetCombat_Bonus(unit.Combat_Bonus() + amount); }

// The effect object follows the unit the spell was placed on.
void FollowTarget(SpellController& spells, Spell&) {
  // With either object gone the effect simply stays where it is.
  engine::GameObject* effect = spells.spellParticles.get();
  engine::GameObject* unit = spells.singleSpellTarget.get();
  if (!effect || !unit) return;
  if (auto* follow = effect->GetComponent<engine::FollowGameObject>()) follow->SetObjectToFollow(unit);
  // The position is set here as well, so the effect starts on the unit even when it has no follow
  // component.
  effect->transform()->SetPosition(unit->transform()->position());
}

// A spell over the whole kingdom: its effect rides with the camera, and the target ring goes.
void OverTheKingdom(SpellController& spells) {
  engine::GameObject* effect = spells.spellParticles.get();
  engine::GameObject* container = spells.cameraContainer();
  // The effect follows the container's first child, not the container itself; with no container or
  // an empty one the follow target is left unchanged.
  engine::Transform* first = container && container->transform()->childCount() > 0 ? container->transform()->GetChild(0) : nullptr;
  if (effect && first)
    if (auto* follow = effect->GetComponent<engine::FollowGameObject>()) follow->SetObjectToFollow(first->gameObject());
  // Hidden even when there is no effect to attach, since the spell no longer belongs to one unit.
  if (engine::GameObject* ring = spells.singleSpellTargetSelectedParticles.get()) ring->SetActive(false);
}

// Searches up the hierarchy from the object the spell was placed on, so that object need not hold
// the Character itself. Null when nothing was placed or no Character is found.
Character* PlacedOn(SpellController& spells) {
  engine::GameObject* unit = spells.singleSpellTarget.get();
  return unit ? unit->GetComponentInParent<Character>() : nullptr;
}

void Bonus(SpellController&, Spell& spell, Character& unit) { AddBonus(unit, spell.Strenght); }
void BonusBack(SpellController&, Spell& spell, Character& unit) { AddBonus(unit, -spell.Strenght); }

// A hook is a bare function pointer and cannot capture a name, so the name is part of the
// template. The effect comes 0.2 s after the catch, at scale 3 on a regular unit and 8 on a large
// one. The bonus itself is immediate and is taken back by BonusBack.
template <const char* Name>
void BonusWithWeapons(SpellController& spells, Spell& spell, Character& unit) {
  AddBonus(unit, spell.Strenght);
  spells.StartCoroutine(spells.PerUnitEffect(engine::Ref<Character>(&unit), 0.2f, Name, 3.0f, 8.0f));
}
// Named arrays because a string literal cannot be a template argument; these have static storage,
// so their addresses can.
constexpr char WaterWeapons[] = "WaterWeapons";
constexpr char ElectricWeapons[] = "ElectricWeapons";
constexpr char IceWeapons[] = "IceWeapons";
constexpr char ChainLightning[] = "ChainLightning";

// Faster and Slower derive the same amounts from the same strength with opposite signs, so each
// serves as the other's end hook. Strength 10 gives 2 for the animator, 10 for the agent and 3 for
// turning.
void Faster(SpellController&, Spell& spell, Character& unit) {
  const auto pace = SpellRules::Pace(spell.Strenght);
  SpellEffects::AddPace(unit, pace.animator, pace.agent, pace.angular);
}
void Slower(SpellController&, Spell& spell, Character& unit) {
  const auto pace = SpellRules::Pace(spell.Strenght);
  SpellEffects::AddPace(unit, -pace.animator, -pace.agent, -pace.angular);
}

// Kind, number and effect are fixed per table row for the same reason as the weapon names; the
// coroutine gets its own Ref to the spell.
template <const char* Kind, int Count, const char* Effect>
void Summons(SpellController& spells, Spell& spell) {
  spells.StartCoroutine(spells.Summon(engine::Ref<Spell>(&spell), Kind, Count, Effect));
}
void Dismiss(SpellController& spells, Spell&) { spells.DismissSummons(); }
constexpr char Squid[] = "Squid";
constexpr char GiantWasp[] = "GiantWasp";
constexpr char Skeleton[] = "Skeleton";
constexpr char MagmaDemon[] = "MagmaDemon";
constexpr char Golem[] = "Golem";
constexpr char SummonWaterMagic[] = "SummonWaterMagic";
constexpr char SummonNatureMagic[] = "SummonNatureMagic";
constexpr char SummonDarkMagic[] = "SummonDarkMagic";
constexpr char SummonBigEvil[] = "SummonBigEvil";

// Starts with every hook null, so a spell without a row below, such as Fireball, adds nothing
// here. The lambdas must stay without captures, or they no longer convert to the hook pointers.
std::array<Hooks, SpellCount + 1> MakeTable() {
  std::array<Hooks, SpellCount + 1> t{};
  // Returns a reference, so a row can be assigned whole or through a single hook, the others
  // staying null.
  auto row = [&t](Spells s) -> Hooks& { return t[static_cast<std::size_t>(s)]; };

  // Heals from the roster at the launch instead of by catching units, and skips citizens who are
  // working. The loop runs over a copy of the list, so a change to the roster during Heal cannot
  // invalidate it.
  row(Spells::HealingRain).launch = [](SpellController& spells, Spell& spell) {
    OverTheKingdom(spells);
    if (CitizenController* roster = spells.citizens())
      for (const auto& citizen : std::vector(roster->citizenList))
        if (citizen && !citizen->Working()) citizen->Heal(spell.Strenght);
  };
  // The braces fill the hooks in their declared order: per unit, launch, unit end, spell end.
  row(Spells::LionsGuard) = {Bonus, nullptr, BonusBack, nullptr};
  row(Spells::FreezingBliss) = {SpellEffects::Freeze, nullptr, SpellEffects::Thaw, nullptr};
  // Copies the finished row, so it has to come after FreezingBliss is filled.
  row(Spells::IceBlock) = row(Spells::FreezingBliss);
  row(Spells::FriendlyFoe) = {[](SpellController&, Spell&, Character& unit) { SpellEffects::ChangeSide(unit); },
                              FollowTarget,
                              [](SpellController&, Spell&, Character& unit) { SpellEffects::ChangeBack(unit); },
                              nullptr};
  row(Spells::SpeedBurst) = {Faster,
                             [](SpellController& spells, Spell& spell) {
                               FollowTarget(spells, spell);
                               engine::GameObject* effect = spells.spellParticles.get();
                               Character* unit = spells.target.get();
                               if (!effect || !unit) return;
                               // Strictly above the limit: a unit at uniform scale 4 still counts
                               // as small here and gets height 3 and scale 4, not 7 and 8.
                               const bool large = SpellRules::AboveUniformFour(unit->transform()->localScale());
                               engine::Transform* fx = effect->transform();
                               // The child counts are checked one by one, so an effect with a
                               // single child is raised but has nothing to resize.
                               if (fx->childCount() > 0)
                                 fx->GetChild(0)->SetLocalPosition({0.0f, large ? 7.0f : 3.0f, 0.0f});
                               if (fx->childCount() > 1) {
                                 const float s = large ? 8.0f : 4.0f;
                                 fx->GetChild(1)->SetLocalScale({s, s, s});
                               }
                             },
                             Slower, nullptr};
  // The mirror of SpeedBurst: slowed when caught, given the same amounts back at the end.
  row(Spells::ArrowToTheKnee) = {Slower, FollowTarget, Faster, nullptr};
  row(Spells::PerfectBubble) = {[](SpellController& spells, Spell& spell, Character& unit) {
                                  unit.SetInvulnerable(true);
                                  // The timer holds whole seconds only: a duration of 7.9 gives 7.
                                  // The end hook clears flag and timer together.
                                  unit.unit.timerInvuln = SpellRules::InvulnerableSeconds(spell.Duration);
                                  CitizenController* roster = spells.citizens();
                                  if (EnemyController* enemies = spells.enemies())
                                    enemies->floatingTexts.Show(roster ? roster->InvulString : std::string(), "Bonus",
                                                                UnitCombat::TransformOf(&unit));
                                },
                                FollowTarget,
                                [](SpellController&, Spell&, Character& unit) {
                                  unit.SetInvulnerable(false);
                                  unit.unit.timerInvuln = 0;
                                },
                                nullptr};
  // The caught units take the hit, while the unit the spell was placed on dies at the launch.
  // Nothing is undone, so both end hooks are null.
  row(Spells::Martyr) = {[](SpellController&, Spell& spell, Character& unit) { unit.GetHit(spell.Strenght); },
                         [](SpellController& spells, Spell& spell) {
                           FollowTarget(spells, spell);
                           if (Character* unit = PlacedOn(spells)) {
                             // The path is dropped before the death, while the agent is still at
                             // hand.
                             if (unit->agent) unit->agent->ResetPath();
                             unit->DieNow();
                           }
                         },
                         nullptr, nullptr};
  row(Spells::Berserker) = {[](SpellController& spells, Spell& spell, Character& unit) {
                              AddBonus(unit, spell.Strenght);
                              EnemyController* enemies = spells.enemies();
                              // The unit changes side only when the list holds at least two
                              // enemies; with a single one it keeps its side and gets just the
                              // bonus.
                              if (enemies && enemies->enemyList.size() >= 2) SpellEffects::ChangeSide(unit);
                            },
                            FollowTarget,
                            [](SpellController&, Spell& spell, Character& unit) {
                              AddBonus(unit, -spell.Strenght);
                              // Tests the unit's present side, because the catch may have left it
                              // an enemy; the bonus is taken back in either case.
                              if (!unit.isEnemy) {
                                SpellEffects::ChangeBack(unit);
                                unit.SetControlable(false);
                              }
                            },
                            nullptr};
  row(Spells::WaterWeapons) = {BonusWithWeapons<WaterWeapons>, nullptr, BonusBack, nullptr};
  row(Spells::ElectricWeapons) = {BonusWithWeapons<ElectricWeapons>, nullptr, BonusBack, nullptr};
  row(Spells::IceWeapons) = {BonusWithWeapons<IceWeapons>, nullptr, BonusBack, nullptr};
  row(Spells::SquidSquad) = {nullptr, Summons<Squid, 5, SummonWaterMagic>, nullptr, Dismiss};
  row(Spells::WaspSwarm) = {nullptr, Summons<GiantWasp, 5, SummonNatureMagic>, nullptr, Dismiss};
  row(Spells::SkeletonSquad) = {nullptr, Summons<Skeleton, 5, SummonDarkMagic>, nullptr, Dismiss};
  row(Spells::EvilSummon) = {nullptr, Summons<MagmaDemon, 1, SummonBigEvil>, nullptr, Dismiss};
  row(Spells::DarkGolem) = {nullptr, Summons<Golem, 1, SummonDarkMagic>, nullptr, Dismiss};
  // The strength is negated because OverTime heals with negative amounts; the interval is 7 s.
  row(Spells::Regeneration).launch = [](SpellController& spells, Spell& spell) {
    FollowTarget(spells, spell);
    spells.StartCoroutine(spells.OverTime(engine::Ref<Spell>(&spell), PlacedOn(spells), -spell.Strenght, 7.0f));
  };
  // The same routine with a positive amount, so it damages, every 3 s.
  row(Spells::BurningFlames).launch = [](SpellController& spells, Spell& spell) {
    FollowTarget(spells, spell);
    spells.StartCoroutine(spells.OverTime(engine::Ref<Spell>(&spell), PlacedOn(spells), spell.Strenght, 3.0f));
  };
  row(Spells::LeafShield) = {Bonus, FollowTarget, BonusBack, nullptr};
  // Shows an effect on each caught unit without delay; both sizes are 8, so the unit's scale makes
  // no difference.
  row(Spells::ChainLightning).perUnit = [](SpellController& spells, Spell&, Character& unit) {
    spells.StartCoroutine(spells.PerUnitEffect(engine::Ref<Character>(&unit), 0.0f, ChainLightning, 8.0f, 8.0f));
  };
  // The pace amounts are fixed instead of derived from the strength, so these three numbers and
  // their negatives in the end hook must change together: an agent at speed 5 goes to 8 and back
  // to 5.
  row(Spells::LightWarrior) = {[](SpellController&, Spell& spell, Character& unit) {
                                 AddBonus(unit, spell.Strenght);
                                 SpellEffects::AddPace(unit, 2.0f, 3.0f, 100.0f);
                               },
                               FollowTarget,
                               [](SpellController&, Spell& spell, Character& unit) {
                                 AddBonus(unit, -spell.Strenght);
                                 SpellEffects::AddPace(unit, -2.0f, -3.0f, -100.0f);
                               },
                               nullptr};
  // There is no unit end hook, so the bonus outlasts the spell; the unit's death is left to the
  // Pact coroutine.
  row(Spells::DevilPact) = {Bonus,
                            [](SpellController& spells, Spell& spell) {
                              FollowTarget(spells, spell);
                              spells.StartCoroutine(spells.Pact(PlacedOn(spells)));
                            },
                            nullptr, nullptr};
  row(Spells::IceAge) = {nullptr,
                         [](SpellController& spells, Spell&) {
                           OverTheKingdom(spells);
                           // Starts from an empty list, so the end hook returns pace only to
                           // enemies slowed by this casting.
                           spells.slowedByIceAge.clear();
                           if (EnemyController* enemies = spells.enemies())
                             for (const auto& enemy : enemies->enemyList)
                               if (enemy) {
                                 SpellEffects::AddPace(*enemy, -0.5f, -2.0f, -50.0f);
                                 spells.slowedByIceAge.push_back(enemy);
                               }
                         },
                         nullptr,
                         [](SpellController& spells, Spell&) {
                           // Exactly the enemies it slowed get their pace back, alive or pooled since.
                           for (const auto& enemy : std::exchange(spells.slowedByIceAge, {}))
                             if (Character* unit = enemy.get()) SpellEffects::AddPace(*unit, 0.5f, 2.0f, 50.0f);
                         }};
  return t;
}

}  // namespace

const SpellEffects::Hooks& SpellEffects::Of(Spells spell) {
  // Built once, at the first call, and shared by all callers as constant data.
  static const std::array<Hooks, SpellCount + 1> table = MakeTable();
  const int i = static_cast<int>(spell);
  // The range check comes before the index: 0, -1 or 42 all lead to row 0, whose hooks are null.
  return table[static_cast<std::size_t>(i >= 1 && i <= SpellCount ? i : 0)];
}

// Side and chase flags are reset before GetCombatTarget, so the new opponent is picked with the
// old pursuit already dropped.
void SpellEffects::ChangeSide(Character& unit) {
  unit.isEnemy = false;
  unit.Fighting = true;
  unit.ChasingTarget = false;
  unit.SetTargetReached(false);
  unit.SetControlable(false);
  unit.GetCombatTarget();
}

// Unlike ChangeSide it leaves the controllable flag alone; a caller that needs it cleared does so
// itself, as Berserker's end does.
void SpellEffects::ChangeBack(Character& unit) {
  unit.isEnemy = true;
  unit.Fighting = true;
  unit.ChasingTarget = false;
  unit.SetTargetReached(false);
  unit.GetCombatTarget();
}

// Animator and agent are handled separately, so a unit lacking one still gets the change on the
// other.
void SpellEffects::AddPace(Character& unit, float animator, float agent, float angular) {
  if (engine::Animator* a = unit.myanimator.get()) a->speed += animator;
  if (engine::NavAgent* nav = unit.agent.get()) {
    nav->speed += agent;
    nav->angularSpeed += angular;
  }
}

void SpellEffects::Freeze(SpellController& spells, Spell& spell, Character& unit) {
  if (unit.combatBehavoiur) unit.combatBehavoiur->SetEnabled(false);
  if (unit.agent) unit.agent->SetEnabled(false);
  // The spell's own effect gives way to the ice on the unit; it is hidden at the first catch and
  // stays visible if no unit is caught.
  if (engine::GameObject* effect = spells.spellParticles.get()) effect->SetActive(false);
  spells.StartCoroutine(spells.PerUnitEffect(engine::Ref<Character>(&unit), 0.2f, "IcePrision", 3.0f, 8.0f));
  if (unit.myanimator) unit.myanimator->speed = 0.0f;
  AddBonus(unit, -spell.Strenght);
}

void SpellEffects::Thaw(SpellController& spells, Spell& spell, Character& unit) {
  CitizenController* roster = spells.citizens();
  // The agent stays off while the roster's budget has yieldAIBehaviourCalls set; without a roster
  // it is switched on. The behaviour tree is enabled in both cases.
  if (unit.agent && !(roster && roster->budget.yieldAIBehaviourCalls)) unit.agent->SetEnabled(true);
  if (unit.combatBehavoiur) unit.combatBehavoiur->SetEnabled(true);
  if (unit.myanimator) unit.myanimator->speed = 1.0f;
  AddBonus(unit, spell.Strenght);
}
