/*
 * Moves the object by tweens that a named coroutine starts one after another, each towards
 * randomdirection. The trigger callback can overwrite that target, and the tap reuses it for the
 * departure. Disabling stops the wandering, kills the tweens and resets the count, so the next
 * showing starts over.
 */
#include "game/interface/MoveRandomDirection.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/NextFrame.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/WaitForSeconds.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweener.h"
#include "game/foundation/DelayController.h"

THORNVALE_COMPONENT(MoveRandomDirection, maxCounter);

void MoveRandomDirection::OnEnable() { StartCoroutine("Wander", Wander()); }

void MoveRandomDirection::OnDisable() {
  StopCoroutine("Wander");
  engine::Tweener::KillAllOf(gameObject());
  auxCounter = 0;
}

void MoveRandomDirection::ChangeDirection() {
  const engine::Vector3 at = transform()->position();
  randomdirection = {at.x + static_cast<float>(engine::Random::Range(-100, 100)), 0.0f,
                     at.z + static_cast<float>(engine::Random::Range(-100, 100))};
}

void MoveRandomDirection::OnTriggerStay(engine::Collider* other) {
  if (!other || !other->gameObject()->CompareTag("Building")) return;
  // Away from the building's centre, as far again as the UFO stands from it.
  const engine::Vector3 at = transform()->position();
  // With the UFO at x 10 and the building at x 4, the new target is 10 + (10 - 4) = 16.
  const engine::Vector3 away = at + (at - other->transform()->position());
  randomdirection = {away.x, 0.0f, away.z};
}

engine::Routine MoveRandomDirection::Wander() {
  co_await engine::NextFrame{};
  while (true) {
    if (auxCounter >= maxCounter) {
      // Its moves made: it hovers until tapped or put away.
      auxCounter = 0;
      co_return;
    }
    ChangeDirection();
    // A building touched during this frame can still replace the target before the move takes it.
    co_await engine::NextFrame{};
    moveTime = engine::Random::Range(1.0f, 2.0f);
    engine::Tweener::Of(gameObject())->Play(engine::TweenSequence::LocalPosition(transform()).To(randomdirection, moveTime));
    co_await engine::WaitForSeconds{moveTime};
    ++auxCounter;
  }
}

// The wandering stops first, so that it cannot start another move against the departure.
void MoveRandomDirection::MoveOutOfScreen() {
  StopCoroutine("Wander");
  engine::Tweener::KillAllOf(gameObject());
  // A target of (20, 0, -30) gives (200, 0, -300). The flight is set to 4 s, but Leave hides the
  // object earlier, and OnDisable then kills what remains of it.
  engine::Tweener::Of(gameObject())->Play(engine::TweenSequence::LocalPosition(transform()).To(randomdirection * 10.0f, 4.0f));
  StartCoroutine("Leave", Leave());
}

engine::Routine MoveRandomDirection::Leave() {
  co_await DelayController::WaitTwoSeconds;
  gameObject()->SetActive(false);
}
