/*
 * Turns the HUD's minimap buttons into changes of what the radar shows and how far it zooms.
 * Binding looks the nodes up by name and hooks the buttons to the methods here; a node that was
 * not found stays empty and later calls skip it. Whether the map shows is read from the nodes' own
 * active flags, and the filter flags live in the UI controller, so the panel keeps no copy of
 * either. A filter click works on the markers of citizens or buildings, not on the radar.
 */
#include "game/interface/panels/MinimapPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RadarElement.h"
#include "engine/ui/RadarSystem.h"
#include "engine/ui/RadarView.h"
#include "game/assets/PoolingSystem.h"
#include "game/citizens/CitizenController.h"
#include "game/citizens/CitizenStats.h"
#include "game/interface/UIController.h"
#include "game/interface/panels/PanelBinder.h"
#include "game/interface/panels/PanelShow.h"
#include "game/kingdom/BuildingController.h"

void MinimapPanel::Bind(engine::GameObject* hud, std::string_view layout) {
  if (!hud) return;
  PanelBinder nodes(hud, "MinimapPanel", layout);
  nodes.Node(MinimapRadar, "MinimapRadar");
  nodes.Node(MiniMapIconsBackground, "MiniMapIconsBackground");
  nodes.Node(MinimapIconsContainer, "MinimapIconsContainer");
  nodes.Node(MinimapZoomIn, "MinimapZoomIn");
  nodes.Node(MinimapZoomOut, "MinimapZoomOut");
  nodes.Click("MinimapZoomIn", [this] { ChangeMinimapScale(0.5f); });
  nodes.Click("MinimapZoomOut", [this] { ChangeMinimapScale(-0.5f); });
  // The map's own switch: away when it shows, back with its buttons when it does not.
  nodes.Click("MinimapButton", [this] {
    if (MinimapRadar && MinimapRadar->activeSelf())
      SwitchMinimapState();
    else
      WaveMinimapActivate();
  });
  nodes.Click("MinimapFilterPassive", [this] { ChangeIconMinimapVisibility(0); });
  nodes.Click("MinimapFilterCombat", [this] { ChangeIconMinimapVisibility(1); });
  nodes.Click("MinimapFilterBuildings", [this] { ChangeIconMinimapVisibility(2); });
  // A view that already has a radar system keeps it; only an empty one is given the panel's.
  if (engine::RadarView* view = MinimapRadar ? MinimapRadar->GetComponent<engine::RadarView>() : nullptr)
    if (!view->radar) view->radar = radar;
}

void MinimapPanel::HideMinimap(bool hide) {
  PanelShow::Set(MinimapRadar.get(), !hide);
  PanelShow::Set(MiniMapIconsBackground.get(), !hide);
}

void MinimapPanel::SwitchMinimapState() {
  for (engine::GameObject* node : {MinimapIconsContainer.get(), MinimapRadar.get()})
    if (node) node->SetActive(!node->activeSelf());
  if (engine::RadarSystem* system = radar.get()) system->gameObject()->SetActive(!system->gameObject()->activeSelf());
}

void MinimapPanel::EnableMiniMap(bool b) {
  // The two calls below overrule the switch for the radar and the container, so `b` has the last
  // word on those nodes.
  if (MinimapZoomIn && MinimapZoomIn->activeSelf()) SwitchMinimapState();
  PanelShow::Set(MinimapRadar.get(), b);
  PanelShow::Set(MinimapIconsContainer.get(), b);
}

void MinimapPanel::WaveMinimapActivate() {
  for (engine::GameObject* node :
       {MinimapRadar.get(), MinimapIconsContainer.get(), MinimapZoomIn.get(), MinimapZoomOut.get()})
    PanelShow::Set(node, true);
}

float MinimapPanel::Zoomed(float zoom, float f) {
  if (f > 0.0f) return zoom + f < 3.0f ? zoom + f : 3.0f;
  return zoom + f <= 0.2f ? 0.2f : zoom + f;
}

void MinimapPanel::ChangeMinimapScale(float f) {
  // Without a bound radar the zoom goes to the system that is current.
  engine::RadarSystem* system = radar ? radar.get() : engine::RadarSystem::Current();
  if (system) system->radarZoom = Zoomed(system->radarZoom, f);
}

void MinimapPanel::SwitchCitizenGroup(bool combatants, bool& shown) {
  CitizenController* roster = hub_.citizens.get();
  if (roster)
    for (const auto& ref : roster->citizenList) {
      CitizenStats* citizen = ref.get();
      // The King (id 1) keeps his marker whatever the filters say.
      if (!citizen || citizen->combatAttitude != combatants || citizen->Id() <= 1) continue;
      // `shown` still holds the state before the click throughout the loop, so the whole group is
      // treated alike.
      if (shown) {
        if (engine::GameObject* marker = citizen->Marker.get()) PoolingSystem::DestroyAPS(marker);
        // The marker has gone back to the pool, so the citizen must not keep pointing at it.
        citizen->Marker = nullptr;
      } else if (!citizen->Working() && !citizen->Sheltering()) {
        roster->GiveMarker(*citizen, citizen->transform()->position(), false);
      }
    }
  // Flipped last, and also when there is no roster, so the filter's state follows the click either
  // way.
  shown = !shown;
}

void MinimapPanel::ChangeIconMinimapVisibility(int i) {
  UIController* ui = hub_.ui.get();
  if (!ui) return;
  switch (i) {
    case 2:
      // Flipped before the call, because the buildings are handed the new state.
      ui->minimapBuildingsShown = !ui->minimapBuildingsShown;
      if (BuildingController* buildings = hub_.buildings.get())
        buildings->ChangeBuildingMinimapMarkers(ui->minimapBuildingsShown);
      break;
    case 1: SwitchCitizenGroup(true, ui->minimapCombatantsShown); break;
    case 0: SwitchCitizenGroup(false, ui->minimapNonCombatantsShown); break;
    default: break;
  }
}

// The attitude matters only when the selection is being taken away, to choose which regular colour
// returns. With no citizen selected, or one without a marker, nothing changes.
void MinimapPanel::SelectedCitizenMarkerColor(bool newSelectedCitizen, bool selectedCitizenCombatAttitude) {
  CitizenController* roster = hub_.citizens.get();
  CitizenStats* citizen = roster ? roster->selectedcitizen.get() : nullptr;
  engine::GameObject* marker = citizen ? citizen->Marker.get() : nullptr;
  engine::RadarElement* icon = marker ? marker->GetComponentInChildren<engine::RadarElement>(true) : nullptr;
  if (!icon) return;
  if (newSelectedCitizen)
    icon->SetColor(citizenIconRadarSelectedColor);
  else
    icon->SetColor(selectedCitizenCombatAttitude ? citizenIconRadarRegularColorOffensive
                                                 : citizenIconRadarRegularColorPassive);
}
