#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class RadarElement;

// The minimap's radar: its zoom and the marked objects it shows. Every RadarElement in play (enabled on
// an active object) is listed here, whatever radar draws them; the radar's own object may be switched
// off and on without losing its zoom.
class RadarSystem : public Component {
 public:
  // 1 shows the whole map; z shows 1/z of it about the camera's ground point.
  float radarZoom = 1.0f;

  void Awake() override;

  // The radar woken last, or nullptr.
  static RadarSystem* Current();
  // The elements in play, in the order they came into play (a handle may read as empty: its element
  // went with its scene).
  static const std::vector<Ref<RadarElement>>& Elements();

 private:
  friend class RadarElement;
  static void Join(RadarElement* element);
  static void Leave(RadarElement* element);
};

}  // namespace engine
