/*
 * Turns the visibility events of a model's renderer into adding or removing one gathering button.
 * Enabling and starting both call Watch(), which tolerates repeats. Disabling drops the button but
 * keeps the subscription, so the event handlers test isActiveAndEnabled() themselves; destruction
 * ends the subscription.
 */
#include "game/kingdom/VisibleHelpFor3DUILink.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "game/foundation/GameController.h"
#include "game/kingdom/BuildingStats.h"

THORNVALE_COMPONENT(VisibleHelpFor3DUILink, checkMeshRenderer, t, showingResourceButton);

Screens* VisibleHelpFor3DUILink::Manager() const {
  const GameController* hub = GameController::OfScene();
  return hub ? hub->gatheringScreens().get() : nullptr;
}

void VisibleHelpFor3DUILink::Start() {
  if (!checkMeshRenderer) checkMeshRenderer = GetComponent<engine::MeshRenderer>();
  // If an earlier Watch() found no renderer, it returned without subscribing, and this call makes
  // up for it.
  Watch();
}

void VisibleHelpFor3DUILink::OnEnable() {
  Watch();
  // Switched on while the model is already on screen: the button shows now.
  if (IsVisible()) OnBecameVisible();
}

void VisibleHelpFor3DUILink::OnDisable() { DropButton(); }

void VisibleHelpFor3DUILink::OnDestroy() {
  DropButton();
  Unwatch();
}

void VisibleHelpFor3DUILink::Watch() {
  engine::MeshRenderer* renderer = checkMeshRenderer.get();
  // Subscribing twice to one renderer would run the handlers twice and overwrite the tokens needed
  // to remove the first pair.
  if (!renderer || watched_.get() == renderer) return;
  Unwatch();
  watched_ = renderer;
  visibleToken_ = renderer->becameVisible().Subscribe([this] { OnBecameVisible(); });
  invisibleToken_ = renderer->becameInvisible().Subscribe([this] { OnBecameInvisible(); });
}

void VisibleHelpFor3DUILink::Unwatch() {
  // The tokens belong to the renderer in watched_, which may differ from checkMeshRenderer by now.
  if (engine::MeshRenderer* renderer = watched_.get()) {
    renderer->becameVisible().Unsubscribe(visibleToken_);
    renderer->becameInvisible().Unsubscribe(invisibleToken_);
  }
  watched_ = nullptr;
}

bool VisibleHelpFor3DUILink::IsVisible() {
  if (!checkMeshRenderer) checkMeshRenderer = GetComponent<engine::MeshRenderer>();
  return checkMeshRenderer && checkMeshRenderer->isVisible();
}

void VisibleHelpFor3DUILink::OnBecameVisible() {
  // ShowButton() reads bstats without testing it, so a link with no building must stop here.
  if (!bstats || !isActiveAndEnabled() || showingResourceButton) return;
  ShowButton();
}

void VisibleHelpFor3DUILink::OnBecameInvisible() {
  if (!isActiveAndEnabled()) return;
  DropButton();
}

void VisibleHelpFor3DUILink::ShowButton() {
  Screens* manager = Manager();
  if (!GatheringButton && manager)
    GatheringButton = manager->AddGatheringButton(t.get(), bstats->id, bstats->resourcegatheringName, 0);
  if (!GatheringButton) return;
  if (auto* button = GatheringButton->gameObject()->GetComponent<engine::Button>())
    button->onClick.AddListener([link = engine::Ref<VisibleHelpFor3DUILink>(this)] {
      // Only the flag is cleared: GatheringButton stays set so that DropButton() can still ask
      // whether the button is flying.
      if (link) link->showingResourceButton = false;
    });
  showingResourceButton = true;
}

void VisibleHelpFor3DUILink::DropButton() {
  if (engine::Transform* button = GatheringButton.get()) {
    Screens* manager = Manager();
    // A button already flying to the bar finishes its flight and is paid.
    if (manager && !manager->Flying(button)) manager->RemoveGatheringButton(button);
  }
  // Forgotten even when the button was left in flight, so the next showing asks the manager for a
  // new one.
  GatheringButton = nullptr;
  showingResourceButton = false;
}
