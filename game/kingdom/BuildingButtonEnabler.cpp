/*
 * Switches `obj` on or off by the kind of the selected building, once for each time the component
 * is enabled; a selection that changes later is not followed.
 */
#include "game/kingdom/BuildingButtonEnabler.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/NextFrame.h"
#include "game/foundation/GameController.h"
#include "game/kingdom/BuildingController.h"

THORNVALE_COMPONENT(BuildingButtonEnabler, acceptedTypes, obj);

void BuildingButtonEnabler::TakeHub(const GameController& hub) { buildingControl = hub.buildingControl; }

void BuildingButtonEnabler::Awake() {
  if (const GameController* hub = GameController::OfScene()) TakeHub(*hub);
}

void BuildingButtonEnabler::OnEnable() { StartCoroutine(ShowForSelected()); }

engine::Routine BuildingButtonEnabler::ShowForSelected() {
  // The selection is read after this wait, so one made in the same frame as the opening still
  // counts.
  co_await engine::NextFrame{};
  const BuildingStats* selected = buildingControl ? buildingControl->selectedBuilding.get() : nullptr;
  const bool accepted =
      selected && std::find(acceptedTypes.begin(), acceptedTypes.end(), selected->buldingKind) != acceptedTypes.end();
  if (obj) obj->SetActive(accepted);
}
