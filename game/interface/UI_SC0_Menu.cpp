/*
 * Runs the title screen: it fills the save-slot cards, steps through the story slides that lead
 * into the map, and decides when to ask for a rating. Slot data arrives through two data manager
 * events subscribed in Awake; each passes a range check and updates a stored card, and a loaded
 * game is then written to the scene. The text manager and scene controller are looked up later, in
 * Start. Scene nodes are reached by child position, so reordering the children of a slot or of the
 * story container breaks the display.
 */
#include "game/interface/UI_SC0_Menu.h"

#include "engine/core/Application.h"
#include "engine/core/ComponentCall.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextGraphic.h"
#include "game/data/DataManager.h"
#include "game/foundation/SceneController.h"
#include "game/localisation/TextManager.h"

THORNVALE_COMPONENT(UI_SC0_Menu, GamesContainer, StoryContainer, RateOpenButton, RateContainer, remindRating);
THORNVALE_CALLS(UI_SC0_Menu, ActivateStory, NextSlide);

namespace {
engine::GameObject* ChildOf(engine::GameObject* node, int index) {
  if (!node) return nullptr;
  engine::Transform* child = node->transform()->GetChild(index);
  return child ? child->gameObject() : nullptr;
}

// A missing node or one without a text component is skipped silently, so a partly built card still
// fills its other labels.
void WriteLabel(engine::GameObject* node, const std::string& text) {
  if (!node) return;
  if (auto* label = node->GetComponent<engine::TextGraphic>()) label->SetText(text);
}
}  // namespace

void UI_SC0_Menu::Awake() {
  data = engine::FindObjectOfType<DataManager>();
  if (!data) {
    engine::Log::Warning("title menu: the scene has no data manager to show the slots of");
    return;
  }
  loadedToken =
      data->slotLoaded.Subscribe([this](int database, const SQL::Tablas::Kingdom& k, int invasionNum) {
        DatabaseLoaded(database, k, invasionNum);
      });
  unavailableToken = data->slotUnavailable.Subscribe([this](int database) { DatabaseUnavailable(database); });
}

// The two handlers capture this, so they must be removed before the object goes. Without a data
// manager Awake subscribed nothing, and there is nothing to undo.
void UI_SC0_Menu::OnDestroy() {
  if (!data) return;
  data->slotLoaded.Unsubscribe(loadedToken);
  data->slotUnavailable.Unsubscribe(unavailableToken);
}

void UI_SC0_Menu::Start() {
  using engine::PlayerPrefs;
  tm = engine::FindObjectOfType<TextManager>();
  sceneController = engine::FindObjectOfType<SceneController>();
  // The counter holds the launches since the first one or since the last rating prompt: the first
  // launch stores 0, the second 1.
  if (PlayerPrefs::HasKey("gameOpenCounter")) {
    PlayerPrefs::SetInt("gameOpenCounter", PlayerPrefs::GetInt("gameOpenCounter") + 1);
  } else {
    PlayerPrefs::SetInt("gameOpenCounter", 0);
    PlayerPrefs::Save();
  }
  gameOpenCounter = PlayerPrefs::GetInt("gameOpenCounter");
  // The first run only records that no rating was given and stops here, so it cannot show the
  // prompt.
  if (!PlayerPrefs::HasKey("Rated")) {
    PlayerPrefs::SetInt("Rated", 0);
    PlayerPrefs::Save();
    return;
  }
  // The store is on this machine, so it is always reachable: only a rating already given hides the button.
  if (PlayerPrefs::GetInt("Rated") == 1) {
    if (RateOpenButton) RateOpenButton->SetActive(false);
    return;
  }
  // A stored "remindRating" preference takes precedence over the component's own field, which is
  // the fallback.
  const int remind = PlayerPrefs::GetInt("remindRating", remindRating);
  const bool rated = PlayerPrefs::GetInt("Rated", 0) == 1;
  engine::Log::Info("Game open: {}, remind rating: {}, is app rated: {}", gameOpenCounter, remind,
                    rated ? "True" : "False");
  // With a reminder value of 3 and no rating, the counter reaches 3 on the fourth launch. The
  // prompt shows and the counter returns to 0, so it shows again three launches later.
  if (gameOpenCounter >= remind && !rated) {
    if (RateContainer) RateContainer->SetActive(true);
    PlayerPrefs::SetInt("gameOpenCounter", 0);
    PlayerPrefs::Save();
  }
}

// Gives empty text for an empty key, without a text manager, or when the lookup throws; the
// exception is logged and goes no further, so one bad key leaves a blank label.
std::string UI_SC0_Menu::Text(const std::string& key) const {
  if (key.empty() || !tm) return {};
  try {
    return tm->GetTextFromString(key);
  } catch (const std::exception& error) {
    engine::Log::Error("title menu: {}", error.what());
    return {};
  }
}

// Expects an index that CardOf has accepted, since only the upper bound is checked here, against
// the slots the scene really has.
void UI_SC0_Menu::ShowCard(int database, const SlotCard& card) {
  if (database >= static_cast<int>(GamesContainer.size())) return;
  engine::GameObject* slot = GamesContainer[static_cast<std::size_t>(database)].get();
  if (!slot) return;
  if (engine::GameObject* empty = ChildOf(slot, 0)) empty->SetActive(false);
  engine::GameObject* face = ChildOf(slot, 1);
  if (!face) return;
  face->SetActive(true);
  // The values sit at the even children 0 to 8 of the face; the odd ones are left as they are.
  WriteLabel(ChildOf(face, 0), card.kingdomName);
  WriteLabel(ChildOf(face, 2), Text(card.mapText));
  WriteLabel(ChildOf(face, 4), std::to_string(card.citizens));
  WriteLabel(ChildOf(face, 6), std::to_string(card.invasion));
  WriteLabel(ChildOf(face, 8), std::to_string(card.defeatedEnemies));
}

// The slide is filled before the container is shown, so the story appears with its picture and
// text already set.
void UI_SC0_Menu::ActivateStory() {
  NextSlide();
  if (StoryContainer) StoryContainer->SetActive(true);
}

void UI_SC0_Menu::NextSlide() {
  // The number is raised before use, so the slides run up to and including SlideCount. If
  // SlideCount were 5, a call at 4 would show slide 5 and the next call would load the map.
  if (currentslide <= SlideCount - 1) {
    ++currentslide;
    const std::string number = std::to_string(currentslide);
    if (engine::GameObject* picture = ChildOf(StoryContainer.get(), 0))
      if (auto* image = picture->GetComponent<engine::Image>())
        image->sprite = "UI/Story/Game_Story_" + number;
    if (StoryContainer)
      if (auto* label = StoryContainer->GetComponentInChildren<engine::RichText>(true))
        label->SetText(Text("GAME_STORY_" + number));
    return;
  }
  if (sceneController)
    sceneController->LoadSceneReal("MainScene");
  else
    engine::Log::Error("title menu: no scene controller to load the map");
  if (StoryContainer) {
    // The loading screen is child 4 of the story container's parent, a sibling of the container,
    // so it stays visible when the story is hidden.
    engine::Transform* panels = StoryContainer->transform()->parent();
    if (engine::GameObject* loading = panels ? ChildOf(panels->gameObject(), 4) : nullptr)
      loading->SetActive(true);
    StoryContainer->SetActive(false);
  }
}

UI_SC0_Menu::SlotCard* UI_SC0_Menu::CardOf(int database) {
  if (database < 0 || database >= SlotCount) {
    engine::Log::Error("title menu: there is no save slot {}; the summary is ignored", database);
    return nullptr;
  }
  return &cards_[static_cast<std::size_t>(database)];
}

void UI_SC0_Menu::DatabaseLoaded(int database, const SQL::Tablas::Kingdom& k, int invasionNum) {
  SlotCard* card = CardOf(database);
  if (card == nullptr) return;
  // A slot still marked as a new game leaves its card, its scene node and the report count
  // untouched.
  if (k.NewGame) return;
  ++reports_;
  card->gameFace = true;
  card->unavailable = false;
  card->kingdomName = k.Name;
  card->mapText = MapText(k.Map);
  card->citizens = k.NCitizens;
  card->invasion = invasionNum;
  card->defeatedEnemies = k.DefeatedEnemies;
  ShowCard(database, *card);
}

void UI_SC0_Menu::DatabaseUnavailable(int database) {
  SlotCard* card = CardOf(database);
  if (card == nullptr) return;
  // An unreadable slot counts as a report too. The card is reset as a whole first, so no values of
  // an earlier load remain beside the unavailable mark.
  ++reports_;
  *card = SlotCard{};
  card->unavailable = true;
}

// Returns a text key, not the displayed name; ShowCard translates it. An unknown map number gives
// an empty key, which Text turns into a blank label.
std::string UI_SC0_Menu::MapText(int map) {
  switch (map) {
    case 1:
      return "VALLEY";
    case 2:
      return "ISLAND";
    case 3:
      return "DESSERT";
    case 4:
      return "MUSHROOM_FOREST";
    default:
      return {};
  }
}
