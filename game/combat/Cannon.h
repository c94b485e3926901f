#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector3.h"

namespace engine {
class GameObject;
}
class KingdomController;
class PoolingSystem;

// The player's cannon, on the main camera: armed from the sky view, aimed by a tap on the ground, it
// throws a heavy ball up from the airship, steers it toward the point while it is high and lets it fall
// there (the ball's own blast does the harm).
class Cannon : public engine::Component {
 public:
  engine::Ref<PoolingSystem> ammo;
  engine::Vector3 target{};
  bool fireMode = false;
  engine::Ref<engine::GameObject> explosionParticles;
  engine::Ref<engine::GameObject> targetParticles;
  engine::Ref<engine::GameObject> ball;
  engine::Ref<engine::GameObject> CannonSmoke;
  engine::Ref<engine::GameObject> CannonWistle;
  engine::Ref<engine::GameObject> zepelinbackground;
  engine::Ref<engine::GameObject> fireButton;
  engine::Ref<engine::GameObject> goBackButton;

  static constexpr float LaunchImpulse = 60.0f;
  static constexpr float SteeringImpulse = 7.0f;

  void Awake() override;
  // The sky view's Cannon and Fire! buttons call it (the view is laid out apart from the camera).
  void Start() override;
  void PrepareCannon(bool b) { fireMode = b; }
  // The chosen point; the fire button shows.
  void SetTarget(const engine::Vector3& pos);
  void FireCannon();
  // The fire button: an armed cannon's shot paid with one of the kingdom's cannonballs, then fired;
  // without one the kingdom advises the player and nothing is fired.
  void PaidShot();
  // The cannon view's button: the cannon model shown, rolled forward, and armed.
  void ReadyCannon();
  // The cannon model withdraws, and is put away 15 s later.
  void HideCannon();
  engine::Routine CannonForce();

 private:
  engine::Routine Withdraw();
  engine::Ref<KingdomController> kingdom;
};
