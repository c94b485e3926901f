#include "game/interface/UI_SC0_Menu.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/data/DataManager.h"

THORNVALE_COMPONENT(UI_SC0_Menu);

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

void UI_SC0_Menu::OnDestroy() {
  if (!data) return;
  data->slotLoaded.Unsubscribe(loadedToken);
  data->slotUnavailable.Unsubscribe(unavailableToken);
}

UI_SC0_Menu::SlotCard* UI_SC0_Menu::CardOf(int database) {
  if (database < 0 || database >= SlotCount) {
    engine::Log::Warning("title menu: there is no slot {}", database);
    return nullptr;
  }
  return &cards_[static_cast<std::size_t>(database)];
}

void UI_SC0_Menu::DatabaseLoaded(int database, const SQL::Tablas::Kingdom& k, int invasionNum) {
  if (k.NewGame) return;
  SlotCard* card = CardOf(database);
  if (card == nullptr) return;
  ++reports_;
  card->gameFace = true;
  card->unavailable = false;
  card->kingdomName = k.Name;
  card->mapText = MapText(k.Map);
  card->citizens = k.NCitizens;
  card->invasion = invasionNum;
  card->defeatedEnemies = k.DefeatedEnemies;
}

void UI_SC0_Menu::DatabaseUnavailable(int database) {
  SlotCard* card = CardOf(database);
  if (card == nullptr) return;
  ++reports_;
  *card = SlotCard{};
  card->unavailable = true;
}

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
