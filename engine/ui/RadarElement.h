#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {

// What a marked object shows on the minimap: its icon, in a colour code may change (the selected
// citizen's), counted under its kind ("building", "citizen" or "enemy"). It is on the radar while it is
// in play, at its object's position.
class RadarElement : public Component {
 public:
  std::string icon = "Radar/Citizen";
  Color color = Color::white();
  std::string kind = "citizen";
  // The icon's side in reference pixels.
  float size = 8.0f;

  void SetColor(const Color& c) { color = c; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  bool joined = false;
};

}  // namespace engine
