/*
 * Slot numbers count from 0 and the field names from 1, so index 2 returns databaseFile3; other
 * indexes name no template.
 */
#include "game/data/DB_Selector.h"

#include "engine/core/ComponentRegistry.h"

THORNVALE_COMPONENT(DB_Selector, databaseFile1, databaseFile2, databaseFile3, databaseFile4);

std::string DB_Selector::DatabaseSelected(int databaseIndex) const {
  switch (databaseIndex) {
    case 0:
      return databaseFile1;
    case 1:
      return databaseFile2;
    case 2:
      return databaseFile3;
    case 3:
      return databaseFile4;
    default:
      return {};
  }
}
