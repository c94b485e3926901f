/*
 * Registers the Text_Enums label, whose behaviour comes from the LocalisedLabel template.
 */
#include "game/localisation/LanguageApply.h"

#include "engine/core/ComponentRegistry.h"

THORNVALE_COMPONENT(LanguageApply, ID_Text, Upper);
