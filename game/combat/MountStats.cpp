#include "game/combat/MountStats.h"

#include "engine/core/ComponentRegistry.h"

THORNVALE_COMPONENT(MountStats, CombatBonus);
