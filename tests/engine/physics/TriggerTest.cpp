#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "PhysicsFixture.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;
using physics_test::MakeBox;
using physics_test::MakeGround;
using physics_test::PhysicsTest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Writes the trigger callbacks it gets as "Enter House", "Stay House", "Exit House".
class ContactLog : public Component {
 public:
  std::vector<std::string> lines;
  void OnTriggerEnter(Collider* other) override { lines.push_back("Enter " + other->name()); }
  void OnTriggerStay(Collider* other) override { lines.push_back("Stay " + other->name()); }
  void OnTriggerExit(Collider* other) override { lines.push_back("Exit " + other->name()); }
};

// The placement preview: a trigger box 2 m wide standing on the ground, far from everything.
struct Preview {
  BoxCollider* box;
  ContactLog* log;
  ContactLog* disabledLog;
};

Preview MakePreview() {
  BoxCollider* box = MakeBox("Preview", {-30, 1.1f, 0}, {2, 2, 2}, "Untagged", true);
  auto* log = box->gameObject()->AddComponent<ContactLog>();
  auto* disabled = box->gameObject()->AddComponent<ContactLog>();
  disabled->SetEnabled(false);
  return {box, log, disabled};
}

using Triggers = PhysicsTest;

// Against a building and against a water body (a trigger on the "Water" layer): Enter once, Stay
// at every fixed step (three in a frame that runs three), Exit once it leaves. The ground under
// the preview's bottom (0.1 m up) never touches it. Disabled components hear of contacts too.
TEST_F(Triggers, APreviewGetsEnterStayEachStepAndExit) {
  MakeGround();
  MakeBox("House", {0, 1.1f, 0}, {4, 2, 4}, "Building");
  BoxCollider* lake = MakeBox("Lake", {30, -1, 0}, {10, 3, 10}, "Water", true);
  lake->gameObject()->SetLayer(LayerMask::NameToLayer("Water"));
  const Preview preview = MakePreview();

  struct Case {
    const char* target;
    Vector3 over;
  };
  for (const Case& c : {Case{"House", {2.5f, 1.1f, 0}}, Case{"Lake", {30, 1.1f, 3}}}) {
    SCOPED_TRACE(c.target);
    preview.log->lines.clear();
    preview.disabledLog->lines.clear();
    engine->Tick();
    EXPECT_THAT(preview.log->lines, IsEmpty());
    preview.box->transform()->SetPosition(c.over);
    engine->Tick();
    engine->Tick();
    engine->Tick(0.06);
    const std::string name = c.target;
    EXPECT_THAT(preview.log->lines, ElementsAre("Enter " + name, "Stay " + name, "Stay " + name, "Stay " + name,
                                                "Stay " + name));
    preview.box->transform()->SetPosition({-30, 1.1f, 0});
    engine->Tick();
    engine->Tick();
    ASSERT_EQ(preview.log->lines.size(), 6u);
    EXPECT_EQ(preview.log->lines.back(), "Exit " + name);
    EXPECT_EQ(preview.disabledLog->lines, preview.log->lines);
  }
  // The lake, a trigger nobody listens to, is not tested; with a listener it finds the ground it lies in.
  EXPECT_THAT(lake->touching(), IsEmpty());
  lake->gameObject()->AddComponent<ContactLog>();
  engine->Tick();
  ASSERT_EQ(lake->touching().size(), 1u);
  EXPECT_TRUE(lake->touching()[0]->CompareTag("Floor"));
}

// A contact ended by the other collider being switched off or its object (or a parent) deactivated
// sends Exit at once, while `other` can still be read; one destroyed sends it when it goes at the
// end of the frame. Nothing follows, and the building coming back is a new Enter.
TEST_F(Triggers, AColliderThatGoesAwaySendsExit) {
  struct Case {
    const char* how;
    std::function<void(BoxCollider&)> remove;
    std::function<void(BoxCollider&)> restore;
  };
  const Case cases[] = {
      {"collider disabled", [](BoxCollider& b) { b.SetEnabled(false); }, [](BoxCollider& b) { b.SetEnabled(true); }},
      {"object deactivated", [](BoxCollider& b) { b.gameObject()->SetActive(false); },
       [](BoxCollider& b) { b.gameObject()->SetActive(true); }},
      {"parent deactivated", [](BoxCollider& b) { b.transform()->parent()->gameObject()->SetActive(false); },
       [](BoxCollider& b) { b.transform()->parent()->gameObject()->SetActive(true); }},
      {"object destroyed", [](BoxCollider& b) { Destroy(b.gameObject()); }, nullptr},
      {"collider destroyed", [](BoxCollider& b) { Destroy(&b); }, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    auto* plot = GameObject::Create("Plot");
    BoxCollider* house = MakeBox("House", {0, 1.1f, 0}, {4, 2, 4}, "Building");
    house->transform()->SetParent(plot->transform());
    const Preview preview = MakePreview();
    preview.box->transform()->SetPosition({2.5f, 1.1f, 0});
    engine->Tick();
    ASSERT_THAT(preview.log->lines, ElementsAre("Enter House"));

    c.remove(*house);
    const bool destroyed = !c.restore;
    if (destroyed) engine->Tick();
    const std::vector<std::string> ended = destroyed ? std::vector<std::string>{"Enter House", "Stay House", "Exit House"}
                                                     : std::vector<std::string>{"Enter House", "Exit House"};
    EXPECT_EQ(preview.log->lines, ended);
    engine->RunFrames(3);
    EXPECT_EQ(preview.log->lines, ended);
    EXPECT_THAT(preview.box->touching(), IsEmpty());
    if (c.restore) {
      c.restore(*house);
      engine->Tick();
      EXPECT_EQ(preview.log->lines.back(), "Enter House");
      EXPECT_EQ(preview.log->lines.size(), 3u);
    }
    Destroy(preview.box->gameObject());
    Destroy(plot);
    engine->Tick();
  }
}

// A trigger switched off forgets its contacts without a word and meets them anew when back; a
// callback that switches off the other collider ends that contact once, with no Stay after it.
TEST_F(Triggers, CallbacksThatSwitchThingsOff) {
  BoxCollider* house = MakeBox("House", {0, 1.1f, 0}, {4, 2, 4}, "Building");
  const Preview preview = MakePreview();
  preview.box->transform()->SetPosition({2.5f, 1.1f, 0});
  engine->Tick();
  preview.box->SetEnabled(false);
  engine->Tick();
  preview.box->SetEnabled(true);
  engine->Tick();
  EXPECT_THAT(preview.log->lines, ElementsAre("Enter House", "Enter House"));

  // A second trigger on the house's spot turns the house off the moment it meets it.
  class Breaker : public Component {
   public:
    void OnTriggerEnter(Collider* other) override { other->SetEnabled(false); }
  };
  auto* sensor = GameObject::Create("Sensor");
  sensor->transform()->SetPosition({-1, 1.1f, 0});
  auto* ball = sensor->AddComponent<SphereCollider>();
  ball->isTrigger = true;
  sensor->AddComponent<Breaker>();
  preview.log->lines.clear();
  engine->RunFrames(2);
  // The preview passes first (it was made first): Stay, then the sensor's Enter ends the contact.
  EXPECT_THAT(preview.log->lines, ElementsAre("Stay House", "Exit House"));
  EXPECT_FALSE(house->enabled());
}

// A ball trigger (a spell's area) catches what Bullet's own overlap test of the same ball finds: each shape
// slid across its edge a few centimetres at a time, the ball still and the shape moving, then the shape still
// and the ball moving; the ground it lies on is caught until the ball rises off it, and kept while neither
// moves.
TEST_F(Triggers, ABallCatchesWhatTheOverlapOfTheSameBallFinds) {
  auto* area = GameObject::Create("Area");
  auto* ball = area->AddComponent<SphereCollider>();
  ball->isTrigger = true;
  ball->radius = 2.0f;
  area->AddComponent<ContactLog>();
  const auto caught = [ball](const Collider* c) {
    return std::find(ball->touching().begin(), ball->touching().end(), c) != ball->touching().end();
  };
  const auto overlaps = [area](const Collider* c) {
    const auto all = Physics::OverlapSphere(area->transform()->position(), 2.0f, Physics::AllLayers,
                                            QueryTriggerInteraction::Collide);
    return std::find(all.begin(), all.end(), c) != all.end();
  };
  struct Case {
    const char* shape;
    std::function<Collider*(GameObject*)> make;
    Vector3 lane;  // the line it slides along, at x = 0
  };
  const Case cases[] = {
      {"ball", [](GameObject* o) { auto* c = o->AddComponent<SphereCollider>(); c->radius = 0.5f; return c; }, {0, 0.3f, 0.2f}},
      {"standing capsule",
       [](GameObject* o) { auto* c = o->AddComponent<CapsuleCollider>(); c->radius = 0.4f; c->height = 3.0f; return c; },
       {0, 1.2f, 0.5f}},
      {"lying capsule",
       [](GameObject* o) {
         auto* c = o->AddComponent<CapsuleCollider>();
         c->radius = 0.3f;
         c->height = 4.0f;
         c->direction = 2;
         return c;
       },
       {0, -0.4f, 1.0f}},
      {"turned box",
       [](GameObject* o) {
         o->transform()->SetRotation(Quaternion::Euler(0, 45, 20));
         auto* c = o->AddComponent<BoxCollider>();
         c->size = {2, 1, 3};
         return c;
       },
       {0, 0.6f, -0.3f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shape);
    auto* object = GameObject::Create(c.shape);
    Collider* shape = c.make(object);
    int in = 0, out = 0;
    for (int step = 0; step < 80; ++step) {
      object->transform()->SetPosition(c.lane + Vector3{1.013f + 0.05f * static_cast<float>(step), 0, 0});
      engine->Tick();
      SCOPED_TRACE(object->transform()->position().x);
      ASSERT_EQ(caught(shape), overlaps(shape));
      (caught(shape) ? in : out) += 1;
    }
    EXPECT_GT(in, 0);
    EXPECT_GT(out, 0);
    // Still now: the ball moves across it instead.
    object->transform()->SetPosition(c.lane + Vector3{3.0f, 0, 0});
    for (int step = 0; step < 40; ++step) {
      area->transform()->SetPosition({0.013f + 0.05f * static_cast<float>(step), 0, 0});
      engine->Tick();
      ASSERT_EQ(caught(shape), overlaps(shape));
    }
    area->transform()->SetPosition({});
    Object::Destroy(object);
    engine->Tick();
  }
  // The ground, a mesh Bullet measures: caught where the ball lies on it, kept while nothing moves, left
  // once the ball rises above it.
  MeshCollider* ground = MakeGround();
  area->transform()->SetPosition({0, 1.5f, 0});
  engine->RunFrames(3);
  EXPECT_TRUE(caught(ground));
  area->transform()->SetPosition({0, 2.1f, 0});
  engine->Tick();
  EXPECT_FALSE(caught(ground));
  EXPECT_FALSE(overlaps(ground));
}

}  // namespace
