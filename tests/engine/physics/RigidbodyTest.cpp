#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;
using physics_test::PhysicsTest;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace {

class EnterLog : public Component {
 public:
  std::vector<std::string> lines;
  void OnTriggerEnter(Collider* other) override { lines.push_back(other->name()); }
};

// A unit standing at (x, 1, 0): a capsule 2 m tall of radius 0.35.
CapsuleCollider* MakeUnit(const std::string& name, float x) {
  auto* object = GameObject::Create(name);
  object->transform()->SetPosition({x, 1, 0});
  auto* capsule = object->AddComponent<CapsuleCollider>();
  capsule->radius = 0.35f;
  capsule->height = 2.0f;
  return capsule;
}

struct Ball {
  Rigidbody* body;
  EnterLog* log;
};

// A small trigger ball on a body, at (x, 1, 0).
Ball MakeBall(float x, const Vector3& velocity, bool gravity) {
  auto* object = GameObject::Create("Ball");
  object->transform()->SetPosition({x, 1, 0});
  auto* sphere = object->AddComponent<SphereCollider>();
  sphere->radius = 0.05f;
  sphere->isTrigger = true;
  auto* body = object->AddComponent<Rigidbody>();
  body->useGravity = gravity;
  body->velocity = velocity;
  return {body, object->AddComponent<EnterLog>()};
}

using RigidbodyTest = PhysicsTest;

// A ball at 100 m/s covers 2 m a step, far more than a unit is thick: the sweep still meets every
// unit on its way, each once, nearest first, and none behind it.
TEST_F(RigidbodyTest, AFastBallEntersEveryUnitOnItsWayOnceNearestFirst) {
  struct Case {
    float speed;
    std::vector<std::string> met;
  };
  for (const Case& c : {Case{100, {"Near", "Far"}}, Case{-100, {"Behind"}}, Case{300, {"Near", "Far"}}}) {
    SCOPED_TRACE(c.speed);
    engine.reset();
    engine = std::make_unique<Engine>();
    engine->SetFrameStep(0.02);
    // Between two frames the ball is in neither unit: no contact test at a pose would see them.
    MakeUnit("Near", 1.0f);
    MakeUnit("Far", 1.9f);
    MakeUnit("Behind", -0.6f);
    const Ball ball = MakeBall(0.0f, {c.speed, 0, 0}, false);
    engine->RunFrames(5);
    EXPECT_THAT(ball.log->lines, ElementsAreArray(c.met));
  }
}

// The integrator follows the launch parabola exactly: x = x0 + v·t + ½g·t², v = v0 + g·t, whatever
// the number of steps; gravity off keeps a straight line; a held body stays.
TEST_F(RigidbodyTest, ABodyFliesTheLaunchParabolaUnderGravity) {
  const Ball thrown = MakeBall(0.0f, {10, 20, 0}, true);
  const Ball straight = MakeBall(5.0f, {0, 0, 3}, false);
  const Ball held = MakeBall(-5.0f, {0, 7, 0}, true);
  held.body->isKinematic = true;
  EXPECT_FLOAT_EQ(Physics::gravity.y, -9.81f);
  engine->RunFrames(50);
  const float t = 1.0f;
  const Vector3 at = thrown.body->transform()->position();
  EXPECT_NEAR(at.x, 10 * t, 1e-3);
  EXPECT_NEAR(at.y, 1 + 20 * t - 0.5f * 9.81f * t * t, 1e-3);
  EXPECT_NEAR(thrown.body->velocity.y, 20 - 9.81f * t, 1e-3);
  EXPECT_NEAR(straight.body->transform()->position().z, 3.0f, 1e-4);
  EXPECT_NEAR(straight.body->transform()->position().y, 1.0f, 1e-6);
  EXPECT_EQ(held.body->transform()->position(), Vector3(-5, 1, 0));
}

TEST_F(RigidbodyTest, AnImpulseIsDividedByTheMassAndAVelocityChangeIsNot) {
  const Ball ball = MakeBall(0.0f, {}, false);
  ball.body->mass = 4.0f;
  ball.body->AddForce({8, 0, 0}, ForceMode::Impulse);
  EXPECT_EQ(ball.body->velocity, Vector3(2, 0, 0));
  ball.body->AddForce({0, 0, 8}, ForceMode::VelocityChange);
  EXPECT_EQ(ball.body->velocity, Vector3(2, 0, 8));
}

}  // namespace
