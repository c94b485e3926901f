#pragma once

// How a saved roster comes back without every citizen walking at once: every stride-th citizen with a
// job, and every jobless one, is placed outside; the others start inside their workplaces.
class CitizenLoadPlan {
 public:
  // 1 below 20 rows, 5 below 50, 10 below 100, else 20.
  static int Stride(int rows);
  // Row `index` (0-based) of a citizen whose work building is `workBuilding` (0 = none).
  static bool StartsOutside(int index, int stride, int workBuilding);
  // Dead rows make no figure and wait no frame, but a long run of them (a kingdom that lost a thousand
  // citizens) is still several milliseconds of work: a frame is waited after this many in a row.
  static constexpr int DeadRowsPerFrame = 100;
};
