/*
 * Picks the picture when the component is enabled, from the citizen selected at that moment; a
 * later change shows only at the next enabling.
 */
#include "game/interface/CheckRightMountSprite.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "game/citizens/CitizenController.h"
#include "game/foundation/GameController.h"
#include "game/interface/SwapSprites.h"

THORNVALE_COMPONENT(CheckRightMountSprite, ChangingImage);

void CheckRightMountSprite::OnEnable() {
  const auto* swap = GetComponent<SwapSprites>();
  engine::Image* image = ChangingImage.get();
  if (!swap || !image) return;
  const GameController* hub = GameController::OfScene();
  const CitizenController* roster = hub ? hub->citizControl.get() : nullptr;
  const CitizenStats* selected = roster ? roster->selectedcitizen.get() : nullptr;
  // Without a hub, a roster or a selected citizen the default sprite is used.
  image->sprite = selected && selected->Mounted ? swap->SecondSprite : swap->DefaultSprite;
}
