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
#include "game/foundation/HubScreens.h"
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

// The fields that hold screens (the sun and moon, the gathering buttons) are bound by ScreensOfScene.
THORNVALE_COMPONENT(GameController, SunLight, CameraContainer, NavigationSystem, itemController,
                    buildingsAssetReference);

namespace {

// The first component of type T in the subtree under `root`, or nothing when there is no root.
template <class T>
T* InSubtree(const engine::GameObject* root) {
  return root ? root->GetComponentInChildren<T>() : nullptr;
}

}  // namespace

GameController* GameController::OfScene() {
  // Tested before the singleton, so a hub that still exists while scene 0 is active is not handed
  // out. A negative index is turned away as well.
  if (engine::SceneManager::GetActiveScene().buildIndex() <= 0) return nullptr;
  return Singleton<GameController>::Existing();
}

namespace {

ScreensRef OrStandIn(ScreensRef screen, Screens* standIn) {
  return screen ? screen : ScreensRef::Unowned(standIn);
}

ScreensRef DoorOf(const GameController& hub, HubScreens::Door door) {
  const HubScreens* screens = HubScreens::Registered();
  return screens ? screens->Open(hub, door) : ScreensRef();
}

}  // namespace

ScreensRef GameController::hudScreens() const { return OrStandIn(DoorOf(*this, HubScreens::Door::Hud), standInScreens); }
ScreensRef GameController::inputScreens() const {
  return OrStandIn(DoorOf(*this, HubScreens::Door::Input), standInScreens);
}
ScreensRef GameController::frameRateGuard() const {
  return OrStandIn(DoorOf(*this, HubScreens::Door::FrameRateGuard), standInScreens);
}

ScreensRef GameController::cameraScreens() const {
  return OrStandIn(DoorOf(*this, HubScreens::Door::Camera), standInScreens);
}

ScreensRef GameController::skyScreens() const { return OrStandIn(DoorOf(*this, HubScreens::Door::Sky), standInScreens); }

ScreensRef GameController::weatherScreens() const {
  return OrStandIn(DoorOf(*this, HubScreens::Door::Weather), standInScreens);
}

ScreensRef GameController::musicScreens() const { return OrStandIn(DoorOf(*this, HubScreens::Door::Music), standInScreens); }

ScreensRef GameController::gatheringScreens() const { return DoorOf(*this, HubScreens::Door::Gathering); }

void GameController::Awake() {
  if (engine::SceneManager::GetActiveScene().buildIndex() <= 0) return;
  FillFields();
}

// Works in two passes: first the fields are looked up, then the hub is handed out through the
// TakeHub calls. Keep that order, since a controller that takes its references from a half-filled
// hub would keep empty ones. A component that is not found leaves its field empty, and the second
// pass skips it.
void GameController::FillFields() {
  engine::GameObject* self = gameObject();
  const HubScreens* screens = HubScreens::Registered();
  dBAccess = GetComponentInChildren<AccessDb>();
  loader = GetComponent<Loader>();
  dM = GetComponentInChildren<DataManager>();
  citizControl = GetComponentInChildren<CitizenController>();
  buildingControl = GetComponentInChildren<BuildingController>();
  kingdomControl = GetComponent<KingdomController>();
  plinthManager = GetComponentInChildren<PlinthManager>();
  // These two sit under the camera container, not under the hub, so both stay empty when no
  // container is bound in the scene.
  plinthPlacement = InSubtree<PlinthFirstPersonPlacement>(CameraContainer.get());
  audio1 = InSubtree<engine::AudioSource>(CameraContainer.get());
  TipManager = GetComponentInChildren<engine::TooltipManager>();
  MainCanvas = GetComponentInChildren<engine::Canvas>();
  Requirements = GetComponentInChildren<GameRequirementController>();
  mountControl = GetComponentInChildren<MountController>();
  InGameEventManager = GetComponentInChildren<::InGameEventManager>();
  Ads = GetComponentInChildren<AdsManager>();
  enemyControl = GetComponentInChildren<EnemyController>();
  behavManager = GetComponentInChildren<engine::BehaviourTreeManager>();
  gameOptions = GetComponent<GameOptions>();
  // The camera, the input, the HUD (and the text manager beside it), the music and the weather.
  if (screens) screens->Find(*this);
  DifController = GetComponent<DifficultyController>();
  eventManager = GetComponent<EventManager>();
  conectionsManager = GetComponent<ConectionsManager>();
  particleManager = GetComponentInChildren<ParticleManager>();
  // Searched for in the loaded scenes instead of the hub's subtree, so it may sit on an unrelated
  // object.
  playServices = engine::FindObjectOfType<PlayServicesManager>();
  if (playServices) playServices->CheckGPGSConnection();
  spellController = GetComponentInChildren<SpellController>();
  badgesController = GetComponentInChildren<BadgesController>();
  // A reference bound in the scene wins; the search runs just for an empty field.
  if (!itemController) itemController = GetComponentInChildren<ItemController>();
  notificationsManager = GetComponent<NotificationsManager>();
  // The controllers that woke before the hub get its references now; those that wake later take them
  // themselves.
  if (dM) dM->TakeHub(*this);
  if (kingdomControl) kingdomControl->TakeHub(*this);
  // Set by the screens' Find above, not by a lookup of its own, so it has to come after that call.
  if (textManager) textManager->TakeHub(*this);
  if (gameOptions) gameOptions->TakeHub(*this);
  if (DifController) DifController->TakeHub(*this);
  if (InGameEventManager) InGameEventManager->TakeHub(*this);
  if (Ads) Ads->TakeHub(*this);
  if (mountControl) mountControl->TakeHub(*this);
  if (itemController) itemController->TakeHub(*this);
  if (screens) screens->TakeHub(*this);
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
  // The navigation object stays active for three seconds of game time after Start, then its whole
  // object is switched off.
  co_await DelayController::WaitThreeSeconds;
  if (NavigationSystem) NavigationSystem->gameObject()->SetActive(false);
}

void GameController::OnEnable() {
  // The callback captures this, so the token is kept for OnDisable to end the subscription before
  // the component goes away.
  sceneChangedToken = engine::SceneManager::activeSceneChanged().Subscribe(
      [this](engine::Scene previous, engine::Scene next) { CheckForDestruction(previous, next); });
}

void GameController::OnDisable() {
  engine::SceneManager::activeSceneChanged().Unsubscribe(sceneChangedToken);
  sceneChangedToken = 0;
}

void GameController::OnApplicationQuit() {
  engine::Analytics::GameEnd();
  // This override hides the base handler, so the singleton's own quit handling has to be called
  // explicitly.
  Singleton<GameController>::OnApplicationQuit();
}

void GameController::CheckForDestruction(engine::Scene, engine::Scene) {
  // Both scene arguments are ignored and the active scene is asked for again. A change from index
  // 1 to index 2 leaves the hub alone; a change to index 0 destroys its whole object, children
  // included.
  if (engine::SceneManager::GetActiveScene().buildIndex() == 0) engine::Destroy(gameObject());
}

// Empty references are skipped, so this also works on a partly filled hub. The event bus, the
// options, the difficulty, the enemies, the badges and the notifications are not in the set and
// keep their state.
void GameController::ActiveComponents(bool status) {
  auto set = [status](engine::Component* component) {
    if (component) component->SetEnabled(status);
  };
  set(dBAccess.get());
  if (const HubScreens* screens = HubScreens::Registered()) screens->SetEnabled(*this, status);
  set(loader.get());
  set(dM.get());
  // Switches the whole object, so everything beneath the citizen controller goes with it; the
  // components passed to set() are toggled alone.
  if (citizControl) citizControl->gameObject()->SetActive(status);
  set(buildingControl.get());
  set(kingdomControl.get());
  set(plinthManager.get());
  set(plinthPlacement.get());
  set(TipManager.get());
  set(MainCanvas.get());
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
  // The loop has no exit, so the routine lasts until it is stopped from outside.
  for (;;) {
    // Memory is managed by ownership here; the request is kept for its rhythm and is a no-op.
    co_await DelayController::WaitThirtySeconds;
  }
}
