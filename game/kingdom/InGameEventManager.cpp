/*
 * Loads the kingdom's random events, shows one at intervals and applies the answer the player
 * picks. Loading steps registered with the data manager turn rows into EventStats components; the
 * EventSpawner routine then waits until the game is free and has NewEvent draw one whose losses
 * the kingdom can bear. EventOption settles an answer directly, or asks for a video and leaves the
 * payment to AdResult. Both paths end in ActivateRewards, which starts delayed routines for the
 * rewards and one later save. The flags shown, answered and pendingAdEvent tie these steps
 * together and keep an answer from paying twice.
 */
#include "game/data/DataManager.h"
#include "game/kingdom/InGameEventManager.h"

#include <array>
#include <cstdlib>
#include <exception>

#include "engine/core/ComponentCall.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/WaitForSeconds.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBind.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiPath.h"
#include "game/citizens/CitizenController.h"
#include "game/citizens/CitizenKind.h"
#include "game/combat/EnemyController.h"
#include "game/combat/MountController.h"
#include "game/foundation/DelayController.h"
#include "game/foundation/EventManager.h"
#include "game/foundation/GameController.h"
#include "game/kingdom/BuildingController.h"
#include "game/kingdom/EventRewardKind.h"
#include "game/kingdom/KingdomController.h"
#include "game/kingdom/KingdomEventDraw.h"
#include "game/localisation/TextManager.h"
#include "game/services/AdsManager.h"

THORNVALE_COMPONENT(InGameEventManager, EventInterval, EventPannel, Answer1Pannel, Answer2Pannel,
                    RewardsPannel, EventAdsPannel, CloseEvent, MainEventText, Answer1Text, Answer2Text,
                    Reward1Text, Reward2Text, Reward3Text, Reward4Text, Reward1Image, Reward2Image,
                    Reward3Image, Reward4Image, EventLayout, Food, Wood, Stone, Iron, Gold, Citizens,
                    Soldiers, Potions, Beer, Mushrooms, CannonBall, Horse, BlackHorse, ArmoredHorse, Stag,
                    Boar, Chobobo, Happiness, Captain, Miner, Wizard, Skeleton, OrcFarmer, Ranger,
                    SkeletonWarrior, SkeletonArcher, SkeletonThief, PrisionGuard, OrcSoldier, OrcArcher,
                    OrcShaman, Gladiator, Thief, Doctor, Templar, Vampire, Zombie, Witch, Storage, Faith,
                    Housing);
THORNVALE_CALLS(InGameEventManager, EventOption, CloseEventPannel);

namespace {

using M = InGameEventManager;
// The picture of each reward kind, in kind order.
constexpr std::array<std::string M::*, EventRewardKind::Count> pictures = {
    &M::Food,           &M::Wood,          &M::Stone,        &M::Iron,         &M::Gold,
    &M::Citizens,       &M::Soldiers,      &M::Potions,      &M::Beer,         &M::Mushrooms,
    &M::CannonBall,     &M::Horse,         &M::BlackHorse,   &M::ArmoredHorse, &M::Stag,
    &M::Boar,           &M::Chobobo,       &M::Happiness,    &M::Captain,      &M::Miner,
    &M::Wizard,         &M::Skeleton,      &M::OrcFarmer,    &M::Ranger,       &M::SkeletonWarrior,
    &M::SkeletonArcher, &M::SkeletonThief, &M::PrisionGuard, &M::OrcSoldier,   &M::OrcArcher,
    &M::OrcShaman,      &M::Gladiator,     &M::Thief,        &M::Doctor,       &M::Templar,
    &M::Vampire,        &M::Zombie,        &M::Witch,        &M::Storage,      &M::Faith,
    &M::Housing};

void SetShown(engine::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

InGameEventManager::InGameEventManager() {
  // The name is the one Start passes to StartCoroutine, so change both together.
  RegisterRoutine("EventSpawner", [this] { return EventSpawner(); });
}

void InGameEventManager::Awake() {
  if (const GameController* hub = GameController::OfScene()) TakeHub(*hub);
}

// The panel is bound before the buttons are wired, because WireButtons reads the fields that
// binding fills. The spawner starts last.
void InGameEventManager::Start() {
  BindPanelFromLayout();
  WireButtons();
  StartCoroutine("EventSpawner", EventSpawner());
}

void InGameEventManager::TakeHub(const GameController& hub) {
  if (DataManager* data = hub.dM.get()) {
    // Both steps read k_events when they run, not when they are registered, so rows that arrive in
    // between are seen. The first keeps a plain copy of the rows, the second builds the components
    // from them.
    data->loading.Register("events' rows", this, [this, data] { DBEvents = data->k_events; });
    data->loading.Register("events", this, [this, data] { LoadEvents(data->k_events); });
  }
  textManager = hub.textManager;
  uIC = hub.hudScreens();
  inputControl = hub.inputScreens();
  buildingControl = hub.buildingControl;
  enemyControl = hub.enemyControl;
  kingdomControl = hub.kingdomControl;
  citizControl = hub.citizControl;
  mountControl = hub.mountControl;
  Ads = hub.Ads;
}

// Falls back to the key itself when there is no text manager or the lookup throws, so a text that
// can't be read is shown as its key and does not stop the event.
std::string InGameEventManager::Text(const std::string& key) const {
  if (!textManager) return key;
  try {
    return textManager->GetTextFromString(key);
  } catch (const std::exception& error) {
    engine::Log::Error("kingdom events: the text {} could not be read: {}", key, error.what());
    return key;
  }
}

void InGameEventManager::BindPanelFromLayout() {
  // Without a placed layout the fields keep whatever the scene data gave them. The paths below
  // must match the node names in the layout, spelling included.
  engine::GameObject* root = EventLayout ? EventLayout->placed() : nullptr;
  if (!root) return;
  engine::UiBind::Field(EventPannel, root, "");
  engine::UiBind::Field(MainEventText, root, "MainEventText");
  engine::UiBind::Field(Answer1Pannel, root, "Answer1Pannel");
  engine::UiBind::Field(Answer1Text, root, "Answer1Pannel/Answer1Text");
  engine::UiBind::Field(Answer2Pannel, root, "Answer2Pannel");
  engine::UiBind::Field(Answer2Text, root, "Answer2Pannel/Answer2Text");
  engine::UiBind::Field(RewardsPannel, root, "RewardsPannel");
  engine::UiBind::Field(Reward1Text, root, "RewardsPannel/Reward1/Reward1Text");
  engine::UiBind::Field(Reward2Text, root, "RewardsPannel/Reward2/Reward2Text");
  engine::UiBind::Field(Reward3Text, root, "RewardsPannel/Reward3/Reward3Text");
  engine::UiBind::Field(Reward4Text, root, "RewardsPannel/Reward4/Reward4Text");
  engine::UiBind::Field(Reward1Image, root, "RewardsPannel/Reward1/Reward1Image");
  engine::UiBind::Field(Reward2Image, root, "RewardsPannel/Reward2/Reward2Image");
  engine::UiBind::Field(Reward3Image, root, "RewardsPannel/Reward3/Reward3Image");
  engine::UiBind::Field(Reward4Image, root, "RewardsPannel/Reward4/Reward4Image");
  engine::UiBind::Field(EventAdsPannel, root, "EventAdsPannel");
  engine::UiBind::Field(CloseEvent, root, "CloseEvent");
}

void InGameEventManager::WireButtons() {
  engine::UiBind::OnClick(Answer1Pannel.get(), [this] { EventOption(1); });
  engine::UiBind::OnClick(Answer2Pannel.get(), [this] { EventOption(2); });
  engine::UiBind::OnClick(CloseEvent.get(), [this] { CloseEventPannel(); });
}

// Adds one EventStats component per row, gathers them from the object, then copies row a into
// component a. Events and evStats refer to the same components, not to copies.
void InGameEventManager::LoadEvents(const std::vector<SQL::Tablas::KingdomEvents>& kingdom_events) {
  const int count = static_cast<int>(kingdom_events.size());
  for (int i = 1; i <= count; ++i) {
    // The casts keep the division fractional: row 3 of 12 reports 0.25, where whole numbers would
    // give 0 until the last row.
    if (uIC)
      uIC->UpdateLoadingCategory("LISTENING_NEW_RUMORS", static_cast<float>(i) / static_cast<float>(count));
    gameObject()->AddComponent<EventStats>();
  }
  evStats.clear();
  for (EventStats* stats : GetComponents<EventStats>()) evStats.emplace_back(stats);
  DBEvents = kingdom_events;
  // Stops at the shorter of the two lists, so neither index can run past its end.
  for (std::size_t a = 0; a < kingdom_events.size() && a < evStats.size(); ++a) {
    evStats[a]->CopyFrom(kingdom_events[a]);
    Events.push_back(evStats[a]);
  }
  // A missing event bus is logged and the loaded events stay usable; other exceptions pass on to
  // the caller.
  try {
    EventManager::TriggerEvent("FinishLoadingEvents");
  } catch (const EventManager::MissingBusError& error) {
    engine::Log::Error("kingdom events: {}", error.what());
  }
}

bool InGameEventManager::eventOnScreen() const {
  // The flag alone is not enough when a panel exists: a panel deactivated elsewhere counts as off
  // screen. Without a panel the flag decides.
  return shown && (!EventPannel || EventPannel->activeSelf());
}

bool InGameEventManager::Busy() const {
  // Controllers that are missing count as not busy, so a scene without some of them can still get
  // events.
  return (inputControl && inputControl->MenusActive()) || (uIC && uIC->IsTutorialActive()) ||
         (buildingControl && buildingControl->BuildingInPlacement) ||
         (enemyControl && enemyControl->kingdomUnderAttack) || eventOnScreen();
}

engine::Routine InGameEventManager::EventSpawner() {
  for (;;) {
    // The interval is waited anew after every attempt, whether or not an event came. With the
    // default of 420 seconds and a player found busy once, the attempt comes about 450 seconds
    // after the wait began.
    co_await engine::WaitForSeconds{EventInterval};
    while (Busy()) co_await DelayController::WaitThirtySeconds;
    // A new event hides the close control so that it has to be answered first; AnswerDone shows it
    // again.
    if (NewEvent()) SetShown(CloseEvent.get(), false);
  }
}

// Draws one of the events that may happen now, resets the answer state and opens the panel. When
// nothing can be drawn it returns before touching any state, so the panel and the last event stay
// as they were.
bool InGameEventManager::NewEvent() {
  std::vector<int> ids;
  std::vector<bool> eligible;
  for (const auto& event : Events) {
    // Both lists get an entry for every event, even an empty reference, which goes in as id 0 and
    // not eligible. This keeps positions aligned with Events, so the drawn index can be used on it
    // directly.
    ids.push_back(event ? event->id : 0);
    eligible.push_back(event && EventConditions(*event));
  }
  const auto drawn = KingdomEventDraw::Draw(ids, eligible, lastevent);
  if (!drawn) {
    engine::Log::Info("kingdom events: no event may happen now ({} loaded)", Events.size());
    return false;
  }
  actualEvent = Events[*drawn];
  // Handed to the next draw as the event shown last.
  lastevent = actualEvent->id;
  answered = false;
  // Drops any video still awaited for an earlier event, so its late result finds nothing waiting.
  pendingAdEvent = 0;
  shown = true;
  if (MainEventText) MainEventText->SetText(Text(actualEvent->description));
  if (Answer1Text) Answer1Text->SetText(Text(actualEvent->option1));
  if (Answer2Text) Answer2Text->SetText(Text(actualEvent->option2));
  SetShown(EventAdsPannel.get(), actualEvent->eventAds);
  SetShown(RewardsPannel.get(), false);
  SetShown(Answer1Pannel.get(), true);
  SetShown(Answer2Pannel.get(), true);
  SetShown(EventPannel.get(), true);
  if (uIC) uIC->EnableMiniMap(false);
  // Takes the menu gate, which CloseEventPannel gives back. Since Busy also looks at the menus,
  // this holds the spawner back too.
  if (inputControl) inputControl->ActivateMenu(true);
  return true;
}

// Looks up how much the kingdom has of a kind, by the source its EventRewardKind entry names. An
// empty result means there is no value to test and CheckRewards lets the loss through; 0 means the
// kingdom has none, which is also the answer when the needed controller is missing.
std::optional<int> InGameEventManager::Held(int kind) const {
  const EventRewardKind& entry = EventRewardKind::Of(kind);
  const KingdomController* kingdom = kingdomControl.get();
  const CitizenController* citizens = citizControl.get();
  switch (entry.held) {
    case EventRewardKind::Held::None:
      return std::nullopt;
    case EventRewardKind::Held::Field: {
      if (!kingdom) return 0;
      // A field the ledger gives no count for is treated as having no value, not as zero.
      if (const int* count = kingdom->ledger.Count(entry.field)) return *count;
      return std::nullopt;
    }
    case EventRewardKind::Held::Mounts:
      return kingdom ? kingdom->Mounts() : 0;
    case EventRewardKind::Held::CitizenRows:
      return citizens && citizens->citizenData ? static_cast<int>(citizens->citizenData->size()) : 0;
    case EventRewardKind::Held::CitizensOfKind:
      if (const auto kind = CitizenKindFromName(entry.name); citizens && kind)
        return citizens->GetCitizenAmountByKind(*kind);
      return 0;
    case EventRewardKind::Held::AverageHappiness: {
      // Leaves early on an empty roster, which would otherwise divide by zero below.
      if (!citizens || !citizens->citizenData || citizens->citizenData->empty()) return 0;
      long long sum = 0;
      for (const auto& row : *citizens->citizenData) sum += row.Happiness;
      // The average is cut to a whole number: happiness of 50, 60 and 71 sums to 181 and gives 60.
      // The wide sum keeps a large roster from overflowing.
      return static_cast<int>(sum / static_cast<long long>(citizens->citizenData->size()));
    }
  }
  return std::nullopt;
}

bool InGameEventManager::CheckRewards(int kind, int amount) const {
  const std::optional<int> held = Held(kind);
  // Kinds the kingdom holds no value of can always be taken.
  return !held || KingdomEventDraw::CanTake(*held, amount);
}

bool InGameEventManager::EventConditions(const EventStats& checkstats) const {
  // Slots 1 to 4 belong to the first answer and 5 to 8 to the second. All eight are tested, so an
  // event is ruled out if either answer would take something the kingdom can't give. Gains and
  // empty slots are not tested.
  for (int slot = 1; slot <= 8; ++slot) {
    const int amount = checkstats.RewardAmount(slot);
    if (amount < 0 && !CheckRewards(checkstats.RewardKind(slot), amount)) return false;
  }
  return true;
}

void InGameEventManager::EventOption(int opt) {
  // Ignores clicks without an event, after an answer, or with a number other than 1 and 2.
  if (!actualEvent || answered || (opt != 1 && opt != 2)) return;
  // The video path leaves answered unset, so the second answer can still be picked while the video
  // is pending. If it is, AdResult refuses the video's reward.
  if (opt == 1 && actualEvent->eventAds) {
    if (MainEventText) MainEventText->SetText(Text(actualEvent->resolution1));
    if (!Ads) {
      engine::Log::Error("kingdom events: there is no ads manager for the answer of event {}",
                         actualEvent->id);
      return;
    }
    // Set before the video is requested, so the id is already in place whenever the result
    // arrives.
    pendingAdEvent = actualEvent->id;
    // A video not watched to the end leaves the answers open and nothing waiting for a reward.
    Ads->ShowRewardedVideo("Game_Event_Answer", [this, asked = pendingAdEvent](AdsManager::Outcome outcome) {
      if (outcome != AdsManager::Outcome::Finished && pendingAdEvent == asked) pendingAdEvent = 0;
    });
    return;
  }
  if (MainEventText)
    MainEventText->SetText(Text(opt == 1 ? actualEvent->resolution1 : actualEvent->resolution2));
  // Set before the rewards start, so a second click can't start them again.
  answered = true;
  ActivateRewards(opt);
  AnswerDone();
}

// Pays the first answer of the event on hand, provided it is unanswered and its id is the one
// waiting. Clearing the wait and setting answered before paying means a repeated report is refused
// with a warning.
void InGameEventManager::AdResult() {
  if (!actualEvent || answered || pendingAdEvent == 0 || pendingAdEvent != actualEvent->id) {
    engine::Log::Warning("kingdom events: a video's reward came with no event waiting for it");
    return;
  }
  pendingAdEvent = 0;
  answered = true;
  ActivateRewards(1);
  AnswerDone();
}

void InGameEventManager::AnswerDone() {
  SetShown(RewardsPannel.get(), true);
  SetShown(Answer1Pannel.get(), false);
  SetShown(Answer2Pannel.get(), false);
  SetShown(CloseEvent.get(), true);
}

void InGameEventManager::CloseEventPannel() {
  // Read before the flag and the panel are changed, since both feed eventOnScreen. Thus a second
  // close does not release a menu gate that something else may hold by then.
  const bool wasOnScreen = eventOnScreen();
  shown = false;
  SetShown(EventPannel.get(), false);
  if (uIC) uIC->EnableMiniMap(true);
  if (wasOnScreen && inputControl) inputControl->ActivateMenu(false);
}

bool InGameEventManager::CanClose() const {
  // If the panel has no close control, an event on screen can be closed at any time.
  return eventOnScreen() && (!CloseEvent || CloseEvent->activeInHierarchy());
}

// Fills the four reward places from the chosen answer's slots and starts one routine per non-empty
// slot. The places show the amounts at once, while the kingdom changes a second later.
void InGameEventManager::ActivateRewards(int opt) {
  const std::array<engine::Text*, 4> labels = {Reward1Text.get(), Reward2Text.get(), Reward3Text.get(),
                                               Reward4Text.get()};
  const std::array<engine::Image*, 4> images = {Reward1Image.get(), Reward2Image.get(), Reward3Image.get(),
                                                Reward4Image.get()};
  // Text and picture of a place are shown or hidden as a pair, and either may be missing.
  const auto place = [&](std::size_t i, bool visible) {
    if (labels[i]) labels[i]->gameObject()->SetActive(visible);
    if (images[i]) images[i]->gameObject()->SetActive(visible);
  };
  if ((opt == 1 || opt == 2) && actualEvent) {
    const int first = opt == 1 ? 1 : 5;
    if (actualEvent->RewardAmount(first) == 0) {
      // An answer whose first slot is empty gives nothing, whatever the others hold.
      for (std::size_t i = 0; i < 4; ++i) place(i, false);
    } else {
      for (std::size_t i = 0; i < 4; ++i) {
        // For the second answer, place 2 (the third) reads slot 5 + 2 = 7.
        const int slot = first + static_cast<int>(i);
        const int kind = actualEvent->RewardKind(slot);
        const int amount = actualEvent->RewardAmount(slot);
        if (amount == 0) {
          place(i, false);
          continue;
        }
        if (labels[i]) labels[i]->SetText(std::to_string(amount));
        RewardImages(images[i], kind);
        place(i, true);
        // These routines run side by side, each with its own one-second wait, so four rewards do
        // not take four seconds.
        StartCoroutine(ApplyRewards(kind, amount));
      }
    }
  }
  // One save covers the whole answer and is started even when it gives nothing.
  StartCoroutine(ApplyRewardsDB());
  SetShown(CloseEvent.get(), true);
}

void InGameEventManager::RewardImages(engine::Image* ChangeSpriteImage, int i) const {
  if (!ChangeSpriteImage || i < 1 || i > EventRewardKind::Count) return;
  // Kinds count from 1 and the table from 0, so kind 5 takes entry 4, Gold. The table's order must
  // follow the kind numbers; too few entries would still compile and leave null member pointers at
  // its end.
  ChangeSpriteImage->sprite = this->*pictures[static_cast<std::size_t>(i - 1)];
}

// Adds or removes citizens one at a time, by the sign of the amount: 3 adds three of the kind, -3
// asks for three removals by name, and 0 does nothing. Only the adding side checks the name here,
// and it adds nobody if the name is unknown.
void InGameEventManager::CitizenRewards(const std::string& k, int amount) {
  CitizenController* citizens = citizControl.get();
  if (!citizens) return;
  if (amount > 0) {
    const auto kind = CitizenKindFromName(k);
    if (!kind) {
      engine::Log::Error("A kingdom event grants citizens of kind '{}', which names none", k);
      return;
    }
    for (int i = 0; i < amount; ++i) citizens->AddSpecificCitizen(*kind, 1);
  } else
    for (int i = 0; i < -amount; ++i) citizens->KillSpecificKindCitizen(k);
}

// Waits a second, then applies one reward by the effect its kind's entry names. The controllers
// are looked up after the wait, and an effect whose controller is missing is skipped.
engine::Routine InGameEventManager::ApplyRewards(int reward, int amount) {
  co_await DelayController::WaitOneSecond;
  const EventRewardKind& entry = EventRewardKind::Of(reward);
  switch (entry.effect) {
    case EventRewardKind::Effect::Nothing:
      break;
    case EventRewardKind::Effect::Resource:
      if (kingdomControl) kingdomControl->AddKingdomFieldResource(entry.field, amount, false);
      break;
    case EventRewardKind::Effect::Citizens:
      CitizenRewards(std::string(entry.name), amount);
      break;
    case EventRewardKind::Effect::Happiness:
      if (citizControl) citizControl->ManageHappiness(amount, false);
      break;
    case EventRewardKind::Effect::Mounts:
      for (int i = 0; i < amount; ++i) {
        // Mounts are handed over one by one, with a wait after each, and the name picks which
        // mount is given.
        if (mountControl) mountControl->EventMounts(std::string(entry.name));
        co_await DelayController::WaitPoint1s;
      }
      break;
  }
}

engine::Routine InGameEventManager::ApplyRewardsDB() {
  // Waits longer than the one second in ApplyRewards, so resources and citizens are in before the
  // kingdom is written.
  co_await DelayController::WaitTwoSeconds;
  if (kingdomControl) kingdomControl->UpdateKingdomStorage();
}
