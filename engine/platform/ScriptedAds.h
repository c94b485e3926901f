#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/platform/AdsService.h"

namespace engine {

// An ads service that plays what it is told: initialisation succeeds (or fails with `failInit`), a
// loaded placement is ready (while `ready`), and a show answers `nextResult` at once, or waits for
// Answer() while `holdShows`. It keeps what it was asked for.
class ScriptedAds : public AdsService {
 public:
  bool failInit = false;
  bool ready = true;
  bool holdShows = false;
  ShowResult nextResult = ShowResult::Finished;

  void Initialize(const std::string& gameId, bool testMode, AdsListener* listener) override;
  bool IsInitialized() const override { return initialised_; }
  bool IsReady(const std::string& placement) const override;
  void Load(const std::string& placement, AdsListener* listener) override;
  void Show(const std::string& placement, ResultCallback result, AdsListener* listener) override;
  void Forget(AdsListener* listener) override;

  // The held show answers `result`; false when none is held.
  bool Answer(ShowResult result);
  bool Showing() const { return static_cast<bool>(held_); }

  std::string gameId;
  bool testMode = false;
  std::vector<std::string> loads;
  std::vector<std::string> shows;

 private:
  void Finish(const std::string& placement, ShowResult result, const ResultCallback& callback);
  bool initialised_ = false;
  std::set<std::string> loaded_;
  AdsListener* listener_ = nullptr;
  ResultCallback held_;
  std::string heldPlacement_;
};

}  // namespace engine
