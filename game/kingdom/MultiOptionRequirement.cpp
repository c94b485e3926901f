/*
 * Each enable starts a coroutine that waits a frame and then runs `Check`, which reduces the list
 * to one yes or no and leaves the showing and hiding to `RequirementRestriction::Apply`. `Awake`
 * fetches the requirement controller from the scene's hub.
 */
#include "game/kingdom/MultiOptionRequirement.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/NextFrame.h"
#include "game/foundation/GameController.h"
#include "game/kingdom/GameRequirementController.h"
#include "game/kingdom/RequirementRestriction.h"

THORNVALE_COMPONENT(MultiOptionRequirement, RestrictedObject, Requirements, req, secondaryRestriction, amount,
                    activateIfRequirements, continuousCheck, RequirementsMet);

void MultiOptionRequirement::Awake() {
  if (const GameController* hub = GameController::OfScene()) TakeHub(*hub);
}

void MultiOptionRequirement::TakeHub(const GameController& hub) { requirements = hub.Requirements; }

void MultiOptionRequirement::OnEnable() { StartCoroutine(CheckNextFrame()); }

engine::Routine MultiOptionRequirement::CheckNextFrame() {
  co_await engine::NextFrame{};
  Check();
}

void MultiOptionRequirement::Check() {
  bool met = RequirementsMet;
  // Without a controller no requirement is asked, and only the flag set by hand can count as met.
  // The listed requirements share one `amount`.
  if (!met && requirements)
    for (Requirement requirement : Requirements)
      if (requirements->GetRequirement(requirement, amount)) {
        met = true;
        break;
      }
  RequirementRestriction::Apply(*this, RestrictedObject.get(), met, activateIfRequirements, continuousCheck);
  // Cleared whatever the result, so the next check asks the requirements again.
  RequirementsMet = false;
}
