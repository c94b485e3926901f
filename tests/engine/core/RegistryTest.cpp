/*
 * Checks that scene data in JSON turns into live objects, and that templates read from such data
 * can be cloned. The component types at the top cover the kinds of field that data can set, and
 * registering them ties a name in the text to a member. Tests write text to a temporary folder or
 * parse it directly, let SceneReader or a scene load build the objects, then compare fields and
 * references. Mistakes in the data are looked for in the captured log, where one bad entry must
 * not stop the rest.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "EngineFixture.h"
#include "engine/core/ComponentRegistry.h"

using namespace engine;
using engine_test::EngineTest;
using ::testing::ElementsAre;

enum class Faction { Bandits, Orcs, Undead };
// Describing the enum gives its values names, so scene text can say "Orcs". Plain has no such
// description and is set by number: 2 gives Plain::Two.
BOOST_DESCRIBE_ENUM(Faction, Bandits, Orcs, Undead)

enum class Plain { Zero, One, Two };

struct WaveRow {
  int enemies = 0;
  float delay = 0;
};
BOOST_DESCRIBE_STRUCT(WaveRow, (), (enemies, delay))

class CameraRig : public Component {
 public:
  float height = 0;
};
// Registers the type under its own name, with the listed members as the fields that scene data can
// set.
THORNVALE_COMPONENT(CameraRig, height);

// Fields of every kind that scene data sets.
class Keep : public Component {
 public:
  int gold = 0;
  float taxRate = 0;
  bool open = false;
  std::string title;
  Faction enemy = Faction::Bandits;
  Plain plain = Plain::Zero;
  Vector3 gate;
  Quaternion facing;
  Color flag;
  Color shade;
  Vector2 icon;
  std::vector<int> levels;
  std::vector<WaveRow> waves;
  Ref<GameObject> banner;
  Ref<Transform> spawnPoint;
  Ref<CameraRig> camera;
  // A field of the base type does not tell which component is meant, so its reference in the scene
  // text names one with "component".
  Ref<Component> anyCamera;
  std::vector<Ref<CameraRig>> rigs;
  // What Awake saw: references are set before anything wakes.
  bool cameraSetAtAwake = false;
  // cameraSetAtAwake is left out of the field list below, so scene data cannot set it and a true
  // value comes from here.
  void Awake() override { cameraSetAtAwake = static_cast<bool>(camera); }
};
THORNVALE_COMPONENT(Keep, gold, taxRate, open, title, enemy, plain, gate, facing, flag, shade, icon, levels,
                    waves, banner, spawnPoint, camera, anyCamera, rigs);

// Private fields reach the registry through a described class.
class Vault : public Component {
 public:
  int secret() const { return secret_; }

 private:
  int secret_ = 0;
  // Placed inside the class so that it can name the private member. The groups are the bases, then
  // the public, protected and private members, and the registration below, which lists no fields,
  // relies on it.
  BOOST_DESCRIBE_CLASS(Vault, (Component), (), (), (secret_))
};
THORNVALE_COMPONENT(Vault);

// A component whose numbers live in a plain member object: scene data still names them as its own.
struct Purse {
  int coins = 0;
};
class Treasury : public Component {
 public:
  Purse purse;
};
// The two member pointers are followed in turn, from the component to purse and from purse to
// coins, while scene data sees the single name "coins". Being a static object, the registration is
// made before the tests run.
static const ComponentRegistration<Treasury> treasuryType("Treasury", [](FieldList<Treasury>& fields) {
  fields.Add("coins", &Treasury::purse, &Purse::coins);
});

namespace {

// References are paths from a root object and may point at objects that come later in the text, as
// Keep's do, so they can be resolved only once those objects exist. Rotations are Euler angles in
// degrees. The second wave omits its delay, which leaves the member's default, and the rigs list
// ends in null.
const char* const kSceneText = R"({
  "objects": [
    {
      "name": "Hub", "tag": "GameController", "layer": 3,
      "position": [1, 2, 3], "rotation": [0, 90, 0],
      "components": [
        {"type": "Keep", "fields": {
          "gold": 120, "taxRate": 0.25, "open": true, "title": "Thornvale",
          "enemy": "Orcs", "plain": 2, "gate": [4, 0, -4], "facing": [0, 180, 0],
          "flag": "#ff800080", "shade": [0, 0.5, 1], "icon": [3, -4],
          "levels": [1, 2, 3], "waves": [{"enemies": 5, "delay": 1.5}, {"enemies": 8}],
          "banner": {"$ref": "Hub/Controllers"},
          "spawnPoint": {"$ref": "Hub/Controllers/Camera"},
          "camera": {"$ref": "Hub/Controllers/Camera"},
          "anyCamera": {"$ref": "Hub/Controllers/Camera", "component": "CameraRig"},
          "rigs": [{"$ref": "Hub/Controllers/Camera"}, null]
        }},
        {"type": "Vault", "enabled": false, "fields": {"secret_": 7}}
      ],
      "children": [
        {"name": "Controllers", "children": [
          {"name": "Camera", "active": false, "scale": [2, 2, 2],
           "components": [{"type": "CameraRig", "fields": {"height": 30}}]}
        ]}
      ]
    },
    {"name": "Second"}
  ]
})";

class Registry : public EngineTest {
 protected:
  std::filesystem::path folder;
  void SetUp() override {
    EngineTest::SetUp();
    // The test's name is part of the path, so different tests of one run do not share a folder.
    folder = std::filesystem::temp_directory_path() /
             ("thornvale-registry-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
              "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder);
  }
  void TearDown() override {
    EngineTest::TearDown();
    std::filesystem::remove_all(folder);
  }
  std::string Write(const std::string& name, const std::string& text) {
    const auto path = folder / name;
    // The stream is a temporary that closes at the end of this statement, so the text is written
    // out before a reader opens the path.
    std::ofstream(path) << text;
    return path.string();
  }
};

TEST_F(Registry, ASceneFileBuildsObjectsComponentsFieldsAndReferences) {
  SceneManager::AddToBuildSettings({"MainScene1", Write("main.json", kSceneText), {}});
  SceneManager::LoadScene("MainScene1");
  engine->RunFrames(1);

  GameObject* hub = GameObject::Find("Hub");
  ASSERT_NE(hub, nullptr);
  EXPECT_EQ(hub->tag(), "GameController");
  EXPECT_EQ(hub->layer(), 3);
  EXPECT_EQ(hub->transform()->position(), Vector3(1, 2, 3));
  EXPECT_EQ(hub->transform()->rotation(), Quaternion::Euler(0, 90, 0));
  // These are Hub and Second; Controllers and Camera are children and do not count.
  EXPECT_EQ(SceneManager::GetActiveScene().rootCount(), 2);

  auto* keep = hub->GetComponent<Keep>();
  ASSERT_NE(keep, nullptr);
  EXPECT_EQ(keep->gold, 120);
  EXPECT_FLOAT_EQ(keep->taxRate, 0.25f);
  EXPECT_TRUE(keep->open);
  EXPECT_EQ(keep->title, "Thornvale");
  EXPECT_EQ(keep->enemy, Faction::Orcs);
  EXPECT_EQ(keep->plain, Plain::Two);
  EXPECT_EQ(keep->gate, Vector3(4, 0, -4));
  EXPECT_EQ(keep->facing, Quaternion::Euler(0, 180, 0));
  // "#ff800080" splits into ff, 80, 00 and 80, that is 255, 128, 0 and 128, each divided by 255.
  // The array form of shade gives three channels and leaves alpha at 1.
  EXPECT_EQ(keep->flag, Color(1.0f, 128 / 255.0f, 0.0f, 128 / 255.0f));
  EXPECT_EQ(keep->shade, Color(0.0f, 0.5f, 1.0f, 1.0f));
  EXPECT_EQ(keep->icon, Vector2(3, -4));
  EXPECT_THAT(keep->levels, ElementsAre(1, 2, 3));
  ASSERT_EQ(keep->waves.size(), 2u);
  EXPECT_EQ(keep->waves[1].enemies, 8);
  EXPECT_FLOAT_EQ(keep->waves[0].delay, 1.5f);

  // Transform::Find is used because Camera is inactive, and GameObject::Find would pass over it.
  GameObject* camera = hub->transform()->Find("Controllers/Camera")->gameObject();
  EXPECT_FALSE(camera->activeSelf());
  EXPECT_EQ(keep->banner.get(), hub->transform()->Find("Controllers")->gameObject());
  EXPECT_EQ(keep->spawnPoint.get(), camera->transform());
  EXPECT_EQ(keep->camera.get(), camera->GetComponent<CameraRig>());
  EXPECT_EQ(keep->anyCamera.get(), camera->GetComponent<CameraRig>());
  EXPECT_EQ(keep->rigs.size(), 2u);
  EXPECT_EQ(keep->rigs[0].get(), camera->GetComponent<CameraRig>());
  // A null entry keeps its place in the list as an empty reference.
  EXPECT_FALSE(keep->rigs[1]);
  EXPECT_TRUE(keep->cameraSetAtAwake);
  EXPECT_FLOAT_EQ(camera->GetComponent<CameraRig>()->height, 30.0f) << "set even on an inactive object";

  auto* vault = hub->GetComponent<Vault>();
  ASSERT_NE(vault, nullptr);
  EXPECT_EQ(vault->secret(), 7);
  EXPECT_FALSE(vault->enabled());
  EXPECT_EQ(hub->GetComponent("Vault"), vault);
}

TEST_F(Registry, ProblemsInSceneDataAreLoggedAndTheRestIsBuilt) {
  LogCapture log;
  const std::string text = R"({"objects": [{"name": "Hub", "components": [
      {"type": "Nonesuch"},
      {"type": "Keep", "fields": {"gold": "many", "nofield": 1, "enemy": "Dragons", "camera": {"$ref": "Hub/Gone"},
                                   "flag": "#ff80", "shade": [0, 2, 0],
                                   "banner": {"$ref": "Hub"}, "taxRate": 0.5}},
      {"type": "Vault", "fields": {"secret_": 1.5}}]}]})";
  // The last argument is the label that opens each message; the data itself comes from the parsed
  // text.
  SceneReader::ReadScene(nlohmann::json::parse(text), SceneManager::GetActiveScene(), "broken.json");
  for (const char* expected :
       {"broken.json: 'Hub': no component type named 'Nonesuch' is registered",
        "broken.json: 'Hub' Keep.gold: expected a whole number, got a string",
        "broken.json: 'Hub' Keep.nofield: the type has no field of that name",
        "broken.json: 'Hub' Keep.enemy: no enum value named 'Dragons'",
        "broken.json: 'Hub' Keep.camera: no object at 'Hub/Gone'",
        "broken.json: 'Hub' Keep.flag: expected a colour \"#rrggbb\" or \"#rrggbbaa\", got \"#ff80\"",
        "broken.json: 'Hub' Keep.shade: a colour's channels run from 0 to 1",
        "broken.json: 'Hub' Vault.secret_: expected a whole number, got a real number"})
    EXPECT_TRUE(log.Contains(LogLevel::Error, expected)) << expected << "\n" << log.Text();
  // An exact count, so that no mistake is reported twice and the good fields beside the bad ones
  // raise nothing.
  EXPECT_EQ(log.Count(LogLevel::Error), 8) << log.Text();
  auto* keep = GameObject::Find("Hub")->GetComponent<Keep>();
  ASSERT_NE(keep, nullptr);
  EXPECT_FLOAT_EQ(keep->taxRate, 0.5f);
  EXPECT_TRUE(keep->banner);

  // A file that cannot be opened or parsed throws, since there is nothing to build from; a bad
  // field inside a readable one is logged and skipped.
  EXPECT_THROW(SceneReader::ReadFile((folder / "missing.json").string()), std::runtime_error);
  EXPECT_THROW(SceneReader::ReadFile(Write("bad.json", "{ nope")), std::runtime_error);
}

TEST_F(Registry, TemplatesAreInertAndInstantiateClonesThemWithTheirOwnReferences) {
  const std::string text = R"({"name": "Barracks", "components": [
      {"type": "Keep", "fields": {"gold": 5, "camera": {"$ref": "Barracks/Flag"}, "banner": {"$ref": "Barracks"}}}],
    "children": [{"name": "Flag", "components": [{"type": "CameraRig", "fields": {"height": 2}}]}]})";
  GameObject* prefab = SceneReader::LoadTemplate(Write("barracks.json", text));
  ASSERT_NE(prefab, nullptr);
  EXPECT_EQ(SceneReader::LoadTemplate((folder / "barracks.json").string()), prefab) << "read once per path";
  EXPECT_TRUE(prefab->isTemplate());
  EXPECT_TRUE(prefab->activeSelf());
  EXPECT_FALSE(prefab->activeInHierarchy());
  EXPECT_FALSE(prefab->scene().IsValid());
  EXPECT_EQ(FindObjectOfType<Keep>(), nullptr) << "templates are in no scene";
  EXPECT_FALSE(prefab->GetComponent<Keep>()->cameraSetAtAwake) << "a template never wakes";

  GameObject* holder = GameObject::Create("Holder");
  auto* external = holder->AddComponent<CameraRig>();
  // Set on the template in memory, so it now holds one reference that leads out of its own tree.
  prefab->GetComponent<Keep>()->rigs = {external};

  GameObject* copy = Instantiate(prefab, Vector3(5, 0, 0), Quaternion::identity(), holder->transform());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name(), "Barracks(Clone)");
  EXPECT_EQ(copy->transform()->parent(), holder->transform());
  EXPECT_EQ(copy->transform()->position(), Vector3(5, 0, 0));
  auto* keep = copy->GetComponent<Keep>();
  EXPECT_EQ(keep->gold, 5);
  EXPECT_TRUE(keep->cameraSetAtAwake) << "Awake ran inside Instantiate, with references in place";
  // Copying the pointer as it stands would tie the clone to the template's Flag. Cloning instead
  // maps a target inside the template to its counterpart in the copy, and leaves other targets
  // alone.
  EXPECT_EQ(keep->camera.get(), copy->transform()->Find("Flag")->gameObject()->GetComponent<CameraRig>())
      << "a reference inside the template points into the clone";
  EXPECT_EQ(keep->banner.get(), copy);
  EXPECT_EQ(keep->rigs[0].get(), external) << "a reference outside the template stays";
  EXPECT_FLOAT_EQ(keep->camera->height, 2.0f);

  // Instantiating a component gives the clone's matching component; Start waits for the frame.
  class Counter : public Component {
   public:
    int starts = 0;
    void Start() override { ++starts; }
  };
  auto* counter = holder->AddComponent<Counter>();
  Counter* cloned = Instantiate(counter);
  EXPECT_NE(cloned, counter);
  EXPECT_EQ(cloned->gameObject()->name(), "Holder(Clone)");
  EXPECT_EQ(cloned->starts, 0) << "no Start inside Instantiate";
  engine->RunFrames(1);
  EXPECT_EQ(cloned->starts, 1);
}

// An object with several components of one type: "index" picks one of them, in the order they were listed,
// and a clone's reference points at its own copy of that one; an index past the last is an error.
TEST_F(Registry, AReferenceIndexPicksTheNthComponentOfTheFieldsType) {
  LogCapture log;
  // Tower has two rigs, so the valid indices are 0 and 1. Index 2 logs the one expected error and
  // leaves that slot of rigs empty.
  const std::string text = R"({"name": "Tower", "components": [
      {"type": "CameraRig", "fields": {"height": 1}}, {"type": "CameraRig", "fields": {"height": 2}},
      {"type": "Keep", "fields": {"camera": {"$ref": "Tower", "index": 1},
                                  "rigs": [{"$ref": "Tower", "index": 0}, {"$ref": "Tower", "index": 2}]}}]})";
  GameObject* prefab = SceneReader::LoadTemplate(Write("tower.json", text));
  ASSERT_NE(prefab, nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "'Tower' has no component of the field's type")) << log.Text();
  EXPECT_EQ(log.Count(LogLevel::Error), 1) << log.Text();
  GameObject* copy = Instantiate(prefab, Vector3(0, 0, 0), Quaternion::identity(), nullptr);
  const std::vector<CameraRig*> rigs = copy->GetComponents<CameraRig>();
  auto* keep = copy->GetComponent<Keep>();
  ASSERT_EQ(rigs.size(), 2u);
  EXPECT_EQ(keep->camera.get(), rigs[1]);
  EXPECT_EQ(keep->rigs[0].get(), rigs[0]);
  EXPECT_EQ(keep->rigs[1].get(), nullptr);
}

TEST_F(Registry, AFieldOfAMemberObjectIsReadAndCopiedByItsOwnName) {
  GameObject* prefab = SceneReader::LoadTemplate(
      Write("treasury.json",
            R"({"name": "Vault", "components": [{"type": "Treasury", "fields": {"coins": 42}}]})"));
  ASSERT_NE(prefab, nullptr);
  EXPECT_EQ(prefab->GetComponent<Treasury>()->purse.coins, 42);
  // Changed after loading, so a copy that holds 7 and not the file's 42 proves that values come
  // from the template in memory.
  prefab->GetComponent<Treasury>()->purse.coins = 7;
  GameObject* copy = Instantiate(prefab, Vector3(0, 0, 0), Quaternion::identity(), nullptr);
  EXPECT_EQ(copy->GetComponent<Treasury>()->purse.coins, 7);
}

TEST_F(Registry, TypesAreFoundByNameAndCreatedByName) {
  const ComponentType* type = ComponentType::Find("Keep");
  ASSERT_NE(type, nullptr);
  EXPECT_TRUE(type->registered());
  EXPECT_NE(type->FindField("rigs"), nullptr);
  // Looking up by name and by type gives the same ComponentType object, so the two results can be
  // compared by address.
  EXPECT_EQ(ComponentType::Find("Transform"), &ComponentType::Of<Transform>());
  GameObject* object = GameObject::Create("O");
  Component* made = object->AddComponent("CameraRig");
  ASSERT_NE(made, nullptr);
  EXPECT_NE(dynamic_cast<CameraRig*>(made), nullptr);
  EXPECT_EQ(object->GetComponent<CameraRig>(), made);
  LogCapture log;
  // An unknown name gives null and a log entry, not an exception.
  EXPECT_EQ(object->AddComponent("Nonesuch"), nullptr);
  EXPECT_TRUE(log.Contains("no component type named 'Nonesuch'"));
}

}  // namespace
