/*
 * Registers the string-keyed label, whose behaviour comes from the LocalisedLabel template.
 */
#include "game/localisation/LanguageApplyByName.h"

#include "engine/core/ComponentRegistry.h"

THORNVALE_COMPONENT(LanguageApplyByName, ID_Text, Upper);
