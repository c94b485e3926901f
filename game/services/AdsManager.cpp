#include "game/services/AdsManager.h"

#include <utility>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/NextFrame.h"
#include "engine/core/WaitForSeconds.h"
#include "engine/platform/Analytics.h"
#include "game/citizens/CitizenController.h"
#include "game/foundation/GameController.h"
#include "game/kingdom/InGameEventManager.h"
#include "game/kingdom/KingdomController.h"
#include "game/localisation/TextManager.h"

THORNVALE_COMPONENT(AdsManager, outcome);

void AdsManager::Awake() {
  if (const GameController* hub = GameController::OfScene()) TakeHub(*hub);
}

void AdsManager::TakeHub(const GameController& hub) {
  uIC = hub.hudScreens();
  textManager = hub.textManager;
  InGameEventManager = hub.InGameEventManager;
  kingdomControl = hub.kingdomControl;
  inputControl = hub.inputScreens();
  citizControl = hub.citizControl;
}

AdsManager::Outcome AdsManager::ParseOutcome(const std::string& text) {
  if (text == "skipped") return Outcome::Skipped;
  if (text == "failed") return Outcome::Failed;
  if (text == "none") return Outcome::NoneReady;
  if (text != "finished")
    engine::Log::Warning("ads: the outcome {} is unknown; the video counts as watched", text);
  return Outcome::Finished;
}

void AdsManager::Advise(const char* key) {
  if (!uIC) return;
  uIC->AdviseToUser(textManager ? textManager->GetTextFromString(key) : std::string(key));
}

void AdsManager::ShowRewardedVideo(const std::string& kind, Completion completion) {
  ++requests;
  StartCoroutine(Answer(kind, std::move(completion), ParseOutcome(outcome)));
}

engine::Routine AdsManager::Answer(std::string kind, Completion completion, Outcome result) {
  co_await engine::NextFrame{};
  if (result != Outcome::NoneReady) {
    LastAdd = kind;
    engine::Analytics::AdEvent("show", kind);
  }
  HandleShowResult(kind, result);
  if (completion) completion(result);
}

void AdsManager::HandleShowResult(const std::string& kind, Outcome result) {
  switch (result) {
    case Outcome::NoneReady:
      engine::Log::Warning("ads: no video is ready for {}", kind);
      Advise("USER_ADVISE_ADS_CONECTION");
      break;
    case Outcome::Failed:
      engine::Log::Error("ADS_ERROR! ({})", kind);
      Advise("USER_ADVISE_ADS_CONECTION");
      break;
    case Outcome::Skipped:
      engine::Log::Warning("VIDEO_SKIPPED ({})", kind);
      break;
    case Outcome::Finished: {
      PayReward(kind);
      if (inputControl) inputControl->ActivateMenu(false);
      engine::Analytics::AdEvent("reward received", kind);
      break;
    }
  }
}

void AdsManager::PayReward(const std::string& kind) {
  if (kind == "Game_Event_Answer") {
    Advise("USER_ADVISE_ADS_THANKS");
    if (InGameEventManager) InGameEventManager->AdResult();
  } else if (kind == "Offline_Resource_Gathering") {
    // The kingdom's claim pays the bonus itself, through its completion.
  } else if (kind == "Revive_King") {
    if (citizControl) citizControl->ReviveKingWithVideo();
  } else if (kind == "RSB") {
    if (kingdomControl) kingdomControl->BoostResourcesGathering(2);
  } else {
    engine::Log::Info("ads: the reward of {} comes with the rewarded ads", kind);
  }
}

void AdsManager::ViewAdToReviveKing() {
  CitizenController* roster = citizControl.get();
  if (kingVideoShowing_ || !roster || !roster->KingIsDead()) return;
  ++requests;
  const Outcome result = ParseOutcome(outcome);
  if (result == Outcome::NoneReady) {
    engine::Log::Warning("ads: no video is ready to revive the King");
    return;
  }
  kingVideoShowing_ = true;
  engine::Analytics::AdEvent("show", "ReviveKingShow");
  StartCoroutine(KingVideo(result));
}

engine::Routine AdsManager::KingVideo(Outcome result) {
  co_await engine::WaitForSeconds{KingVideoSeconds};
  kingVideoShowing_ = false;
  if (result != Outcome::Finished) co_return;
  if (CitizenController* roster = citizControl.get()) roster->ReviveKingWithVideo();
  engine::Analytics::AdEvent("reward received", "ReviveKingReward");
}
