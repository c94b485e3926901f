/*
 * Reads the roster's selected citizen in every late update, moves this object to that figure and
 * switches two child icons so that at most one is on. The roster comes from Awake; without it the
 * icons stay hidden.
 */
#include "game/citizens/AttitudeIcon.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/citizens/CitizenController.h"
#include "game/foundation/GameController.h"

THORNVALE_COMPONENT(AttitudeIcon);

void AttitudeIcon::Awake() {
  if (const GameController* hub = GameController::OfScene()) citizControl = hub->citizControl;
}

void AttitudeIcon::Show(bool fighting, bool peaceful) {
  // The current state is compared first, so SetActive runs on a change and not in every frame; a
  // missing child is skipped.
  for (auto [name, shown] : {std::pair{"Fighting", fighting}, std::pair{"Peaceful", peaceful}})
    if (engine::Transform* icon = transform()->Find(name); icon && icon->gameObject()->activeSelf() != shown)
      icon->gameObject()->SetActive(shown);
}

void AttitudeIcon::LateUpdate() {
  const CitizenController* roster = citizControl.get();
  const CitizenStats* selected = roster ? roster->selectedcitizen.get() : nullptr;
  if (!selected || selected->HP() <= 0 || selected->Working() || selected->Sheltering() ||
      !selected->gameObject()->activeInHierarchy()) {
    Show(false, false);
    return;
  }
  const engine::Transform* figure = selected->transform();
  const engine::Transform* place = figure->Find("StateIconPosition");
  // A figure without that child gets the icon at its own position.
  transform()->SetPosition(place ? place->position() : figure->position());
  Show(selected->combatAttitude, !selected->combatAttitude);
}
