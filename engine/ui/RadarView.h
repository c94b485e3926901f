#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/ui/SpriteLooks.h"
#include "engine/ui/Widget.h"

namespace engine {

class RadarSystem;
class Terrain;

// The minimap's picture in its node's rectangle: the map's ground and water as coarse flat quads read
// from the height grid, then an icon for each radar element in view, everything clipped to the
// rectangle. At zoom 1 it shows the whole 320 m map; at zoom z, 320/z m about the point of the ground the
// main camera looks at (the map's middle without a camera). North (+z) is up.
class RadarView : public Widget {
 public:
  // The radar whose zoom it shows; the last one woken when unset.
  Ref<RadarSystem> radar;
  Color waterColor{0.23f, 0.45f, 0.72f, 1.0f};
  Color lowColor{0.36f, 0.58f, 0.30f, 1.0f};
  Color midColor{0.45f, 0.64f, 0.33f, 1.0f};
  Color highColor{0.58f, 0.62f, 0.40f, 1.0f};

  // What a frame shows, in canvas pixels, and how many icons of each kind.
  struct Frame {
    float zoom = 1.0f;
    // The world square in view: its middle and side.
    float centreX = 0.0f, centreZ = 0.0f, side = 320.0f;
    int buildings = 0, citizens = 0, enemies = 0;
  };
  // The view and the icons' counts as they would be drawn in `rect`.
  Frame Measure(const Rect& rect) const;

  void Draw(Renderer& renderer, const Rect& rect, float scale) const override;
  // The ground drawn when no map is in play (a benchmark's own); the map in play's otherwise.
  void SetTerrain(const Terrain* terrain) { ownTerrain = terrain; }
  // "radar zoom=Z buildings=B citizens=C enemies=E": the icons a frame in its rectangle shows now.
  void DescribeState(std::string& line) const override;

 private:
  struct Run {
    // World cells [x0, x1) x [z0, z0 + 10) of one kind of ground.
    float x0, x1, z0;
    int kind;
  };
  float Zoom() const;
  void Centre(Frame& frame) const;
  // Counts (and, with a renderer, draws) the icons in view.
  void Icons(Frame& frame, const Rect& rect, Renderer* renderer, float scale) const;
  const std::vector<Run>& Ground(const Terrain& terrain) const;

  const Terrain* ownTerrain = nullptr;
  mutable const Terrain* groundOf = nullptr;
  mutable std::vector<Run> ground;
  mutable std::map<std::string, SpriteLooks::Look, std::less<>> looks;
};

}  // namespace engine
