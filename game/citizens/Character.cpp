/*
 * Carries a unit's changes of state to whatever depends on them: the setters for working,
 * sheltering, attacking and arriving also update the roster's outside list, the shelter's bed, the
 * animator or the agent's path. Awake fetches the controllers from the scene's hub, and until then
 * the roster updates are skipped. StartAfresh resets the same state without those side effects.
 */
#include "game/citizens/Character.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/NextFrame.h"
#include "game/citizens/CharacterFields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavAgent.h"
#include "game/assets/ParticleManager.h"
#include "game/citizens/CitizenController.h"
#include "game/citizens/CitizensAnimatorVariables.h"
#include "game/foundation/GameController.h"
#include "game/foundation/Screens.h"
#include "game/kingdom/BuildingStats.h"

static const engine::ComponentRegistration<Character> characterType(
    "Character", [](engine::FieldList<Character>& fields) { BindCharacterFields(fields); });

void Character::Awake() {
  if (GameController* hub = GameController::OfScene()) {
    citizControl = hub->citizControl;
    kingdomControl = hub->kingdomControl;
    itemController = hub->itemController;
    mountControl = hub->mountControl;
    particleManager = hub->particleManager;
  }
}

void Character::ShowNamedDeathEffect() {
  ParticleManager* effects = particleManager.get();
  engine::GameObject* effect = effects ? effects->GetParticles("DeathParticles") : nullptr;
  if (!effect) return;
  effect->transform()->SetPosition(transform()->position() + engine::Vector3{0, 2, 0});
  effect->transform()->SetRotation(engine::Quaternion::Euler(90, 0, 0));
}

void Character::Start() {
  if (OnRosterObject()) return;
  if (auto* animator = GetComponentInChildren<engine::Animator>(true)) myanimator = engine::Ref(animator);
  // Mounted may have been set before the animator was known, so it is passed on once the animator
  // is found.
  if (Mounted && myanimator) myanimator->SetBool(CitizensAnimatorVariables::Get().Mount, true);
}

engine::Routine Character::Stop() { co_await engine::NextFrame{}; }

// The roster's object is recognised by its name alone; under another name, Start would go on to
// look for an animator there.
bool Character::OnRosterObject() const { return gameObject() && gameObject()->name() == "CitizenController"; }

void Character::StayOutside(bool outside) {
  CitizenController* roster = citizControl.get();
  if (isEnemy || !roster) return;
  auto& list = roster->citizensOutside;
  // Looked up first, so a repeated call neither lists a citizen twice nor erases one that is not
  // there.
  const auto listed = std::find_if(list.begin(), list.end(), [this](const auto& c) { return c.get() == this; });
  if (!outside && listed != list.end()) list.erase(listed);
  if (outside && listed == list.end()) list.emplace_back(this);
}

void Character::SetWorking(bool value) {
  working_ = value;
  // Working and sheltering steer the same list and the last call decides: SetWorking(false) lists
  // a citizen even while sheltering_ is true.
  StayOutside(!value);
}

void Character::SetSheltering(bool value) {
  sheltering_ = value;
  StayOutside(!value);
  // Out of its shelter: its bed there is free for the next one.
  CitizenController* roster = citizControl.get();
  // ShelterBuilding must still name the shelter at this point; were it cleared earlier, the bed
  // could not be found and would stay taken. The screen is told while the bed still holds the
  // citizen.
  if (!value && !isEnemy && roster)
    if (BuildingStats* bed = roster->orders.BuildingById(ShelterBuilding())) {
      if (Screens* hud = roster->hud()) hud->EmptyShelterPosition(bed, Id());
      bed->EmptyCitizenBed(Id());
    }
}

void Character::SetAttacking(bool value) {
  attacking_ = value;
  if (myanimator) myanimator->SetBool(CitizensAnimatorVariables::Get().Attacking, value);
}

void Character::SetTargetReached(bool value) {
  targetReached_ = value;
  // Arriving drops what is left of the path, so the agent does not walk on; false leaves the path
  // alone.
  if (value && agent) agent->ResetPath();
}

void Character::StartAfresh(const UnitSheet& sheet) {
  unit = sheet;
  // Written directly and not through the setters, so the outside list, the shelter's bed, the
  // animator and the agent's path stay as they were; whoever reuses the figure has to settle those
  // separately.
  working_ = sheltering_ = attacking_ = targetReached_ = false;
  record = SQL::Tablas::PlayerCitizenRecord{};
  Marker = nullptr;
  combat_target = nullptr;
  moving = running = GoingToWork = GoingToShelter = false;
  autoMoving = autoPath = goingToSpareDestination = playerControl = false;
  Fighting = ChasingTarget = SelectingTarget = false;
  Mounted = false;
  ActualMount = nullptr;
  actualMountStats = nullptr;
  savedMount = 0;
  Equipment.clear();
  EquipmentCombos.clear();
}
