/*
 * Decides by type what may be placed within a radius and keeps the area in the manager's scene
 * list from Start to OnDestroy.
 */
#include "game/kingdom/PlinthArea.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "game/kingdom/PlinthAssetShelf.h"
#include "game/kingdom/PlinthManager.h"

THORNVALE_COMPONENT(PlinthArea, EntityInstanceId, Radius, AllowPlacement, AllowPlacementOnlyTypes, AllowDestruction,
                    AllowDestructionOnlyTypes);

bool PlinthArea::AllowsPlacementOf(const PlinthType* type) const {
  if (AllowPlacementOnlyTypes.empty()) return AllowPlacement;
  return std::find(AllowPlacementOnlyTypes.begin(), AllowPlacementOnlyTypes.end(), type) !=
         AllowPlacementOnlyTypes.end();
}

void PlinthArea::Start() {
  transform()->AddListener(this);
  listening_ = true;
  // Makes the next Reaches read the position, as moves before the listener was added went
  // unnoticed.
  moved_ = true;
  PlinthManager::AddUnique(PlinthManager::AllAreasInScene, this);
}

void PlinthArea::OnDestroy() {
  // Without a Start there is no listener to remove.
  if (listening_) transform()->RemoveListener(this);
  listening_ = false;
  PlinthManager::RemoveFrom(PlinthManager::AllAreasInScene, this);
}
