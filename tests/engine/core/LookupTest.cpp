/*
 * Checks how objects and components are found: down and up the tree, by path, by type and by tag.
 * Most tests share the small tree built in SetUp, which holds one inactive object and one disabled
 * component, because searches treat the two differently. The markers carry an id, so a result can
 * be compared as a list of names in the order it was found. Reparenting and rotation arithmetic
 * are checked here too.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "EngineFixture.h"

using namespace engine;
using engine_test::EngineTest;
using ::testing::ElementsAre;

namespace {

class Marker : public Component {
 public:
  std::string id;
};
// Adds nothing of its own; with it a search for Marker can be shown to find a derived type.
class SpecialMarker : public Marker {};

Marker* Mark(GameObject* object, const std::string& id) {
  auto* m = object->AddComponent<Marker>();
  m->id = id;
  return m;
}

std::vector<std::string> Ids(const std::vector<Marker*>& markers) {
  std::vector<std::string> ids;
  for (auto* m : markers) ids.push_back(m->id);
  return ids;
}

// Hub
// +- A          (marker a)
// |  +- A1      (inactive, marker a1)
// |  +- A2      (marker a2)
// +- B          (marker b, disabled)
class Lookups : public EngineTest {
 protected:
  GameObject* hub = nullptr;
  GameObject* a = nullptr;
  GameObject* a1 = nullptr;
  GameObject* a2 = nullptr;
  GameObject* b = nullptr;
  void SetUp() override {
    EngineTest::SetUp();
    hub = GameObject::Create("Hub");
    a = GameObject::Create("A", hub->transform());
    a1 = GameObject::Create("A1", a->transform());
    a2 = GameObject::Create("A2", a->transform());
    b = GameObject::Create("B", hub->transform());
    Mark(a, "a");
    Mark(a1, "a1");
    Mark(a2, "a2");
    // Disabling a component and deactivating an object are kept apart: searches still return b,
    // but pass over a1 unless inactive objects are asked for.
    Mark(b, "b")->SetEnabled(false);
    a1->SetActive(false);
  }
};

TEST_F(Lookups, InChildrenChecksSelfThenActiveDescendantsDepthFirst) {
  // Hub carries no marker yet, so the search goes on to its first child.
  EXPECT_EQ(hub->GetComponentInChildren<Marker>()->id, "a");
  EXPECT_EQ(a1->GetComponentInChildren<Marker>(), nullptr) << "an inactive object finds nothing by default";
  EXPECT_EQ(a1->GetComponentInChildren<Marker>(true)->id, "a1");
  EXPECT_THAT(Ids(hub->GetComponentsInChildren<Marker>()), ElementsAre("a", "a2", "b"));
  EXPECT_THAT(Ids(hub->GetComponentsInChildren<Marker>(true)), ElementsAre("a", "a1", "a2", "b"));
  Mark(hub, "hub");
  EXPECT_EQ(hub->GetComponentInChildren<Marker>()->id, "hub") << "the object itself comes first";
}

TEST_F(Lookups, InParentWalksUpFromSelf) {
  EXPECT_EQ(a2->GetComponentInParent<Marker>()->id, "a2");
  GameObject* bare = GameObject::Create("Bare", a2->transform());
  EXPECT_EQ(bare->GetComponentInParent<Marker>()->id, "a2");
  EXPECT_EQ(hub->GetComponentInParent<Marker>(), nullptr);
}

TEST_F(Lookups, PathsByNameAndByTransform) {
  EXPECT_EQ(hub->transform()->Find("A/A2"), a2->transform());
  EXPECT_EQ(hub->transform()->Find("A/A1"), a1->transform()) << "Transform.Find sees inactive children";
  EXPECT_EQ(hub->transform()->Find("A/Nope"), nullptr);
  EXPECT_EQ(GameObject::Find("Hub/A/A2"), a2);
  EXPECT_EQ(GameObject::Find("/Hub/B"), b);
  EXPECT_EQ(GameObject::Find("A2"), a2) << "a bare name searches everywhere";
  EXPECT_EQ(GameObject::Find("Hub/A/A1"), nullptr) << "GameObject.Find sees only active objects";
  EXPECT_EQ(GameObject::Find("A/A2"), nullptr) << "a path starts at a root";
  EXPECT_EQ(a->transform()->GetChild(1), a2->transform());
  EXPECT_EQ(a2->transform()->GetSiblingIndex(), 1);
  // The inactive A1 counts as a child: it holds index 0, which puts A2 at 1.
  EXPECT_EQ(a->transform()->childCount(), 2);
}

TEST_F(Lookups, ByTypeAcrossLoadedScenesActiveObjectsOnly) {
  engine_test::AddScene("Extra", [](Scene) { Mark(GameObject::Create("X"), "x"); });
  SceneManager::LoadScene("Extra", LoadSceneMode::Additive);
  engine->RunFrames(1);
  EXPECT_THAT(Ids(FindObjectsOfType<Marker>()), ElementsAre("a", "a2", "b", "x"))
      << "disabled b counts, inactive a1 not";
  EXPECT_THAT(Ids(FindObjectsOfType<Marker>(true)), ElementsAre("a", "a1", "a2", "b", "x"));
  EXPECT_EQ(FindObjectOfType<SpecialMarker>(), nullptr);
  // Goes on the existing object B, which brings the four markers a, a2, b and x to five.
  b->AddComponent<SpecialMarker>()->id = "special";
  EXPECT_EQ(FindObjectOfType<SpecialMarker>()->id, "special");
  EXPECT_EQ(FindObjectsOfType<Marker>().size(), 5u) << "derived types are found as their bases";
}

TEST_F(Lookups, ByTag) {
  a->SetTag("Enemy");
  a1->SetTag("Enemy");
  b->SetTag("Enemy");
  // A1 has the tag as well but is inactive, so both searches must leave it out.
  EXPECT_EQ(GameObject::FindWithTag("Enemy"), a);
  EXPECT_THAT(GameObject::FindGameObjectsWithTag("Enemy"), ElementsAre(a, b));
  EXPECT_EQ(GameObject::FindWithTag("Player"), nullptr);
  EXPECT_TRUE(a->CompareTag("Enemy"));
}

TEST_F(Lookups, ReparentingKeepsTheWorldPlaceAndFollowsActivity) {
  hub->transform()->SetPosition({10, 0, 0});
  hub->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
  GameObject* loose = GameObject::Create("Loose");
  loose->transform()->SetPosition({10, 0, 5});
  // By default SetParent keeps the world position and works out a new local one. The offset from
  // Hub is (0, 0, 5), and Hub's turn points its own x axis along world -z, so the offset becomes
  // -5 on local x.
  loose->transform()->SetParent(hub->transform());
  EXPECT_EQ(loose->transform()->position(), Vector3(10, 0, 5));
  EXPECT_EQ(loose->transform()->localPosition(), Vector3(-5, 0, 0))
      << "5 forward is local -x under a 90 degree turn";
  // Passing false keeps the local values instead, so the old local (-5, 0, 0) becomes the world
  // position once there is no parent.
  loose->transform()->SetParent(nullptr, false);
  EXPECT_EQ(loose->transform()->position(), Vector3(-5, 0, 0));

  loose->transform()->SetParent(a1->transform());
  EXPECT_FALSE(loose->activeInHierarchy());
  EXPECT_EQ(loose->scene(), hub->scene());
}

TEST(Rotations, EulerAnglesComeBackAndRotateVectors) {
  // The last case pitches by 90 degrees, where yaw and roll turn about the same line and many
  // angle triples mean one rotation. That is why the loop compares quaternions and not angles.
  const Vector3 cases[] = {{0, 0, 0},    {30, 0, 0},     {0, 45, 0}, {0, 0, 60},
                           {10, 20, 30}, {350, 200, 10}, {90, 30, 0}};
  for (const Vector3& e : cases) {
    const Quaternion q = Quaternion::Euler(e);
    EXPECT_EQ(Quaternion::Euler(q.eulerAngles()), q) << e;
  }
  EXPECT_EQ(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right());
  EXPECT_EQ(Quaternion::Euler(90, 0, 0) * Vector3::forward(), Vector3::down());
  EXPECT_EQ(Quaternion::Euler(0, 0, 90) * Vector3::right(), Vector3::up());
  EXPECT_EQ(Quaternion::identity() * Quaternion::Euler(0, 30, 0), Quaternion::Euler(0, 30, 0));
  EXPECT_EQ(Quaternion::Inverse(Quaternion::Euler(10, 20, 30)) * Quaternion::Euler(10, 20, 30),
            Quaternion::identity());
}

}  // namespace

// The search by tag keeps a list per tag: it must find exactly what a walk of the loaded scenes would.
TEST_F(Lookups, ASearchByTagFollowsActivityRetaggingCopiesScenesAndDestruction) {
  a2->SetTag("Water");
  EXPECT_EQ(GameObject::FindWithTag("Water"), a2);
  // A2's own flag and tag stay as they are; a change further up the tree is enough to hide it from
  // the search.
  a->SetActive(false);
  EXPECT_EQ(GameObject::FindWithTag("Water"), nullptr) << "under an inactive parent";
  a->SetActive(true);
  // A2 sits under A, Hub's first child, so a walk meets it before a copy added to Hub's children
  // later.
  GameObject* copy = Object::Instantiate(a2, hub->transform());
  EXPECT_EQ(copy->tag(), "Water");
  EXPECT_EQ(GameObject::FindWithTag("Water"), a2) << "of two in play, the first in the walk";
  a2->SetTag("Untagged");
  EXPECT_EQ(GameObject::FindWithTag("Water"), copy);
  EXPECT_EQ(GameObject::FindWithTag("Untagged"), hub) << "untagged objects are found by the walk";
  // Destroy takes effect at the end of the frame, so a frame runs before the check.
  Destroy(copy);
  engine->RunFrames(1);
  EXPECT_EQ(GameObject::FindWithTag("Water"), nullptr) << "destroyed";

  engine_test::AddScene("Extra", [](Scene) { GameObject::Create("Lake")->SetTag("Water"); });
  SceneManager::LoadScene("Extra", LoadSceneMode::Additive);
  engine->RunFrames(1);
  ASSERT_NE(GameObject::FindWithTag("Water"), nullptr);
  EXPECT_EQ(GameObject::FindWithTag("Water")->name(), "Lake");
  SceneManager::UnloadSceneAsync("Extra");
  engine->RunFrames(2);
  EXPECT_EQ(GameObject::FindWithTag("Water"), nullptr) << "its scene unloaded";
}
