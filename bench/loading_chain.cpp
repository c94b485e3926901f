// A large saved game coming back: the first map as the game ships it, with a slot of 1,000 citizens (the King
// first) and 150 buildings, from the map's start to the completed welcome panel at 1/30 s a frame. Prints
// the frames, the game and wall-clock time and the time of the slot's reads; never fails on a time.
#include "BenchScene.h"
#include "app/GameSetup.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/LogCapture.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/data/Database.h"
#include "engine/data/Transaction.h"
#include "game/data/DataManager.h"
#include "game/data/tables/Playerbuildings.h"
#include "game/foundation/GameController.h"

#include "FarmerRows.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr int Citizens = 1000;
constexpr int Buildings = 150;
constexpr int FrameBudget = 1200;

// Slot 0's working file: the shipped template with 998 farmers after the King and Sancho, and 150
// buildings (houses, farms and sawmills in rows) after the template's castle rows.
bool PrepareSlot(const fs::path& folder) { return bench::PrepareFirstMapSlot(folder, Citizens - 2, Buildings); }

// The figure of a log line "... <figure> ms" that holds `text`; -1 when there is none.
double Milliseconds(const engine::LogCapture& log, const std::string& text) {
  for (const auto& line : log.lines()) {
    const auto at = line.text.find(text);
    if (at != std::string::npos) return std::atof(line.text.c_str() + at + text.size());
  }
  return -1.0;
}

}  // namespace

int main() {
  int status = 0;
  {
    bench::FirstMapGame game("bench_loading_chain", PrepareSlot);
    if (!game.ready()) return 1;
    engine::Engine& engine = game.engine();

    engine::LogCapture log;
    const auto wallStart = std::chrono::steady_clock::now();
    engine::SceneManager::LoadScene(1);
    const float gameStart = engine::Time::time();
    int frames = 0;
    const DataManager* data = nullptr;
    // The loading has started once the data manager waits for its first key, and is complete when it
    // waits for none.
    bool started = false;
    while (frames < 4 * FrameBudget) {
      engine.Tick();
      ++frames;
      if (!data) {
        const GameController* hub = GameController::OfScene();
        data = hub ? hub->dM.get() : nullptr;
      }
      if (data && !data->AwaitedKey().empty()) started = true;
      if (started && data->AwaitedKey().empty()) break;
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    const bool complete = started && data && data->AwaitedKey().empty();
    std::printf("bench_loading_chain: %d citizens, %d buildings\n", Citizens, Buildings);
    std::printf("  welcome panel %s after %d frames (budget %d), %.1f s of game time, %.2f s wall-clock "
                "(target under 3 s), %.2f ms a frame\n",
                complete ? "complete" : "NOT complete", frames, FrameBudget, engine::Time::time() - gameStart,
                wall, 1000.0 * wall / frames);
    std::printf("  the slot's reads: %.1f ms (target under 20 ms)\n",
                Milliseconds(log, "read in "));
    if (!complete) {
      std::printf("  still waiting for \"%s\"\n", data ? data->AwaitedKey().c_str() : "(no data manager)");
      status = 1;
    }
  }
  return status;
}
