#include "game/citizens/CitizenStats.h"

#include "engine/core/ComponentRegistry.h"

THORNVALE_COMPONENT(CitizenStats, id, level, name, kind, race, happiness, leadership, combat, farming,
                    gathering, mining, fishing, trade, craft, workBuilding, shelterBuilding);
