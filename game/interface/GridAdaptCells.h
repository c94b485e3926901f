#pragma once

#include "engine/core/Component.h"

// Square cells sized to the grid's rectangle (or its parent's): the height (or with `considerX` the
// width) shared among the grid's constraint count, less the vertical spacing, scaled by the first of
// `aThirdLess` (2/3), `aFourthLess` (3/4), `largeSize` (1.5), `screenGrid` (2) that is set. Unless
// `maintainGridConstraints`, the grid's rows then hold as many cells as fit. Done at start, then the
// content-size fitter switched on with `contentSizeFitterInteraction`. A grid whose constraint count
// is below 1 is left as it is (logged).
class GridAdaptCells : public engine::Component {
 public:
  bool maintainGridConstraints = false;
  bool takeSizeFromParent = true;
  bool aFourthLess = false;
  bool aThirdLess = false;
  bool largeSize = false;
  bool screenGrid = false;
  bool contentSizeFitterInteraction = false;
  bool considerX = false;
  // Not used.
  float gridHeight = 0.0f;
  // The cell edge before the factor, and the constraint count it was shared by.
  float size = 0.0f;
  int constraintForSize = 0;

  void Start() override;
  void AdaptSize();
};
