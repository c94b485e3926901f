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

  // The service the game uses: the local one (LocalGamesService) unless one was set.
  static GamesService& Current();
  // Sets the service (nullptr: back to the local one); the caller keeps it alive while set.
  static void SetCurrent(GamesService* service);
};

}  // namespace engine
