#pragma once

#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "game/interface/panels/PanelHub.h"

namespace engine {
class GameObject;
class RadarSystem;
}  // namespace engine

// The HUD's minimap: its radar shown with the menus or hidden, the two zoom buttons, the three filters
// (passive citizens 0, combatants 1, buildings 2; the King keeps his marker whatever they say) and the
// selected citizen's icon colour. The filters' state is the UI controller's (the simulation asks it
// whether a citizen coming out gets a marker). Bound by name to the HUD's layout.
class MinimapPanel {
 public:
  explicit MinimapPanel(const PanelHub& hub) : hub_(hub) {}

  void Bind(engine::GameObject* hud, std::string_view layout);

  void HideMinimap(bool hide);
  void EnableMiniMap(bool b);
  // Each of the container, the radar and the radar system's object switches to the other state.
  void SwitchMinimapState();
  void WaveMinimapActivate();
  // The zoom changes by `f`, within 0.2 to 3.
  void ChangeMinimapScale(float f);
  void ChangeIconMinimapVisibility(int i);
  void SelectedCitizenMarkerColor(bool newSelectedCitizen, bool selectedCitizenCombatAttitude);

  // The zoom after a step of `f` from `zoom`.
  static float Zoomed(float zoom, float f);

  engine::Ref<engine::GameObject> MinimapRadar, MiniMapIconsBackground, MinimapIconsContainer, MinimapZoomIn,
      MinimapZoomOut;
  engine::Ref<engine::RadarSystem> radar;
  engine::Color citizenIconRadarRegularColorPassive{0.95f, 0.95f, 0.95f, 1.0f};
  engine::Color citizenIconRadarRegularColorOffensive{0.95f, 0.55f, 0.15f, 1.0f};
  engine::Color citizenIconRadarSelectedColor{1.0f, 0.9f, 0.1f, 1.0f};

 private:
  // Markers off for the group shown, or on for those of it outside when it is hidden.
  void SwitchCitizenGroup(bool combatants, bool& shown);

  const PanelHub& hub_;
};
