#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/data/tables/KingdomEvents.h"
#include "game/kingdom/EventStats.h"
#include "game/foundation/ScreensRef.h"

namespace engine {
class Image;
class RichText;
class Text;
class UiLayout;
}  // namespace engine

class AdsManager;
class BuildingController;
class CitizenController;
class EnemyController;
class KingdomController;
class MountController;
class TextManager;
class GameController;

// The random kingdom events. Every few minutes of play, when nothing else holds the player, a panel tells
// a short story and offers two answers; each answer gives or takes up to four things, shown on the panel
// and applied a second later, and the kingdom is saved two seconds after the answer. An event whose first
// answer costs a rewarded video pays that answer only once the video was watched to the end.
//
// An answer applies once; no new event comes while one is on screen; a video's reward pays only the event
// that asked for it.
class InGameEventManager : public engine::Component {
 public:
  // Seconds of play between two events.
  float EventInterval = 420.0f;
  engine::Ref<engine::GameObject> EventPannel, Answer1Pannel, Answer2Pannel, RewardsPannel, EventAdsPannel,
      CloseEvent;
  engine::Ref<engine::RichText> MainEventText, Answer1Text, Answer2Text;
  engine::Ref<engine::Text> Reward1Text, Reward2Text, Reward3Text, Reward4Text;
  engine::Ref<engine::Image> Reward1Image, Reward2Image, Reward3Image, Reward4Image;
  // Where the panel's nodes are found when they are not set one by one: the event panel's layout.
  engine::Ref<engine::UiLayout> EventLayout;
  // One picture per reward kind, in kind order.
  std::string Food, Wood, Stone, Iron, Gold, Citizens, Soldiers, Potions, Beer, Mushrooms, CannonBall, Horse,
      BlackHorse, ArmoredHorse, Stag, Boar, Chobobo, Happiness, Captain, Miner, Wizard, Skeleton, OrcFarmer,
      Ranger, SkeletonWarrior, SkeletonArcher, SkeletonThief, PrisionGuard, OrcSoldier, OrcArcher, OrcShaman,
      Gladiator, Thief, Doctor, Templar, Vampire, Zombie, Witch, Storage, Faith, Housing;
  std::vector<SQL::Tablas::KingdomEvents> DBEvents;
  std::vector<engine::Ref<EventStats>> Events;
  engine::Ref<EventStats> actualEvent;
  std::vector<engine::Ref<EventStats>> evStats;
  // The id of the event shown last (0 at first).
  int lastevent = 0;

  InGameEventManager();
  void Awake() override;
  // Takes what it works with from the hub, once.
  void TakeHub(const GameController& hub);
  void Start() override;

  // Builds one event per row, in order, and raises "FinishLoadingEvents".
  void LoadEvents(const std::vector<SQL::Tablas::KingdomEvents>& kingdom_events);
  // The answer controls: 1 or 2.
  void EventOption(int opt);
  // A rewarded video of the kind "Game_Event_Answer" was watched to the end.
  void AdResult();
  // The close control: hides the panel, turns the minimap back on and releases the menu gate the panel
  // closed when it opened.
  void CloseEventPannel();
  // The event on screen shows its close control (it was answered).
  bool CanClose() const;

  // Draws and shows an event; false when no event may happen now.
  bool NewEvent();
  bool EventConditions(const EventStats& checkstats) const;
  bool CheckRewards(int kind, int amount) const;
  void ActivateRewards(int opt);
  void RewardImages(engine::Image* ChangeSpriteImage, int i) const;
  void CitizenRewards(const std::string& k, int amount);
  engine::Routine EventSpawner();
  engine::Routine ApplyRewards(int reward, int amount);
  engine::Routine ApplyRewardsDB();

  // An event is on screen (shown and not closed).
  bool eventOnScreen() const;
  // The game holds the player: a menu, the tutorial, a placement, a wave, or an event on screen.
  bool Busy() const;

 private:
  std::string Text(const std::string& key) const;
  // The kingdom's value the loss test of a kind looks at; nothing for kinds without one.
  std::optional<int> Held(int kind) const;
  void BindPanelFromLayout();
  // The answer and close controls call EventOption and CloseEventPannel.
  void WireButtons();
  void AnswerDone();

  engine::Ref<TextManager> textManager;
  ScreensRef uIC;
  ScreensRef inputControl;
  engine::Ref<BuildingController> buildingControl;
  engine::Ref<EnemyController> enemyControl;
  engine::Ref<KingdomController> kingdomControl;
  engine::Ref<CitizenController> citizControl;
  engine::Ref<MountController> mountControl;
  engine::Ref<AdsManager> Ads;
  bool shown = false;
  // The shown event was answered (its rewards started).
  bool answered = false;
  // The id of the event whose first answer waits for its video; 0 for none.
  int pendingAdEvent = 0;
};
