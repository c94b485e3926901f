#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/platform/AdsListener.h"
#include "engine/platform/AdsService.h"
#include "game/foundation/ScreensRef.h"

class CitizenController;
class CitizenStats;
class DataManager;
class EnemyController;
class InGameEventManager;
class KingdomController;
class MountController;
class TextManager;
class GameController;
class VideoStandIn;
namespace engine {
class GameObject;
}

// Rewarded videos and what they pay: prayers, a kingdom event's paid answer, the offline claim's bonus,
// the doubled wave reward, the King's life, the gathering boost and the five special offers that pay
// after a number of videos. The videos come from an ads service (the game's own stand-in on a desktop,
// a scripted one in tests); only a video run to its end pays. Both placements are loaded when the
// service is ready and again after every result.
class AdsManager : public engine::Component, public engine::AdsListener {
 public:
  enum class AddType : int {
    Pray_God_Light = 0,
    Pray_God_Dark = 1,
    Pray_God_Random = 2,
    Game_Event_Answer = 3,
    Offline_Resource_Gathering = 4,
    Enemy_Wave_Defeated = 5,
    Revive_King = 6,
    Special_Offers_SlimeOffer = 7,
    Special_Offers_MatsOffer = 8,
    Special_Offers_LitchOffer = 9,
    Special_Offers_PotionsOffer = 10,
    Special_Offers_MushroomsOffer = 11,
    RSB = 12,
  };
  static constexpr std::array<std::string_view, 13> AddTypeNames = {
      "Pray_God_Light",          "Pray_God_Dark",
      "Pray_God_Random",         "Game_Event_Answer",
      "Offline_Resource_Gathering", "Enemy_Wave_Defeated",
      "Revive_King",             "Special_Offers_SlimeOffer",
      "Special_Offers_MatsOffer", "Special_Offers_LitchOffer",
      "Special_Offers_PotionsOffer", "Special_Offers_MushroomsOffer",
      "RSB"};
  static std::optional<AddType> ParseAddType(std::string_view name);
  static std::string_view Name(AddType kind) { return AddTypeNames[static_cast<std::size_t>(kind)]; }

  enum class SpecialOffersEnum : int { SlimeOffer = 0, MatsOffer = 1, LitchOffer = 2, PotionsOffer = 3, MushroomsOffer = 4 };
  static constexpr std::array<std::string_view, 5> SpecialOfferNames = {"SlimeOffer", "MatsOffer", "LitchOffer",
                                                                       "PotionsOffer", "MushroomsOffer"};

  // What a caller of ShowRewardedVideo hears: the video's end, none ready, or refused before it showed
  // (the storage would not hold the offer's goods).
  enum class Outcome { Finished, Skipped, Failed, NoneReady, Refused };
  using Completion = std::function<void(Outcome)>;

  // The placement of every kind-based video, and the one of the revival and doubling buttons.
  std::string myPlacementId = "Android_Rewarded";
  static constexpr const char* ButtonPlacement = "rewardedVideo";
  // The game's ads id and the service's test mode (scene data).
  std::string adsId = "thornvale";
  bool testMode = true;
  // The stand-in video of the scene, the service used when no other is given.
  engine::Ref<VideoStandIn> standIn;

  AddType LastAdd = AddType::Game_Event_Answer;
  int LastGodWorshiped = 0;
  // The mount the last creature offer gave, until its rider mounts it.
  engine::Ref<engine::GameObject> rewardMount;
  // How many videos were asked for.
  int requests = 0;
  // Seconds of real time between a creature offer and its rider mounting.
  static constexpr double MountDelaySeconds = 1.0;

  void Awake() override;
  // The scene's stand-in, when it was placed after this woke.
  void Start() override;
  void OnDestroy() override;
  // Takes what it works with from the hub, once.
  void TakeHub(const GameController& hub);
  // The ads service to use from now on (initialised at once): one of its own (a test's), else the
  // scene's stand-in.
  void UseService(std::shared_ptr<engine::AdsService> service);
  void UseStandIn(VideoStandIn* video);
  engine::AdsService* service() const;

  // Shows one rewarded video of the kind named (a member name of AddType). The completion hears how it
  // ended, after the kind's reward.
  void ShowRewardedVideo(const std::string& Add, Completion completion = {});
  void HandleShowResult(engine::AdsService::ShowResult result, Completion completion = {});
  // A prayer video without a reward of its own.
  void PrayGods_ShowRewardedVideo(int god);
  // The game over's and the wave result's buttons; nothing when no video is ready.
  void ViewAdToReviveKing();
  void ViewAdToDoubleInvasionReward();

  // The ads service's listener.
  void OnInitializationComplete() override;
  void OnInitializationFailed(const std::string& message) override;
  void OnAdLoaded(const std::string& placement) override;
  void OnAdFailedToLoad(const std::string& placement, const std::string& message) override;
  void OnShowFailure(const std::string& placement, const std::string& message) override;
  void OnShowStart(const std::string& placement) override;
  void OnShowClick(const std::string& placement) override;
  void OnShowComplete(const std::string& placement, engine::AdCompletionState state) override;

 private:
  bool Ready(const std::string& placement) const;
  void LoadPlacements();
  bool StorageHolds(AddType kind) const;
  void PayReward(AddType kind);
  void Pray(AddType kind);
  void PaySpecialOffer(int index);
  engine::Routine MountReward(engine::Ref<CitizenStats> rider);
  // A video of the revival's and the doubling's placement; `paid` runs when it was watched to its end.
  void ShowButtonVideo(std::function<void(AdsManager&)> paid);
  void Advise(const char* key);
  engine::Ref<AdsManager> Self() { return engine::Ref<AdsManager>(this); }

  void Initialise();
  std::shared_ptr<engine::AdsService> owned_;
  engine::Ref<CitizenController> citizControl;
  ScreensRef uIC;
  engine::Ref<TextManager> textManager;
  engine::Ref<::InGameEventManager> InGameEventManager;
  engine::Ref<KingdomController> kingdomControl;
  engine::Ref<EnemyController> enemyControl;
  engine::Ref<MountController> mountControl;
  engine::Ref<DataManager> dM;
  ScreensRef inputControl;
};
