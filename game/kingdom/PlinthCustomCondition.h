#pragma once

#include "game/kingdom/PlinthCustomConditionEnum.h"

// One switch of a placement condition.
struct PlinthCustomCondition {
  PlinthCustomConditionEnum ConditionType = PlinthCustomConditionEnum::CantDestroy;
};
