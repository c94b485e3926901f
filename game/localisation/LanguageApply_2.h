#pragma once

#include "game/localisation/LocalisedLabel.h"
#include "game/localisation/TextEnums2.h"

// A self-localising label keyed by a TextEnums2 member.
class LanguageApply_2 : public LocalisedLabel<TextEnums2> {};
