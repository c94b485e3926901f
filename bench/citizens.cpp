// A large roster coming back and being saved, in the first map as the game ships it: a slot of 1,000 living
// citizens (the King first) and 1,000 dead ones, at 1/30 s a frame.
//   load          frames and wall-clock time from the map's start to "FinishLoadingCitizens" (one living row
//                 a frame, so about 1,000 frames); the longest frame while the figures come: target 1 ms
//                 (wall-clock; the frame's processor time on the game's thread is printed beside it, since on
//                 a shared machine a frame's wall-clock time also holds the time other programs ran)
//   minute save   SaveCitizensState: every row and record, living then dead, in one transaction through the
//                 record operations: target under 10 ms, and at most 1.3x the same statements through the
//                 sqlite3 library itself in one transaction (same run); the autocommit form printed beside;
//                 then as a running kingdom saves, with a tenth of the living changed since the last save
//                 and with none (only changed citizens are written), and on the worker thread as the
//                 minute's save runs in play (the game thread's share): target under 4 ms
// Prints figures; never fails on a time.
#include <sqlite3.h>

#include <boost/describe.hpp>
#include <boost/mp11.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "FarmerRows.h"
#include "BenchScene.h"
#include "app/GameSetup.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/SceneManager.h"
#include "engine/data/Database.h"
#include "engine/data/RecordMapper.h"
#include "engine/data/Transaction.h"
#include "game/data/DataManager.h"
#include "game/citizens/CitizenController.h"
#include "game/data/tables/PlayerCitizenRecord.h"
#include "game/data/tables/Playercitizens.h"
#include "game/foundation/EventManager.h"
#include "game/foundation/GameController.h"

namespace fs = std::filesystem;
using SQL::Tablas::PlayerCitizenRecord;
using SQL::Tablas::Playercitizens;

namespace {

constexpr int Living = 1000;
constexpr int Dead = 1000;
constexpr int FrameBudget = 4000;
constexpr int SaveRuns = 15;

using Clock = std::chrono::steady_clock;

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0.0 : values[values.size() / 2];
}

double Since(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The processor time the calling thread has used, in ms.
double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

long Above(const std::vector<double>& ms, double limit) {
  return static_cast<long>(std::count_if(ms.begin(), ms.end(), [limit](double v) { return v > limit; }));
}

// Slot 0's working file: the King and Sancho, 998 farmers after them, then the dead, each with a record.
bool PrepareSlot(const fs::path& folder) {
  return bench::PrepareFirstMapSlot(folder, Living - 2 + Dead, 0, [](engine::Database& db) {
    db.Execute("UPDATE Playercitizens SET Dead = 1 WHERE Id > " + std::to_string(Living));
    db.Execute("UPDATE Kingdom SET NewGame = 0");
  });
}

// The roster's UPDATEs through the sqlite3 library itself: one prepared statement a table, each row bound
// and stepped.
class RawSave {
 public:
  explicit RawSave(const fs::path& file) {
    sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_busy_timeout(db_, 2000);
    // As the game's connections write: in the file's WAL journal, synced at checkpoints.
    sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    rows_ = Prepare(engine::RecordMapper<Playercitizens>::UpdateSql());
    records_ = Prepare(engine::RecordMapper<PlayerCitizenRecord>::UpdateSql());
  }
  ~RawSave() {
    sqlite3_finalize(rows_);
    sqlite3_finalize(records_);
    sqlite3_close(db_);
  }
  bool ok() const { return rows_ && records_; }
  void Begin() { sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr); }
  void Commit() { sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr); }
  void Write(const Playercitizens& row, const PlayerCitizenRecord& record) {
    Step(rows_, row);
    Step(records_, record);
  }

 private:
  sqlite3_stmt* Prepare(const std::string& sql) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &statement, nullptr);
    return statement;
  }
  // The non-key columns in order, then the key.
  template <class T>
  static void Step(sqlite3_stmt* statement, const T& row) {
    int index = 1;
    boost::mp11::mp_for_each<boost::describe::describe_members<T, boost::describe::mod_public>>([&](auto member) {
      if (std::string_view(member.name) != "Id") Bind(statement, index++, row.*member.pointer);
    });
    Bind(statement, index, row.Id);
    sqlite3_step(statement);
    sqlite3_reset(statement);
  }
  template <class V>
  static void Bind(sqlite3_stmt* statement, int index, const V& value) {
    if constexpr (std::is_same_v<V, std::string>)
      sqlite3_bind_text(statement, index, value.c_str(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    else if constexpr (std::is_floating_point_v<V>)
      sqlite3_bind_double(statement, index, static_cast<double>(value));
    else
      sqlite3_bind_int64(statement, index, static_cast<sqlite3_int64>(value));
  }

  sqlite3* db_ = nullptr;
  sqlite3_stmt* rows_ = nullptr;
  sqlite3_stmt* records_ = nullptr;
};

}  // namespace

int main() {
  int status = 0;
  {
    bench::FirstMapGame kingdom("bench_citizens", PrepareSlot);
    if (!kingdom.ready()) return 1;
    engine::Engine& engine = kingdom.engine();
    const fs::path& folder = kingdom.folder();

    const auto wallStart = Clock::now();
    engine::SceneManager::LoadScene(1);
    engine.Tick();
    bool finished = false;
    const EventManager::Listener listener = EventManager::MakeListener([&finished] { finished = true; });
    EventManager::StartListening("FinishLoadingCitizens", listener);
    CitizenController* roster = nullptr;
    int frames = 1, loadingFrames = 0;
    double longest = 0.0;
    std::vector<double> frameTimes, frameCpu;
    while (!finished && frames < FrameBudget) {
      const auto start = Clock::now();
      const double cpuStart = ThreadCpuMs();
      engine.Tick();
      ++frames;
      if (!roster)
        if (const GameController* hub = GameController::OfScene()) roster = hub->citizControl.get();
      // The figures' frames: from the first figure on.
      if (roster && !roster->citizenList.empty()) {
        const double ms = Since(start);
        frameTimes.push_back(ms);
        frameCpu.push_back(ThreadCpuMs() - cpuStart);
        longest = std::max(longest, ms);
        ++loadingFrames;
      }
    }
    const double wall = Since(wallStart) / 1000.0;
    std::printf("bench_citizens: %d living and %d dead citizens in the first map\n", Living, Dead);
    std::printf("  load: FinishLoadingCitizens %s after %d frames, %.2f s wall-clock (target under 1 s)\n",
                finished ? "raised" : "NOT raised", frames, wall);
    std::printf("        the %d frames of the figures: median %.3f ms, longest %.3f ms (target under 1 ms)\n",
                loadingFrames, Median(frameTimes), longest);
    if (!finished || !roster) {
      return 1;
    }
    std::printf("        %zu living in the roster, %zu dead\n", roster->citizenList.size(),
                roster->deadCitizenList.size());
    const auto last = std::max_element(frameTimes.begin(), frameTimes.end()) - frameTimes.begin();
    std::printf("        %ld frames above 1 ms; the longest is frame %ld of %zu\n", Above(frameTimes, 1.0),
                static_cast<long>(last), frameTimes.size());
    const auto busiest = std::max_element(frameCpu.begin(), frameCpu.end());
    std::printf("        processor time of the game's thread: median %.3f ms, longest %.3f ms (frame %ld), "
                "%ld frames above 1 ms\n",
                Median(frameCpu), busiest == frameCpu.end() ? 0.0 : *busiest,
                static_cast<long>(busiest - frameCpu.begin()), Above(frameCpu, 1.0));

    RawSave raw(folder / "SaveSlot1.bytes");
    if (!raw.ok()) {
      std::fprintf(stderr, "the raw statements could not be prepared\n");
      status = 1;
    }
    int round = 0;
    auto change = [&] {
      ++round;
      for (auto& c : roster->citizenList) c->SetHunger(round % 100);
    };
    const auto everyone = [&](const std::function<void(CitizenStats&)>& each) {
      for (auto& c : roster->citizenList) each(*c);
      for (auto& c : roster->deadCitizenList) each(*c);
    };
    auto rawSave = [&](bool together) {
      if (together) raw.Begin();
      everyone([&](CitizenStats& c) { raw.Write(roster->PrepareDataCitizen(c), c.record); });
      if (together) raw.Commit();
    };
    std::vector<double> viaGame, viaRaw, viaAutocommit;
    for (int run = 0; run < SaveRuns; ++run) {
      change();
      auto start = Clock::now();
      roster->SaveCitizensState();
      viaGame.push_back(Since(start));
      change();
      start = Clock::now();
      rawSave(true);
      viaRaw.push_back(Since(start));
      if (run < 3) {
        change();
        start = Clock::now();
        rawSave(false);
        viaAutocommit.push_back(Since(start));
      }
    }
    const double game = Median(viaGame), together = Median(viaRaw);
    std::printf("  minute save of %d rows and %d records (median of %d):\n", Living + Dead, Living + Dead, SaveRuns);
    std::printf("        SaveCitizensState, one transaction   %8.2f ms   target < 10 ms\n", game);
    std::printf("        raw sqlite3, one transaction         %8.2f ms   (the game at %.2fx, target <= 1.3x)\n",
                together, together > 0.0 ? game / together : 0.0);
    std::printf("        raw sqlite3, autocommit              %8.2f ms   (median of %zu)\n", Median(viaAutocommit),
                viaAutocommit.size());
    bench::PrintRatio(game, together, "at most 1.3");
    // As a running kingdom saves: only the citizens changed since the last landed save are written.
    for (const int every : {10, 0}) {
      std::vector<double> partial;
      for (int run = 0; run < SaveRuns; ++run) {
        ++round;
        if (every > 0)
          for (std::size_t i = 0; i < roster->citizenList.size(); i += every)
            roster->citizenList[i]->SetHunger(round % 100);
        const auto start = Clock::now();
        roster->SaveCitizensState();
        partial.push_back(Since(start));
      }
      std::printf("        SaveCitizensState, %-18s %8.2f ms   (the frame that saves: target < 4 ms)\n",
                  every > 0 ? "a tenth changed" : "nothing changed", Median(partial));
    }
    // As the minute's save runs in play: every citizen changed, the rows written on the worker; the game
    // thread's share is the copies and the hand-over.
    std::vector<double> handOver, landed;
    for (int run = 0; run < SaveRuns; ++run) {
      change();
      const auto start = Clock::now();
      roster->SaveCitizensState(/*inBackground=*/true);
      handOver.push_back(Since(start));
      if (DataManager* data = engine::FindObjectOfType<DataManager>()) data->TakeBackgroundSave(true);
      landed.push_back(Since(start));
    }
    std::printf("        on the worker, all changed: game thread %8.2f ms   (the frame that saves: target < 4 ms;"
                " landed after %.2f ms)\n", Median(handOver), Median(landed));
  }
  return status;
}
