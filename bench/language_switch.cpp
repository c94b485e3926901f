// What a language switch costs with a full interface: a title scene whose canvas holds 2,000
// self-localising labels over the real game data, switched from one language to the next (the
// options row written, the preference saved, and the frame in which every label rewrites itself), and
// what one key lookup costs. Prints figures; never fails on a time.

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneReader.h"
#include "engine/data/DatabaseConnection.h"
#include "engine/ui/RichText.h"
#include "game/data/AccessDb.h"
#include "game/data/DataManager.h"
#include "game/data/tables/PlayerOptions.h"
#include "game/localisation/LanguageApply.h"
#include "game/localisation/TextManager.h"

namespace {

using nlohmann::json;

constexpr int labelCount = 2000;

json Connection(const std::string& name, const std::string& databaseTemplate) {
  return {{"name", name},
          {"components",
           {{{"type", "DatabaseConnection"}, {"fields", {{"databaseTemplate", databaseTemplate}}}}}}};
}

// The title scene: databases, the data manager, and a canvas of `labelCount` labels, each keyed by
// the next member of the main key list.
json Scene() {
  json labels = json::array();
  for (int i = 0; i < labelCount; ++i) {
    const std::string key(TextKeyName(static_cast<Text_Enums>(i % Text_EnumsCount)));
    labels.push_back(
        {{"name", "Label" + std::to_string(i)},
         {"components",
          {{{"type", "RichText"}},
           {{"type", "LanguageApply"}, {"fields", {{"ID_Text", key}, {"Upper", i % 4 == 0}}}}}}});
  }
  json databases = {{"name", "Databases"},
                    {"children", {Connection("GameData", "GameData"), Connection("Slot", "SaveSlot1")}}};
  json data = {{"name", "Data"},
               {"components",
                {{{"type", "AccessDb"},
                  {"fields",
                   {{"dbManagerStatic", {{"$ref", "Databases/GameData"}}},
                    {"dbManagerUser", {{"$ref", "Databases/Slot"}}}}}},
                 {{"type", "DataManager"}}}}};
  json canvas = {{"name", "Canvas"},
                 {"components", {{{"type", "Canvas"}}, {{"type", "TextManager"}}}},
                 {"children", labels}};
  return {{"objects", {databases, data, canvas}}};
}

// One engine with the scene loaded and the language chosen, for every benchmark of the run.
struct World {
  World() {
    std::string pattern = (std::filesystem::temp_directory_path() / "thornvale-bench-XXXXXX").string();
    folder = ::mkdtemp(pattern.data());
    engine = std::make_unique<engine::Engine>();
    engine::Application::SetDataDirectory(folder.string());
    engine::DatabaseConnection::SetTemplateFolder(std::filesystem::path(THORNVALE_SHARE_DIR) / "databases");
    const json document = Scene();
    engine::SceneManager::SetBuildSettings({{"TitleScene", "", [document](engine::Scene scene) {
                                               engine::SceneReader::ReadScene(document, scene, "bench");
                                             }}});
    engine::SceneManager::LoadScene(0);
    engine->RunFrames(1);
    data = engine::FindObjectOfType<DataManager>();
    data->dbaccess = data->GetComponent<AccessDb>();
    texts = engine::FindObjectOfType<TextManager>();
    auto rows = data->dbaccess->GetTable<SQL::Tablas::PlayerOptions>("PlayerOptions");
    data->playerOptions = std::make_shared<SQL::Tablas::PlayerOptions>(rows.at(0));
    engine->RunFrames(4);
    sample = engine::FindObjectsOfType<LanguageApply>().at(1);
  }
  ~World() {
    engine.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }

  // Switches to the next of the five languages through the player's operation, and runs the frame
  // in which every label rewrites itself.
  void Switch() {
    next = (next + 1) % languagesSupportedCount;
    switch (static_cast<Languages_Supported>(next)) {
      case Languages_Supported::English:
        texts->English(true);
        break;
      case Languages_Supported::Spanish:
        texts->Spanish(true);
        break;
      case Languages_Supported::Portuguese:
        texts->Portuguese(true);
        break;
      case Languages_Supported::French:
        texts->French(true);
        break;
      case Languages_Supported::Italian:
        texts->Italian(true);
        break;
    }
    engine->Tick();
  }

  // The sample label shows what the database holds for its key in the current language.
  bool SampleIsCurrent() const {
    const auto row = data->GetText(std::string(TextKeyName(sample->ID_Text)));
    return sample->GetComponent<engine::RichText>()->text == texts->FormatText(texts->LanguageSelection(row));
  }

  std::filesystem::path folder;
  std::unique_ptr<engine::Engine> engine;
  DataManager* data = nullptr;
  TextManager* texts = nullptr;
  LanguageApply* sample = nullptr;
  int next = 0;
};

World* world = nullptr;

void BM_LanguageSwitch(benchmark::State& state) {
  for (auto _ : state) world->Switch();
  state.counters["labels"] = labelCount;
}
BENCHMARK(BM_LanguageSwitch)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Only the labels' part: the announcement frame, with the language already set and stored.
void BM_LabelsRewriteFrame(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    world->next = (world->next + 1) % languagesSupportedCount;
    world->texts->actualLanguage = static_cast<Languages_Supported>(world->next);
    world->texts->ChangeTextsLanguage(world->texts->actualLanguage);
    state.ResumeTiming();
    TextManager::newLanguage.Invoke();
  }
}
BENCHMARK(BM_LabelsRewriteFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_GetTextFromEnum(benchmark::State& state) {
  int i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(world->texts->GetTextFromEnum(static_cast<Text_Enums>(i)));
    if (++i == Text_EnumsCount) i = 0;
  }
}
BENCHMARK(BM_GetTextFromEnum)->Unit(benchmark::kMicrosecond);

// The database read underneath, for comparison.
void BM_DataManagerGetText(benchmark::State& state) {
  int i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(world->data->GetText(std::string(TextKeyName(static_cast<Text_Enums>(i)))));
    if (++i == Text_EnumsCount) i = 0;
  }
}
BENCHMARK(BM_DataManagerGetText)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  engine::Log::SetStandardError(true);
  World shared;
  world = &shared;
  benchmark::RunSpecifiedBenchmarks();
  std::printf(
      "targets: a switch under 50 ms on %d labels, a lookup under 2 us; labels match the database: %s\n",
      labelCount, shared.SampleIsCurrent() ? "yes" : "NO");
  benchmark::Shutdown();
  world = nullptr;
  return 0;
}
