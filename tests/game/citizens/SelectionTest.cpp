// The selection on the fixture ground: the marker over the selected citizen, the minimap colours of the
// citizen left and the one taken, the attitude order's minimap markers and the check of a selection.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/assets/AssetSpawner.h"
#include "game/assets/PoolingSystem.h"
#include "game/citizens/CitizenStats.h"
#include "game/interface/InputController.h"
#include "tests/game/citizens/CitizenGround.h"

namespace {

class Selection : public citizentest::CitizenGround {
 protected:
  void SetUp() override {
    CitizenGround::SetUp();
    if (HasFatalFailure()) return;
    effect = engine::GameObject::Create("SelectionParticles");
    effect->SetActive(false);
    citizens->SelectionParticles = effect;
    input = engine::GameObject::Create("Input")->AddComponent<InputController>();
    hub->inputControl = input;
    citizens->TakeScreens(*hub);
    citizens->player.TakeHub(*hub, *citizens);
  }
  // A citizen out in the open, with a minimap marker of its own when `marked`.
  CitizenStats* Citizen(int id, bool combatant, bool marked = true, const engine::Vector3& at = {-20, 0, -20}) {
    CitizenStats* c = Walker(id, at);
    c->combatAttitude = combatant;
    if (marked) c->Marker = engine::GameObject::Create("Marker", c->transform());
    return c;
  }
  std::vector<std::string> Colours() const { return Calls("SelectedCitizenMarkerColor("); }
  bool EffectAbove(const CitizenStats& c) const {
    const engine::Vector3 d = effect->transform()->position() - c.transform()->position();
    return effect->activeSelf() && d.magnitude() < 1.01f && d.y > 0.99f;
  }

  engine::GameObject* effect = nullptr;
  InputController* input = nullptr;
};

// Who shows the marker and whose minimap marker takes the selected colour: nothing for one working inside
// a building, the marker but never a colour for the King, both for a citizen out in the open, the marker
// alone for one without a minimap marker.
TEST_F(Selection, TheMarkerAndTheColourGoToWhoeverIsOutInTheOpen) {
  struct Case {
    const char* who;
    int id;
    bool working, marked, effectShown;
    std::vector<std::string> colours;
  };
  const std::vector<Case> cases = {
      {"working inside", 2, true, true, false, {}},
      {"the King", 1, false, true, true, {}},
      {"out in the open", 3, false, true, true, {"SelectedCitizenMarkerColor(true, true)"}},
      {"without a minimap marker", 4, false, false, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.who);
    citizens->selectedcitizen = nullptr;
    engine.RunFrames(1);
    CitizenStats* unit = Citizen(c.id, true, c.marked, {-20.0f + 3.0f * c.id, 0, -20});
    unit->SetWorking(c.working);
    ui->hudCalls.clear();
    citizens->selectedcitizen = unit;
    engine.RunFrames(2);
    EXPECT_EQ(effect->activeSelf(), c.effectShown);
    if (c.effectShown) EXPECT_TRUE(EffectAbove(*unit));
    EXPECT_EQ(Colours(), c.colours);
  }
}

// From one citizen to another: the one left takes its normal colour first (while its marker is still the
// selected one), the one taken the selected colour, and the marker moves over to it and follows it.
TEST_F(Selection, TheCitizenLeftIsRecolouredAndTheMarkerFollowsTheNewOne) {
  CitizenStats* first = Citizen(2, false);
  CitizenStats* second = Citizen(3, true, true, {-10, 0, -20});
  citizens->SelectCitizen(first);
  engine.RunFrames(2);
  ASSERT_TRUE(EffectAbove(*first));
  ui->hudCalls.clear();

  citizens->SelectCitizen(second);
  EXPECT_EQ(Colours(), (std::vector<std::string>{"SelectedCitizenMarkerColor(false, false)",
                                                 "SelectedCitizenMarkerColor(true, true)"}));
  second->agent->Warp({-10, 0, -14});
  engine.RunFrames(2);
  EXPECT_TRUE(EffectAbove(*second));
}

// Clearing the selection, by any of the game's writes, hides the marker at once and the follow is over:
// the marker stays hidden and where it was when the citizen walks on. A selected citizen that dies loses
// it on the next frame.
TEST_F(Selection, DeselectingHidesTheMarkerAtOnceAndTheFollowEnds) {
  CitizenStats* c = Citizen(2, true);
  citizens->selectedcitizen = c;
  engine.RunFrames(2);
  ASSERT_TRUE(EffectAbove(*c));
  ui->hudCalls.clear();

  citizens->selectedcitizen.reset();
  EXPECT_FALSE(effect->activeSelf());
  EXPECT_EQ(Colours(), std::vector<std::string>{"SelectedCitizenMarkerColor(false, true)"});
  const engine::Vector3 left = effect->transform()->position();
  c->agent->Warp({-14, 0, -20});
  engine.RunFrames(2);
  EXPECT_FALSE(effect->activeSelf());
  EXPECT_EQ(effect->transform()->position(), left);

  citizens->selectedcitizen = c;
  engine.RunFrames(1);
  ASSERT_TRUE(effect->activeSelf());
  c->SetHP(0);
  engine.RunFrames(1);
  EXPECT_FALSE(effect->activeSelf()) << "no marker over the dead";
}

// The attitude order: the old minimap marker takes its normal colour and goes; a marker of the coming
// attitude comes only when the minimap shows that group, so a combatant turned passive while the
// non-combatants are hidden has none in sight; the selected colour comes back 0.1 s later; the citizen
// is saved. The King changes his attitude with no marker touched.
TEST_F(Selection, TheAttitudeOrderSwapsTheMinimapMarkerByWhatTheMinimapShows) {
  engine::AssetStore::SetShareDirectory(THORNVALE_SHARE_DIR);
  engine::GameObject* pools = engine::GameObject::Create("CitizenMarker");
  auto* markers = pools->AddComponent<PoolingSystem>();
  markers->assetSpawner = pools->AddComponent<AssetSpawner>();
  markers->defaultPoolAmount = 0;
  citizens->CitizenMarker = markers;

  CitizenStats* soldier = Citizen(2, true);
  engine::GameObject* old = soldier->Marker.get();
  ui->minimapNonCombatantsShown = false;
  citizens->selectedcitizen = soldier;
  ui->hudCalls.clear();
  citizens->ChangeSingleCitizenCombatAttitude();
  engine.RunSeconds(0.5);
  EXPECT_FALSE(soldier->combatAttitude);
  EXPECT_FALSE(old->activeSelf());
  EXPECT_EQ(soldier->Marker.get(), old) << "no marker of the hidden group was taken";
  EXPECT_EQ(Colours(), (std::vector<std::string>{"SelectedCitizenMarkerColor(false, true)",
                                                 "SelectedCitizenMarkerColor(true, false)"}));
  EXPECT_FALSE((*citizens->citizenData)[0].CombatAttitude) << "saved";

  ui->minimapCombatantsShown = true;
  citizens->ChangeSingleCitizenCombatAttitude();
  engine.RunSeconds(0.5);
  EXPECT_TRUE(soldier->combatAttitude);
  ASSERT_TRUE(soldier->Marker);
  EXPECT_NE(soldier->Marker.get(), old);
  EXPECT_EQ(soldier->Marker->name().rfind("Tracker_Citizen_Combat", 0), 0u) << soldier->Marker->name();
  EXPECT_TRUE(soldier->Marker->activeSelf());

  CitizenStats* king = Citizen(1, false);
  engine::GameObject* crown = king->Marker.get();
  citizens->selectedcitizen = king;
  ui->hudCalls.clear();
  citizens->ChangeSingleCitizenCombatAttitude();
  engine.RunSeconds(0.5);
  EXPECT_TRUE(king->combatAttitude);
  EXPECT_EQ(king->Marker.get(), crown);
  EXPECT_TRUE(crown->activeSelf());
  EXPECT_EQ(Colours(), std::vector<std::string>{}) << "the King's marker keeps its colour";
}

// The check of a selection: one gone to work or to shelter is deselected with its buttons and the order
// mode; anyone else keeps it and has its small icons shown.
TEST_F(Selection, TheCheckDeselectsACitizenInsideAndShowsTheIconsOfOneOutside) {
  CitizenStats* c = Citizen(2, false);
  citizens->selectedcitizen = c;
  input->citizenOrders = true;
  engine.RunFrames(1);
  citizens->CheckSelectedCitizenState();
  EXPECT_EQ(citizens->selectedcitizen.get(), c);
  EXPECT_TRUE(effect->activeSelf());

  for (const bool working : {true, false}) {
    SCOPED_TRACE(working ? "working" : "sheltering");
    citizens->selectedcitizen = c;
    input->citizenOrders = true;
    c->SetWorking(working);
    c->SetSheltering(!working);
    ui->hudCalls.clear();
    citizens->CheckSelectedCitizenState();
    EXPECT_EQ(citizens->selectedcitizen.get(), nullptr);
    EXPECT_FALSE(effect->activeSelf());
    EXPECT_FALSE(input->citizenOrders);
    EXPECT_EQ(Calls("HideCitizenButtons").size(), 1u);
  }
}

}  // namespace
