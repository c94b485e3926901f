/*
 * Switches the image between two named sprites and records in usingDefaultSprite which one is in
 * use. Awake looks up the image; without one, the two swap methods and OnEnable still update the
 * flag.
 */
#include "game/interface/SwapSprites.h"

#include "engine/core/ComponentCall.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "game/foundation/GameController.h"
#include "game/interface/InputController.h"

THORNVALE_COMPONENT(SwapSprites, DefaultSprite, SecondSprite, DefaultOnDisable, conditions);
THORNVALE_CALLS(SwapSprites, SwapSprite, UseSecondSprite);

void SwapSprites::Awake() { ImageSwapSprite = GetComponent<engine::Image>(); }

void SwapSprites::SwapSprite() {
  if (ImageSwapSprite) ImageSwapSprite->sprite = usingDefaultSprite ? SecondSprite : DefaultSprite;
  usingDefaultSprite = !usingDefaultSprite;
}

void SwapSprites::UseSecondSprite() {
  // Repeated calls change nothing, unlike SwapSprite, which goes back and forth.
  if (!usingDefaultSprite) return;
  if (ImageSwapSprite) ImageSwapSprite->sprite = SecondSprite;
  usingDefaultSprite = false;
}

void SwapSprites::OnEnable() {
  // Without conditions, showing the object leaves the sprite as it was.
  if (!conditions) return;
  const GameController* hub = GameController::OfScene();
  if (hub && hub->inputControl && hub->inputControl->GetCitizenComand()) {
    UseSecondSprite();
  } else {
    if (ImageSwapSprite) ImageSwapSprite->sprite = DefaultSprite;
    usingDefaultSprite = true;
  }
}

void SwapSprites::OnDisable() {
  // The test reads the sprite actually on the image, not the flag, so any other sprite is left
  // alone.
  if (ImageSwapSprite && ImageSwapSprite->sprite == SecondSprite && DefaultOnDisable) {
    ImageSwapSprite->sprite = DefaultSprite;
    usingDefaultSprite = true;
  }
}
