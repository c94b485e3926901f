/*
 * Picks which loaded citizens begin outside: 60 rows give a stride of 10, so employed rows 0, 10,
 * 20 and so on do.
 */
#include "game/citizens/CitizenLoadPlan.h"

int CitizenLoadPlan::Stride(int rows) {
  if (rows < 20) return 1;
  if (rows < 50) return 5;
  if (rows < 100) return 10;
  return 20;
}

bool CitizenLoadPlan::StartsOutside(int index, int stride, int workBuilding) {
  return workBuilding == 0 || stride <= 1 || index % stride == 0;
}
