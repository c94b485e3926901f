/*
 * Plays a pretend rewarded video: a panel with a countdown that ends by itself or by the skip
 * button. Show stores the caller's callback in result_, which doubles as the mark that a video is
 * open, and starts the Countdown coroutine. Countdown and SkipVideo both end in Close, which hides
 * the panel and reports first to the listener, then to the callback. Nothing can be shown until
 * Bind has found the panel.
 */
#include "game/services/VideoStandIn.h"

#include <cmath>
#include <utility>

#include "engine/core/ComponentCall.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/NextFrame.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextGraphic.h"
#include "engine/ui/UiBind.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiPath.h"

THORNVALE_COMPONENT(VideoStandIn, seconds);
THORNVALE_CALLS(VideoStandIn, SkipVideo);

void VideoStandIn::Awake() { Bind(); }

// Does nothing once a panel is found, so Show can call it again after an Awake that found none.
void VideoStandIn::Bind() {
  if (panel_) return;
  engine::GameObject* root = gameObject();
  // The layout may be placed below this object by a UiLayout of its own.
  if (auto* layout = GetComponent<engine::UiLayout>()) {
    // Called by hand so that placed() can be read here without relying on the layout having woken
    // first.
    layout->Awake();
    if (layout->placed()) root = layout->placed();
  }
  engine::GameObject* panel = root->name() == "VideoStandIn" ? root : engine::UiPath::Find(root, "VideoStandIn");
  if (!panel) {
    engine::Log::Error("The video stand-in has no VideoStandIn panel below {}", root->name());
    return;
  }
  panel_ = panel;
  if (engine::GameObject* label = engine::UiPath::Find(panel, "VideoCountdown"))
    countdown_ = label->GetComponent<engine::TextGraphic>();
  engine::Ref<VideoStandIn> self(this);
  engine::UiBind::OnClick(engine::UiPath::Find(panel, "SkipVideoButton"), [self] {
    if (VideoStandIn* standIn = self.get()) standIn->SkipVideo();
  });
  panel->SetActive(false);
}

void VideoStandIn::Initialize(const std::string& /*gameId*/, bool /*testMode*/, engine::AdsListener* listener) {
  listener_ = listener;
  initialised_ = true;
  if (listener_) listener_->OnInitializationComplete();
}

bool VideoStandIn::IsReady(const std::string& placement) const {
  return initialised_ && !result_ && loaded_.count(placement) > 0;
}

void VideoStandIn::Load(const std::string& placement, engine::AdsListener* listener) {
  if (listener) listener_ = listener;
  loaded_.insert(placement);
  if (listener_) listener_->OnAdLoaded(placement);
}

void VideoStandIn::Show(const std::string& placement, ResultCallback result, engine::AdsListener* listener) {
  if (listener) listener_ = listener;
  Bind();
  // A refused show reports Failed at once and leaves the callback and countdown of an open video
  // as they are.
  if (result_ || !panel_) {
    const char* why = result_ ? "a video is already on screen" : "the stand-in has no panel";
    if (listener_) listener_->OnShowFailure(placement, why);
    if (result) result(ShowResult::Failed);
    return;
  }
  loaded_.erase(placement);
  result_ = std::move(result);
  placement_ = placement;
  panel_->SetActive(true);
  ShowSeconds(static_cast<int>(std::ceil(seconds)));
  if (listener_) listener_->OnShowStart(placement);
  StartCoroutine("Countdown", Countdown());
}

engine::Routine VideoStandIn::Countdown() {
  const double end = engine::Time::realtimeSinceStartupAsDouble() + seconds;
  for (;;) {
    // Whole seconds left, a hair under each whole one showing the lower (the clock's sums are not exact).
    const double left = end - engine::Time::realtimeSinceStartupAsDouble();
    if (left <= 1e-9) break;
    // With 3.0000005 s left this rounds 2.9999995 up to 3, where the bare value would give 4.
    ShowSeconds(static_cast<int>(std::ceil(left - 1e-6)));
    co_await engine::NextFrame{};
  }
  Close(ShowResult::Finished);
}

void VideoStandIn::ShowSeconds(int left) {
  secondsLeft_ = left;
  if (engine::TextGraphic* label = countdown_.get()) label->text = std::to_string(left);
}

void VideoStandIn::SkipVideo() {
  if (!result_) return;
  // Stopped first, or the old countdown would run on and could close a later show before its time.
  StopCoroutine("Countdown");
  Close(ShowResult::Skipped);
}

void VideoStandIn::Close(ShowResult result) {
  if (!result_) return;
  // The callback is moved out and result_ emptied before anyone is told, so a listener or callback
  // that calls Show again is not refused as already open.
  ResultCallback callback = std::move(result_);
  result_ = nullptr;
  ShowSeconds(0);
  if (panel_) panel_->SetActive(false);
  if (listener_)
    listener_->OnShowComplete(placement_, result == ShowResult::Finished ? engine::AdCompletionState::Completed
                                                                          : engine::AdCompletionState::Skipped);
  callback(result);
}

void VideoStandIn::Forget(engine::AdsListener* listener) {
  // A listener that has since been replaced does not clear its successor.
  if (listener_ == listener) listener_ = nullptr;
}
