/*
 * Serves achievements and best scores from memory, backed by one JSON file. Each request about
 * them first calls Load, which reads the file only when the data folder differs from the one last
 * read. A change is then stored at once.
 */
#include "engine/platform/LocalGamesService.h"

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"

namespace engine {

void LocalGamesService::SignIn() {
  if (signedIn_) return;
  signedIn_ = true;
  Log::Info("games service: signed in (kept on this machine)");
}

void LocalGamesService::Load() {
  const std::string folder = Application::persistentDataPath();
  if (folder == folder_) return;
  // Noted before the file is opened, so a missing or unreadable file is not tried again on every
  // request.
  folder_ = folder;
  // What is held belongs to the previous folder and must not mix with this one's.
  unlocked_.clear();
  best_.clear();
  const std::filesystem::path path = std::filesystem::path(folder) / FileName;
  std::ifstream in(path);
  if (!in) return;
  try {
    const nlohmann::json document = nlohmann::json::parse(in);
    const nlohmann::json achievements = document.value("achievements", nlohmann::json::array());
    for (const auto& name : achievements) unlocked_.insert(name.get<std::string>());
    const nlohmann::json boards = document.value("leaderboards", nlohmann::json::object());
    for (const auto& [board, score] : boards.items()) best_[board] = score.get<std::int64_t>();
  } catch (const std::exception& e) {
    Log::Error("games service: '{}' could not be read ({}); it starts empty", path.string(), e.what());
    // A bad entry can throw halfway through, so the part already read is dropped.
    unlocked_.clear();
    best_.clear();
  }
}

void LocalGamesService::Store() {
  nlohmann::json document = {{"achievements", unlocked_}, {"leaderboards", best_}};
  // The path comes from folder_, so Load must have run before.
  const std::string path = (std::filesystem::path(folder_) / FileName).string();
  try {
    AtomicFile::Write(path, document.dump(2) + "\n");
    ++writes_;
  } catch (const std::exception& e) {
    // The change stays in memory after a failed write, and the next Store for this folder writes
    // it too.
    Log::Error("games service: '{}' could not be written: {}", path, e.what());
  }
}

void LocalGamesService::Unlock(const std::string& achievement) {
  Load();
  if (!unlocked_.insert(achievement).second) return;
  Log::Info("games service: achievement {} unlocked", achievement);
  Store();
}

void LocalGamesService::SubmitScore(const std::string& leaderboard, std::int64_t score) {
  Load();
  // A first score is kept whatever its value, even below 0. Later only a higher one counts: with
  // 50 held, 50 or 40 writes nothing.
  auto [it, added] = best_.try_emplace(leaderboard, score);
  if (!added) {
    if (score <= it->second) return;
    it->second = score;
  }
  Store();
}

bool LocalGamesService::Unlocked(const std::string& achievement) {
  Load();
  return unlocked_.count(achievement) > 0;
}

std::int64_t LocalGamesService::Best(const std::string& leaderboard) {
  Load();
  const auto it = best_.find(leaderboard);
  return it == best_.end() ? 0 : it->second;
}

}  // namespace engine
