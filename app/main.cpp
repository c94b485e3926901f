// thornvale: the game. Opens the title scene and runs the frame loop until the player quits, or
// for the frames or seconds the command line asks for.

#include <CLI/CLI.hpp>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "app/DataFolderLock.h"
#include "app/GameSetup.h"
#include "app/ScriptedInput.h"
#include "app/WindowedRun.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SaveFailures.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SystemClock.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/EventSystem.h"

int main(int argc, char** argv) {
  CLI::App cli{"Thornvale: rule a kingdom, keep its people fed and hold the castle against the waves."};
  bool headless = false;
  int frames = -1;
  double seconds = -1.0;
  std::string dataDir;
  bool trace = false;
  long long seed = -1;
  std::string shareDir = GameSetup::DefaultShareDirectory();
  cli.add_flag("--headless", headless, "Run without a window (null rendering and audio)");
  cli.add_option("--frames", frames, "Stop after N frames")->check(CLI::NonNegativeNumber);
  cli.add_option("--seconds", seconds, "Stop after S seconds of game time")->check(CLI::NonNegativeNumber);
  cli.add_option("--data-dir", dataDir,
                 "Keep saves and preferences in DIR instead of the user's data folder");
  cli.add_flag("--trace", trace, "Print bus events and the engine log");
  cli.add_option("--seed", seed, "Seed the random source for a repeatable run")
      ->check(CLI::NonNegativeNumber);
  cli.add_option("--share-dir", shareDir, "Where the game's shipped files are");
  std::string scriptFile;
  cli.add_option("--script", scriptFile,
                 "Play the input in FILE (one command a line: at T click PATH, tap X Y, ...)");
  std::string audioLog;
  cli.add_option("--audio-log", audioLog,
                 "Write what the audio does to FILE, a line an event (play, stop, snapshot, mute...)");
  CLI11_PARSE(cli, argc, argv);

  std::optional<engine::InputScript> script;
  if (!scriptFile.empty()) {
    try {
      script = engine::InputScript::Load(scriptFile);
    } catch (const engine::InputScriptError& error) {
      std::fprintf(stderr, "thornvale: %s\n", error.what());
      return 2;
    }
  }

  engine::Engine engine;
  engine::InputSystem input(engine);
  engine::EventSystem uiEvents(input);
  std::optional<ScriptedInput> scripted;
  if (script) scripted.emplace(input, std::move(*script));
  engine::Log::SetTrace(trace);
  if (!dataDir.empty()) engine::Application::SetDataDirectory(dataDir);
  // Before any slot, working copy or preference is touched: two copies on one folder would each write
  // over what the other saved.
  const std::string dataFolder = engine::Application::persistentDataPath();
  DataFolderLock folderLock;
  switch (folderLock.Take(dataFolder)) {
    case DataFolderLock::Result::Taken:
      break;
    case DataFolderLock::Result::Busy:
      std::fprintf(stderr, "thornvale: another copy of the game is using %s\n", dataFolder.c_str());
      return EXIT_FAILURE;
    case DataFolderLock::Result::Failed:
      std::fprintf(stderr, "thornvale: cannot use the data folder %s: %s\n", dataFolder.c_str(),
                   folderLock.Error().c_str());
      return EXIT_FAILURE;
  }
  if (!audioLog.empty() && !engine::AudioSystem::Current().log().Open(audioLog)) {
    std::fprintf(stderr, "thornvale: cannot write the audio log %s\n", audioLog.c_str());
    return EXIT_FAILURE;
  }
  if (seed >= 0) engine::Random::InitState(static_cast<std::uint32_t>(seed));

  if (!GameSetup::Configure(shareDir)) return EXIT_FAILURE;
  engine::SceneManager::activeSceneChanged().Subscribe([](engine::Scene previous, engine::Scene next) {
    engine::Log::Info("scene: {} -> {} (build index {})", previous.IsValid() ? previous.name() : "(none)",
                      next.name(), next.buildIndex());
  });
  engine::SceneManager::LoadScene(0);

  int maxFrames = frames;
  if (seconds >= 0.0) {
    const int bySeconds = static_cast<int>(seconds / engine.frameStep() + 0.5);
    maxFrames = maxFrames < 0 ? bySeconds : std::min(maxFrames, bySeconds);
  }
  if (!headless) {
    const int status = WindowedRun::Run(engine, input, frames, seconds);
    return status == 0 && scripted ? scripted->exitCode() : status;
  }

  // Headless: nothing is drawn, and a screenshot says it needs a window. The calendar moves with the
  // frames, so the citizens' shifts last as many minutes as the run plays.
  engine::SystemClock::FollowFrames();
  engine::NullRenderer nullRenderer;
  engine::FrameRenderer frameRenderer(engine, nullRenderer);
  engine::CanvasRenderer canvases(frameRenderer);
  const int ran = engine.Run(maxFrames);
  // The end of the run is the player's quit: the game saves what it saves at a quit.
  if (!engine::Application::isQuitting()) engine::Application::Quit();
  engine::Log::Info("thornvale: {} frames, {:.2f} s of game time", ran, ran * engine.frameStep());
  // With no screen to show it on, a run that could not keep what it had to says so, once, and fails.
  if (const int failed = engine::SaveFailures::Count(); failed > 0) {
    std::fprintf(stderr, "thornvale: this run could not save in %s (%d %s, the first: %s)\n",
                 dataFolder.c_str(), failed, failed == 1 ? "write failed" : "writes failed",
                 engine::SaveFailures::First().c_str());
    return EXIT_FAILURE;
  }
  if (scripted && scripted->exitCode() != 0) return scripted->exitCode();
  return EXIT_SUCCESS;
}
