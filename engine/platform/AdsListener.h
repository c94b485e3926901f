#pragma once

#include <string>

namespace engine {

// How a shown video ended, as the ads service reports it to its listener.
enum class AdCompletionState { Completed, Skipped, Unknown };

// What the ads service tells about its initialisation, its loads and its shows. Every call comes on the
// engine's main thread.
class AdsListener {
 public:
  virtual ~AdsListener() = default;
  virtual void OnInitializationComplete() {}
  virtual void OnInitializationFailed(const std::string& /*message*/) {}
  virtual void OnAdLoaded(const std::string& /*placement*/) {}
  virtual void OnAdFailedToLoad(const std::string& /*placement*/, const std::string& /*message*/) {}
  virtual void OnShowFailure(const std::string& /*placement*/, const std::string& /*message*/) {}
  virtual void OnShowStart(const std::string& /*placement*/) {}
  virtual void OnShowClick(const std::string& /*placement*/) {}
  virtual void OnShowComplete(const std::string& /*placement*/, AdCompletionState /*state*/) {}
};

}  // namespace engine
