/*
 * Registers the TextEnums2 variant; its behaviour comes from the template base.
 */
#include "game/interface/EnableIFName_2.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/RichText.h"

THORNVALE_COMPONENT(EnableIFName_2, search, obj, Negative_enabled, bt, s);
