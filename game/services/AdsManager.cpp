/*
 * Plays rewarded videos through an engine::AdsService and pays what each one earns. A service
 * given to UseService goes before the scene's VideoStandIn; Initialise starts the one in use, and
 * its completion callback loads the two placements. ShowRewardedVideo checks a request, keeps its
 * kind in LastAdd and shows myPlacementId; HandleShowResult then pays by that kind, loads again
 * and reports an Outcome. The button videos take a shorter path on ButtonPlacement, with the
 * reward passed as a function. Result callbacks hold a Ref to the manager, so a video that
 * outlasts it pays nothing.
 */
#include "game/services/AdsManager.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/WaitForSecondsRealtime.h"
#include "engine/platform/Analytics.h"
#include "game/citizens/CitizenController.h"
#include "game/citizens/CitizenKind.h"
#include "game/citizens/CitizenStats.h"
#include "game/combat/EnemyController.h"
#include "game/combat/MountController.h"
#include "game/data/DataManager.h"
#include "game/data/tables/SpecialOffers.h"
#include "game/foundation/GameController.h"
#include "game/kingdom/InGameEventManager.h"
#include "game/kingdom/KingdomController.h"
#include "game/localisation/TextManager.h"
#include "game/services/VideoStandIn.h"

THORNVALE_COMPONENT(AdsManager, myPlacementId, adsId, testMode, standIn);

namespace {

// A draw of a..b, both ends included.
int Draw(int a, int b) { return engine::Random::Range(a, b + 1); }

}  // namespace

// The position of the name in AddTypeNames is cast straight to the enumerator, so the list must
// keep the enumerators' order and have no gaps. The match is exact; an unlisted name gives
// nothing.
std::optional<AdsManager::AddType> AdsManager::ParseAddType(std::string_view name) {
  const auto at = std::find(AddTypeNames.begin(), AddTypeNames.end(), name);
  if (at == AddTypeNames.end()) return std::nullopt;
  return static_cast<AddType>(at - AddTypeNames.begin());
}

void AdsManager::Awake() {
  if (const GameController* hub = GameController::OfScene()) TakeHub(*hub);
  // A service set through UseService before this point has already been initialised there, so it
  // is neither replaced nor started again.
  if (!owned_ && !standIn) standIn = engine::FindObjectOfType<VideoStandIn>(true);
  if (!owned_ && standIn) Initialise();
}

void AdsManager::Start() {
  // Second chance for a VideoStandIn that could not be found in Awake. If Awake found one,
  // returning here keeps Initialise from running twice.
  if (owned_ || standIn) return;
  standIn = engine::FindObjectOfType<VideoStandIn>(true);
  if (standIn) Initialise();
}

void AdsManager::OnDestroy() {
  // The service was given this object as its listener and, being shared, may live on after it.
  // Forget has to come before the reset, while service() still returns that service.
  if (engine::AdsService* s = service()) s->Forget(this);
  owned_.reset();
}

engine::AdsService* AdsManager::service() const {
  if (owned_) return owned_.get();
  return standIn.get();
}

void AdsManager::TakeHub(const GameController& hub) {
  uIC = hub.hudScreens();
  textManager = hub.textManager;
  InGameEventManager = hub.InGameEventManager;
  kingdomControl = hub.kingdomControl;
  enemyControl = hub.enemyControl;
  mountControl = hub.mountControl;
  dM = hub.dM;
  inputControl = hub.inputScreens();
  citizControl = hub.citizControl;
}

void AdsManager::UseService(std::shared_ptr<engine::AdsService> service) {
  // The parameter hides the method of the same name, hence this->. The old service must forget
  // this listener before owned_ changes, since service() cannot reach it afterwards. A null
  // argument empties owned_ and falls back to standIn.
  if (engine::AdsService* before = this->service()) before->Forget(this);
  owned_ = std::move(service);
  Initialise();
}

void AdsManager::UseStandIn(VideoStandIn* video) {
  if (engine::AdsService* before = service()) before->Forget(this);
  // With owned_ set, service() would go on returning it and the new video would never be used. A
  // null video leaves no service at all, and Initialise then does nothing.
  owned_.reset();
  standIn = video;
  Initialise();
}

void AdsManager::Initialise() {
  engine::AdsService* s = service();
  if (!s) return;
  engine::Log::Info("Ads Initialization begin");
  s->Initialize(adsId, testMode, this);
}

bool AdsManager::Ready(const std::string& placement) const {
  const engine::AdsService* s = service();
  return s && s->IsInitialized() && s->IsReady(placement);
}

void AdsManager::LoadPlacements() {
  if (!service()) return;
  service()->Load(myPlacementId, this);
  service()->Load(ButtonPlacement, this);
}

// Without a text manager the raw key is shown. With one, a key that has no Language row throws out
// of here, so each key passed in needs a row.
void AdsManager::Advise(const char* key) {
  if (!uIC) return;
  uIC->AdviseToUser(textManager ? textManager->GetTextFromString(key) : std::string(key));
}

// Asked before the video plays, so that a refusal costs the player no viewing. The amounts must
// match those PaySpecialOffer adds. With a storage of 1000, 700 food still leaves room for 300 and
// 701 does not; for the materials all three stocks must fit. Without a kingdom nothing is refused.
bool AdsManager::StorageHolds(AddType kind) const {
  const KingdomController* kingdom = kingdomControl.get();
  if (!kingdom) return true;
  const int storage = kingdom->Storage();
  switch (kind) {
    case AddType::Special_Offers_MatsOffer:
      return kingdom->Food() + 300 <= storage && kingdom->Wood() + 300 <= storage && kingdom->Stone() + 300 <= storage;
    case AddType::Special_Offers_PotionsOffer:
      return kingdom->Potions() + 10 <= storage;
    case AddType::Special_Offers_MushroomsOffer:
      return kingdom->Mushrooms() + 15 <= storage;
    default:
      return true;
  }
}

// Each early return reports through completion, when there is one, so a waiting button gets its
// answer. Past these checks the answer comes from HandleShowResult once the video ends. Requests
// are counted even when no video is ready.
void AdsManager::ShowRewardedVideo(const std::string& Add, Completion completion) {
  ++requests;
  if (!Ready(myPlacementId)) {
    Advise("USER_ADVISE_ADS_CONECTION");
    if (completion) completion(Outcome::NoneReady);
    return;
  }
  const auto kind = ParseAddType(Add);
  if (!kind) {
    engine::Log::Error("ads: a button asks for the video kind '{}', which is none", Add);
    if (completion) completion(Outcome::Refused);
    return;
  }
  // HandleShowResult pays and reports from LastAdd, not from a captured kind. LastGodWorshiped is
  // set here too because Pray hands it to PrayerRewards.
  LastAdd = *kind;
  if (LastAdd == AddType::Pray_God_Light) LastGodWorshiped = 1;
  if (LastAdd == AddType::Pray_God_Dark) LastGodWorshiped = 2;
  if (LastAdd == AddType::Pray_God_Random) LastGodWorshiped = 3;
  if (!StorageHolds(LastAdd)) {
    Advise("USER_ADVISE_REWARD_STORAGE_LIMITATIONS");
    if (completion) completion(Outcome::Refused);
    return;
  }
  if (!Ready(myPlacementId)) {
    if (completion) completion(Outcome::NoneReady);
    return;
  }
  engine::Analytics::AdEvent("show", std::string(Name(LastAdd)));
  engine::Ref<AdsManager> self = Self();
  service()->Show(
      myPlacementId,
      [self, completion = std::move(completion)](engine::AdsService::ShowResult result) {
        // If the manager is gone when the result arrives, neither the reward nor completion runs.
        if (AdsManager* ads = self.get()) ads->HandleShowResult(result, completion);
      },
      this);
}

// Only a video watched to its end pays. Whatever the result, the placements are loaded again
// before completion runs, so the next video is already on its way when the caller reacts.
void AdsManager::HandleShowResult(engine::AdsService::ShowResult result, Completion completion) {
  Outcome outcome = Outcome::Failed;
  switch (result) {
    case engine::AdsService::ShowResult::Failed:
      engine::Log::Error("ADS_ERROR!");
      Advise("USER_ADVISE_ADS_CONECTION");
      break;
    case engine::AdsService::ShowResult::Skipped:
      engine::Log::Warning("VIDEO_SKIPPED");
      outcome = Outcome::Skipped;
      break;
    case engine::AdsService::ShowResult::Finished:
      outcome = Outcome::Finished;
      PayReward(LastAdd);
      if (inputControl) inputControl->ActivateMenu(false);
      engine::Analytics::AdEvent("reward received", std::string(Name(LastAdd)));
      break;
  }
  LoadPlacements();
  if (completion) completion(outcome);
}

void AdsManager::PayReward(AddType kind) {
  switch (kind) {
    case AddType::Pray_God_Light:
    case AddType::Pray_God_Dark:
    case AddType::Pray_God_Random:
      Pray(kind);
      break;
    case AddType::Game_Event_Answer:
      Advise("USER_ADVISE_ADS_THANKS");
      if (InGameEventManager) InGameEventManager->AdResult();
      break;
    case AddType::Offline_Resource_Gathering:
      // The kingdom's claim pays its bonus itself, through its completion.
      break;
    case AddType::Enemy_Wave_Defeated:
      if (enemyControl) enemyControl->DoubleRewards();
      break;
    case AddType::Revive_King:
      if (citizControl) citizControl->ReviveKingWithVideo();
      break;
    case AddType::RSB:
      if (kingdomControl) kingdomControl->BoostResourcesGathering(2);
      break;
    default:
      // Counts the offer from Special_Offers_SlimeOffer, which gives 0, so the offer kinds must
      // follow one another in the order of SpecialOfferNames. A kind outside that range is logged
      // and pays nothing.
      PaySpecialOffer(static_cast<int>(kind) - static_cast<int>(AddType::Special_Offers_SlimeOffer));
      break;
  }
}

void AdsManager::Pray(AddType kind) {
  Advise("USER_ADVISE_ADS_THANKS");
  KingdomController* kingdom = kingdomControl.get();
  CitizenController* roster = citizControl.get();
  const auto add = [kingdom](KingdomField field, int amount) {
    if (kingdom) kingdom->AddKingdomFieldResource(field, amount);
  };
  // The four figures PrayerRewards displays; their meaning depends on the god, so they must follow
  // the same branch as the payment. In the light branch a draw of f = 7 adds 47 food and puts 47
  // in b2.
  int b1 = 0, b2 = 0, b3 = 0, b4 = 0;
  if (kind == AddType::Pray_God_Light) {
    const int h = Draw(5, 14), f = Draw(0, 19), w = Draw(0, 19), p = Draw(0, 19);
    add(KingdomField::Food, 40 + f);
    add(KingdomField::Wood, 40 + w);
    add(KingdomField::Faith, 5 + p);
    if (roster) roster->ManageHP(h, true);
    b1 = h, b2 = 40 + f, b3 = 40 + w, b4 = 5 + p;
  } else if (kind == AddType::Pray_God_Dark) {
    const int g = Draw(0, 19), j = Draw(0, 9), p = Draw(0, 19);
    add(KingdomField::Gold, 20 + g);
    add(KingdomField::Faith, 5 + p);
    if (roster) roster->ManageHappiness(j, true);
    b1 = 20 + g, b2 = j, b3 = 5 + p, b4 = 5 + p;
  } else {
    // Unlike the other two prayers, this one can cost something: health moves by -5 to 4,
    // happiness and hunger by -15 to 14. Faith still gains 5 to 24.
    const int h = Draw(-5, 4), j = Draw(-15, 14), u = Draw(-15, 14), p = Draw(0, 19);
    if (roster) {
      roster->ManageHP(h, false);
      roster->ManageHappiness(j, false);
      roster->ManageHunger(u, true);
    }
    add(KingdomField::Faith, 5 + p);
    b1 = h, b2 = j, b3 = u, b4 = 5 + p;
  }
  if (kingdom) kingdom->UpdateKingdomStorage();
  if (uIC) uIC->PrayerRewards(LastGodWorshiped, b1, b2, b3, b4);
}

// Each finished video takes one off the offer's AdsAmount, and the reward comes only when that
// reaches exactly 0. From 3 the row is saved as 2 and nothing is paid; from 1 it is saved as 0 and
// the offer is paid.
void AdsManager::PaySpecialOffer(int index) {
  DataManager* data = dM.get();
  if (!data || index < 0 || index >= static_cast<int>(SpecialOfferNames.size())) {
    engine::Log::Error("ads: special offer {} cannot be counted: no data manager or no such offer", index);
    return;
  }
  const std::string_view id = SpecialOfferNames[static_cast<std::size_t>(index)];
  auto& rows = data->specialOffeers;
  const auto row = std::find_if(rows.begin(), rows.end(), [id](const SpecialOffers& r) { return r.Id == id; });
  if (row == rows.end()) {
    engine::Log::Error("ads: the slot holds no row of the special offer {}; the video pays nothing", id);
    return;
  }
  row->AdsAmount -= 1;
  const SpecialOffers written = *row;
  KingdomController* kingdom = kingdomControl.get();
  CitizenController* roster = citizControl.get();
  MountController* stable = mountControl.get();
  // The counter and what it pays are written together: an offer is never spent and unpaid.
  const auto pay = [&] {
    data->UpdateRecord(written);
    if (written.AdsAmount != 0) return;
    const auto creature = [&](CitizenKind kind, int rank, const char* mountKind, int mountIndex) {
      if (stable) stable->EventMounts(mountKind);
      engine::GameObject* mount = stable ? stable->AssignMount(mountIndex) : nullptr;
      rewardMount = mount;
      if (!roster) return;
      engine::Ref<AdsManager> self = Self();
      // The citizen may be handed over later, so the callback holds Refs and gives up if the
      // manager or the mount has gone. The rider gets its ActualMount at once; climbing on waits
      // for MountReward.
      roster->AddSpecificCitizen(kind, rank, [self, mount = engine::Ref<engine::GameObject>(mount)](CitizenStats& rider) {
        AdsManager* ads = self.get();
        if (!ads || !mount) return;
        rider.ActualMount = mount;
        ads->StartCoroutine(ads->MountReward(engine::Ref<CitizenStats>(&rider)));
      });
    };
    switch (static_cast<SpecialOffersEnum>(index)) {
      case SpecialOffersEnum::SlimeOffer:
        creature(CitizenKind::Soldier, 2, "Slime", 15);
        break;
      case SpecialOffersEnum::MatsOffer:
        if (kingdom) {
          kingdom->AddKingdomFieldResource(KingdomField::Food, 300);
          kingdom->AddKingdomFieldResource(KingdomField::Wood, 300);
          kingdom->AddKingdomFieldResource(KingdomField::Stone, 300);
        }
        break;
      case SpecialOffersEnum::LitchOffer:
        creature(CitizenKind::Lich, 3, "SkeletonHorse", 17);
        break;
      case SpecialOffersEnum::PotionsOffer:
        if (kingdom) kingdom->AddKingdomFieldResource(KingdomField::Potions, 10);
        break;
      case SpecialOffersEnum::MushroomsOffer:
        if (kingdom) kingdom->AddKingdomFieldResource(KingdomField::Mushrooms, 15);
        break;
    }
    if (kingdom) kingdom->UpdateKingdomStorage();
  };
  if (!data->SaveTogether("the special offer " + std::string(id), pay)) {
    // Nothing of it landed: the counter stays as the slot holds it.
    row->AdsAmount += 1;
    return;
  }
  if (uIC) uIC->CheckSpecialOfferUIStatus(index);
}

// The rider is taken as a Ref by value so that it lives in the coroutine across the wait. Rider or
// mount may vanish meanwhile, so both are checked only afterwards.
engine::Routine AdsManager::MountReward(engine::Ref<CitizenStats> rider) {
  co_await engine::WaitForSecondsRealtime{MountDelaySeconds};
  CitizenStats* citizen = rider.get();
  if (!citizen || !rewardMount) co_return;
  citizen->Mount(rewardMount.get());
}

void AdsManager::PrayGods_ShowRewardedVideo(int god) {
  (void)god;
  ++requests;
  if (!Ready(myPlacementId)) return;
  engine::Ref<AdsManager> self = Self();
  service()->Show(
      myPlacementId,
      [self](engine::AdsService::ShowResult result) {
        AdsManager* ads = self.get();
        if (!ads) return;
        if (result == engine::AdsService::ShowResult::Failed) {
          engine::Log::Error("ADS_ERROR!");
          ads->Advise("USER_ADVISE_ADS_CONECTION");
        } else if (result == engine::AdsService::ShowResult::Skipped) {
          engine::Log::Warning("VIDEO_SKIPPED");
        } else {
          ads->Advise("USER_ADVISE_ADS_THANKS");
          engine::Analytics::DesignEvent("Advertisement Finished: Resources Boost");
          ads->LoadPlacements();
        }
      },
      this);
}

// Callers must have found ButtonPlacement ready, since service() is used here without a null
// check. paid must hold a function; it runs only for a finished video, while the placements are
// loaded again after any result.
void AdsManager::ShowButtonVideo(std::function<void(AdsManager&)> paid) {
  engine::Ref<AdsManager> self = Self();
  service()->Show(
      ButtonPlacement,
      [self, paid = std::move(paid)](engine::AdsService::ShowResult result) {
        AdsManager* ads = self.get();
        if (!ads) return;
        if (result == engine::AdsService::ShowResult::Finished) paid(*ads);
        ads->LoadPlacements();
      },
      this);
}

void AdsManager::ViewAdToReviveKing() {
  CitizenController* roster = citizControl.get();
  // Checked before the count, so a press while the King lives is not a request.
  if (!roster || !roster->KingIsDead()) return;
  ++requests;
  if (!Ready(ButtonPlacement)) {
    engine::Log::Warning("ads: no video is ready to revive the King");
    return;
  }
  engine::Analytics::AdEvent("show", "ReviveKingShow");
  ShowButtonVideo([](AdsManager& ads) {
    // The roster is fetched again from the manager because the one checked before the video may be
    // gone by its end.
    if (CitizenController* r = ads.citizControl.get()) r->ReviveKingWithVideo();
    engine::Analytics::AdEvent("reward received", "ReviveKingReward");
  });
}

void AdsManager::ViewAdToDoubleInvasionReward() {
  ++requests;
  if (!Ready(ButtonPlacement)) return;
  ShowButtonVideo([](AdsManager& ads) {
    if (EnemyController* enemies = ads.enemyControl.get()) enemies->DoubleRewards();
    engine::Analytics::AdEvent("show", "InvasionRewardAdd");
  });
}

void AdsManager::OnInitializationComplete() {
  engine::Log::Info("Ads initialization complete");
  LoadPlacements();
}

// No placements are loaded on this path, and nothing here tries again.
void AdsManager::OnInitializationFailed(const std::string& message) {
  engine::Log::Error("Ads initialization Failed - {}", message);
}

void AdsManager::OnAdLoaded(const std::string& placement) {
  engine::Log::Info("New Ad Loaded ({})", placement);
  // The offers' counters are shown anew whenever videos are at hand.
  if (uIC) uIC->CheckSpecialOfferUIStatus(-1);
}

void AdsManager::OnAdFailedToLoad(const std::string& placement, const std::string& message) {
  engine::Log::Error("ads: {} failed to load: {}", placement, message);
}

// Only logs; the message to the player and the caller's Outcome belong to the result callback
// given to Show.
void AdsManager::OnShowFailure(const std::string& placement, const std::string& message) {
  engine::Log::Error("Ads Failed to show - {} ({})", message, placement);
}

void AdsManager::OnShowStart(const std::string& placement) { engine::Log::Info("New Ad Showing ({})", placement); }

void AdsManager::OnShowClick(const std::string& /*placement*/) {}

// Pays nothing: rewards come from the result callback, and paying here as well would give them
// twice. ButtonPlacement is passed over because ShowButtonVideo loads it again itself.
void AdsManager::OnShowComplete(const std::string& placement, engine::AdCompletionState state) {
  if (placement != myPlacementId || state != engine::AdCompletionState::Completed) return;
  engine::Log::Info("ads: the video on {} was watched to its end", placement);
  if (engine::AdsService* s = service()) s->Load(myPlacementId, this);
}
