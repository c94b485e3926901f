#pragma once

#include "game/interface/EnableIFNameOf.h"

// EnableIFNameOf keyed by a Text_Enums member.
class EnableIFName : public EnableIFNameOf<Text_Enums> {};
