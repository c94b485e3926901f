#include "game/interface/SunMoon.h"

#include "engine/core/ComponentRegistry.h"

THORNVALE_COMPONENT(SunMoon, DayNightOn);
