#include "game/foundation/GameController.h"

#include "engine/audio/AudioSource.h"
#include "engine/behaviour/BehaviourTreeManager.h"
#include "engine/core/Application.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/NextFrame.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Analytics.h"
#include "engine/render/Light.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RadarSystem.h"
#include "engine/ui/TooltipManager.h"
#include "game/assets/Loader.h"
#include "game/assets/ParticleManager.h"
#include "game/citizens/BadgesController.h"
#include "game/citizens/CitizenController.h"
#include "game/combat/EnemyController.h"
#include "game/combat/ItemController.h"
#include "game/combat/MountController.h"
#include "game/combat/SpellController.h"
#include "game/data/AccessDb.h"
#include "game/data/DataManager.h"
#include "game/foundation/DelayController.h"
#include "game/foundation/EventManager.h"
#include "game/interface/CameraController.h"
#include "game/interface/EnviromentController.h"
#include "game/interface/FPS_Stabilizer.h"
#include "game/interface/InputController.h"
#include "game/interface/ResourcesGatheringUIManager.h"
#include "game/interface/SoundController.h"
#include "game/interface/SunMoon.h"
#include "game/interface/UIController.h"
#include "game/kingdom/BuildingController.h"
#include "game/kingdom/DifficultyController.h"
#include "game/kingdom/GameOptions.h"
#include "game/kingdom/GameRequirementController.h"
#include "game/kingdom/InGameEventManager.h"
#include "game/kingdom/KingdomController.h"
#include "game/kingdom/PlinthFirstPersonPlacement.h"
#include "game/kingdom/PlinthManager.h"
#include "game/localisation/TextManager.h"
#include "game/services/AdsManager.h"
#include "game/services/ConectionsManager.h"
#include "game/services/NotificationsManager.h"
#include "game/services/PlayServicesManager.h"

THORNVALE_COMPONENT(GameController, SunLight, CameraContainer, Day, NavigationSystem, resourceGatherer,
                    itemController, buildingsAssetReference);

namespace {

// The first component of type T in the subtree under `root`, or nothing when there is no root.
template <class T>
T* InSubtree(const engine::GameObject* root) {
  return root ? root->GetComponentInChildren<T>() : nullptr;
}

}  // namespace

GameController* GameController::OfScene() {
  if (engine::SceneManager::GetActiveScene().buildIndex() <= 0) return nullptr;
  return Singleton<GameController>::Existing();
}

namespace {

ScreensRef OrStandIn(ScreensRef screen, Screens* standIn) {
  return screen ? screen : ScreensRef::Unowned(standIn);
}

}  // namespace

ScreensRef GameController::hudScreens() const { return OrStandIn(ScreensRef(uIC.get()), standInScreens); }
ScreensRef GameController::inputScreens() const {
  return OrStandIn(ScreensRef(inputControl.get()), standInScreens);
}
ScreensRef GameController::frameRateGuard() const {
  return OrStandIn(ScreensRef(GetComponent<FPS_Stabilizer>()), standInScreens);
}

ScreensRef GameController::cameraScreens() const {
  return OrStandIn(ScreensRef(camControl.get()), standInScreens);
}

ScreensRef GameController::skyScreens() const { return OrStandIn(ScreensRef(Day.get()), standInScreens); }

ScreensRef GameController::weatherScreens() const {
  return OrStandIn(ScreensRef(enviromentController.get()), standInScreens);
}

ScreensRef GameController::musicScreens() const { return OrStandIn(ScreensRef(DJ.get()), standInScreens); }

ScreensRef GameController::gatheringScreens() const { return ScreensRef(resourceGatherer.get()); }

void GameController::Awake() {
  if (engine::SceneManager::GetActiveScene().buildIndex() <= 0) return;
  FillFields();
}

void GameController::FillFields() {
  engine::GameObject* self = gameObject();
  dBAccess = GetComponentInChildren<AccessDb>();
  camControl = GetComponentInChildren<CameraController>();
  inputControl = GetComponentInChildren<InputController>();
  loader = GetComponent<Loader>();
  dM = GetComponentInChildren<DataManager>();
  uIC = GetComponentInChildren<UIController>();
  citizControl = GetComponentInChildren<CitizenController>();
  buildingControl = GetComponentInChildren<BuildingController>();
  kingdomControl = GetComponent<KingdomController>();
  plinthManager = GetComponentInChildren<PlinthManager>();
  plinthPlacement = InSubtree<PlinthFirstPersonPlacement>(CameraContainer.get());
  audio1 = InSubtree<engine::AudioSource>(CameraContainer.get());
  TipManager = GetComponentInChildren<engine::TooltipManager>();
  MainCanvas = GetComponentInChildren<engine::Canvas>();
  DJ = GetComponentInChildren<SoundController>();
  Requirements = GetComponentInChildren<GameRequirementController>();
  mountControl = GetComponentInChildren<MountController>();
  InGameEventManager = GetComponentInChildren<::InGameEventManager>();
  Ads = GetComponentInChildren<AdsManager>();
  enemyControl = GetComponentInChildren<EnemyController>();
  behavManager = GetComponentInChildren<engine::BehaviourTreeManager>();
  gameOptions = GetComponent<GameOptions>();
  // The text manager sits beside the UI controller; without one there is nowhere to look.
  textManager = uIC ? uIC->GetComponent<TextManager>() : nullptr;
  DifController = GetComponent<DifficultyController>();
  eventManager = GetComponent<EventManager>();
  conectionsManager = GetComponent<ConectionsManager>();
  particleManager = GetComponentInChildren<ParticleManager>();
  playServices = engine::FindObjectOfType<PlayServicesManager>();
  if (playServices) playServices->CheckGPGSConnection();
  spellController = GetComponentInChildren<SpellController>();
  badgesController = GetComponentInChildren<BadgesController>();
  if (!itemController) itemController = GetComponentInChildren<ItemController>();
  notificationsManager = GetComponent<NotificationsManager>();
  enviromentController = GetComponentInChildren<EnviromentController>();
  // The controllers that woke before the hub get its references now; those that wake later take them
  // themselves.
  if (dM) dM->TakeHub(*this);
  if (kingdomControl) kingdomControl->TakeHub(*this);
  if (textManager) textManager->TakeHub(*this);
  if (gameOptions) gameOptions->TakeHub(*this);
  if (DifController) DifController->TakeHub(*this);
  if (InGameEventManager) InGameEventManager->TakeHub(*this);
  if (Ads) Ads->TakeHub(*this);
  if (mountControl) mountControl->TakeHub(*this);
  if (itemController) itemController->TakeHub(*this);
  if (uIC) uIC->TakeHub(*this);
  if (plinthManager) plinthManager->TakeHub(*this);
  if (plinthPlacement) plinthPlacement->TakeHub(*this);
  if (buildingControl) buildingControl->TakeHub(*this);
  if (enemyControl) enemyControl->TakeHub(*this);
  if (Requirements) Requirements->TakeHub(*this);
  engine::Log::Debug("hub: filled in scene {} (build index {}) on {}", gameObject()->scene().name(),
                     gameObject()->scene().buildIndex(), self->name());
}

void GameController::Start() { StartCoroutine(StartRoutine()); }

engine::Routine GameController::StartRoutine() {
  engine::Application::SetTargetFrameRate(30);
  co_await DelayController::WaitThreeSeconds;
  if (NavigationSystem) NavigationSystem->gameObject()->SetActive(false);
}

void GameController::OnEnable() {
  sceneChangedToken = engine::SceneManager::activeSceneChanged().Subscribe(
      [this](engine::Scene previous, engine::Scene next) { CheckForDestruction(previous, next); });
}

void GameController::OnDisable() {
  engine::SceneManager::activeSceneChanged().Unsubscribe(sceneChangedToken);
  sceneChangedToken = 0;
}

void GameController::OnApplicationQuit() {
  engine::Analytics::GameEnd();
  Singleton<GameController>::OnApplicationQuit();
}

void GameController::CheckForDestruction(engine::Scene, engine::Scene) {
  if (engine::SceneManager::GetActiveScene().buildIndex() == 0) engine::Destroy(gameObject());
}

void GameController::ActiveComponents(bool status) {
  auto set = [status](engine::Component* component) {
    if (component) component->SetEnabled(status);
  };
  set(dBAccess.get());
  set(camControl.get());
  set(inputControl.get());
  set(loader.get());
  set(dM.get());
  set(uIC.get());
  if (citizControl) citizControl->gameObject()->SetActive(status);
  set(buildingControl.get());
  set(kingdomControl.get());
  set(plinthManager.get());
  set(plinthPlacement.get());
  set(TipManager.get());
  set(MainCanvas.get());
  set(DJ.get());
  set(Requirements.get());
  set(mountControl.get());
  set(InGameEventManager.get());
  set(Ads.get());
  set(conectionsManager.get());
  set(particleManager.get());
  set(playServices.get());
  set(spellController.get());
  set(behavManager.get());
  set(itemController.get());
}

engine::Routine GameController::GarbageCollectionHandle() {
  co_await engine::NextFrame{};
  for (;;) {
    // Memory is managed by ownership here; the request is kept for its rhythm and is a no-op.
    co_await DelayController::WaitThirtySeconds;
  }
}
