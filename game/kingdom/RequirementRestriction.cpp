/*
 * Runs a requirement check and turns its outcome into the restricted object's active state. Awake
 * takes the requirement controller from the scene's hub, OnEnable starts a coroutine that checks
 * on the next frame, and StartCheck checks at once; both paths go through Check into Apply.
 */
#include "game/kingdom/RequirementRestriction.h"

#include "engine/core/ComponentCall.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/NextFrame.h"
#include "game/foundation/GameController.h"
#include "game/kingdom/GameRequirementController.h"

THORNVALE_COMPONENT(RequirementRestriction, RestrictedObject, req, req2, amount, activateIfRequirements,
                    secondaryRestriction, continuousCheck);
THORNVALE_CALLS(RequirementRestriction, StartCheck);

void RequirementRestriction::Awake() {
  if (const GameController* hub = GameController::OfScene()) TakeHub(*hub);
}

void RequirementRestriction::TakeHub(const GameController& hub) { requirements = hub.Requirements; }

void RequirementRestriction::OnEnable() { StartCoroutine(CheckNextFrame()); }

engine::Routine RequirementRestriction::CheckNextFrame() {
  co_await engine::NextFrame{};
  Check();
}

void RequirementRestriction::StartCheck() {
  // Once a met check has switched the component off, calls do nothing until it is enabled again.
  if (enabled()) Check();
}

void RequirementRestriction::Check() {
  if (!requirements) return;
  bool met = requirements->GetRequirement(req, amount);
  // Both requirements are tested against the same amount, and a second one of None leaves the
  // first answer standing.
  if (met && secondaryRestriction && req2 != Requirement::None) met = requirements->GetRequirement(req2, amount);
  Apply(*this, RestrictedObject.get(), met, activateIfRequirements, continuousCheck);
}

void RequirementRestriction::Apply(engine::Component& self, engine::GameObject* restricted, bool met,
                                   bool activateIfRequirements, bool continuousCheck) {
  if (met) {
    if (restricted) restricted->SetActive(activateIfRequirements);
    if (!continuousCheck) self.SetEnabled(false);
  } else if (activateIfRequirements && restricted) {
    restricted->SetActive(false);
  }
}
