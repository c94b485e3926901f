/*
 * Runs a chest's single opening as a timed sequence: a tap sets the flag and starts the animator,
 * then a coroutine pays the gold, waits, restores the pose and hides the object. The flag spans
 * the whole sequence, which keeps a second tap from starting a second payment.
 */
#include "game/kingdom/Chest.h"

#include "engine/animation/Animator.h"
#include "engine/core/ComponentCall.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/platform/Analytics.h"
#include "game/foundation/DelayController.h"
#include "game/foundation/GameController.h"
#include "game/kingdom/KingdomController.h"

THORNVALE_COMPONENT(Chest, chestOpened);
THORNVALE_CALLS(Chest, OpenChest);

void Chest::Awake() {
  if (const GameController* hub = GameController::OfScene()) TakeHub(*hub);
}

void Chest::TakeHub(const GameController& hub) { kingdomControl = hub.kingdomControl; }

void Chest::SetAnimatorOn(bool on) {
  if (auto* animator = GetComponent<engine::Animator>()) animator->SetEnabled(on);
}

void Chest::OpenChest() {
  if (chestOpened) return;
  chestOpened = true;
  SetAnimatorOn(true);
  engine::Analytics::DesignEvent("Chest Opened");
  StartCoroutine(ChestReward());
}

engine::Routine Chest::ChestReward() {
  co_await DelayController::WaitOneSecond;
  // The upper bound is exclusive for integers, so 20 is not drawn.
  const int gold = engine::Random::Range(10, 20);
  if (kingdomControl) kingdomControl->AddKingdomFieldResource(KingdomField::Gold, gold, true);
  co_await DelayController::WaitTwoSeconds;
  co_await DelayController::WaitHalSecond;
  // The animator stops before the lid is turned back, so that it does not go on driving the pose
  // being restored.
  SetAnimatorOn(false);
  engine::Transform* self = transform();
  // The lid back as it was, the opening's effects off, then the chest goes.
  if (engine::Transform* lid = self->GetChild(0)) lid->SetRotation(self->rotation());
  // Covers the last two children: with five, indices 3 and 4. The max keeps the start from going
  // negative when there are fewer than two.
  for (int i = std::max(0, self->childCount() - 2); i < self->childCount(); ++i)
    if (engine::Transform* child = self->GetChild(i)) child->gameObject()->SetActive(false);
  // Cleared before the object is hidden, so the chest accepts a tap when it is next shown.
  chestOpened = false;
  gameObject()->SetActive(false);
}
