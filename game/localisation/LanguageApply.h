#pragma once

#include "game/localisation/LocalisedLabel.h"
#include "game/localisation/Text_Enums.h"

// A self-localising label keyed by a Text_Enums member.
class LanguageApply : public LocalisedLabel<Text_Enums> {};
