#pragma once

#include <set>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/platform/AdsService.h"

namespace engine {
class Button;
class GameObject;
class TextGraphic;
}  // namespace engine

// The game's own rewarded video on a desktop, where no ad network is reached: a full-screen panel over
// every canvas that takes every touch, with a countdown of `seconds` of real time and a Skip button. Run
// to its end it closes as finished; Skip closes it as skipped. One at a time: a show asked while it is
// open fails. Its nodes (content/ui/VideoStandIn.json) are found by name below this object.
class VideoStandIn : public engine::Component, public engine::AdsService {
 public:
  // The countdown's length (a setting).
  double seconds = 5.0;

  void Awake() override;

  void Initialize(const std::string& gameId, bool testMode, engine::AdsListener* listener) override;
  bool IsInitialized() const override { return initialised_; }
  bool IsReady(const std::string& placement) const override;
  void Load(const std::string& placement, engine::AdsListener* listener) override;
  void Show(const std::string& placement, ResultCallback result, engine::AdsListener* listener) override;
  void Forget(engine::AdsListener* listener) override;

  // The Skip button.
  void SkipVideo();
  bool Showing() const { return static_cast<bool>(result_); }
  // The whole seconds left, as the countdown shows them.
  int SecondsLeft() const { return secondsLeft_; }

 private:
  void Bind();
  engine::Routine Countdown();
  void Close(ShowResult result);
  void ShowSeconds(int left);

  bool initialised_ = false;
  std::set<std::string> loaded_;
  engine::AdsListener* listener_ = nullptr;
  ResultCallback result_;
  std::string placement_;
  int secondsLeft_ = 0;
  engine::Ref<engine::GameObject> panel_;
  engine::Ref<engine::TextGraphic> countdown_;
};
