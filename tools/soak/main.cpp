// A long night: a kingdom of 1,000 citizens and 150 buildings played headless on NORMAL, with its waves,
// its minute saves and a burst of random input (taps, drags, right drags, wheel notches, back keys) every
// few minutes, each kingdom event answered as it comes, as a player's evening left running. Prints one
// row per game hour (or per --report minutes):
//   rss            resident memory at the row's end (MB), and its growth since the previous row
//   frame          wall-clock time of a frame: median and 99th percentile (ms), and the median processor
//                  time of the game's thread in a frame (ms)
//   save           the frames that saved the citizens: median and worst wall-clock time (ms), and the median
//                  and worst processor time of the game's thread in such a frame (ms; the save's own cost is
//                  what it takes beyond the median frame: target under 4)
//   components     components alive in the loaded scenes, and the copies held by every pool
//   errors         error lines logged during the row
// At the end the slot is read by the kingdom checker, which names every way it contradicts itself.
// Targets: after the first hour memory grows by less than 2 MB a game hour; no pool grows after the first
// wave; no error line; the checker finds no breach; the frame that saves costs the game thread under 4 ms.
//
//   thornvale_soak [--hours H] [--minutes M] [--report MINUTES] [--seed N] [--citizens N] [--buildings N]
//                  [--census 1]
// (--census 1 lists under each row the component types and pool entries whose count changed since the last)
// (a smaller kingdom for the short run under the sanitizers: the buildings' kinds keep their shares).
// Exit status 1 when an error was logged or the checker found a breach (a fault, never a time).
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <cstdint>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "bench/BenchFolder.h"
#include "app/GameSetup.h"
#include "app/ScriptedInput.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Object.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SystemClock.h"
#include "engine/data/Database.h"
#include "engine/data/Transaction.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/EventSystem.h"
#include "game/assets/PoolingSystem.h"
#include "game/data/tables/PlayerCitizenRecord.h"
#include "game/data/tables/Playerbuildings.h"
#include "game/data/tables/Playercitizens.h"
#include "game/kingdom/KingdomCheck.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;


double Since(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

double ResidentMb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double Quantile(std::vector<double> values, double q) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  const auto at = static_cast<std::size_t>(q * static_cast<double>(values.size() - 1) + 0.5);
  return values[std::min(at, values.size() - 1)];
}

// The room the buildings give, as the kingdom checker counts it (a new kingdom's and each building's).
long StorageOf(engine::Database& gameData, const std::vector<int>& kinds) {
  long room = KingdomCheck::startingStorage;
  for (int kind : kinds) {
    room += gameData.QueryValue<std::int64_t>("SELECT Storage FROM Buildings WHERE Id = ?", kind).value_or(0);
  }
  return room;
}

// The buildings on a grid south of the castle, each kind with its share of the workers; the citizens after
// the King, the first of them at work in those buildings, a fifth of them fighters.
bool PrepareSlot(const fs::path& folder, int citizens, int buildings) {
  const fs::path file = folder / "SaveSlot1.bytes";
  std::error_code error;
  fs::copy_file(fs::path(THORNVALE_SHARE_DIR) / "databases" / "SaveSlot1.sqlite", file, error);
  if (error) return false;
  engine::Database db;
  if (!db.OpenFile(file, false)) return false;
  engine::Transaction together(db);
  db.Execute("DELETE FROM Playercitizens WHERE Id > 1");
  db.Execute("DELETE FROM PlayerCitizenRecord WHERE Id > 1");
  db.Execute("DELETE FROM Playerbuildings WHERE Id > 1");
  struct Kind {
    int kind, count, workers;
    const char* job;
  };
  // Farms, sawmills, mines, markets and houses: 150 in all for the full soak.
  const Kind kinds[] = {{4, 50, 3, "Farmer"}, {6, 15, 4, "Woodcutter"}, {7, 15, 5, "Miner"},
                        {15, 10, 4, "Merchant"}, {3, 40, 0, ""}, {25, 20, 0, ""}};
  int building = 2, citizen = 2;
  std::vector<int> placed;
  const auto addCitizen = [&db, &citizen](const char* job, int workplace) {
    SQL::Tablas::Playercitizens row;
    row.Id = citizen;
    row.Name = "Citizen " + std::to_string(citizen);
    row.Level = 3;
    row.Race = "Human";
    const bool fighter = citizen % 5 == 0;
    row.Kind = *job ? job : (fighter ? "Soldier" : "Farmer");
    row.HP = row.MaxHP = fighter ? 120 : 40;
    row.Hunger = row.Happiness = 100;
    row.Combat = fighter ? 60 : 10;
    row.Farming = row.Gathering = row.Mining = row.Trade = 20;
    row.CombatAttitude = fighter;
    row.WeaponType = fighter ? 1 : 0;
    row.Workbuilding = workplace;
    db.Insert(row);
    SQL::Tablas::PlayerCitizenRecord record;
    record.Id = citizen;
    db.Insert(record);
    return citizen++;
  };
  for (const Kind& k : kinds) {
    const int count = std::max(1, (k.count * buildings + 75) / 150);
    for (int n = 0; n < count && building - 2 < buildings; ++n, ++building) {
      SQL::Tablas::Playerbuildings row;
      row.Id = building;
      row.Buildingkind = k.kind;
      const int slot = building - 2;
      row.Xposition = static_cast<float>(slot % 15 * 14 - 98);
      row.Zposition = static_cast<float>(-50 - slot / 15 * 14);
      int* const workers[] = {&row.Worker1, &row.Worker2, &row.Worker3, &row.Worker4, &row.Worker5};
      for (int w = 0; w < k.workers && citizen <= citizens; ++w) *workers[w] = addCitizen(k.job, building);
      db.Insert(row);
      placed.push_back(k.kind);
    }
  }
  while (citizen <= citizens) addCitizen("", 0);
  engine::Database gameData;
  if (!gameData.OpenFile(fs::path(THORNVALE_SHARE_DIR) / "databases" / "GameData.sqlite", true)) return false;
  const std::string room = std::to_string(StorageOf(gameData, placed));
  // Full stores, no free bed.
  db.Execute("UPDATE Kingdom SET Name = 'Longnight', NewGame = 0, Map = 1, Housing = 0, NCitizens = " +
             std::to_string(citizen - 1) + ", Storage = " + room + ", Food = " + room + ", Wood = " + room +
             ", Stone = " + room + ", Iron = " + room + ", Gold = " + room);
  db.Execute("UPDATE PlayerOptions SET Difficulty = 'NORMAL'");
  together.Commit();
  return true;
}

// A burst of the storm's kind of input: `count` random gestures over `seconds` from `at` on.
std::string Burst(std::mt19937& random, double at, double seconds, int count) {
  std::ostringstream out;
  std::uniform_int_distribution<int> x(0, 1279), y(0, 719), kind(0, 9), notch(-3, 3), tenths(1, 9);
  for (int i = 0; i < count; ++i) {
    const double t = at + seconds * i / count;
    char line[160];
    switch (kind(random)) {
      case 0: case 1: case 2: case 3:
        std::snprintf(line, sizeof line, "at %.3f tap %d %d\n", t, x(random), y(random));
        break;
      case 4: case 5:
        std::snprintf(line, sizeof line, "at %.3f drag %d %d %d %d 0.%d\n", t, x(random), y(random), x(random),
                      y(random), tenths(random));
        break;
      case 6:
        std::snprintf(line, sizeof line, "at %.3f rdrag %d %d %d %d 0.%d\n", t, x(random), y(random), x(random),
                      y(random), tenths(random));
        break;
      case 7: case 8:
        std::snprintf(line, sizeof line, "at %.3f wheel %d %d %d\n", t, x(random), y(random), notch(random));
        break;
      default:
        std::snprintf(line, sizeof line, "at %.3f key Escape\n", t);
    }
    out << line;
  }
  return out.str();
}

long PooledCopies() {
  long copies = 0;
  for (const PoolingSystem* pool : engine::FindObjectsOfType<PoolingSystem>(true))
    for (const auto& list : pool->pooledItems) copies += static_cast<long>(list.size());
  return copies;
}

// The components alive by type, and each pool entry's copies by its template's name: what --census
// compares from row to row.
using Census = std::map<std::string, long>;
Census TakeCensus() {
  Census census;
  engine::Object::VisitLoadedComponents(true, [&census](engine::Component* c) {
    ++census[c->typeName()];
    return true;
  });
  for (const PoolingSystem* pool : engine::FindObjectsOfType<PoolingSystem>(true))
    for (std::size_t i = 0; i < pool->pooledItems.size(); ++i) {
      const auto& entry = i < pool->poolingItems.size() ? pool->poolingItems[i].prefab : engine::Ref<engine::GameObject>();
      census["pool " + (entry ? entry->name() : std::string("?"))] += static_cast<long>(pool->pooledItems[i].size());
    }
  return census;
}

void PrintCensusChanges(const Census& before, const Census& now) {
  for (const auto& [name, count] : now) {
    const auto was = before.find(name);
    const long old = was == before.end() ? 0 : was->second;
    if (count != old) std::printf("    %-40s %6ld %+ld\n", name.c_str(), count, count - old);
  }
  for (const auto& [name, count] : before)
    if (!now.contains(name)) std::printf("    %-40s %6d %+ld\n", name.c_str(), 0, -count);
}

long LiveComponents() {
  long count = 0;
  engine::Object::VisitLoadedComponents(true, [&count](engine::Component*) {
    ++count;
    return true;
  });
  return count;
}



}  // namespace

int main(int argc, char** argv) {
  double minutes = 600.0, report = 60.0;
  unsigned seed = 20261228;
  int citizens = 1000, buildings = 150;
  // Prints, under each row, the component types and pool entries whose count changed since the last.
  bool census = false;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string_view flag = argv[i];
    const double value = std::atof(argv[i + 1]);
    if (flag == "--hours") minutes = value * 60.0;
    else if (flag == "--minutes") minutes = value;
    else if (flag == "--report") report = value;
    else if (flag == "--seed") seed = static_cast<unsigned>(value);
    else if (flag == "--citizens") citizens = std::max(1, static_cast<int>(value));
    else if (flag == "--buildings") buildings = std::max(1, static_cast<int>(value));
    else if (flag == "--census") census = value > 0;
  }
  const BenchFolder temp;
  const fs::path& folder = temp.path();
  int status = 0;
  long errorsInAll = 0;
  {
    engine::Engine engine;
    engine::InputSystem input(engine);
    engine::EventSystem uiEvents(input);
    engine::Application::SetDataDirectory(folder.string());
    engine::Random::InitState(seed);
    if (!GameSetup::Configure(GameSetup::DefaultShareDirectory()) || !PrepareSlot(folder, citizens, buildings)) {
      std::fprintf(stderr, "thornvale_soak: the game or its slot could not be set up\n");
      return 1;
    }
    engine::PlayerPrefs::SetInt("CurrentSavedPlay", 0);
    engine::SystemClock::FollowFrames();
    engine::NullRenderer nullRenderer;
    engine::FrameRenderer frameRenderer(engine, nullRenderer);
    engine::CanvasRenderer canvases(frameRenderer);

    // The input: a burst of 150 gestures over 30 s every five minutes, from the third minute on.
    std::mt19937 random(seed);
    std::string script;
    for (double at = 180.0; at < minutes * 60.0; at += 300.0) script += Burst(random, at, 30.0, 150);
    std::istringstream scriptText(script);
    ScriptedInput scripted(input, engine::InputScript::Parse(scriptText, "soak"));

    engine::LogCapture log;
    engine::SceneManager::LoadScene(1);
    const double step = engine.frameStep();
    const long frames = static_cast<long>(minutes * 60.0 / step + 0.5);
    const long perRow = std::max(1L, static_cast<long>(report * 60.0 / step + 0.5));
    std::printf("thornvale_soak: %d citizens, %d buildings, NORMAL, %.0f game minutes (seed %u)\n", citizens,
                buildings, minutes, seed);
    std::printf("%7s %7s %6s %7s %7s %7s %7s %7s %7s %7s %10s %7s %s\n", "minutes", "rss MB", "+MB", "frame", "p99",
                "cpu", "save", "worst", "cpu", "worst", "components", "pooled", "errors");
    std::printf("%7s %7s %6s %7s %7s %7s %7s %7s %7s %7s\n", "", "", "", "ms", "ms", "ms", "ms", "ms", "ms", "ms");
    // Whole-run figures keep one value a row (frames) or a minute (saves): a night's frames would grow the soak.
    std::vector<double> frameMs, frameCpu, saveMs, saveCpu, rowFrameCpu, allSaveCpu;
    double saveCpuWorst = 0.0, saveCpuWorstAll = 0.0, previousRss = ResidentMb();
    long rowErrors = 0;
    bool welcomeClosed = false;
    Census lastCensus;
    for (long frame = 1; frame <= frames; ++frame) {
      const auto start = Clock::now();
      const double cpuStart = ThreadCpuMs();
      engine.Tick();
      const double ms = Since(start), cpu = ThreadCpuMs() - cpuStart;
      frameMs.push_back(ms);
      frameCpu.push_back(cpu);
      bool saved = false;
      for (const auto& line : log.lines()) {
        if (line.level == engine::LogLevel::Error) {
          ++rowErrors;
          if (errorsInAll++ < 10) std::printf("  error: %s\n", line.text.c_str());
        }
        if (line.text.find("saving the citizens") != std::string::npos) saved = true;
      }
      log.Clear();
      if (saved) {
        saveMs.push_back(ms);
        saveCpu.push_back(cpu);
        allSaveCpu.push_back(cpu);
        saveCpuWorst = std::max(saveCpuWorst, cpu);
      }
      // The welcome panel is closed as a player closes it, once its button shows; a kingdom event, which
      // holds the world until it is answered and closed, is answered and closed as it comes.
      const auto clickShown = [](const char* path) {
        std::string missing;
        engine::GameObject* node = ScriptedInput::Resolve(path, missing);
        auto* button = node ? node->GetComponent<engine::Button>() : nullptr;
        return button && button->Click();
      };
      if (frame % 30 == 0) {
        if (!welcomeClosed) welcomeClosed = clickShown("**/WelcomePannelCloseButton");
        else if (!clickShown("**/CloseEvent")) clickShown("**/Answer2Pannel");
      }
      if (frame % perRow == 0 || frame == frames) {
        const double rss = ResidentMb();
        std::printf("%7.0f %7.1f %+6.2f %7.2f %7.2f %7.2f %7.2f %7.2f %7.2f %7.2f %10ld %7ld %ld\n",
                    frame * step / 60.0, rss, rss - previousRss, Quantile(frameMs, 0.5), Quantile(frameMs, 0.99),
                    Quantile(frameCpu, 0.5), Quantile(saveMs, 0.5),
                    saveMs.empty() ? 0.0 : *std::max_element(saveMs.begin(), saveMs.end()), Quantile(saveCpu, 0.5),
                    saveCpuWorst, LiveComponents(), PooledCopies(), rowErrors);
        if (census) {
          Census now = TakeCensus();
          PrintCensusChanges(lastCensus, now);
          lastCensus = std::move(now);
        }
        std::fflush(stdout);
        previousRss = rss;
        rowFrameCpu.push_back(Quantile(frameCpu, 0.5));
        saveCpuWorstAll = std::max(saveCpuWorstAll, saveCpuWorst);
        frameMs.clear();
        frameCpu.clear();
        saveMs.clear();
        saveCpu.clear();
        saveCpuWorst = 0.0;
        rowErrors = 0;
      }
    }
    if (!welcomeClosed) std::printf("  the welcome panel's close button never showed\n");
    const double frameMedian = Quantile(rowFrameCpu, 0.5), saveMedian = Quantile(allSaveCpu, 0.5);
    std::printf("  the frame that saves: median processor time %.3f ms on the game's thread, %+.3f ms beyond the "
                "rows' median frame of %.3f ms (target < 4 ms); worst %.3f ms\n",
                saveMedian, saveMedian - frameMedian, frameMedian, saveCpuWorstAll);
    engine::Application::Quit();
    engine.Tick();
  }
  const auto breaches = KingdomCheck::Breaches(folder / "SaveSlot1.bytes",
                                               fs::path(THORNVALE_SHARE_DIR) / "databases" / "GameData.sqlite");
  for (const auto& breach : breaches) std::printf("  breach: %s\n", breach.c_str());
  std::printf("  %ld error lines (target 0); the checker found %zu breaches (target 0)\n", errorsInAll,
              breaches.size());
  if (errorsInAll > 0 || !breaches.empty()) status = 1;
  return status;
}
