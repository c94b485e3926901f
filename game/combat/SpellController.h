#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector3.h"
#include "game/combat/Spell.h"
#include "game/combat/SpellRules.h"
#include "game/combat/Spells.h"
#include "game/data/tables/SpellData.h"
#include "game/foundation/ScreensRef.h"

class CitizenController;
class Character;
class EnemyController;
class GameController;
class KingdomController;
class PoolingSystem;
class TextManager;
namespace engine {
class Collider;
class GameObject;
class SphereCollider;
class Transform;
}  // namespace engine

// The spell book and casting: the book built from the spell rows, one spell at a time through selection
// (faith checked), placement (a tap on the map, or on a unit for a single-target spell), launch (faith
// taken, the effect shown, the area collider switched on after the spell's delay) and end (the effects
// taken back, idle again). What each spell does to the units it catches is SpellEffects'. The object sits
// at the world origin, unrotated and unscaled: the collider's centre is set in world coordinates.
class SpellController : public engine::Component {
 public:
  using Spells = ::Spells;

  // The effect objects, by the spells' names and the per-unit and summon effects'.
  engine::Ref<PoolingSystem> SpellPool;
  // The spell rows, in row order; the data manager's list object, shared.
  std::shared_ptr<std::vector<SQL::Tablas::SpellData>> SpellBookData =
      std::make_shared<std::vector<SQL::Tablas::SpellData>>();
  // The book; index = ID - 1.
  std::vector<engine::Ref<Spell>> SpellBook;
  // The casting states (the flags the touch handler and the HUD read).
  SpellRules::Casting casting;
  bool WaitSpellConfirmation() const { return casting.waitSpellConfirmation; }
  void SetWaitSpellConfirmation(bool value) { casting.waitSpellConfirmation = value; }
  bool CastingSpell() const { return casting.CastingSpell; }
  bool spellLocationSelected() const { return casting.spellLocationSelected; }

  engine::Ref<Spell> ActiveSpell;
  engine::Ref<engine::GameObject> spellParticles;
  engine::Ref<engine::SphereCollider> SpellAreaCollider;
  engine::Vector3 spellLocation{};
  engine::Ref<engine::GameObject> singleSpellTarget;
  engine::Ref<Character> target;
  engine::Ref<engine::GameObject> singleSpellTargetSelectedParticles;
  engine::Ref<engine::GameObject> areaSpellPlacementParticles;
  // Every unit a type-3 or type-4 spell caught, in order, a unit caught twice listed twice.
  std::vector<engine::Ref<Character>> targetsUndeSpell;
  std::vector<engine::Ref<engine::GameObject>> SpellSummons;
  // The effects over the summoned fighters; they go back to the pool with their fighters.
  std::vector<engine::Ref<engine::GameObject>> SummonEffects;
  bool stopcheck = false;
  engine::Ref<engine::GameObject> auxParticle;
  // The enemies Ice Age slowed, given their pace back at its end.
  std::vector<engine::Ref<Character>> slowedByIceAge;

  // Builds the book from SpellBookData: the welcome panel's "PRAYING_FOR_GODS_FAVOR" per row, then
  // "FinishedSpells".
  void LoadSpells();
  // The spell panel's buttons, with the 1-based ID.
  void SelectSpell(int activeSpellID);
  // A map tap while a spell waits: (zero, the unit's object) on a unit, (hit point, hit object) else.
  void PlaceSpell(const engine::Vector3& position, engine::GameObject* t);
  // The confirmation panel's launch button.
  void LaunchSpell();
  // The cancel button; also the last step of every spell's end. Refused while a spell runs.
  void CancelSpell();
  // A collider entered the area collider.
  void CatchUnit(engine::Collider* other);

  // The end routine, started at the launch.
  engine::Routine EndSpell();
  // A single-target spell's effect hides while its unit is inside a building.
  engine::Routine CheckCitizenInBuilding(engine::Ref<Spell> spell);

  // What the effects reach: the running spell's numbers and the scene's controllers.
  Spell* active() const { return ActiveSpell.get(); }
  // The running spell is this one (it has not ended or been replaced).
  bool Running(const Spell* spell) const { return spell && ActiveSpell.get() == spell && casting.launched; }
  EnemyController* enemies() const { return enemyControl.get(); }
  CitizenController* citizens() const { return citizControl.get(); }
  engine::GameObject* cameraContainer() const { return CameraContainer.get(); }
  // An effect object from the pool, handed to `ready` when it comes; one that comes after `spell` ended
  // goes back to its pool unseen.
  void TakeEffect(const std::string& name, const engine::Vector3& at, engine::Ref<Spell> spell,
                  std::function<void(engine::GameObject*)> ready);
  // The per-unit effect object: after `delay` real seconds, placed at and following the unit, hiding
  // itself after the spell's duration.
  engine::Routine PerUnitEffect(engine::Ref<Character> unit, float delay, std::string name, float regular,
                                float large);
  // Heal (negative amount) or damage over time on the unit the spell was placed on.
  engine::Routine OverTime(engine::Ref<Spell> spell, engine::Ref<Character> unit, int amount, float interval);
  // The pact: the unit dies when the invasion under way, or the next, is over.
  engine::Routine Pact(engine::Ref<Character> unit);
  // `count` fighters of `kind` summoned round the area marker, each with its summon effect.
  engine::Routine Summon(engine::Ref<Spell> spell, std::string kind, int count, std::string effect);
  // Sends the summons back.
  void DismissSummons();

  // Draws a summon's point round `centre`: 50 draws within `radius`, each kept when the ground lies
  // within 1 of it, then the walkable point nearest the centre; none when there is no ground at all.
  static bool SummonPoint(const engine::Vector3& centre, int radius, engine::Vector3& point);
  static constexpr int SummonDraws = 50;

  void Awake() override;
  // Takes what it works with from the hub, once.
  void TakeHub(const GameController& hub);

 private:
  void Advise(const char* key);
  void ClearPlacement();
  void ShowEffect(engine::GameObject* effect, engine::Ref<Spell> spell);
  void EndEffects(Spell& spell);

  ScreensRef uIC;
  engine::Ref<KingdomController> kingdomControl;
  engine::Ref<EnemyController> enemyControl;
  engine::Ref<CitizenController> citizControl;
  engine::Ref<TextManager> textManager;
  engine::Ref<engine::GameObject> CameraContainer;
};
