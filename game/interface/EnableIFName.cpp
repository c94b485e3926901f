/*
 * Registers the Text_Enums variant; its behaviour comes from the template base.
 */
#include "game/interface/EnableIFName.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/RichText.h"

THORNVALE_COMPONENT(EnableIFName, search, obj, Negative_enabled, bt, s);
