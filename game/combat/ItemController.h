#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "game/data/tables/PlayerItems.h"

// The item catalogue and the owned items.
// For now it holds what the kingdom reads of it and takes the items rewards give; the catalogue and the
// gear come with combat and equipment.
class ItemController : public engine::Component {
 public:
  // The owned items; the kingdom's statistics show how many.
  std::vector<SQL::Tablas::PlayerItems> playerItems;

  // One owned item more, of the catalogue id, worn by nobody.
  void AddItem(int id);
  // Fills the wave-result panel's strip with the items the last wave won. Until the strip is built, each
  // call is only counted.
  void ShowItemsObtained();
  int itemsObtainedShown = 0;
};
