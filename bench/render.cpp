// bench_render: frames of the real game drawn by the window's back end, timed on the wall clock with
// the GPU's work finished (glFinish) inside each frame. Run it under a display at 1280 x 720, e.g.
//   xvfb-run -s "-screen 0 1280x720x24" build/default/bench/bench_render [--screenshots DIR]
// Figures: the title menu; the game camera's view of the first map, reached through the title menu as a
// new player does (a new game in the first slot), first with the welcome panel open, then the usual view
// once the player has closed it; the overview camera over
// 1,200 units, 150 buildings, the terrain, the water and a 200-node canvas, without shadows and with a
// 1024 shadow map; the overview at night in a storm; and the CPU side of the world pass (gathering, culling, grouping) alone, with the
// corners it sends to the GPU.
// The usual view and the overview are also drawn in turns, a frame each, with their floor: the same
// instanced geometry (each batch's corners and copies) through a bare program with a minimal shader
// (BareInstancedDraw), so a ratio_to_floor holds on a host whose speed changes by stretches.
// BENCH_NO_CANVAS=1 leaves the game's own canvases out (the benchmark's 200-node canvas stays).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "BareInstancedDraw.h"
#include "BenchFolder.h"
#include "StolenTime.h"
#include "app/GameSetup.h"
#include "app/ScriptedInput.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/FrameTimes.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelCatalogue.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/WorldCollector.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/GlWindow.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/EventSystem.h"
#include "game/foundation/GameController.h"
#include "game/interface/EnviromentController.h"
#include "game/interface/SunMoon.h"
#include "game/interface/TavernLights.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Run {
  engine::Engine& engine;
  engine::gl::GlWindow& window;
  engine::gl::GlRenderer& renderer;
  engine::FrameRenderer& frames;
};

// The part of the last timed frames spent waiting for the GPU to finish.
engine::FrameTimes gpuWait;
// The host's share of the processor time while they were timed.
double stolen = -1.0;

// `frames` frames, each timed from its start to the end of the GPU's work; `step` makes one frame.
engine::FrameTimes Timed(Run& run, int frames, const std::function<void()>& step) {
  engine::FrameTimes times;
  gpuWait = {};
  StolenTime steal;
  steal.Start();
  for (int i = 0; i < frames; ++i) {
    run.window.PumpEvents(nullptr);
    const Clock::time_point start = Clock::now();
    step();
    const Clock::time_point drawn = Clock::now();
    run.renderer.Finish();
    const Clock::time_point finished = Clock::now();
    times.Add(std::chrono::duration<double>(finished - start).count());
    gpuWait.Add(std::chrono::duration<double>(finished - drawn).count());
    run.window.Swap();
  }
  stolen = steal.Percent();
  return times;
}

// Pictures of the scene as it stands (the game does not step): the renderer's own cost.
engine::FrameTimes TimeDrawing(Run& run, int frames) {
  return Timed(run, frames, [&] { run.frames.RenderFrame(); });
}

// Whole frames: the game's step and its picture.
engine::FrameTimes Time(Run& run, int frames) {
  return Timed(run, frames, [&] { run.engine.Tick(1.0 / 60.0); });
}

void Print(const char* what, const engine::FrameTimes& times, const char* target) {
  std::printf("%-60s mean %6.2f ms  p95 %6.2f ms  over %d frames (GPU wait %.2f ms; target: %s)", what,
              times.meanMilliseconds(), times.percentile95Milliseconds(), times.count(),
              gpuWait.meanMilliseconds(), target);
  if (stolen >= 0.0) std::printf(" [host took %.0f %% of the processors]", stolen);
  std::printf("\n");
}

// The renderer's pictures of the scene as it stands beside its floor, the same geometry drawn bare (see
// BareInstancedDraw), timed in turns a frame each so both meet the host's same stretches; prints both
// and the ratio of their means as ratio_to_floor.
void PrintBesideFloor(Run& run, const char* what, int frames, const char* target) {
  engine::WorldCollector collector;
  const bench::BareInstancedDraw floor(collector.Collect(0.0f));
  engine::FrameTimes game, bare, gameWait;
  StolenTime steal;
  steal.Start();
  const auto seconds = [](Clock::duration d) { return std::chrono::duration<double>(d).count(); };
  for (int i = 0; i < frames; ++i) {
    run.window.PumpEvents(nullptr);
    Clock::time_point start = Clock::now();
    run.frames.RenderFrame();
    const Clock::time_point drawn = Clock::now();
    run.renderer.Finish();
    game.Add(seconds(Clock::now() - start));
    gameWait.Add(seconds(Clock::now() - drawn));
    run.window.Swap();
    run.window.PumpEvents(nullptr);
    start = Clock::now();
    floor.Draw(run.window.width(), run.window.height());
    run.renderer.Finish();
    bare.Add(seconds(Clock::now() - start));
    run.window.Swap();
  }
  stolen = steal.Percent();
  gpuWait = gameWait;
  Print(what, game, target);
  gpuWait = {};
  std::printf("%-60s mean %6.2f ms  p95 %6.2f ms  (%zu corners in %zu instanced draws, in turns with the above)\n",
              "  its floor: the same geometry through a bare program", bare.meanMilliseconds(),
              bare.percentile95Milliseconds(), floor.vertices(), floor.draws());
  std::printf("%-60s %.2f\n", "  ratio_to_floor",
              bare.meanMilliseconds() > 0.0 ? game.meanMilliseconds() / bare.meanMilliseconds() : 0.0);
}

void Shot(Run& run, const std::string& folder, const char* name) {
  if (folder.empty()) return;
  engine::ScreenCapture::CaptureScreenshot((std::filesystem::path(folder) / name).string());
  Time(run, 1);
}

}  // namespace

int main(int argc, char** argv) {
  std::string shots;
  for (int i = 1; i + 1 < argc; ++i)
    if (std::string(argv[i]) == "--screenshots") shots = argv[i + 1];
  if (!shots.empty()) std::filesystem::create_directories(shots);

  std::string error;
  auto window = engine::gl::GlWindow::Open("Thornvale bench", 1280, 720, error);
  if (!window) {
    std::fprintf(stderr, "bench_render: cannot open a window: %s (run it under xvfb-run)\n", error.c_str());
    return 1;
  }
  const BenchFolder data;
  if (data.path().empty()) {
    std::fprintf(stderr, "bench_render: no temporary folder could be made\n");
    return 1;
  }
  engine::Engine engine;
  engine::InputSystem input(engine);
  engine::EventSystem uiEvents(input);
  engine::Application::SetDataDirectory(data.path().string());
  engine::Random::InitState(7);
  input.SetScreenSize(window->width(), window->height());
  const std::string share = GameSetup::DefaultShareDirectory();
  if (!GameSetup::Configure(share)) return 1;
  engine::gl::GlRenderer renderer;
  engine::FrameRenderer frames(engine, renderer);
  std::unique_ptr<engine::CanvasRenderer> canvases;
  if (!std::getenv("BENCH_NO_CANVAS")) canvases = std::make_unique<engine::CanvasRenderer>(frames);
  Run run{engine, *window, renderer, frames};
  std::printf("bench_render: %d x %d\n", window->width(), window->height());

  // The title menu, while it is up.
  engine::SceneManager::LoadScene(0);
  Time(run, 5);
  Shot(run, shots, "title.png");
  Print("title menu (drawing)", TimeDrawing(run, 120), "under 3 ms");

  // The first map through the game camera, reached as a new player does: the first slot, a new game on
  // the first map, the story to its end; then a few seconds for the map to settle.
  std::string way;
  way += "at 3.5 click TitleCanvas/Slots/Slot0\nat 4 click TitleCanvas/NewGameButton\nat 4.5 click **/Map1\n";
  for (const char* at : {"5.5", "6", "6.5", "7", "7.5", "8", "8.5", "9"})
    way += std::string("at ") + at + " click TitleCanvas/Panels/Story/Next\n";
  std::istringstream play(way);
  {
    ScriptedInput player(input, engine::InputScript::Parse(play, "the bench's way in"));
    // Paced to the wall clock, as a window's frame cap does: the menus wait in real time.
    const Clock::time_point begin = Clock::now();
    for (int i = 0; i < 60 * 30 && engine::SceneManager::GetActiveScene().buildIndex() != 1; ++i) {
      std::this_thread::sleep_until(begin + std::chrono::microseconds(i * 1000000 / 60));
      Time(run, 1);
    }
    if (engine::SceneManager::GetActiveScene().buildIndex() != 1 || player.exitCode() != 0) {
      std::fprintf(stderr, "bench_render: the first map did not open\n");
      return 1;
    }
  }
  Time(run, 60 * 5);
  Shot(run, shots, "welcome.png");
  Print("game camera, the map's first view (the welcome panel open)", TimeDrawing(run, 120), "-");
  // The player closes the welcome panel once the kingdom is ready, and plays on under the HUD alone.
  engine::GameObject* close = engine::GameObject::Find("WelcomePannelCloseButton");
  auto* closeButton = close ? close->GetComponent<engine::Button>() : nullptr;
  if (!closeButton || !close->activeInHierarchy() || !closeButton->Click()) {
    std::fprintf(stderr, "bench_render: the welcome panel's close button is not there to press\n");
    return 1;
  }
  Time(run, 60);
  Shot(run, shots, "game.png");
  PrintBesideFloor(run, "game camera, the usual view (drawing)", 120, "under 8 ms");
  Print("game camera, whole frames (the game's step included)", Time(run, 60), "-");

  // The overview over a crowded kingdom.
  const char* buildingModels[] = {"house", "large_house", "tower", "workshop", "field",
                                  "hall",  "inn",         "stall", "wall",     "well"};
  const char* palettes[] = {"timber", "stone", "orc_timber", "red_cloth", "blue_cloth"};
  for (int i = 0; i < 150; ++i) {
    engine::GameObject* b = engine::GameObject::Create("Bench building");
    const float x = -130.0f + static_cast<float>(i % 15) * 18.0f;
    const float z = -130.0f + static_cast<float>(i / 15) * 26.0f;
    b->transform()->SetPositionAndRotation({x, 0, z},
                                           engine::Quaternion::Euler(0, static_cast<float>(i * 37 % 360), 0));
    auto* mesh = b->AddComponent<engine::MeshRenderer>();
    mesh->model = buildingModels[i % 10];
    mesh->palette = palettes[i % 5];
  }
  const char* unitPalettes[] = {"peasant", "soldier", "orc", "undead", "townsfolk", "royal"};
  for (int i = 0; i < 1200; ++i) {
    engine::GameObject* u = engine::GameObject::Create("Bench unit");
    const float x = -140.0f + static_cast<float>(i % 40) * 7.0f;
    const float z = -140.0f + static_cast<float>(i / 40) * 9.3f;
    u->transform()->SetPositionAndRotation({x, 0, z},
                                           engine::Quaternion::Euler(0, static_cast<float>(i * 53 % 360), 0));
    auto* mesh = u->AddComponent<engine::MeshRenderer>();
    mesh->model = i % 7 == 0 ? "beast" : "figure";
    mesh->palette = unitPalettes[i % 6];
  }
  // A 200-node canvas: 100 panels, each with its label.
  frames.AddOverlay([](engine::Renderer& r) {
    for (int i = 0; i < 100; ++i) {
      const float x = 20.0f + static_cast<float>(i % 10) * 124.0f;
      const float y = 20.0f + static_cast<float>(i / 10) * 40.0f;
      engine::ImageStyle panel;
      panel.color = engine::Color{0.1f, 0.1f, 0.15f, 0.6f};
      panel.shape = engine::SpriteShape::RoundedRectangle;
      panel.cornerRadius = 6;
      r.DrawImage(engine::Rect{x, y, 118, 34}, panel);
      r.DrawText({x + 6, y + 28}, "Trigo 1.250", engine::TextStyle{18, i % 3 == 0, engine::Color::white()});
    }
  });
  engine::Camera* camera = engine::Camera::main();
  engine::GameObject* overview = engine::GameObject::Find("OverviewPoint");
  if (camera) {
    engine::Transform* rig =
        camera->transform()->parent() ? camera->transform()->parent() : camera->transform();
    if (overview)
      rig->SetPositionAndRotation(overview->transform()->position(), overview->transform()->rotation());
    else
      rig->SetPositionAndRotation({0, 110, 120}, engine::Quaternion::Euler(60, 180, 0));
    camera->fieldOfView = 60.0f;
  }
  std::vector<engine::Light*> lights = engine::Object::FindObjectsOfType<engine::Light>();
  for (engine::Light* light : lights) light->shadows = engine::LightShadows::None;
  Time(run, 10);
  Shot(run, shots, "overview.png");
  const engine::FrameTimes plainOverview = TimeDrawing(run, 120);
  Print("overview: 1,200 units, 150 buildings, terrain, water, canvas", plainOverview, "under 12 ms");
  PrintBesideFloor(run, "overview again, in turns with its floor", 120, "under 12 ms");
  // The same view with ten effects keeping 2,000 particles alive over the kingdom, in the same run.
  std::vector<engine::GameObject*> effects;
  for (int s = 0; s < 10; ++s) {
    engine::GameObject* effect = engine::GameObject::Create("Bench effect");
    effect->SetActive(false);
    auto* system = effect->AddComponent<engine::ParticleSystem>();
    system->seed = static_cast<std::uint32_t>(s + 1);
    system->maxParticles = 400;
    system->startLifetime = {2.0f, 2.0f};
    system->rateOverTime = {100.0f, 100.0f};
    system->startSpeed = {1.0f, 4.0f};
    // Puffs of 2 to 4 m, as large as a house's dust, so they are seen from the overview's height.
    system->startSize = {{2.0f, 2.0f, 2.0f}, {4.0f, 4.0f, 4.0f}};
    system->startColor = engine::Color{1.0f, 0.7f, 0.3f, 0.8f};
    system->endColor = engine::Color{1.0f, 1.0f, 1.0f, 0.0f};
    system->blend = s % 2 == 0 ? engine::ParticleBlend::Alpha : engine::ParticleBlend::Additive;
    // In a row across the upper half of the view, 70 m ahead of the camera (above the canvas's panels).
    if (camera) {
      const engine::Transform* eye = camera->transform();
      effect->transform()->SetPosition(eye->position() + eye->forward() * 70.0f +
                                       eye->right() * (-36.0f + static_cast<float>(s) * 8.0f) + eye->up() * 12.0f);
    }
    effect->SetActive(true);
    effects.push_back(effect);
  }
  Time(run, 150);
  Shot(run, shots, "overview-particles.png");
  const engine::FrameTimes withParticles = TimeDrawing(run, 120);
  Print("overview with 2,000 particles in ten effects", withParticles, "at most 2 ms over the overview");
  std::printf("%-60s %+.2f ms\n", "particles' cost over the overview (mean)",
              withParticles.meanMilliseconds() - plainOverview.meanMilliseconds());
  for (engine::GameObject* effect : effects) effect->SetActive(false);

  // The same overview at night in a storm: 10,000 rain streaks before the camera, the storm's clouds, the
  // tavern's lamps lit and its party out, the sun below the horizon and the moon's light; beside the
  // overview by day without weather above, in the same run.
  const GameController* hub = GameController::OfScene();
  EnviromentController* weather = hub ? hub->enviromentController.get() : nullptr;
  SunMoon* day = hub ? hub->Day.get() : nullptr;
  auto* tavern = engine::FindObjectOfType<TavernLights>();
  if (weather && weather->Rain && day && camera) {
    weather->SetEnabled(true);
    weather->ShowClouds();
    for (int i = 0; i < 200 && weather->DayWeather != EnviromentController::WeatherCondition::Storm; ++i)
      weather->NewDayWeather(EnviromentController::WeatherCondition::Storm);
    engine::ParticleSystem* rain = weather->Rain.get();
    rain->rateOverTime = {15000.0f, 15000.0f};
    const engine::Transform* eye = camera->transform();
    const engine::Vector3 ahead = eye->position() + eye->forward() * 70.0f;
    rain->transform()->SetPosition({ahead.x, ahead.y - 30.0f, ahead.z});
    day->transform()->SetRotation(engine::Quaternion::Euler(-20.0f, -30.0f, 0.0f));
    day->direction = -1;
    day->DayNightOn = true;
    if (tavern && tavern->Lamps) tavern->Lamps->SetActive(true);
    if (tavern && tavern->PartyPeople) tavern->PartyPeople->SetActive(true);
    Time(run, 300);
    Shot(run, shots, "overview-night-storm.png");
    std::printf("%-60s %d streaks, %d clouds\n", "night storm", rain->particleCount(),
                weather->Clouds ? weather->Clouds->particleCount() : 0);
    const engine::FrameTimes nightStorm = TimeDrawing(run, 120);
    Print("overview at night in a storm (rain, clouds, lamps)", nightStorm, "at most 4 ms over the overview by day");
    std::printf("%-60s %+.2f ms\n", "the night storm's cost over the overview by day (mean)",
                nightStorm.meanMilliseconds() - plainOverview.meanMilliseconds());
    engine::WorldCollector stormCollector;
    engine::FrameTimes stormCpu;
    for (int i = 0; i < 200; ++i) {
      const Clock::time_point start = Clock::now();
      stormCollector.Collect(static_cast<float>(i) / 60.0f);
      stormCpu.Add(std::chrono::duration<double>(Clock::now() - start).count());
    }
    gpuWait = {};
    stolen = -1.0;
    Print("world pass, CPU side (overview, night storm)", stormCpu, "under 1.5 ms");
    weather->ClearWeather();
    weather->SetEnabled(false);
    day->DayNightOn = false;
    if (tavern && tavern->Lamps) tavern->Lamps->SetActive(false);
    if (tavern && tavern->PartyPeople) tavern->PartyPeople->SetActive(false);
  } else {
    std::fprintf(stderr, "bench_render: the map has no weather or day cycle to time at night\n");
  }
  for (engine::Light* light : lights) {
    light->shadows = engine::LightShadows::Hard;
    light->shadowResolution = 1024;
  }
  Time(run, 10);
  Shot(run, shots, "overview-shadows.png");
  Print("the same with a 1024 shadow map", TimeDrawing(run, 120), "under 16 ms");

  // The world pass's CPU side alone: gathering, culling and grouping what the cameras see.
  engine::WorldCollector collector;
  engine::FrameTimes cpu;
  std::size_t vertices = 0;
  std::size_t batches = 0;
  StolenTime steal;
  steal.Start();
  for (int i = 0; i < 200; ++i) {
    const Clock::time_point start = Clock::now();
    const auto& collected = collector.Collect(static_cast<float>(i) / 60.0f);
    cpu.Add(std::chrono::duration<double>(Clock::now() - start).count());
    if (collected.empty()) break;
    if (i == 0)
      for (const engine::WorldFrame& frame : collected)
        for (const engine::InstanceBatch& batch : frame.batches) {
          vertices += batch.model->vertices.size() * batch.matrices.size();
          ++batches;
        }
  }
  gpuWait = {};
  stolen = steal.Percent();
  Print("world pass, CPU side (overview)", cpu, "under 1 ms");
  std::printf("%-60s %zu vertices in %zu instanced draws\n", "world pass, work sent to the GPU (overview)", vertices,
              batches);
  engine::Application::Quit();
  return 0;
}
