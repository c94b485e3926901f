#pragma once

#include "game/citizens/Character.h"

// The component on every citizen of the kingdom.
class CitizenStats : public Character {};
