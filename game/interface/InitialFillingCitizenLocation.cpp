/*
 * Fill is reached in two ways: from the dropdown's change event and from a delayed routine started
 * at each showing. The subscription is made once and lasts through hiding, while the delayed fill
 * is stopped when the object is disabled.
 */
#include "game/interface/InitialFillingCitizenLocation.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Dropdown.h"
#include "game/foundation/DelayController.h"
#include "game/foundation/GameController.h"
#include "game/interface/UIController.h"

THORNVALE_COMPONENT(InitialFillingCitizenLocation);

void InitialFillingCitizenLocation::OnEnable() {
  if (!dropdown) dropdown = GetComponent<engine::Dropdown>();
  // The token keeps later showings from subscribing again, which would fill the grid several times
  // per choice.
  if (dropdown && changed == 0) changed = dropdown->onValueChanged.Subscribe([this](int criterion) { Fill(criterion); });
  if (gameObject()->activeInHierarchy()) StartCoroutine("FillSoon", FillSoon());
}

void InitialFillingCitizenLocation::OnDisable() { StopCoroutine("FillSoon"); }

void InitialFillingCitizenLocation::OnDestroy() {
  // The handler captures this component, so it must not outlive it.
  if (dropdown && changed != 0) dropdown->onValueChanged.Unsubscribe(changed);
  changed = 0;
}

engine::Routine InitialFillingCitizenLocation::FillSoon() {
  co_await DelayController::WaitHalSecond;
  // Read after the wait, so a choice made meanwhile counts.
  Fill(dropdown ? dropdown->value : 0);
}

void InitialFillingCitizenLocation::Fill(int criterion) {
  const GameController* hub = GameController::OfScene();
  if (UIController* ui = hub ? hub->uIC.get() : nullptr) ui->FillCitizenLocationGrid(criterion);
}
