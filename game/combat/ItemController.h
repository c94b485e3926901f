#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/data/tables/ItemDB.h"
#include "game/data/tables/PlayerItems.h"

// The item catalogue and the owned items.
// For now it holds what the kingdom reads of it, takes the items rewards give and takes its turn when a
// saved game loads; the catalogue and the gear come with combat and equipment.
class ItemController : public engine::Component {
 public:
  // The drops of a wave that ended with that score; until the drops are built each call is kept in
  // dropCalls ("PrepareItemRewardsAndUIAnimation(13, 5)": the wave's number, the score).
  void PrepareItemRewardsAndUIAnimation(int waveNum, int score);
  std::vector<std::string> dropCalls;
  // The owned items; the kingdom's statistics show how many.
  std::vector<SQL::Tablas::PlayerItems> playerItems;

  // One owned item more, of the catalogue id, worn by nobody.
  void AddItem(int id);
  // Fills the wave-result panel's strip with the items the last wave won. Until the strip is built, each
  // call is only counted.
  void ShowItemsObtained();
  int itemsObtainedShown = 0;

  // The loader of the item catalogue a saved game calls: set to LoadItems while an item controller is
  // enabled, empty when none has been.
  static std::function<void(const std::vector<SQL::Tablas::ItemDB>&)> loadDBItems;
  // Starts the catalogue's loading, spread over frames: a second, then a frame every tenth item, then
  // LoadItemCombos.
  void LoadItems(const std::vector<SQL::Tablas::ItemDB>& items);
  // The item sets; raises "FinishedLoadingGearItems".
  void LoadItemCombos();

  void OnEnable() override;
  void OnDestroy() override;

 private:
  engine::Routine LoadingItems(std::vector<SQL::Tablas::ItemDB> items);
};
