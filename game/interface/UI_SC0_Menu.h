#pragma once

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/data/DB_Selector.h"
#include "game/data/tables/Kingdom.h"

class DataManager;

// The title menu: one card per save slot, showing either its empty face or the running game it holds, and
// the slot buttons below them (the data manager shows those once every slot is checked). Until the menu has
// its face, each card keeps what it was told, for the title scene's checks to read.
class UI_SC0_Menu : public engine::Component {
 public:
  static constexpr int SlotCount = DB_Selector::SlotCount;

  // Listens to the scene's data manager, whose slot check tells it of each slot.
  void Awake() override;
  void OnDestroy() override;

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

  std::array<SlotCard, SlotCount> cards_{};
  int reports_ = 0;
  engine::Ref<DataManager> data;
  engine::EventToken loadedToken = 0;
  engine::EventToken unavailableToken = 0;
};
