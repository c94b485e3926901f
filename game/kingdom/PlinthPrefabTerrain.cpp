/*
 * Lists the terrain fields for the component registry; no logic runs here.
 */
#include "game/kingdom/PlinthPrefabTerrain.h"

#include "engine/core/ComponentRegistry.h"

THORNVALE_COMPONENT(PlinthPrefabTerrain, TreeDetection, TreeDetectionRadius, RemoveGrass, RemoveGrassRadius);
