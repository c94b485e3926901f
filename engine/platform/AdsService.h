#pragma once

#include <functional>
#include <string>

#include "engine/platform/AdsListener.h"

namespace engine {

// A rewarded-video service: initialised once with the game's ads id, it loads a placement, tells
// whether one is ready and shows it, answering the show with its result. A service holds at most one
// video on screen; a show asked while one plays fails at once.
class AdsService {
 public:
  enum class ShowResult { Failed, Skipped, Finished };
  using ResultCallback = std::function<void(ShowResult)>;

  virtual ~AdsService() = default;
  virtual void Initialize(const std::string& gameId, bool testMode, AdsListener* listener) = 0;
  virtual bool IsInitialized() const = 0;
  virtual bool IsReady(const std::string& placement) const = 0;
  virtual void Load(const std::string& placement, AdsListener* listener) = 0;
  virtual void Show(const std::string& placement, ResultCallback result, AdsListener* listener) = 0;
  // The listener goes away: nothing more is told to it.
  virtual void Forget(AdsListener* listener) = 0;
};

}  // namespace engine
