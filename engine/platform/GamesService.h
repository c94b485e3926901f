#pragma once

#include <cstdint>
#include <string>

namespace engine {

// The games service: the player's sign-in, achievements unlocked by name and each leaderboard's scores.
// No request is answered: the game asks and goes on.
class GamesService {
 public:
  virtual ~GamesService() = default;
  virtual void SignIn() = 0;
  virtual bool IsSignedIn() const = 0;
  virtual void Unlock(const std::string& achievement) = 0;
  virtual void SubmitScore(const std::string& leaderboard, std::int64_t score) = 0;
  // What the service holds for the player, for its achievements and leaderboards screens.
  virtual bool Unlocked(const std::string& achievement) = 0;
  // The board's best, 0 when it has none.
  virtual std::int64_t Best(const std::string& leaderboard) = 0;

  // The service the game uses: the local one (LocalGamesService) unless one was set.
  static GamesService& Current();
  // Sets the service (nullptr: back to the local one); the caller keeps it alive while set.
  static void SetCurrent(GamesService* service);
};

}  // namespace engine
