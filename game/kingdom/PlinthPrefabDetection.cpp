/*
 * Lists the surface-check fields for the component registry; no logic runs here.
 */
#include "game/kingdom/PlinthPrefabDetection.h"

#include "engine/core/ComponentRegistry.h"

THORNVALE_COMPONENT(PlinthPrefabDetection, DetectionShape, DetectionCustomShapes, DetectionSize, SlopeLimit);
