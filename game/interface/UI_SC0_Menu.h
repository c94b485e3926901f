#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/data/DB_Selector.h"
#include "game/data/tables/Kingdom.h"

namespace engine {
class GameObject;
}
class DataManager;
class SceneController;
class TextManager;

// The title menu: one card per save slot, showing either its empty face or the running game it holds,
// the story slides before a new game (the ninth step has the scene controller load the map), and the
// rating reminder every few openings. Each card also keeps what it was told, for the title scene's
// checks to read.
class UI_SC0_Menu : public engine::Component {
 public:
  static constexpr int SlotCount = DB_Selector::SlotCount;
  static constexpr int SlideCount = 8;

  // Found at start.
  engine::Ref<TextManager> tm;
  engine::Ref<SceneController> sceneController;
  // The save-slot cards, index = slot: child 0 the empty face, child 1 the summary face with its
  // labels at children 0 (name), 2 (map), 4 (citizens), 6 (invasion) and 8 (enemies defeated).
  std::vector<engine::Ref<engine::GameObject>> GamesContainer;
  // Child 0 holds the slide image; the first rich-text label below it the slide text. Its parent's
  // child 4 is the loading screen.
  engine::Ref<engine::GameObject> StoryContainer;
  engine::Ref<engine::GameObject> RateOpenButton;
  engine::Ref<engine::GameObject> RateContainer;
  // Openings between reminders when the preference "remindRating" is absent.
  int remindRating = 5;
  int gameOpenCounter = 0;
  int currentslide = 0;

  // Listens to the scene's data manager, whose slot check tells it of each slot.
  void Awake() override;
  void OnDestroy() override;
  // The opening count and the rating reminder.
  void Start() override;
  // Shows the first slide and the story panel.
  void ActivateStory();
  // The next slide or, after the eighth, the map scene and the loading screen.
  void NextSlide();

  struct SlotCard {
    // The game face is shown (a running game); otherwise the empty face.
    bool gameFace = false;
    // The slot's file cannot be read: the card says so, and only a new game can use the slot again.
    bool unavailable = false;
    std::string kingdomName;
    // The text key of the map's name ("VALLEY", ...), empty for a map without one.
    std::string mapText;
    int citizens = 0;
    int invasion = 0;
    int defeatedEnemies = 0;
  };

  // A running game in slot `database` (0 to 3): its card shows the kingdom's name, map, population, the
  // last wave `invasionNum` and the enemies defeated. A kingdom still at a new game changes nothing.
  void DatabaseLoaded(int database, const SQL::Tablas::Kingdom& k, int invasionNum);
  // Slot `database` holds a file the game cannot use.
  void DatabaseUnavailable(int database);

  // The text key of map 1 to 4; empty for any other number.
  static std::string MapText(int map);

  const SlotCard& card(int database) const { return cards_.at(static_cast<std::size_t>(database)); }
  // How many summaries and unavailable slots the menu was told of.
  int reports() const { return reports_; }

 private:
  SlotCard* CardOf(int database);
  // Writes the summary face of a card.
  void ShowCard(int database, const SlotCard& card);
  std::string Text(const std::string& key) const;

  std::array<SlotCard, SlotCount> cards_{};
  int reports_ = 0;
  engine::Ref<DataManager> data;
  engine::EventToken loadedToken = 0;
  engine::EventToken unavailableToken = 0;
};
