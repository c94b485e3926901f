#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/foundation/ScreensRef.h"

class CitizenController;
class InGameEventManager;
class KingdomController;
class TextManager;
class GameController;

// Rewarded video ads and what they pay. There is no ads service yet: no video is shown, and each request
// is answered one frame later with the outcome set here (scene data, or a test), finished by default, so
// every video counts as watched. A finished video pays its kind's reward; a skipped one is only logged; a
// failed one, or none ready, is logged and told to the player. The caller's completion hears the outcome
// in every case, after the kind's reward.
class AdsManager : public engine::Component {
 public:
  enum class Outcome { Finished, Skipped, Failed, NoneReady };
  using Completion = std::function<void(Outcome)>;

  // "finished", "skipped", "failed" or "none" (no video ready).
  std::string outcome = "finished";
  // The kind of the video being shown (an ad kind's name).
  std::string LastAdd;
  // How many videos were asked for.
  int requests = 0;

  void Awake() override;
  // Takes what it works with from the hub, once.
  void TakeHub(const GameController& hub);

  // Shows one rewarded video of the kind ("Game_Event_Answer", "Offline_Resource_Gathering", "RSB", ...).
  void ShowRewardedVideo(const std::string& kind, Completion completion = {});

  static Outcome ParseOutcome(const std::string& text);

  // The game over's video button: a video of `KingVideoSeconds` stands in for the ad; watched to the end it
  // revives the King ("ReviveKingShow" when it shows, "ReviveKingReward" when it pays). Skipped, failed or
  // none ready: nothing, and nothing said. A press while it shows, or while the King lives, does nothing.
  void ViewAdToReviveKing();
  static constexpr double KingVideoSeconds = 5.0;
  bool kingVideoShowing() const { return kingVideoShowing_; }

 private:
  engine::Routine Answer(std::string kind, Completion completion, Outcome result);
  void HandleShowResult(const std::string& kind, Outcome result);
  void PayReward(const std::string& kind);
  void Advise(const char* key);
  engine::Routine KingVideo(Outcome result);
  bool kingVideoShowing_ = false;
  engine::Ref<CitizenController> citizControl;

  ScreensRef uIC;
  engine::Ref<TextManager> textManager;
  engine::Ref<::InGameEventManager> InGameEventManager;
  engine::Ref<KingdomController> kingdomControl;
  ScreensRef inputControl;
};
