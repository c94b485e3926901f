// The HUD's minimap on the first map as it ships: the zoom buttons' bounds, the three filters, the
// selected citizen's icon and the radar's picture (the ground and an icon per marker in play).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/RecordingRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RadarElement.h"
#include "engine/ui/RadarSystem.h"
#include "engine/ui/RadarView.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiPath.h"
#include "game/citizens/CitizenController.h"
#include "game/citizens/CitizenStats.h"
#include "game/interface/panels/MinimapPanel.h"
#include "game/interface/panels/PanelBinder.h"
#include "game/kingdom/BuildingController.h"
#include "game/kingdom/BuildingStats.h"
#include "tests/game/interface/FirstMapScene.h"

namespace {

using engine::GameObject;

class MinimapTest : public FirstMapScene {
 protected:
  // The King; a farm at (22, -4) with two farmers at work; two jobless farmers and a jobless fighter
  // out in the open.
  std::string Slot() const override {
    return R"sql(
      UPDATE Kingdom SET NCitizens = 6, NewGame = 0, Map = 1, Food = 100, Storage = 5000;
      DELETE FROM Playercitizens WHERE Id > 1;
      INSERT INTO Playercitizens (Id, Name, Level, Race, Kind, HP, MaxHP, Hunger, Happiness, Workbuilding, CombatAttitude)
        VALUES (2, 'Alda', 3, 'Human', 'Farmer', 30, 30, 100, 100, 2, 0),
               (3, 'Bran', 3, 'Human', 'FemaleFarmer', 30, 30, 100, 100, 2, 0),
               (4, 'Cora', 3, 'Human', 'Farmer', 30, 30, 100, 100, 0, 0),
               (5, 'Dunn', 3, 'Human', 'FemaleFarmer', 30, 30, 100, 100, 0, 0),
               (6, 'Edda', 3, 'Human', 'Farmer', 30, 30, 100, 100, 0, 1);
      INSERT INTO Playerbuildings (Id, Buildingkind, Xposition, Zposition, Worker1, Worker2)
        VALUES (2, 4, 22, -4, 2, 3);)sql";
  }
  void SetUp() override {
    FirstMapScene::SetUp();
    if (HasFatalFailure()) return;
    roster = hub->citizControl.get();
    ASSERT_NE(roster, nullptr);
    engine->RunSeconds(2.0);
  }
  UIController& ui() { return *hub->uIC; }
  CitizenStats* Citizen(int id) {
    for (const auto& c : roster->citizenList)
      if (c && c->Id() == id) return c.get();
    return nullptr;
  }
  // The ids of the citizens with a marker in play.
  std::vector<int> Marked() {
    std::vector<int> ids;
    for (const auto& c : roster->citizenList)
      if (c && c->Marker && c->Marker->activeInHierarchy()) ids.push_back(c->Id());
    return ids;
  }
  engine::RadarView& View() {
    GameObject* radar = PanelBinder::FindByName(ui().HudLayout->placed(), "MinimapRadar");
    return *radar->GetComponent<engine::RadarView>();
  }
  engine::RadarSystem& Radar() { return *hub->NavigationSystem; }
  // The ids of the citizens of a group (not the King) neither at work nor sheltering.
  std::vector<int> Outside(bool fighters) {
    std::vector<int> ids;
    for (const auto& c : roster->citizenList)
      if (c && c->Id() > 1 && c->combatAttitude == fighters && !c->Working() && !c->Sheltering()) ids.push_back(c->Id());
    return ids;
  }
  static std::vector<int> Join(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    std::sort(a.begin(), a.end());
    return a;
  }
  void Press(const char* name) {
    GameObject* button = PanelBinder::FindByName(ui().HudLayout->placed(), name);
    ASSERT_NE(button, nullptr) << name;
    ASSERT_TRUE(button->GetComponent<engine::Button>()->Click()) << name;
    engine->RunFrames(3);
  }

  CitizenController* roster = nullptr;
};

TEST_F(MinimapTest, TheZoomStepsByHalvesWithinItsBounds) {
  EXPECT_FLOAT_EQ(Radar().radarZoom, 1.0f);
  struct Case {
    float from, step, to;
  };
  for (const Case& c : {Case{2.9f, 0.5f, 3.0f}, Case{0.3f, -0.5f, 0.2f}, Case{1.0f, -0.5f, 0.5f},
                        Case{3.0f, 0.5f, 3.0f}, Case{0.7f, -0.5f, 0.2f}}) {
    Radar().radarZoom = c.from;
    ui().ChangeMinimapScale(c.step);
    EXPECT_FLOAT_EQ(Radar().radarZoom, c.to) << c.from << " " << c.step;
  }
  Radar().radarZoom = 1.0f;
  Press("MinimapZoomIn");
  Press("MinimapZoomIn");
  EXPECT_FLOAT_EQ(Radar().radarZoom, 2.0f);
  Press("MinimapZoomOut");
  EXPECT_FLOAT_EQ(Radar().radarZoom, 1.5f);
}

TEST_F(MinimapTest, EachFilterSwitchesItsOwnGroupAndTheKingKeepsHisMarker) {
  ASSERT_NE(Citizen(6), nullptr);
  // The workers may still be walking to the farm: each group's markers are those of its members outside.
  const std::vector<int> passiveOutside = Outside(false), fightersOutside = Outside(true);
  ASSERT_EQ(fightersOutside, std::vector<int>{6});
  ASSERT_GE(passiveOutside.size(), 2u);
  EXPECT_EQ(Marked(), Join(passiveOutside, fightersOutside));
  GameObject* kingsMarker = Citizen(1)->Marker.get();

  Press("MinimapFilterPassive");
  EXPECT_FALSE(ui().minimapNonCombatantsShown);
  EXPECT_EQ(Marked(), std::vector<int>{6});
  EXPECT_EQ(Citizen(4)->Marker.get(), nullptr);
  // Back on: markers only for the passive citizens outside their buildings, none for those at work.
  for (int second = 0; second < 90 && !(Citizen(2)->Working() && Citizen(3)->Working()); ++second) engine->RunSeconds(1.0);
  ASSERT_TRUE(Citizen(2)->Working());
  Press("MinimapFilterPassive");
  EXPECT_TRUE(ui().minimapNonCombatantsShown);
  EXPECT_EQ(Marked(), Join(Outside(false), {6}));
  EXPECT_EQ(Citizen(2)->Marker.get(), nullptr);

  Press("MinimapFilterCombat");
  EXPECT_EQ(Marked(), Outside(false));
  EXPECT_EQ(Citizen(1)->Marker.get(), kingsMarker) << "the King is never touched";

  // Any other filter changes nothing.
  ui().ChangeIconMinimapVisibility(5);
  EXPECT_EQ(Marked(), Outside(false));
  EXPECT_FALSE(ui().minimapCombatantsShown);
  EXPECT_TRUE(ui().minimapBuildingsShown);

  BuildingStats* farm = hub->buildingControl->TryGetBuildingById(2);
  ASSERT_NE(farm, nullptr);
  ASSERT_TRUE(farm->Marker);
  Press("MinimapFilterBuildings");
  EXPECT_FALSE(ui().minimapBuildingsShown);
  EXPECT_FALSE(farm->Marker);
  Press("MinimapFilterBuildings");
  EXPECT_TRUE(farm->Marker);
}

TEST_F(MinimapTest, TheSelectedCitizensIconTakesTheSelectionsColourAndItsAttitudesWhenLeft) {
  MinimapPanel& minimap = *ui().minimapPanel();
  struct Case {
    int id;
    bool selected;
    engine::Color colour;
  };
  const Case cases[] = {{6, true, minimap.citizenIconRadarSelectedColor},
                        {6, false, minimap.citizenIconRadarRegularColorOffensive},
                        {4, true, minimap.citizenIconRadarSelectedColor},
                        {4, false, minimap.citizenIconRadarRegularColorPassive}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    CitizenStats* citizen = Citizen(c.id);
    ASSERT_TRUE(citizen && citizen->Marker);
    roster->selectedcitizen = citizen;
    ui().SelectedCitizenMarkerColor(c.selected, citizen->combatAttitude);
    EXPECT_EQ(citizen->Marker->GetComponentInChildren<engine::RadarElement>()->color, c.colour);
  }
}

// A citizen out in the open loses the selection's colour when the selection goes to another or to none:
// its marker takes its attitude's colour again.
TEST_F(MinimapTest, ACitizenLeftByTheSelectionTakesItsAttitudesColourAgain) {
  MinimapPanel& minimap = *ui().minimapPanel();
  const engine::Color regular[] = {minimap.citizenIconRadarRegularColorPassive,
                                   minimap.citizenIconRadarRegularColorOffensive};
  for (CitizenStats* next : {Citizen(4), static_cast<CitizenStats*>(nullptr)}) {
    CitizenStats* left = Citizen(6);
    ASSERT_TRUE(left && left->Marker);
    roster->SelectCitizen(left);
    ui().SelectedCitizenMarkerColor(true, left->combatAttitude);
    auto* icon = left->Marker->GetComponentInChildren<engine::RadarElement>();
    ASSERT_EQ(icon->color, minimap.citizenIconRadarSelectedColor);
    roster->SelectCitizen(next);
    EXPECT_EQ(icon->color, regular[left->combatAttitude ? 1 : 0]) << (next ? "another selected" : "none selected");
    EXPECT_EQ(roster->selectedcitizen.get(), next);
  }
}

TEST_F(MinimapTest, TheRadarDrawsTheGroundThenOneIconPerMarkerInViewAndSaysWhatItShows) {
  const engine::Rect rect = engine::RectTransform::ScreenRect(View().gameObject());
  ASSERT_GT(rect.width, 0.0f);
  int inPlay = 0;
  for (const auto& element : engine::RadarSystem::Elements())
    if (element) ++inPlay;
  engine::RecordingRenderer recording;
  View().Draw(recording, rect, 1.0f);
  int icons = 0, ground = 0;
  for (const std::string& line : recording.LinesStartingWith("image"))
    if (line.find("sprite=Radar/") != std::string::npos) ++icons;
  for (const std::string& line : recording.LinesStartingWith("quad")) (void)line, ++ground;
  EXPECT_EQ(icons, inPlay) << "the whole map at zoom 1";
  EXPECT_GT(ground, 10) << "the ground in coarse runs";
  EXPECT_LT(ground, 1024) << "fewer quads than cells";
  EXPECT_EQ(recording.LinesStartingWith("clip").size(), 1u);
  // The farm (the castle has no marker) and the citizens outside; no wave.
  const std::string citizens = std::to_string(Marked().size());
  std::string state;
  View().DescribeState(state);
  EXPECT_EQ(state, "radar zoom=1 buildings=1 citizens=" + citizens + " enemies=0");
  // Hidden markers are not drawn; a close zoom shows what lies about the camera's ground point.
  Press("MinimapFilterBuildings");
  state.clear();
  View().DescribeState(state);
  EXPECT_EQ(state, "radar zoom=1 buildings=0 citizens=" + citizens + " enemies=0");
  Radar().radarZoom = 3.0f;
  const engine::RadarView::Frame close = View().Measure(rect);
  EXPECT_FLOAT_EQ(close.side, 320.0f / 3.0f);
}

}  // namespace
