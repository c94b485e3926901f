#include "game/interface/panels/ShopMenu.h"

#include "engine/core/GameObject.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiPath.h"
#include "game/foundation/EventManager.h"
#include "game/foundation/GameController.h"
#include "game/interface/InputController.h"
#include "game/interface/UIController.h"
#include "game/interface/panels/PanelShow.h"

namespace {

InputController* Gate() {
  const GameController* hub = GameController::OfScene();
  return hub ? hub->inputControl.get() : nullptr;
}

}  // namespace

engine::GameObject* ShopMenu::Find(engine::GameObject* canvas) {
  return canvas ? engine::UiPath::Find(canvas, "ShopMenu") : nullptr;
}

engine::GameObject* ShopMenu::Panel(engine::GameObject* menu) {
  engine::UiLayout* layout = menu ? menu->GetComponent<engine::UiLayout>() : nullptr;
  return layout ? layout->placed() : nullptr;
}

void ShopMenu::CheckToOpenShopMenu(UIController& ui) { OpenShopMenu(ui); }

void ShopMenu::OpenShopMenu(UIController& ui) {
  ui.RecordHudCall("OpenShopMenu()");
  const GameController* hub = GameController::OfScene();
  if (EventManager* bus = hub ? hub->eventManager.get() : nullptr) bus->DelayedEvent("FullScreenMenu");
  if (InputController* gate = Gate()) gate->ActivateMenu(true);
  PanelShow::Set(Find(ui.gameObject()), true);
  engine::GameObject* hud = ui.HudLayout ? ui.HudLayout->placed() : nullptr;
  PanelShow::Set(PanelShow::Find(hud, "LoweMenuButtonsContainer"), false);
}

void ShopMenu::CloseShop(UIController& ui) {
  engine::GameObject* menu = Find(ui.gameObject());
  for (const char* grid : grids) ForceGridSize(engine::UiPath::Find(Panel(menu), grid));
  if (InputController* gate = Gate()) gate->ActivateMenu(false);
  PanelShow::Set(menu, false);
}

void ShopMenu::ForceGridSize(engine::GameObject* grid) {
  auto* cells = grid ? grid->GetComponent<engine::GridLayoutGroup>() : nullptr;
  if (!cells) return;
  cells->cellSize = {400.0f, 100.0f};
  cells->Arrange();
}
