/*
 * Runs one cannon shot from button to landing. ReadyCannon arms it, SetTarget stores the point,
 * and PaidShot charges the kingdom before FireCannon takes a ball from the pool. CannonForce then
 * throws the ball and steers it in timed steps, while Withdraw puts the model away alongside.
 * fireMode links the steps: nothing fires unless it is set, and each shot clears it.
 */
#include "game/combat/Cannon.h"

#include "engine/animation/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Facing.h"
#include "engine/core/GameObject.h"
#include "engine/core/NextFrame.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/assets/PoolingSystem.h"
#include "game/combat/CannonBall.h"
#include "game/foundation/DelayController.h"
#include "game/foundation/GameController.h"
#include "game/kingdom/KingdomController.h"
#include "engine/core/ComponentCall.h"

THORNVALE_COMPONENT(Cannon, ammo, explosionParticles, targetParticles, CannonSmoke, CannonWistle, zepelinbackground,
                    fireButton, goBackButton);

THORNVALE_CALLS(Cannon, PrepareCannon, FireCannon, PaidShot, ReadyCannon);

void Cannon::Awake() {
  if (!ammo) ammo = GetComponent<PoolingSystem>();
  if (GameController* hub = GameController::OfScene()) kingdom = hub->kingdomControl;
}

void Cannon::ReadyCannon() {
  // The model is reached as the smoke's parent; without smoke nothing is shown, but the cannon is
  // still armed.
  engine::Transform* model = CannonSmoke ? CannonSmoke->transform()->parent() : nullptr;
  if (model) {
    model->gameObject()->SetActive(true);
    if (auto* animator = model->GetComponent<engine::Animator>()) {
      animator->SetBool("CannonForward", true);
      // Withdraw leaves this true, so it has to be cleared for the model to roll out again.
      animator->SetBool("CannonBackwards", false);
    }
  }
  PrepareCannon(true);
}

void Cannon::Start() {
  // The view's canvas is hidden until the view opens: its buttons are found under the view's root.
  engine::GameObject* view = engine::GameObject::Find("SkyView");
  engine::Transform* prepareButton = view ? view->transform()->Find("SuperiorCameraCanvas/PrepareCannonButton") : nullptr;
  if (!prepareButton) return;
  engine::GameObject* prepare = prepareButton->gameObject();
  // The listeners hold a Ref and test it, because the buttons are separate objects and may outlive
  // the cannon.
  engine::Ref<Cannon> self(this);
  if (auto* button = prepare->GetComponent<engine::Button>())
    button->onClick.AddListener([self] {
      if (self) self->ReadyCannon();
    });
  engine::Transform* fire = prepare->transform()->parent() ? prepare->transform()->parent()->Find("fireButton") : nullptr;
  if (!fire) return;
  if (!fireButton) fireButton = engine::Ref<engine::GameObject>(fire->gameObject());
  if (auto* button = fire->GetComponent<engine::Button>())
    button->onClick.AddListener([self] {
      if (self) self->PaidShot();
    });
}

void Cannon::PaidShot() {
  // Checked before paying, so a press on an unarmed cannon costs no ball.
  if (!fireMode) return;
  if (kingdom && !kingdom->FireCanon()) return;
  FireCannon();
}

void Cannon::SetTarget(const engine::Vector3& pos) {
  target = pos;
  if (fireButton) fireButton->SetActive(true);
}

void Cannon::FireCannon() {
  if (!fireMode) return;
  // Cleared before the ball is requested, so a second press cannot fire again until the cannon is
  // rearmed.
  fireMode = false;
  if (targetParticles) targetParticles->SetActive(false);
  if (!ammo) return;
  engine::Ref<Cannon> self(this);
  ammo->InstantiateAPS("CannonBall_Rigidbody", [self](engine::GameObject* made) {
    Cannon* cannon = self.get();
    if (!made || !cannon) return;
    cannon->ball = engine::Ref<engine::GameObject>(made);
    // Off while the ball leaves the airship; CannonForce turns it on after its first timed wait.
    if (auto* sphere = made->GetComponent<engine::Collider>()) sphere->SetEnabled(false);
    if (auto* thrown = made->GetComponent<CannonBall>()) thrown->cannon = self;
    made->transform()->SetPosition(cannon->transform()->position() + engine::Vector3{0, 2, 0});
    // Needs the position set just above; CannonForce reads the resulting forward direction for its
    // push.
    engine::LookAt(*made->transform(), cannon->target);
    if (cannon->fireButton) cannon->fireButton->SetActive(false);
    cannon->StartCoroutine(cannon->CannonForce());
  });
}

engine::Routine Cannon::CannonForce() {
  // A copy of its own, since a later shot may overwrite ball while this routine is still running.
  engine::Ref<engine::GameObject> shot = ball;
  co_await engine::NextFrame{};
  if (!shot) co_return;
  auto* body = shot->GetComponent<engine::Rigidbody>();
  // The sum is not normalised: with a level forward it is 60 ahead and 60 up, about 85 in all.
  if (body) body->AddForce((shot->transform()->forward() + engine::Vector3::up()) * LaunchImpulse);
  HideCannon();
  if (CannonSmoke) CannonSmoke->SetActive(true);
  co_await DelayController::WaitOnePointFiveSeconds;
  if (shot)
    if (auto* sphere = shot->GetComponent<engine::Collider>()) sphere->SetEnabled(true);
  co_await DelayController::WaitOnePointFiveSeconds;
  if (CannonSmoke) CannonSmoke->SetActive(false);
  // Each pass aims again and adds a push of 7; from height 10 down the ball is left to fall. At 95
  // it is only steered, at 60 CannonWistle is switched on as well.
  while (shot && shot->transform()->position().y > 10.0f) {
    engine::LookAt(*shot->transform(), target);
    if (body) body->AddForce(shot->transform()->forward() * SteeringImpulse);
    if (shot->transform()->position().y < 90.0f && CannonWistle) CannonWistle->SetActive(true);
    co_await DelayController::WaitHalSecond;
  }
  co_await DelayController::WaitPoint2s;
  if (goBackButton) goBackButton->SetActive(true);
  if (CannonWistle) CannonWistle->SetActive(false);
}

void Cannon::HideCannon() {
  engine::Transform* model = CannonSmoke ? CannonSmoke->transform()->parent() : nullptr;
  if (auto* animator = model ? model->GetComponent<engine::Animator>() : nullptr)
    animator->SetBool("CannonBackwards", true);
  StartCoroutine(Withdraw());
}

engine::Routine Cannon::Withdraw() {
  engine::Transform* model = CannonSmoke ? CannonSmoke->transform()->parent() : nullptr;
  // Held as a Ref because the model may be gone when the 15 s are over.
  engine::Ref<engine::GameObject> modelObject(model ? model->gameObject() : nullptr);
  if (auto* animator = model ? model->GetComponent<engine::Animator>() : nullptr) {
    animator->SetBool("CannonBackwards", true);
    animator->SetBool("CannonForward", false);
  }
  co_await DelayController::WaitFifteenSeconds;
  if (CannonSmoke) CannonSmoke->SetActive(false);
  if (modelObject) modelObject->SetActive(false);
}
