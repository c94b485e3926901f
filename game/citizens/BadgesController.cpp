#include "game/citizens/BadgesController.h"

#include "engine/core/ComponentRegistry.h"
#include "game/citizens/Character.h"

THORNVALE_COMPONENT(BadgesController);

void BadgesController::CheckGameSupportBadge(Character& citizen) { gameSupportOffers.push_back(citizen.Id()); }
