/*
 * Starts a looping scale tween when a pulsing element is shown and ends it when hidden.
 */
#include "game/interface/UIAnimation.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweener.h"
#include "game/interface/TweenManager.h"

THORNVALE_COMPONENT(UIAnimation, Animation);

void UIAnimation::OnEnable() {
  if (Animation != AnimationType::Pulsing) return;
  engine::Tweener::Of(gameObject())
      ->Play(engine::TweenSequence::LocalScale(transform())
                 .To(engine::Vector3::one() * 1.3f, 0.6f, engine::Ease::OutBounce)
                 .Loops(10000, engine::TweenSequence::LoopType::Restart));
}

// Cancels every tween on the object, including ones started elsewhere, and runs for the other
// animation kinds too.
void UIAnimation::OnDisable() { TweenManager::EndGameObjectTweens(gameObject()); }
