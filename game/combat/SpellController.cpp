/*
 * Takes a spell from selection through placement and launch to its end. `casting` keeps the stage,
 * while ActiveSpell, target and spellLocation carry the choice from step to step. SelectSpell,
 * PlaceSpell and LaunchSpell follow each other; LaunchSpell pays and asks the pool for the effect,
 * and ShowEffect then starts EndSpell. EndSpell opens the area collider, through which CatchUnit
 * hits, heals or marks units, and afterwards undoes the marks and resets the state. Pool and
 * roster answer through callbacks, which hold Refs and ask Running before acting, because the
 * spell may have ended meanwhile.
 */
#include "game/combat/SpellController.h"

#include <algorithm>
#include <utility>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FollowGameObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/NextFrame.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/WaitForSeconds.h"
#include "engine/core/WaitForSecondsRealtime.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/SphereCollider.h"
#include "game/assets/PoolingSystem.h"
#include "game/citizens/Character.h"
#include "game/citizens/CitizenController.h"
#include "game/citizens/CitizenKind.h"
#include "game/combat/EnemyController.h"
#include "game/combat/SpellEffects.h"
#include "game/data/DataManager.h"
#include "game/foundation/DelayController.h"
#include "game/foundation/DisableAfter.h"
#include "game/foundation/EventManager.h"
#include "game/foundation/GameController.h"
#include "game/kingdom/KingdomController.h"
#include "game/localisation/TextManager.h"

THORNVALE_COMPONENT(SpellController, SpellPool);

namespace {

// Accepts an empty reference, so callers need not test for a missing marker.
void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.get()) o->SetActive(shown);
}

void Uniform(engine::GameObject* object, float s) {
  if (object) object->transform()->SetLocalScale({s, s, s});
}

}  // namespace

void SpellController::Awake() {
  if (!SpellPool) SpellPool = GetComponent<PoolingSystem>();
  if (!SpellAreaCollider) SpellAreaCollider = GetComponentInChildren<engine::SphereCollider>(true);
  engine::Transform* own = transform();
  auto child = [own](int i) -> engine::GameObject* {
    return own->childCount() > i ? own->GetChild(i)->gameObject() : nullptr;
  };
  // References left empty are filled by child position: 0 is the ring for a single target, 1 the
  // area marker, 2 the effect. Reordering these children changes what each reference finds.
  if (!singleSpellTargetSelectedParticles) singleSpellTargetSelectedParticles = child(0);
  if (!areaSpellPlacementParticles) areaSpellPlacementParticles = child(1);
  if (!spellParticles) spellParticles = child(2);
  // The collider stays closed until EndSpell opens it, so units walking through it earlier raise
  // no catches.
  if (SpellAreaCollider) SpellAreaCollider->SetEnabled(false);
  if (const GameController* hub = GameController::OfScene()) TakeHub(*hub);
}

void SpellController::TakeHub(const GameController& hub) {
  uIC = hub.hudScreens();
  kingdomControl = hub.kingdomControl;
  enemyControl = hub.enemyControl;
  citizControl = hub.citizControl;
  textManager = hub.textManager;
  CameraContainer = hub.CameraContainer;
  if (DataManager* data = hub.dM.get()) {
    // LoadSpells reads SpellBookData, so this step has to run before the next one; the other way
    // round the book would be built from no rows.
    data->loading.Register("spells' rows", this, [this, data] { SpellBookData = data->spellData; });
    data->loading.Register("spells", this, [this] { LoadSpells(); });
  }
}

void SpellController::Advise(const char* key) {
  if (!uIC) return;
  // Without a text manager the player sees the bare key.
  uIC->AdviseToUser(textManager ? textManager->GetTextFromString(key) : std::string(key));
}

// ---- The book.

void SpellController::LoadSpells() {
  // A missing table counts as an empty one: the book ends up empty and the closing event is still
  // sent.
  const std::vector<SQL::Tablas::SpellData> rows = SpellBookData ? *SpellBookData : std::vector<SQL::Tablas::SpellData>{};
  const int n = static_cast<int>(rows.size());
  // A repeated load first destroys the Spell components of the former book, which would otherwise
  // pile up on this object.
  for (const auto& old : SpellBook)
    if (old) engine::Object::Destroy(old.get());
  SpellBook.clear();
  for (int i = 1; i <= n; ++i) {
    if (uIC) uIC->UpdateLoadingCategory("PRAYING_FOR_GODS_FAVOR", static_cast<float>(i / n));
    const auto& row = rows[static_cast<std::size_t>(i - 1)];
    auto* spell = gameObject()->AddComponent<Spell>();
    spell->ID = i;
    spell->Name = row.Name;
    spell->Type = row.Type;
    spell->Cost = row.Cost;
    spell->Radius = row.Radius;
    spell->Strenght = row.Strenght;
    spell->Duration = row.Duration;
    spell->DelayToEffect = row.DelayToEffect;
    spell->ExtendedEffect = row.ExtendedEffect;
    spell->SingleTarget = row.SingleTarget;
    SpellBook.emplace_back(spell);
  }
  // A spell's effect follows from its row's position, so reordering the rows changes which effect
  // and hooks a spell gets. Rows past SpellCount keep None and run without a pooled effect.
  for (const auto& spell : SpellBook)
    if (spell && spell->ID >= 1 && spell->ID <= SpellCount) spell->particleName = static_cast<Spells>(spell->ID);
  EventManager::TriggerEvent("FinishedSpells");
}

// ---- Selection, placement, launch, cancel.

void SpellController::SelectSpell(int activeSpellID) {
  // IDs start at 1: a book of five accepts 1 to 5 and reads entries 0 to 4. The entry itself is
  // tested too, since a Ref can be empty.
  if (activeSpellID < 1 || activeSpellID > static_cast<int>(SpellBook.size()) ||
      !SpellBook[static_cast<std::size_t>(activeSpellID - 1)]) {
    engine::Log::Error("spells: no spell {} in a book of {}", activeSpellID, SpellBook.size());
    return;
  }
  Spell* spell = SpellBook[static_cast<std::size_t>(activeSpellID - 1)].get();
  // Without a kingdom, faith counts as 0.
  const int faith = kingdomControl ? kingdomControl->Faith() : 0;
  bool cleared = false;
  switch (casting.SelectSpell(spell->Cost, faith, &cleared)) {
    case SpellRules::Casting::Select::CastOneOnly: Advise("USER_ADVISE_CAST_ONE_SPELL_ONLY"); return;
    case SpellRules::Casting::Select::InsufficientFaith: Advise("USER_ADVISE_INSUFFICIENT_FAITH"); return;
    case SpellRules::Casting::Select::Selected: break;
  }
  // Refused selections have returned above, so the earlier placement is wiped only once a new
  // spell is accepted.
  if (cleared) ClearPlacement();
  ActiveSpell = spell;
  if (uIC) uIC->SpellSelectedSuccess();
}

void SpellController::PlaceSpell(const engine::Vector3& position, engine::GameObject* t) {
  Spell* spell = ActiveSpell.get();
  if (!spell || !t || !casting.waitSpellConfirmation || casting.Busy()) return;
  if (spell->SingleTarget) {
    // The two returns here come before casting.Place, so a click on something unsuitable leaves
    // the spell waiting for another target.
    if (!t->CompareTag("Citizen")) return;
    auto* unit = t->GetComponentInParent<Character>();
    if (!unit) return;
    casting.Place();
    singleSpellTarget = t;
    if (engine::GameObject* ring = singleSpellTargetSelectedParticles.get()) {
      // A boss gets a ring of twice the size.
      Uniform(ring, unit->Kind() == "BOSS" ? 2.0f : 1.0f);
      if (auto* follow = ring->GetComponent<engine::FollowGameObject>()) follow->SetObjectToFollow(t);
      ring->transform()->SetPosition(t->transform()->position());
      ring->SetActive(true);
    }
    target = unit;
    spellLocation = t->transform()->position();
  } else {
    // A position of exactly zero means that none was given, and the clicked object's own place is
    // used.
    const engine::Vector3 at = position == engine::Vector3{} ? t->transform()->position() : position;
    casting.Place();
    if (engine::GameObject* marker = areaSpellPlacementParticles.get()) {
      // The marker floats half a unit above the ground and is scaled by the radius, so a radius of
      // 4 gives scale 4. The spell itself keeps the unraised point.
      marker->transform()->SetPosition(at + engine::Vector3{0.0f, 0.5f, 0.0f});
      Uniform(marker, static_cast<float>(spell->Radius));
      marker->SetActive(SpellRules::ShowsMarker(spell->Radius));
    }
    spellLocation = at;
  }
  if (uIC) uIC->SpellLocationSelected();
}

void SpellController::LaunchSpell() {
  Spell* spell = ActiveSpell.get();
  if (!spell) return;
  // Faith is read again because it may have been spent since the spell was selected.
  const int faith = kingdomControl ? kingdomControl->Faith() : 0;
  switch (casting.LaunchSpell(spell->Cost, faith)) {
    case SpellRules::Casting::Launch::NotPlaced:
    case SpellRules::Casting::Launch::Busy: return;
    case SpellRules::Casting::Launch::InsufficientFaith: Advise("USER_ADVISE_INSUFFICIENT_FAITH"); return;
    case SpellRules::Casting::Launch::Launched: break;
  }
  // Exactly the cost, never boosted.
  if (kingdomControl) kingdomControl->SpendResource(KingdomField::Faith, spell->Cost);
  engine::Ref<Spell> running(spell);
  const std::string name(SpellName(spell->particleName));
  PoolingSystem* pool = SpellPool.get();
  // An item of that name in the pool is enough, and so is an asset spawner.
  const bool poolHasIt = pool && (pool->FindPoolingItem(name) || pool->GetAssetSpawner());
  // The cost is already paid here, so a missing effect does not stop the spell: it runs unseen,
  // through the same ShowEffect.
  if (spell->particleName == Spells::None || !poolHasIt) {
    if (spell->particleName != Spells::None)
      engine::Log::Error("spells: the spell pool has no effect \"{}\"; {} runs without it", name, spell->Name);
    ShowEffect(nullptr, running);
    return;
  }
  engine::Ref<SpellController> self(this);
  // The callback holds Refs instead of pointers, so a controller or spell that has gone by then is
  // noticed.
  pool->InstantiateAPS(name, spellLocation, engine::Quaternion::identity(), [self, running](engine::GameObject* effect) {
    if (SpellController* spells = self.get()) spells->ShowEffect(effect, running);
  });
}

void SpellController::ShowEffect(engine::GameObject* effect, engine::Ref<Spell> spell) {
  // An effect that arrives for a spell no longer running is switched off, and no routine starts.
  if (!Running(spell.get())) {
    if (effect) effect->SetActive(false);
    return;
  }
  spellParticles = effect;
  if (effect) effect->transform()->SetPosition(spellLocation);
  if (!SpellRules::LeavesMarkers(spell->Radius)) {
    Show(spell->SingleTarget ? singleSpellTargetSelectedParticles : areaSpellPlacementParticles, false);
    // The radius is set before EndSpell opens the collider; otherwise the first units would be
    // caught with the previous spell's size.
    if (const auto radius = SpellRules::ColliderRadius(spell->Radius); radius && SpellAreaCollider)
      SpellAreaCollider->radius = *radius;
  }
  if (const auto launch = SpellEffects::Of(spell->particleName).launch) launch(*this, *spell);
  // Starts with or without an effect, since EndSpell carries both the catching of units and the
  // final reset.
  StartCoroutine(EndSpell());
  if (spell->SingleTarget) StartCoroutine(CheckCitizenInBuilding(spell));
}

void SpellController::CancelSpell() {
  // The cancel button does nothing to a spell at work; its end routine ends it.
  if (!casting.Cancel()) return;
  ClearPlacement();
  ActiveSpell.reset();
  spellParticles.reset();
  if (uIC) uIC->SpellSelectedFailed(false);
}

void SpellController::ClearPlacement() {
  target.reset();
  // Ends the loop of CheckCitizenInBuilding at its next check, up to a second later.
  stopcheck = true;
  if (SpellAreaCollider) SpellAreaCollider->SetEnabled(false);
  singleSpellTarget.reset();
  spellLocation = {};
  Show(singleSpellTargetSelectedParticles, false);
  Show(areaSpellPlacementParticles, false);
}

// ---- The spell at work.

engine::Routine SpellController::EndSpell() {
  // A copy of its own, so that the routine stays with this spell across its waits whatever
  // ActiveSpell becomes.
  engine::Ref<Spell> spell = ActiveSpell;
  casting.Begin();
  // Copied before the first wait, so the timing below does not read the component again.
  const SpellRules::Numbers numbers = spell->numbers();
  co_await engine::WaitForSecondsRealtime{numbers.delayToEffect};
  if (!spell) co_return;
  if (SpellRules::ColliderRadius(numbers.radius) && SpellAreaCollider) {
    // A single target may have walked on since placement, so the area is centred on where it
    // stands now, one unit up. Failing the unit, the clicked object serves, and after that the
    // placed point.
    engine::Vector3 centre = spellLocation;
    if (spell->SingleTarget) {
      engine::GameObject* unit = target ? target->gameObject() : singleSpellTarget.get();
      if (unit) centre = unit->transform()->position() + engine::Vector3{0.0f, 1.0f, 0.0f};
    }
    // Moved before it is enabled, so that nobody is caught at the previous spell's place.
    SpellAreaCollider->center = centre;
    SpellAreaCollider->SetEnabled(true);
  }
  if (numbers.extendedEffect) {
    // The area stays open for the rest of the duration: with a duration of 10 and a delay of 2 it
    // catches units for 8 seconds.
    co_await engine::WaitForSecondsRealtime{numbers.duration - numbers.delayToEffect};
    if (SpellAreaCollider) SpellAreaCollider->SetEnabled(false);
  } else {
    // The area is open for this one wait and closed for the remainder. With a duration of 10 and a
    // delay of 2, that remainder is 8 seconds less CatchOnceSeconds; a short spell has none and
    // goes straight on.
    co_await DelayController::WaitOnePointFiveSeconds;
    if (SpellAreaCollider) SpellAreaCollider->SetEnabled(false);
    const float rest = numbers.duration - (numbers.delayToEffect + SpellRules::CatchOnceSeconds);
    if (rest > 0.0f) co_await engine::WaitForSecondsRealtime{rest};
  }
  if (spellParticles) spellParticles->SetActive(false);
  // The order matters: clearing this flag stops CatchUnit from listing more units, EndEffects
  // needs the list before it is emptied, and Finish must precede CancelSpell, which leaves a spell
  // at work alone.
  casting.CastingSpell = false;
  if (spell) EndEffects(*spell);
  targetsUndeSpell.clear();
  casting.Finish();
  CancelSpell();
}

void SpellController::EndEffects(Spell& spell) {
  // The units are walked on a copy of the list, so a hook may change the list itself. The hook for
  // the whole spell comes after those for its units.
  const SpellEffects::Hooks& hooks = SpellEffects::Of(spell.particleName);
  // A unit listed twice was changed twice and is restored twice; a dead or pooled one too.
  if (hooks.endUnit)
    for (const auto& unit : std::vector(targetsUndeSpell))
      if (Character* u = unit.get()) hooks.endUnit(*this, spell, *u);
  if (hooks.endSpell) hooks.endSpell(*this, spell);
}

void SpellController::CatchUnit(engine::Collider* other) {
  Spell* spell = ActiveSpell.get();
  // Enemies need the Citizen tag as well to be caught; which side the spell touches is decided by
  // ActsOn below.
  if (!other || !spell || !casting.CastingSpell || !other->gameObject()->CompareTag("Citizen")) return;
  if (auto* unit = other->GetComponentInParent<Character>()) {
    target = unit;
    if (SpellRules::ActsOn(spell->Type, unit->isEnemy)) {
      const SpellEffects::Hooks& hooks = SpellEffects::Of(spell->particleName);
      switch (spell->Type) {
        // Damage and healing are final, so these units are not listed and get no endUnit call.
        // Among damaging spells, ChainLightning alone also runs its hook for each unit.
        case 1:
          unit->GetHit(spell->Strenght);
          if (spell->particleName == Spells::ChainLightning && hooks.perUnit) hooks.perUnit(*this, *spell, *unit);
          break;
        case 2: unit->Heal(spell->Strenght); break;
        default:
          if (hooks.perUnit) hooks.perUnit(*this, *spell, *unit);
          // Listed so that EndEffects can take the change back when the spell ends.
          targetsUndeSpell.emplace_back(unit);
          break;
      }
    }
  }
  // The first tagged collider closes the area of such a spell, even when the spell does not act on
  // that unit, so no bystander is caught after it.
  if (spell->SingleTarget && spell->Radius == 1 && SpellAreaCollider) SpellAreaCollider->SetEnabled(false);
}

engine::Routine SpellController::CheckCitizenInBuilding(engine::Ref<Spell> spell) {
  // ClearPlacement leaves this true, and the loop would not start without the reset.
  stopcheck = false;
  while (!stopcheck && Running(spell.get())) {
    Character* unit = target.get();
    engine::GameObject* effect = spellParticles.get();
    if (unit && effect) {
      // Hides the effect while the target is working and shows it again afterwards. Comparing with
      // activeSelf keeps SetActive to real changes.
      if (!unit->Working() && !effect->activeSelf()) effect->SetActive(true);
      if (unit->Working() && effect->activeSelf()) effect->SetActive(false);
    }
    co_await DelayController::WaitOneSecond;
  }
}

void SpellController::TakeEffect(const std::string& name, const engine::Vector3& at, engine::Ref<Spell> spell,
                                 std::function<void(engine::GameObject*)> ready) {
  // Without a pool `ready` is not called, so callers must not count on it for anything but the
  // effect.
  if (!SpellPool) {
    engine::Log::Error("spells: no spell pool for the effect \"{}\"", name);
    return;
  }
  engine::Ref<SpellController> self(this);
  SpellPool->InstantiateAPS(name, at, engine::Quaternion::identity(),
                            [self, spell, ready = std::move(ready)](engine::GameObject* effect) {
                              // Past these checks `ready` gets an existing effect, a living
                              // controller and a running spell, and need not test for them.
                              if (!effect) return;
                              SpellController* spells = self.get();
                              // Too late: the spell has ended, the effect goes back unseen.
                              if (!spells || !spells->Running(spell.get())) {
                                effect->SetActive(false);
                                return;
                              }
                              ready(effect);
                            });
}

engine::Routine SpellController::PerUnitEffect(engine::Ref<Character> unit, float delay, std::string name,
                                               float regular, float large) {
  // Taken before the delay, so that the effect belongs to the spell that asked for it and not to
  // one selected meanwhile.
  engine::Ref<Spell> spell = ActiveSpell;
  if (delay > 0.0f) co_await engine::WaitForSecondsRealtime{delay};
  Character* u = unit.get();
  if (!u || !spell) co_return;
  // Plain `this` is enough here because TakeEffect finds the controller still present before it
  // calls the lambda.
  TakeEffect(name, u->transform()->position(), spell, [this, unit, spell, regular, large](engine::GameObject* effect) {
    // Looked up again, as the unit may have gone while the pool was preparing the effect.
    Character* on = unit.get();
    if (!on) {
      effect->SetActive(false);
      return;
    }
    auxParticle = effect;
    effect->transform()->SetPosition(on->transform()->position());
    if (auto* hide = effect->GetComponent<DisableAfter>()) {
      // A pooled effect may still carry the time of an earlier use, so it gets this spell's
      // duration and its countdown starts afresh.
      hide->duration = spell->Duration;
      hide->RestartDisableSequence();
    }
    if (auto* follow = effect->GetComponent<engine::FollowGameObject>()) follow->SetObjectToFollow(on->gameObject());
    Uniform(effect, SpellRules::EffectScale(on->transform()->localScale(), regular, large));
    effect->transform()->SetPosition(on->transform()->position());
  });
}

engine::Routine SpellController::OverTime(engine::Ref<Spell> spell, engine::Ref<Character> unit, int amount,
                                          float interval) {
  float elapsed = 0.0f;
  // Hiding the spell's effect also ends this loop, at the next check. A spell without an effect
  // runs until its duration is over.
  while (spell && Running(spell.get()) && (!spellParticles || spellParticles->activeSelf()) &&
         elapsed < spell->Duration) {
    if (Character* u = unit.get()) {
      // The sign picks the action: 5 takes five points, -5 heals five.
      if (amount >= 1)
        u->GetHit(amount);
      else
        u->Heal(-amount);
    }
    co_await engine::WaitForSeconds{interval};
    // The first tick comes before any wait: a duration of 10 with an interval of 2 acts at 0, 2,
    // 4, 6 and 8, five times. Time passes even when the unit is gone.
    elapsed += interval;
  }
}

engine::Routine SpellController::Pact(engine::Ref<Character> unit) {
  // The unit lives as long as the attack. This part waits for an attack to begin, with no time
  // limit; the loop below then looks every five seconds whether it is over.
  co_await engine::NextFrame{};
  while (!enemyControl || !enemyControl->kingdomUnderAttack) co_await DelayController::WaitFiveSeconds;
  for (;;) {
    co_await DelayController::WaitFiveSeconds;
    Character* u = unit.get();
    // A unit that has already gone or been switched off must not be killed again.
    if (!u || !u->gameObject()->activeInHierarchy()) co_return;
    if (!enemyControl || !enemyControl->kingdomUnderAttack) {
      u->DieNow();
      co_return;
    }
  }
}

bool SpellController::SummonPoint(const engine::Vector3& centre, int radius, engine::Vector3& point) {
  // A negative radius becomes 0, and each draw is then the centre itself.
  const float r = static_cast<float>(std::max(radius, 0));
  engine::NavMeshHit hit;
  for (int draw = 0; draw < SummonDraws; ++draw) {
    // Draws from a square, not a circle: radius 4 gives offsets from -4 to 4 on x and z, so a
    // corner lies farther out than 4.
    const engine::Vector3 candidate = centre + engine::Vector3{engine::Random::Range(-r, r), 0.0f, engine::Random::Range(-r, r)};
    // Walkable ground within one unit is enough, and the drawn point is returned, not the nearest
    // one on the mesh.
    if (engine::NavMesh::SamplePosition(candidate, hit, 1.0f, engine::NavMesh::AllAreas)) {
      point = candidate;
      return true;
    }
  }
  return engine::NavMesh::RandomPointInCircle(centre, r, point);
}

engine::Routine SpellController::Summon(engine::Ref<Spell> spell, std::string kind, int count, std::string effect) {
  co_await engine::NextFrame{};
  CitizenController* roster = citizControl.get();
  const auto citizenKind = CitizenKindFromName(kind);
  if (!roster || !citizenKind || !spell) {
    engine::Log::Error("spells: no roster to summon {} for", kind);
    co_return;
  }
  // Worked out once, before the callbacks, because ClearPlacement sets spellLocation to zero when
  // the spell ends.
  const engine::Vector3 centre = spellLocation + engine::Vector3{0.0f, 0.5f, 0.0f};
  for (int k = 0; k < count; ++k) {
    engine::Vector3 point;
    if (!SummonPoint(centre, spell->Radius, point)) {
      engine::Log::Error("spells: no ground near ({}, {}, {}) to summon {} on; skipped", centre.x, centre.y, centre.z,
                         kind);
      // A failed search costs this one fighter; the others are still tried.
      continue;
    }
    engine::Ref<SpellController> self(this);
    roster->SummonTemporaryCitizen(*citizenKind, [self, spell, point, effect](engine::GameObject* figure) {
      SpellController* spells = self.get();
      if (!figure || !spells) return;
      if (!spells->Running(spell.get())) {
        // The spell ended before its fighter came: the fighter goes back at once.
        spells->SpellSummons.emplace_back(figure);
        spells->DismissSummons();
        return;
      }
      spells->SpellSummons.emplace_back(figure);
      figure->transform()->SetPosition(point);
      if (auto* agent = figure->GetComponent<engine::NavAgent>()) {
        agent->SetEnabled(true);
        // The figure has already been placed through its transform; the agent is warped to the
        // same point so that both agree.
        agent->Warp(point);
      }
      engine::Ref<engine::GameObject> unit(figure);
      spells->TakeEffect(effect, point, spell, [self, unit](engine::GameObject* fx) {
        engine::GameObject* on = unit.get();
        // The fighter may have fallen while its effect was being fetched, and the effect is then
        // put away unused.
        if (!on || !on->activeInHierarchy()) {
          fx->SetActive(false);
          return;
        }
        // Recorded so that DismissSummons can switch the effect off together with the fighters.
        if (SpellController* owner = self.get()) owner->SummonEffects.emplace_back(fx);
        fx->transform()->SetPosition(on->transform()->position());
        if (auto* follow = fx->GetComponent<engine::FollowGameObject>()) follow->SetObjectToFollow(on);
      });
    });
  }
  roster->FragmentedBehaviourCalls();
}

void SpellController::DismissSummons() {
  CitizenController* roster = citizControl.get();
  // The list is emptied before the work starts, so whatever the loop sets off finds it empty and a
  // second call does not treat the same figures twice.
  for (const auto& summoned : std::exchange(SpellSummons, {})) {
    engine::GameObject* figure = summoned.get();
    if (!figure) continue;
    if (auto* unit = figure->GetComponent<Character>(); unit && roster && unit->combatBehavoiur) {
      // The behaviour leaves both budget lists before its figure is switched off, or the lists
      // would keep an entry for a fighter that is gone. A list without it stays unchanged.
      for (auto* list : {&roster->budget.citizenCombatBehaviours, &roster->budget.summonedCombatBehaviours})
        list->erase(std::remove(list->begin(), list->end(), unit->combatBehavoiur), list->end());
    }
    figure->SetActive(false);
  }
  // Following a fighter that went, an effect would stay out of its pool for good.
  for (const auto& effect : std::exchange(SummonEffects, {}))
    if (engine::GameObject* shown = effect.get()) shown->SetActive(false);
}
