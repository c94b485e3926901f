#include "game/kingdom/PlinthEntity.h"
