#pragma once

#include "engine/assets/AssetReference.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "game/foundation/ScreensRef.h"
#include "game/foundation/Singleton.h"

namespace engine {
class AudioSource;
class BehaviourTreeManager;
class Canvas;
class Light;
class RadarSystem;
class TooltipManager;
}  // namespace engine

class AccessDb;
class AdsManager;
class BadgesController;
class BuildingController;
class CameraController;
class CitizenController;
class ConectionsManager;
class DataManager;
class DifficultyController;
class EnemyController;
class EnviromentController;
class EventManager;
class GameOptions;
class GameRequirementController;
class InGameEventManager;
class InputController;
class ItemController;
class KingdomController;
class Loader;
class MountController;
class NotificationsManager;
class ParticleManager;
class PlayServicesManager;
class PlinthFirstPersonPlacement;
class PlinthManager;
class ResourcesGatheringUIManager;
class SoundController;
class SpellController;
class SunMoon;
class TextManager;
class UIController;

// The hub of a game scene: one reference to every controller and manager. It sits on the scene object
// whose children carry the controllers, fills itself when it wakes (before anything starts), hands its
// references to the data manager, the kingdom and the text manager, and destroys itself when the title
// scene becomes the active one. Components take what they use from it once, when they wake
// (GameController::OfScene()), and keep it: no operation walks through the hub.
class GameController : public Singleton<GameController> {
 public:
  // Wakes before every other component of its scene, so they can read the hub from their Awake on.
  static constexpr int executionOrder = -1000;

  engine::Ref<engine::Light> SunLight;
  engine::Ref<CameraController> camControl;
  engine::Ref<InputController> inputControl;
  engine::Ref<engine::AudioSource> audio1;
  engine::Ref<AccessDb> dBAccess;
  engine::Ref<DataManager> dM;
  engine::Ref<UIController> uIC;
  engine::Ref<CitizenController> citizControl;
  engine::Ref<BuildingController> buildingControl;
  engine::Ref<KingdomController> kingdomControl;
  engine::Ref<MountController> mountControl;
  engine::Ref<SunMoon> Day;
  engine::Ref<PlinthFirstPersonPlacement> plinthPlacement;
  engine::Ref<PlinthManager> plinthManager;
  engine::Ref<Loader> loader;
  engine::Ref<engine::GameObject> CameraContainer;
  engine::Ref<engine::TooltipManager> TipManager;
  engine::Ref<engine::Canvas> MainCanvas;
  engine::Ref<SoundController> DJ;
  engine::Ref<GameRequirementController> Requirements;
  engine::Ref<::InGameEventManager> InGameEventManager;
  engine::Ref<AdsManager> Ads;
  engine::Ref<engine::BehaviourTreeManager> behavManager;
  engine::Ref<EnemyController> enemyControl;
  engine::Ref<engine::RadarSystem> NavigationSystem;
  engine::Ref<GameOptions> gameOptions;
  engine::Ref<TextManager> textManager;
  engine::Ref<DifficultyController> DifController;
  engine::Ref<EventManager> eventManager;
  engine::Ref<ConectionsManager> conectionsManager;
  engine::Ref<ParticleManager> particleManager;
  engine::Ref<PlayServicesManager> playServices;
  engine::Ref<SpellController> spellController;
  engine::Ref<BadgesController> badgesController;
  engine::Ref<ResourcesGatheringUIManager> resourceGatherer;
  engine::Ref<ItemController> itemController;
  engine::Ref<NotificationsManager> notificationsManager;
  engine::Ref<EnviromentController> enviromentController;
  engine::AssetReference buildingsAssetReference;

  // The simulation's doors to its screens (see Screens): the HUD, the input controller, the frame-rate
  // guard. Each reads the screen the hub holds now; with none, the stand-in when a test or a benchmark
  // set one, else an empty handle.
  ScreensRef hudScreens() const;
  ScreensRef inputScreens() const;
  ScreensRef frameRateGuard() const;
  // The sun and moon, the weather and the music, as the options reach them.
  ScreensRef skyScreens() const;
  ScreensRef weatherScreens() const;
  ScreensRef musicScreens() const;
  // The gathering buttons; empty when the scene has none (no stand-in: without them no button shows).
  ScreensRef gatheringScreens() const;
  ScreensRef cameraScreens() const;
  Screens* standInScreens = nullptr;

  // The hub of the active game scene; nothing in the title scene (which has no hub), before the hub
  // exists or once the application quits. It never makes a hub. The one place that tells the scenes
  // apart by build index: components call it when they wake and keep what they take from the hub.
  static GameController* OfScene();

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnApplicationQuit() override;

  void CheckForDestruction(engine::Scene scene, engine::Scene scene2);
  // Switches a fixed set of the hub's components on or off; for scene controls.
  void ActiveComponents(bool status);
  // Once started: one frame, then a garbage collection every 30 s for as long as it runs.
  engine::Routine GarbageCollectionHandle();

 private:
  void FillFields();
  engine::Routine StartRoutine();

  engine::EventToken sceneChangedToken = 0;
};
