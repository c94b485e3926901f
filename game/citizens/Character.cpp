#include "game/citizens/Character.h"

#include "engine/core/ComponentRegistry.h"

THORNVALE_COMPONENT(Character, id, level, name, kind, race, happiness, leadership, combat, farming, gathering,
                    mining, fishing, trade, craft, workBuilding, shelterBuilding);
