/*
 * Checks which cameras, models, particles and lights of the live scenes end up in a frame. The
 * tests place objects, then either run the engine and read the recorded "world", "batch" and
 * "particles" lines, or call WorldCollector::Collect themselves and look into the WorldFrame it
 * gives for each camera. What is in view is grouped into batches by model version and palette, and
 * the rest is culled. The fixture supplies the engine, one camera and one sun, so the tests add
 * only what they are about.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelCatalogue.h"
#include "engine/render/RecordingRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/WorldCollector.h"

namespace {

using engine::GameObject;
using engine::MeshRenderer;
using engine::Quaternion;

// A camera at the origin looking along +z, the shipped models, and the frames recorded.
class WorldCollectorTest : public ::testing::Test {
 protected:
  // Runs after the members below are built, so the engine exists before the first object is made.
  // The 1024 set on the sun returns as "shadows=1024" in the world lines.
  void SetUp() override {
    engine::ModelCatalogue::SetFolder(std::string(THORNVALE_SOURCE_DIR) + "/content/models");
    GameObject* camera = GameObject::Create("Main");
    camera->AddComponent<engine::Camera>();
    GameObject::Create("Sun")->AddComponent<engine::Light>()->shadowResolution = 1024;
  }
  // Model and palette are set as names. They are looked up later, so a wrong name shows only once
  // a frame is collected, and a test may change the palette between frames.
  MeshRenderer* Place(const char* name, const char* model, const char* palette, engine::Vector3 at) {
    GameObject* object = GameObject::Create(name);
    object->transform()->SetPosition(at);
    auto* mesh = object->AddComponent<MeshRenderer>();
    mesh->model = model;
    mesh->palette = palette;
    return mesh;
  }
  // The order of these members matters: frames is built from the other two, so it must come after
  // them and is destroyed before them. A member called engine does not hide the namespace, because
  // the lookup of a name before :: ignores variables.
  engine::Engine engine;
  engine::RecordingRenderer recording;
  engine::FrameRenderer frames{engine, recording};
};

TEST_F(WorldCollectorTest, CopiesInViewAreGroupedByModelAndPaletteAndTheRestAreCulled) {
  Place("House1", "house", "timber", {0, 0, 20});
  Place("House2", "house", "timber", {6, 0, 30});
  Place("House3", "house", "stone", {-6, 0, 30});
  Place("Farmer", "figure", "peasant", {1, 0, 10});
  Place("Behind", "house", "timber", {0, 0, -20});
  Place("FarAway", "house", "timber", {0, 0, 2000});
  engine.RunFrames(1);
  // Of the six objects, Behind (z = -20) and FarAway (z = 2000) are culled, which leaves 4
  // instances. The two timber houses share a batch, so there are 3.
  EXPECT_EQ(recording.LinesStartingWith("world"),
            std::vector<std::string>{"world camera=Main depth=0 batches=3 instances=4 shadows=1024"});
  // Batches stand in the order in which their first copy was placed. The stone house gets its own
  // batch, because a palette belongs to a whole batch.
  EXPECT_EQ(recording.LinesStartingWith("batch"), (std::vector<std::string>{
                                                      "batch model=house palette=timber instances=2",
                                                      "batch model=house palette=stone instances=1",
                                                      "batch model=figure palette=peasant instances=1",
                                                  }));
}

// The collector keeps its lists between frames: what is made, moved in the scenes' order, switched off,
// tagged or destroyed afterwards shows in the next frame as if the scenes had been walked again.
TEST_F(WorldCollectorTest, TheNextFrameFollowsWhatTheScenesNowHoldAndInTheirOrder) {
  MeshRenderer* house = Place("House", "house", "timber", {0, 0, 20});
  // This collector is the test's own, apart from the one that draws the frames, and it lives
  // through the whole test so that its kept lists are what is tested.
  engine::WorldCollector collector;
  // Each call collects anew and names the batches of the first camera as "model/palette xcount",
  // so one comparison covers order, grouping and number.
  const auto batches = [&collector] {
    std::vector<std::string> names;
    for (const engine::InstanceBatch& b : collector.Collect(0.0f).at(0).batches)
      names.push_back(b.model->name + "/" + b.paletteName + " x" + std::to_string(b.matrices.size()));
    return names;
  };
  EXPECT_EQ(batches(), std::vector<std::string>{"house/timber x1"});
  MeshRenderer* farmer = Place("Farmer", "figure", "peasant", {1, 0, 10});
  EXPECT_EQ(batches(), (std::vector<std::string>{"house/timber x1", "figure/peasant x1"}));
  // Batch order follows the order of siblings, so this move alone must swap the two batches
  // although nothing was made or destroyed.
  farmer->transform()->SetAsFirstSibling();
  EXPECT_EQ(batches(), (std::vector<std::string>{"figure/peasant x1", "house/timber x1"}));
  // Under a parent switched off, then on: no walk needed either way.
  GameObject* yard = GameObject::Create("Yard");
  house->transform()->SetParent(yard->transform());
  EXPECT_EQ(batches(), (std::vector<std::string>{"figure/peasant x1", "house/timber x1"}));
  // The house's own switch stays on; it drops out because its parent is off.
  yard->SetActive(false);
  EXPECT_EQ(batches(), std::vector<std::string>{"figure/peasant x1"});
  yard->SetActive(true);
  // A palette is a plain field, so the collector gets no call when it changes and has to read it
  // again on each Collect.
  house->palette = "stone";
  EXPECT_EQ(batches(), (std::vector<std::string>{"figure/peasant x1", "house/stone x1"}));
  // The renamed batch must also carry the new colours, not those kept from timber.
  EXPECT_EQ(collector.Collect(0.0f).at(0).batches.back().palette,
            *engine::ModelCatalogue::Shipped().PaletteFor(*house->ResolvedModel(), "stone"));
  // A frame is run after Destroy, before the batches are read again. After it the lists must not
  // hold the farmer any more.
  engine::Object::Destroy(farmer->gameObject());
  engine.RunFrames(1);
  EXPECT_EQ(batches(), std::vector<std::string>{"house/stone x1"});
  // The advanced water's mark, set after the first frame and then switched off.
  EXPECT_FALSE(collector.Collect(0.0f).at(0).waves);
  GameObject* water = GameObject::Create("WaterSettings");
  water->SetTag("AdvancedWater");
  // The tag alone turns waves on: the object has neither a mesh nor any other component added to
  // it. It counts only while the object is active.
  EXPECT_TRUE(collector.Collect(0.0f).at(0).waves);
  water->SetActive(false);
  EXPECT_FALSE(collector.Collect(0.0f).at(0).waves);
}

TEST_F(WorldCollectorTest, EnabledCamerasDrawInDepthOrderAndTheSunsShadowsFollowItsSwitch) {
  GameObject* overlay = GameObject::Create("Interface");
  overlay->AddComponent<engine::Camera>()->depth = 5;
  GameObject* preview = GameObject::Create("Preview");
  preview->AddComponent<engine::Camera>()->depth = -1;
  GameObject* off = GameObject::Create("Off");
  off->AddComponent<engine::Camera>()->SetEnabled(false);
  // The fixture's sun is the only light, so front() is that one. With its shadows off the frame
  // reports 0, although shadowResolution is still 1024.
  engine::Object::FindObjectsOfType<engine::Light>().front()->shadows = engine::LightShadows::None;
  engine.RunFrames(1);
  // The cameras were made in the order 0, 5, -1 and are drawn as -1, 0, 5, so the higher depth
  // comes later and lies on top. The disabled one gets no line.
  EXPECT_EQ(recording.LinesStartingWith("world"),
            (std::vector<std::string>{
                "world camera=Preview depth=-1 batches=0 instances=0 shadows=0",
                "world camera=Main depth=0 batches=0 instances=0 shadows=0",
                "world camera=Interface depth=5 batches=0 instances=0 shadows=0",
            }));
}

TEST_F(WorldCollectorTest, VisibilityChangesAreReportedOnceEachWay) {
  MeshRenderer* house = Place("House", "house", "timber", {0, 0, -20});
  int shown = 0;
  int hidden = 0;
  house->becameVisible().Subscribe([&] { ++shown; });
  house->becameInvisible().Subscribe([&] { ++hidden; });
  // The house starts out of view. That first state is no change and is not reported: hidden is
  // still only 1 further down, after the first real turn away.
  engine.RunFrames(2);
  EXPECT_FALSE(house->isVisible());
  EXPECT_EQ(shown, 0);

  house->transform()->SetPosition({0, 0, 20});
  // Three frames in view must give one report, not three.
  engine.RunFrames(3);
  EXPECT_TRUE(house->isVisible());
  EXPECT_EQ(shown, 1);

  // Turned away from, then disabled: each change once.
  house->transform()->SetPosition({0, 0, -20});
  engine.RunFrames(1);
  EXPECT_EQ(hidden, 1);
  house->transform()->SetPosition({0, 0, 20});
  engine.RunFrames(1);
  // The house is in view when it is disabled, so this counts as becoming invisible and raises
  // hidden from 1 to 2.
  house->SetEnabled(false);
  engine.RunFrames(2);
  EXPECT_FALSE(house->isVisible());
  EXPECT_EQ(shown, 2);
  EXPECT_EQ(hidden, 2);
}

TEST_F(WorldCollectorTest, ACopyTooSmallOnScreenDrawsTheFarVersionOfItsModelAndAFewPixelsHighTheTinyOne) {
  // A figure about 2 m across: 160 pixels high at 8 m, 16 at 80 m, 9 at 150 m.
  Place("Near", "figure", "peasant", {0, 0, 8});
  // Height on screen falls with distance: 160 * 8 = 1280, so 1280 / 80 = 16 pixels here and 1280 /
  // 150, about 9, for the next one.
  Place("Middle", "figure", "peasant", {0, 0, 80});
  Place("Distant", "figure", "peasant", {0, 0, 150});
  engine.RunFrames(1);
  // All three share one palette, yet each gets its own batch, because a batch draws one version of
  // the model.
  EXPECT_EQ(recording.LinesStartingWith("batch"), (std::vector<std::string>{
                                                      "batch model=figure palette=peasant instances=1",
                                                      "batch model=figure (far) palette=peasant instances=1",
                                                      "batch model=figure (tiny) palette=peasant instances=1",
                                                  }));
}

TEST_F(WorldCollectorTest, AnUnknownModelIsLoggedOnceAndDrawsNothing) {
  engine::LogCapture log;
  Place("Odd", "no_such_model", "timber", {0, 0, 20});
  engine.RunFrames(3);
  // Three frames ask for the missing model, but the log must hold a single error, or it would fill
  // up at every frame.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << log.Text();
  EXPECT_TRUE(log.Contains("'Odd' MeshRenderer: no model named 'no_such_model'")) << log.Text();
  EXPECT_TRUE(recording.LinesStartingWith("batch").empty());
}

TEST_F(WorldCollectorTest, ParticlesInViewAreBatchedPerSystemAndMeshParticlesJoinTheirModel) {
  // The object is switched off before the component is added and on again at the end, so the
  // system starts with all its settings in place and not with its defaults.
  auto effect = [](const char* name, engine::Vector3 at, engine::ParticleRenderMode mode) {
    GameObject* object = GameObject::Create(name);
    object->SetActive(false);
    object->transform()->SetPosition(at);
    auto* system = object->AddComponent<engine::ParticleSystem>();
    system->seed = 3;
    // With no steady rate, the burst of 12 at time 0 is the only source, so the count is exact. A
    // start speed of zero keeps the particles near the place where the effect stands.
    system->rateOverTime = {0, 0};
    system->bursts = {{0.0f, 12}};
    system->startSpeed = {0, 0};
    system->renderMode = mode;
    system->model = "figure";
    system->palette = "peasant";
    system->blend = engine::ParticleBlend::Additive;
    object->SetActive(true);
    return system;
  };
  effect("Sparks", {0, 0, 20}, engine::ParticleRenderMode::Streak);
  effect("Behind", {0, 0, -20}, engine::ParticleRenderMode::Billboard);
  effect("Figures", {3, 0, 25}, engine::ParticleRenderMode::Mesh);
  engine.RunFrames(1);
  // Behind is culled as a whole system. Figures is missing here because its particles are drawn as
  // models.
  EXPECT_EQ(recording.LinesStartingWith("particles"),
            std::vector<std::string>{"particles system=Sparks streaks additive count=12"});
  // The 12 mesh particles form an ordinary model batch, one instance for each particle.
  EXPECT_EQ(recording.LinesStartingWith("batch"),
            std::vector<std::string>{"batch model=figure palette=peasant instances=12"});
  // An effect with nothing alive sends nothing (its particles live 1 s).
  engine.RunFrames(40);
  // Without this the lines of the earlier frames, when the particles were alive, would still be
  // found.
  recording.Clear();
  engine.RunFrames(1);
  EXPECT_TRUE(recording.LinesStartingWith("particles").empty());
}

TEST_F(WorldCollectorTest, TheLightOfTheFrameTheFourNearestLampsAndTheGlowingSlots) {
  // Six lamps along the row 10 m ahead, one switched off; the view's centre is the eye (it looks level).
  for (const float x : {5.0f, 1.0f, 6.0f, 0.5f, 3.0f, 2.0f, 4.0f}) {
    GameObject* lamp = GameObject::Create("Lamp");
    lamp->transform()->SetPosition({x, 2, 10});
    auto* light = lamp->AddComponent<engine::Light>();
    light->type = engine::LightType::Point;
    light->range = 8.0f;
    light->intensity = 2.0f;
    light->color = engine::Color(1.0f, 0.5f, 0.25f);
    // This is the nearest lamp of all, so it would take one of the four places if switched-off
    // lights were counted.
    if (x == 0.5f) light->SetEnabled(false);
  }
  Place("Post", "lamp_post", "lamp", {0, 0, 10});
  Place("House", "house", "timber", {0, 0, 20});
  engine::RenderSettings::SetAmbientLight(engine::Color(0.5f, 0.5f, 0.5f));
  engine::WorldCollector collector;
  // The reference points into what Collect returns, so those frames have to outlive the call. The
  // test is done with this one before it collects again.
  const engine::WorldFrame& frame = collector.Collect(0.0f).at(0);
  std::vector<float> xs;
  for (const engine::PointLightInstance& p : frame.pointLights) {
    xs.push_back(p.position.x);
    EXPECT_EQ(p.range, 8.0f);
    // Intensity is already multiplied into the colour: 2 * (1, 0.5, 0.25) = (2, 1, 0.5).
    EXPECT_EQ(p.colour, engine::Color(2.0f, 1.0f, 0.5f));
  }
  // The order of the lamps within the frame is left open, so they are sorted before the
  // comparison.
  std::sort(xs.begin(), xs.end());
  EXPECT_EQ(xs, (std::vector<float>{1, 2, 3, 4})) << "the sun is none of them, the one switched off neither";
  // emissive holds one bit for each slot: 0b10 means that slot 1 of the lamp post glows and slot 0
  // does not. The house has no glowing slot.
  for (const engine::InstanceBatch& batch : frame.batches)
    EXPECT_EQ(batch.emissive, batch.model->name == "lamp_post" ? 0b10u : 0u) << batch.model->name;
  // The sky's light is the camera's background dimmed by the ambient colour, here to half in each
  // channel.
  EXPECT_EQ(frame.sky, frame.background * engine::Color(0.5f, 0.5f, 0.5f));
  EXPECT_GT(frame.sunIntensity, 0.0f) << "a level sun lights";
  EXPECT_EQ(frame.shadowResolution, 1024);

  // A sun shining up from below the horizon lights nothing and casts no shadow.
  engine::Light* sun = GameObject::Find("Sun")->GetComponent<engine::Light>();
  // A light shines along its forward direction, and a negative turn about x tilts that upward.
  // Intensity and shadow resolution must both fall to 0, although the light stays enabled.
  sun->transform()->SetRotation(Quaternion::Euler(-30, 0, 0));
  const engine::WorldFrame& night = collector.Collect(0.0f).at(0);
  EXPECT_EQ(night.sunIntensity, 0.0f);
  EXPECT_EQ(night.shadowResolution, 0);
  // The ambient light is static and outlives this test, so it is set back for the tests that
  // follow in the same process.
  engine::RenderSettings::SetAmbientLight(engine::Color(0.35f, 0.38f, 0.45f));
}

}  // namespace
