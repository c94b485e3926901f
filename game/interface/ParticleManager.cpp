/*
 * Registers the component type and adds no behaviour of its own.
 */
#include "game/interface/ParticleManager.h"

#include "engine/core/ComponentRegistry.h"

THORNVALE_COMPONENT(ParticleManager);
