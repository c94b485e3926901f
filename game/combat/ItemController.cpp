#include "game/combat/ItemController.h"

#include "engine/core/ComponentRegistry.h"

THORNVALE_COMPONENT(ItemController);

void ItemController::AddItem(int id) {
  SQL::Tablas::PlayerItems item;
  item.Id_Item = id;
  playerItems.push_back(item);
}

void ItemController::ShowItemsObtained() { ++itemsObtainedShown; }
