// What the floating gathering buttons and the camera rig cost a frame. Prints figures; never fails on a time.
//   BM_GatheringFrame/150  150 buildings' shown buttons (the shipped templates from the manager's pools,
//                          pulsing, each following its building's icon point) while the camera pans, one
//                          engine frame: frame_us (the thread's processor time; target under 100 us,
//                          frame_wall_us beside it); bare_us, the same 150 points put through
//                          WorldToScreenPoint in a loop; ratio_to_floor = frame_us / bare_us (target at
//                          most 10).
//   BM_CameraFrame         the rig's work in a frame over the shipped HUD with 1,000 citizens: the touch
//                          camera mid-pinch, the follow of the selected citizen, the clamp into the bounds:
//                          camera_us (target under 5 us) = hands_us + clamp_us (timed around the calls) +
//                          follow_us (the frame with the follow on less the frame with it off, over
//                          interleaved blocks of frames, the least of each: frame_follow_us and frame_us,
//                          printed; 0 when the difference is lost in the noise).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "app/GameSetup.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputSystem.h"
#include "engine/input/TouchCamera.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiLayout.h"
#include "game/assets/PoolingSystem.h"
#include "game/citizens/CitizenController.h"
#include "game/citizens/CitizenStats.h"
#include "game/foundation/EventManager.h"
#include "game/foundation/GameController.h"
#include "game/interface/CameraBounds.h"
#include "game/interface/CameraController.h"
#include "game/interface/ResourcesGatheringUIManager.h"

namespace {

using Clock = std::chrono::steady_clock;
using engine::GameObject;
using engine::Vector3;

double Microseconds(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

// The processor time the calling thread has used, in us: on a shared machine a frame's wall-clock time
// also holds the time other programs ran.
double ThreadCpuUs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

// The rig as the first map has it: the container at the start view, the main camera under it tilted down.
engine::Camera* MakeRig(GameObject*& container, engine::Transform* parent = nullptr) {
  container = GameObject::Create("CameraContainer", parent);
  container->transform()->SetPosition({0, 40, -70});
  GameObject* eye = GameObject::Create("Main Camera", container->transform());
  eye->SetTag("MainCamera");
  eye->transform()->SetLocalRotation(engine::Quaternion::Euler(35, 0, 0));
  return eye->AddComponent<engine::Camera>();
}

void BM_GatheringFrame(benchmark::State& state) {
  const auto count = static_cast<int>(state.range(0));
  engine::Engine engine;
  GameSetup::Configure(THORNVALE_SHARE_DIR);
  engine::Screen::SetResolution(1280, 720);
  GameObject* rig = nullptr;
  engine::Camera* camera = MakeRig(rig);
  GameObject* canvas = GameObject::Create("MainCanvas");
  canvas->AddComponent<engine::Canvas>();
  GameObject* gathering = GameObject::Create("ResourcesGathering", canvas->transform());
  gathering->AddComponent<PoolingSystem>();
  auto* manager = gathering->AddComponent<ResourcesGatheringUIManager>();
  engine.RunFrames(2);
  // The buildings in a 15 x 10 block in front of the camera, 8 m apart, each with its icon point.
  std::vector<engine::Transform*> points;
  for (int i = 0; i < count; ++i) {
    GameObject* building = GameObject::Create("Building");
    building->transform()->SetPosition({-56.0f + 8.0f * static_cast<float>(i % 15), 0, 8.0f * static_cast<float>(i / 15)});
    GameObject* point = GameObject::Create("ResourceGatheringIconPosition", building->transform());
    point->transform()->SetLocalPosition({0, 6, 0});
    points.push_back(point->transform());
    const std::string& icon = ResourcesGatheringUIManager::IconNames()[static_cast<std::size_t>(i) % 9];
    if (!manager->AddGatheringButton(point->transform(), i + 2, icon, 0)) {
      state.SkipWithError("a button could not be taken from its pool");
      return;
    }
  }
  engine.RunFrames(2);

  double frames = 0.0, wall = 0.0;
  std::int64_t n = 0;
  float step = 0.05f;
  for (auto _ : state) {
    // The pan: the rig slides sideways, back and forth over 10 m.
    if (std::abs(rig->transform()->position().x) > 5.0f) step = -step;
    rig->transform()->SetPosition(rig->transform()->position() + Vector3(step, 0, 0));
    const Clock::time_point start = Clock::now();
    const double cpu = ThreadCpuUs();
    engine.Tick();
    frames += ThreadCpuUs() - cpu;
    wall += Microseconds(Clock::now() - start);
    ++n;
  }
  // The floor: the same points through the camera, nothing else.
  double bare = 0.0;
  constexpr int bareRuns = 2000;
  float sink = 0.0f;
  for (int run = 0; run < bareRuns; ++run) {
    const double cpu = ThreadCpuUs();
    for (const engine::Transform* point : points) sink += camera->WorldToScreenPoint(point->position()).x;
    bare += ThreadCpuUs() - cpu;
  }
  benchmark::DoNotOptimize(sink);
  const double frame = n ? frames / static_cast<double>(n) : 0.0;
  const double floor = bare / bareRuns;
  state.counters["buttons"] = count;
  state.counters["frame_us"] = frame;
  state.counters["frame_wall_us"] = n ? wall / static_cast<double>(n) : 0.0;
  state.counters["bare_us"] = floor;
  state.counters["ratio_to_floor"] = floor > 0.0 ? frame / floor : 0.0;
}
BENCHMARK(BM_GatheringFrame)->Arg(150)->Unit(benchmark::kMicrosecond);

// A game scene with the hub, the shipped HUD, the roster and the rig with its hands and bounds.
struct RigScene {
  static constexpr int citizens = 1000;

  RigScene() {
    engine = std::make_unique<engine::Engine>();
    GameSetup::Configure(THORNVALE_SHARE_DIR);
    input = std::make_unique<engine::InputSystem>(*engine);
    input->SetScreenSize(1280, 720);
    events = std::make_unique<engine::EventSystem>(*input);
    engine::SceneManager::SetBuildSettings({
        {"TitleScene", "", [](engine::Scene) {}},
        {"MainScene1", "", [this](engine::Scene) { Build(); }},
    });
    engine::SceneManager::LoadScene(1);
    engine->RunFrames(3);
    for (int i = 1; i <= citizens; ++i) {
      auto* citizen = GameObject::Create("Citizen")->AddComponent<CitizenStats>();
      citizen->SetId(i);
      citizen->transform()->SetPosition({static_cast<float>(i % 40) - 20.0f, 0, static_cast<float>(i / 40) - 12.0f});
      roster->citizenList.emplace_back(citizen);
    }
    followed = roster->citizenList[500].get();
    roster->selectedcitizen = followed;
    // Two fingers down in the map's middle, clear of the HUD's bars.
    input->Push(engine::InputEvent::Finger(engine::InputEvent::Kind::FingerDown, 0, {560, 360}));
    input->Push(engine::InputEvent::Finger(engine::InputEvent::Kind::FingerDown, 1, {720, 360}));
    engine->RunFrames(2);
  }

  void Build() {
    GameObject* hub = GameObject::Create("GameController");
    hub->AddComponent<EventManager>();
    GameObject* canvas = GameObject::Create("MainCanvas", hub->transform());
    canvas->AddComponent<engine::Canvas>();
    GameObject::Create("HudLayout", canvas->transform())->AddComponent<engine::UiLayout>()->layout = "Hud.json";
    roster = GameObject::Create("Controllers", hub->transform())->AddComponent<CitizenController>();
    GameObject* container = nullptr;
    engine::Camera* camera = MakeRig(container, hub->transform());
    hands = camera->gameObject()->AddComponent<engine::TouchCamera>();
    control = container->AddComponent<CameraController>();
    control->cam = camera;
    control->container = container;
    bounds = container->AddComponent<CameraBounds>();
    bounds->maxX = bounds->maxZ = 155.0f;
    hub->AddComponent<GameController>();
  }

  // One frame of the pinch under way (the fingers spread and close in turn) with the followed citizen
  // walking.
  void Frame() {
    spread = -spread;
    const float half = 80.0f + spread;
    input->Push(engine::InputEvent::Finger(engine::InputEvent::Kind::FingerMove, 0, {640 - half, 360}));
    input->Push(engine::InputEvent::Finger(engine::InputEvent::Kind::FingerMove, 1, {640 + half, 360}));
    followed->transform()->SetPosition(followed->transform()->position() + Vector3(0.01f, 0, 0));
    engine->Tick();
  }

  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<engine::InputSystem> input;
  std::unique_ptr<engine::EventSystem> events;
  CitizenController* roster = nullptr;
  CitizenStats* followed = nullptr;
  engine::TouchCamera* hands = nullptr;
  CameraController* control = nullptr;
  CameraBounds* bounds = nullptr;
  float spread = 4.0f;
};

RigScene& TheRigScene() {
  static RigScene scene;
  return scene;
}

void BM_CameraFrame(benchmark::State& state) {
  RigScene& scene = TheRigScene();
  if (!scene.hands || !scene.control || !scene.followed) {
    state.SkipWithError("the rig scene was not built");
    return;
  }
  // The hands and the clamp, timed around their own calls on the frame's input (the engine's own calls
  // are switched off so that each runs once a frame).
  scene.hands->SetEnabled(false);
  scene.bounds->SetEnabled(false);
  scene.control->followingCitizen = false;
  scene.control->FollowCitizenStateChange();
  double hands = 0.0, clamp = 0.0;
  std::int64_t n = 0;
  for (auto _ : state) {
    scene.Frame();
    Clock::time_point start = Clock::now();
    scene.hands->Update();
    const Clock::time_point middle = Clock::now();
    scene.bounds->KeepCameraInsideBounds();
    const Clock::time_point end = Clock::now();
    hands += Microseconds(middle - start);
    clamp += Microseconds(end - middle);
    ++n;
  }
  // The follow: blocks of frames with it on and off in turn; the least block of each.
  constexpr int blocks = 40;
  constexpr int perBlock = 100;
  double withFollow = 1e300, withoutFollow = 1e300;
  for (int block = 0; block < 2 * blocks; ++block) {
    const bool following = block % 2 == 0;
    if (scene.control->followingCitizen != following) scene.control->FollowCitizenStateChange();
    scene.Frame();
    const Clock::time_point start = Clock::now();
    for (int f = 0; f < perBlock; ++f) scene.Frame();
    const double each = Microseconds(Clock::now() - start) / perBlock;
    (following ? withFollow : withoutFollow) = std::min(following ? withFollow : withoutFollow, each);
  }
  const double follow = std::max(0.0, withFollow - withoutFollow);
  const double handsEach = n ? hands / static_cast<double>(n) : 0.0;
  const double clampEach = n ? clamp / static_cast<double>(n) : 0.0;
  state.counters["citizens"] = RigScene::citizens;
  state.counters["hands_us"] = handsEach;
  state.counters["clamp_us"] = clampEach;
  state.counters["follow_us"] = follow;
  state.counters["camera_us"] = handsEach + clampEach + follow;
  state.counters["frame_us"] = withoutFollow;
  state.counters["frame_follow_us"] = withFollow;
  // The pinch is under way: metres from the camera to the ground at the screen's centre.
  state.counters["ground_m"] = scene.hands->GroundDistance();
}
BENCHMARK(BM_CameraFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
