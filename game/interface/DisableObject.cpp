/*
 * Each enabling starts a short coroutine that hides another object.
 */
#include "game/interface/DisableObject.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "game/foundation/DelayController.h"

THORNVALE_COMPONENT(DisableObject, Disabled);

void DisableObject::OnEnable() {
  if (gameObject()->activeInHierarchy()) StartCoroutine(HideSoon());
}

engine::Routine DisableObject::HideSoon() {
  co_await DelayController::WaitPoint1s;
  // Tested after the wait, as the object may have gone meanwhile.
  if (Disabled) Disabled->SetActive(false);
}
