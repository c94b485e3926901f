#pragma once

#include <string>

#include "game/localisation/LocalisedLabel.h"

// A self-localising label keyed by a text key named in full, for the texts whose keys the game puts
// together at run time and that no key list holds ("BUILDING_REDBANNER").
class LanguageApplyByName : public LocalisedLabel<std::string> {};
