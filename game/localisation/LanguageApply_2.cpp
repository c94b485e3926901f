/*
 * Registers the TextEnums2 label, whose behaviour comes from the LocalisedLabel template.
 */
#include "game/localisation/LanguageApply_2.h"

#include "engine/core/ComponentRegistry.h"

THORNVALE_COMPONENT(LanguageApply_2, ID_Text, Upper);
