/*
 * Plays the part of an ads service by calling the listener and the result callback directly,
 * inside the call that causes them. Load marks a placement, Show uses the mark up, and the outcome
 * goes through Finish either at once or later from Answer. One listener is remembered across calls
 * and replaced only by a non-null one, until Forget drops it.
 */
#include "engine/platform/ScriptedAds.h"

#include <utility>

namespace engine {

void ScriptedAds::Initialize(const std::string& id, bool test, AdsListener* listener) {
  gameId = id;
  testMode = test;
  listener_ = listener;
  initialised_ = !failInit;
  if (!listener_) return;
  if (initialised_)
    listener_->OnInitializationComplete();
  else
    listener_->OnInitializationFailed("scripted failure");
}

bool ScriptedAds::IsReady(const std::string& placement) const {
  // A held show makes every placement unready, not just the one on screen.
  return initialised_ && ready && !held_ && loaded_.count(placement) > 0;
}

void ScriptedAds::Load(const std::string& placement, AdsListener* listener) {
  // Recorded before the checks, so refused loads are kept too.
  loads.push_back(placement);
  if (listener) listener_ = listener;
  if (!initialised_) {
    if (listener_) listener_->OnAdFailedToLoad(placement, "not initialised");
    return;
  }
  loaded_.insert(placement);
  if (listener_) listener_->OnAdLoaded(placement);
}

void ScriptedAds::Show(const std::string& placement, ResultCallback result, AdsListener* listener) {
  shows.push_back(placement);
  if (listener) listener_ = listener;
  // A refused show answers Failed straight away and leaves the held one waiting for its own
  // answer. Its placement stays loaded, because the mark is erased only below.
  if (held_ || !initialised_) {
    if (listener_) listener_->OnShowFailure(placement, held_ ? "a video is already on screen" : "not initialised");
    if (result) result(ShowResult::Failed);
    return;
  }
  loaded_.erase(placement);
  if (listener_) listener_->OnShowStart(placement);
  if (holdShows) {
    held_ = std::move(result);
    heldPlacement_ = placement;
    return;
  }
  Finish(placement, nextResult, result);
}

bool ScriptedAds::Answer(ShowResult result) {
  if (!held_) return false;
  // The callback is taken out and the member emptied before Finish runs, so a callback that calls
  // Show again does not find a video still on screen. The explicit null is needed because a
  // moved-from function may still hold something.
  ResultCallback callback = std::move(held_);
  held_ = nullptr;
  Finish(heldPlacement_, result, callback);
  return true;
}

void ScriptedAds::Finish(const std::string& placement, ShowResult result, const ResultCallback& callback) {
  if (listener_) {
    if (result == ShowResult::Failed)
      listener_->OnShowFailure(placement, "scripted failure");
    else
      listener_->OnShowComplete(placement,
                                result == ShowResult::Finished ? AdCompletionState::Completed : AdCompletionState::Skipped);
  }
  if (callback) callback(result);
}

void ScriptedAds::Forget(AdsListener* listener) {
  // Another listener may have taken over since, and it must stay.
  if (listener_ == listener) listener_ = nullptr;
}

}  // namespace engine
