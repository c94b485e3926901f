// The texts over a fight: 400 units in view of the camera, each hit once every 1.5 s, through the game's
// gate to the scene's floating-text display, the frames drawn by the null back end. Two fights of 20 s:
// the texts shown, the display's cost a frame (the texts handed to it and its labels placed, faded and
// given back), and how many labels the second fight had to add to the pool. Prints figures; never fails
// on a time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/GameSetup.h"
#include "bench/BenchFigures.h"
#include "bench/BenchFolder.h"
#include "bench/StolenTime.h"
#include "engine/core/Application.h"
#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/FloatingTextDisplay.h"
#include "game/combat/FloatingTexts.h"

namespace {

using bench::Clock;
using bench::Micros;
using bench::Percentile;

constexpr int Units = 400;
constexpr double HitEvery = 1.5;
constexpr double FightSeconds = 20.0;

struct Field {
  const BenchFolder folder;
  std::unique_ptr<engine::Engine> engine;
  engine::NullRenderer nothing;
  std::unique_ptr<engine::FrameRenderer> frames;
  std::unique_ptr<engine::CanvasRenderer> canvases;
  engine::FloatingTextDisplay* display = nullptr;
  std::vector<engine::Transform*> units;
  std::vector<double> nextHit;
  FloatingTexts gate;
  engine::EventToken shows{}, placed{};
  Clock::time_point handedOver;
  double displayUs = 0.0;
  bool fighting = false;

  bool Open() {
    engine = std::make_unique<engine::Engine>();
    engine::Application::SetDataDirectory(folder.path().string());
    if (!GameSetup::Configure(GameSetup::DefaultShareDirectory())) return false;
    // The hits of the frame go to the display after Update; its labels are placed in LateUpdate, before
    // the frame is drawn (this hook is added before the renderer's, so it runs first).
    shows = engine->AddFrameHook(engine::FramePhase::PostUpdate, [this] { Hits(); });
    placed = engine->AddFrameHook(engine::FramePhase::Render, [this] {
      if (fighting) displayUs += Micros(Clock::now() - handedOver);
    });
    frames = std::make_unique<engine::FrameRenderer>(*engine, nothing);
    canvases = std::make_unique<engine::CanvasRenderer>(*frames);
    engine::GameObject* eye = engine::GameObject::Create("Main Camera");
    eye->SetTag("MainCamera");
    eye->AddComponent<engine::Camera>();
    eye->transform()->SetPosition({0, 30, -45});
    eye->transform()->SetEulerAngles({33.7f, 0, 0});
    engine::GameObject* canvas = engine::GameObject::Create("MainCanvas");
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* node = engine::GameObject::Create("FloatingTexts", canvas->transform());
    node->SetActive(false);
    display = node->AddComponent<engine::FloatingTextDisplay>();
    display->poolAmount = 48;
    display->styles = {{"default", {1.0f, 0.42f, 0.23f, 1.0f}, 24, true, 2.2f, 1.4f, 1.0f},
                       {"Miss", {0.85f, 0.85f, 0.85f, 1.0f}, 20, true, 2.2f, 1.2f, 0.8f}};
    node->SetActive(true);
    // 20 rows of 20, 2 m apart, each a figure with its body and its equipment drawn.
    for (int i = 0; i < Units; ++i) {
      engine::GameObject* figure = engine::GameObject::Create("Unit");
      figure->transform()->SetPosition({-19.0f + 2.0f * static_cast<float>(i % 20), 0, -19.0f + 2.0f * (i / 20)});
      auto* body = engine::GameObject::Create("Body", figure->transform())->AddComponent<engine::MeshRenderer>();
      body->model = "figure";
      body->palette = "soldier";
      auto* gear = engine::GameObject::Create("Equipment", figure->transform())->AddComponent<engine::MeshRenderer>();
      gear->model = "shadow";
      gear->palette = "shadow";
      units.push_back(figure->transform());
    }
    engine->RunFrames(2);
    return display && engine::FloatingTextDisplay::Main() == display;
  }

  ~Field() {
    if (engine) {
      engine->RemoveFrameHook(shows);
      engine->RemoveFrameHook(placed);
    }
    canvases.reset();
    frames.reset();
  }

  void Hits() {
    const auto start = Clock::now();
    if (fighting) {
      const double now = engine::Time::timeAsDouble();
      for (int i = 0; i < Units; ++i) {
        if (now < nextHit[static_cast<std::size_t>(i)]) continue;
        nextHit[static_cast<std::size_t>(i)] += HitEvery;
        if (i % 10 == 0)
          gate.Show("MISS", "Miss", units[static_cast<std::size_t>(i)]);
        else
          gate.DamageNumbers(std::to_string(5 + i % 40), units[static_cast<std::size_t>(i)]);
      }
    }
    handedOver = Clock::now();
    if (fighting) displayUs = Micros(handedOver - start);
  }

  struct Fight {
    std::vector<double> display;
    std::size_t shown = 0;
    int growth = 0;
  };

  // One fight: every unit hit once every 1.5 s, the first hits spread over the first 1.5 s; then the
  // texts run out.
  Fight Run() {
    Fight out;
    const double start = engine::Time::timeAsDouble();
    nextHit.clear();
    for (int i = 0; i < Units; ++i) nextHit.push_back(start + HitEvery * i / Units);
    const std::size_t before = gate.passed;
    const int grownBefore = display->poolGrowth();
    fighting = true;
    while (engine::Time::timeAsDouble() - start < FightSeconds) {
      displayUs = 0.0;
      engine->Tick();
      out.display.push_back(displayUs);
    }
    fighting = false;
    engine->RunSeconds(2.0);
    out.shown = gate.passed - before;
    out.growth = display->poolGrowth() - grownBefore;
    return out;
  }
};

void BM_DamageNumbers(benchmark::State& state) {
  Field field;
  if (!field.Open()) {
    state.SkipWithError("the field could not be set up");
    return;
  }
  StolenTime stolen;
  stolen.Start();
  Field::Fight first, second;
  for (auto _ : state) {
    first = field.Run();
    second = field.Run();
  }
  std::vector<double> both = first.display;
  both.insert(both.end(), second.display.begin(), second.display.end());
  state.counters["texts_shown"] = static_cast<double>(first.shown + second.shown);
  state.counters["texts_dropped"] = static_cast<double>(field.gate.dropped);
  state.counters["display_us"] = Percentile(both, 0.5);
  state.counters["display_p99_us"] = Percentile(both, 0.99);
  state.counters["text_pool_growth"] = second.growth;
  state.counters["text_pool_growth_first"] = first.growth;
  state.counters["labels"] = field.display->poolSize();
  state.counters["stolen_percent"] = stolen.Percent();
}
BENCHMARK(BM_DamageNumbers)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
