#pragma once

#include "game/interface/EnableIFNameOf.h"

// EnableIFNameOf keyed by a TextEnums2 member.
class EnableIFName_2 : public EnableIFNameOf<TextEnums2> {};
