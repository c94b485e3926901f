// What the minimap costs: one frame of the radar's work with 1,000 citizen markers and 150 building
// markers spread over the map at zoom 1 (their positions, the projection, the clipping and the draw
// calls, the ground's quads included) through the null renderer. Prints figures; never fails on a time.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "bench/ThreadClock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RecordingRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RadarElement.h"
#include "engine/ui/RadarSystem.h"
#include "engine/ui/RadarView.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Terrain.h"

namespace {

using Clock = ThreadClock;

constexpr int citizenCount = 1000;
constexpr int buildingCount = 150;

// Rolling ground with a lake in the south-west, like the shipped maps.
engine::Terrain Ground() {
  std::vector<float> heights;
  for (int z = 0; z < engine::Terrain::gridPoints; ++z)
    for (int x = 0; x < engine::Terrain::gridPoints; ++x)
      heights.push_back(4.0f + 4.0f * std::sin(x * 0.45f) * std::cos(z * 0.3f));
  engine::WaterBody lake;
  lake.polygon = {{-120, -120}, {-40, -120}, {-40, -50}, {-120, -50}};
  return engine::Terrain(std::move(heights), {lake});
}

struct Radar {
  Radar() {
    engine::GameObject* radarObject = engine::GameObject::Create("Radar");
    radarObject->AddComponent<engine::RadarSystem>();
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* node = engine::GameObject::Create("MinimapRadar", canvas->transform());
    auto* rect = node->AddComponent<engine::RectTransform>();
    rect->sizeDelta = {200, 200};
    view = node->AddComponent<engine::RadarView>();
    view->SetTerrain(&terrain);
    engine::Random::InitState(5);
    auto spread = [](int count, const char* kind, const char* icon) {
      for (int i = 0; i < count; ++i) {
        engine::GameObject* marker = engine::GameObject::Create("Marker");
        auto* element = marker->AddComponent<engine::RadarElement>();
        element->kind = kind;
        element->icon = icon;
        marker->transform()->SetPosition(
            {engine::Random::Range(-159.0f, 159.0f), 0.0f, engine::Random::Range(-159.0f, 159.0f)});
      }
    };
    spread(citizenCount, "citizen", "Radar/Citizen");
    spread(buildingCount, "building", "Radar/Building");
    area = engine::RectTransform::ScreenRect(node);
  }
  engine::Engine engine;
  engine::Terrain terrain = Ground();
  engine::RadarView* view = nullptr;
  engine::Rect area;
};

void BM_MinimapFrame(benchmark::State& state) {
  Radar radar;
  engine::NullRenderer renderer;
  // How many icons a frame draws, from the recording of one.
  engine::RecordingRenderer recording;
  radar.view->Draw(recording, radar.area, 1.0f);
  int icons = 0;
  for (const auto& line : recording.LinesStartingWith("image")) icons += line.find("sprite=Radar/") != std::string::npos;
  const auto ground = recording.LinesStartingWith("quad").size();
  Clock::duration spent{};
  for (auto _ : state) {
    const auto start = Clock::now();
    radar.view->Draw(renderer, radar.area, 1.0f);
    spent += Clock::now() - start;
  }
  state.counters["frame_us"] =
      std::chrono::duration<double, std::micro>(spent).count() / static_cast<double>(state.iterations());
  state.counters["icons"] = icons;
  state.counters["ground_quads"] = static_cast<double>(ground);
}
BENCHMARK(BM_MinimapFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
