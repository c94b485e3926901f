#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "engine/platform/GamesService.h"

namespace engine {

// The desktop's games service: on the machine itself, so a sign-in always succeeds. The achievements
// unlocked and each leaderboard's best score are kept in games-service.json in the data folder, read at
// the first request for that folder and written whole (atomically) whenever something changed.
class LocalGamesService : public GamesService {
 public:
  static constexpr const char* FileName = "games-service.json";

  void SignIn() override;
  bool IsSignedIn() const override { return signedIn_; }
  void Unlock(const std::string& achievement) override;
  void SubmitScore(const std::string& leaderboard, std::int64_t score) override;

  bool Unlocked(const std::string& achievement) override;
  std::int64_t Best(const std::string& leaderboard) override;
  // How many times the file was written.
  int writes() const { return writes_; }

 private:
  void Load();
  void Store();

  bool signedIn_ = false;
  std::string folder_;
  std::set<std::string> unlocked_;
  std::map<std::string, std::int64_t> best_;
  int writes_ = 0;
};

}  // namespace engine
