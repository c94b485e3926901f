#include "game/combat/Spell.h"

#include "engine/core/ComponentRegistry.h"

// A spell's fields by name, so that a scene may carry a book of its own.
THORNVALE_COMPONENT(Spell, ID, Name, Type, Cost, Radius, Strenght, Duration, DelayToEffect, ExtendedEffect,
                    SingleTarget);
