// The citizens' orders in the first map as the game ships it: the real scene and ground, the shipped figure
// templates from the roster's pool, a saved game continued with its farms and citizens.
#include <gtest/gtest.h>

#include <SQLiteCpp/Database.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameSetup.h"
#include "app/ScriptedInput.h"
#include "engine/animation/Animator.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SystemClock.h"
#include "engine/core/Time.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/navigation/NavAgent.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "game/citizens/CitizenController.h"
#include "game/combat/EnemyController.h"
#include "game/data/DataManager.h"
#include "game/foundation/EventManager.h"
#include "game/foundation/GameController.h"
#include "game/interface/UIController.h"
#include "game/kingdom/BuildingController.h"
#include "game/kingdom/BuildingStats.h"
#include "tests/engine/data/DataFixture.h"
#include "tests/game/ShippedSlot.h"

namespace {

// Farms (ten worker slots and ten beds; the entrance 5 m south of the middle): 2 on open ground south of
// the castle, 3 beside it with every worker slot taken, 4 in the lake. Citizens 2 to 5 are jobless farmers,
// 6 a soldier, 7 works at the lake farm. Building 5 is a market, 6 a free farm east of the castle, in the
// camera's first view.
constexpr const char* Slot = R"sql(
  UPDATE Kingdom SET Name = 'Aldmoor', NCitizens = 7, NewGame = 0, Map = 1;
  DELETE FROM Playercitizens WHERE Id > 1;
  INSERT INTO Playercitizens (Id, Name, Level, Race, Kind, HP, MaxHP, Hunger, Happiness, Farming, Combat,
                              CombatAttitude, Workbuilding)
    VALUES (2, 'Alda', 3, 'Human', 'Farmer', 30, 30, 100, 100, 5, 1, 0, 0),
           (3, 'Bran', 3, 'Human', 'FemaleFarmer', 30, 30, 100, 100, 5, 1, 0, 0),
           (4, 'Cade', 3, 'Human', 'Farmer', 30, 30, 100, 100, 5, 1, 0, 0),
           (5, 'Dara', 3, 'Human', 'FemaleFarmer', 30, 30, 100, 100, 5, 1, 0, 0),
           (6, 'Edric', 5, 'Human', 'Soldier', 40, 40, 100, 100, 1, 9, 1, 0),
           (7, 'Fen', 3, 'Human', 'Farmer', 30, 30, 100, 100, 5, 1, 0, 4);
  INSERT INTO Playerbuildings (Id, Buildingkind, Xposition, Zposition, Worker1, Worker2, Worker3, Worker4, Worker5,
                               Worker6, Worker7, Worker8, Worker9, Worker10)
    VALUES (2, 4, 0, -55, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0), (3, 4, 14, -55, 90, 91, 92, 93, 94, 95, 96, 97, 98, 99),
           (4, 4, 102, -76, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0), (5, 15, 30, -28, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),
           (6, 4, 25, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);)sql";

class FirstMap : public ::testing::Test {
 protected:
  void SetUp() override {
    engine = std::make_unique<engine::Engine>();
    input = std::make_unique<engine::InputSystem>(*engine);
    ASSERT_TRUE(shippedslot::Continue(folder.Path(), Slot, 5));
    ASSERT_TRUE(shippedslot::LoadUntilCitizensAreIn(*engine)) << "the roster did not load in 20 s";
    const GameController* hub = GameController::OfScene();
    ASSERT_NE(hub, nullptr);
    roster = hub->citizControl.get();
    buildings = hub->buildingControl.get();
    ui = hub->uIC.get();
    enemies = hub->enemyControl.get();
    texts = hub->dM.get();
    ASSERT_TRUE(roster && buildings && ui && enemies && texts);
    ASSERT_EQ(roster->citizenList.size(), 7u);
    // The welcome panel holds the world while it stands: the player closes it.
    ui->EndWelcomePannelSetup();
    // Every citizen placed on the ground (and the one with a job on its way to it).
    engine->RunSeconds(3.0);
  }
  void TearDown() override {
    scripted.reset();
    input.reset();
    engine.reset();
  }

  CitizenStats* Citizen(int id) const { return roster->GetCitizenById(id); }
  BuildingStats* Farm(int id) const { return buildings->TryGetBuildingById(id); }
  static bool Holds(const std::vector<int>& slots, int id) {
    return std::find(slots.begin(), slots.end(), id) != slots.end();
  }
  // Out of sight inside: no agent, its body and equipment hidden, no collider or animator.
  static bool Hidden(const CitizenStats& c) {
    const engine::Transform* figure = c.transform();
    const auto* collider = c.GetComponent<engine::Collider>();
    return !c.agent->enabled() && !figure->GetChild(0)->gameObject()->activeSelf() &&
           !figure->GetChild(1)->gameObject()->activeSelf() && (!collider || !collider->enabled()) &&
           !c.myanimator->enabled();
  }
  bool Outside(const CitizenStats* c) const {
    return std::any_of(roster->citizensOutside.begin(), roster->citizensOutside.end(),
                       [c](const auto& o) { return o.get() == c; });
  }
  std::vector<std::string> Advice() const {
    std::vector<std::string> out;
    for (const auto& call : ui->hudCalls)
      if (call.rfind("AdviseToUser(", 0) == 0) out.push_back(call);
    return out;
  }
  std::string AdviceOf(const std::string& key) const { return "AdviseToUser(" + texts->GetText(key).English + ")"; }
  int SavedWork(int id) const {
    SQLite::Database db((folder.Path() / "SaveSlot1.bytes").string(), SQLite::OPEN_READONLY);
    SQLite::Statement query(db, "SELECT Workbuilding FROM Playercitizens WHERE Id = ?");
    query.bind(1, id);
    return query.executeStep() ? query.getColumn(0).getInt() : -1;
  }

  datafixture::TempFolder folder;
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<engine::InputSystem> input;
  std::unique_ptr<ScriptedInput> scripted;
  CitizenController* roster = nullptr;
  BuildingController* buildings = nullptr;
  UIController* ui = nullptr;
  EnemyController* enemies = nullptr;
  DataManager* texts = nullptr;
};

// Going to work on the first map: a free farm hires and the citizen walks in (hidden, its shift started,
// off the citizens outside, its row written); sent there again nobody is hired twice; a full farm is
// told and the job stays; a fighting soldier is not sent.
TEST_F(FirstMap, GoingToWorkHiresWalksInAndRefusesAFullFarmOrAFightingSoldier) {
  CitizenStats* alda = Citizen(2);
  CitizenStats* soldier = Citizen(6);
  ASSERT_TRUE(alda && soldier);
  ui->hudCalls.clear();

  roster->CitizenGoToWork(alda, Farm(3)->gameObject());
  EXPECT_EQ(alda->WorkBuilding(), 0);
  EXPECT_FALSE(alda->GoingToWork);
  EXPECT_EQ(Advice(), std::vector<std::string>{AdviceOf("USER_ADVISE_BUILDING_FULL")});

  roster->CitizenGoToWork(alda, Farm(2)->gameObject());
  EXPECT_EQ(alda->WorkBuilding(), 2);
  EXPECT_TRUE(alda->GoingToWork && alda->moving);
  EXPECT_EQ(SavedWork(2), 2);
  roster->CitizenGoToWork(alda, Farm(2)->gameObject());
  EXPECT_EQ(std::count(Farm(2)->workers.begin(), Farm(2)->workers.end(), 2), 1);

  soldier->Fighting = true;
  roster->CitizenGoToWork(soldier, Farm(2)->gameObject());
  EXPECT_EQ(soldier->WorkBuilding(), 0);
  EXPECT_FALSE(Holds(Farm(2)->workers, 6));

  engine->RunSeconds(40.0);
  EXPECT_TRUE(alda->Working());
  EXPECT_FALSE(alda->GoingToWork || alda->moving);
  EXPECT_TRUE(Hidden(*alda));
  EXPECT_NE(alda->startWorkingTime, CitizenStats::Clock::time_point{});
  EXPECT_FALSE(Outside(alda));
}

// A workplace in the lake cannot be reached: the citizen who had it from the saved game gave it up on its
// first walk, and one the player sends there while selected is told so.
TEST_F(FirstMap, AFarmInTheLakeCostsTheJobAndTheSelectedCitizenIsTold) {
  CitizenStats* fen = Citizen(7);
  CitizenStats* cade = Citizen(4);
  ASSERT_TRUE(fen && cade);
  engine->RunSeconds(3.0);
  EXPECT_EQ(fen->WorkBuilding(), 0);
  EXPECT_FALSE(fen->GoingToWork || fen->Working());
  EXPECT_FALSE(Holds(Farm(4)->workers, 7));

  ui->hudCalls.clear();
  roster->selectedcitizen = cade;
  roster->CitizenGoToWork(cade, Farm(4)->gameObject());
  EXPECT_EQ(cade->WorkBuilding(), 4) << "hired before the walk is tried";
  engine->RunSeconds(3.0);
  EXPECT_EQ(cade->WorkBuilding(), 0);
  EXPECT_FALSE(cade->moving);
  EXPECT_EQ(Advice(), std::vector<std::string>{AdviceOf("CITIZEN_CANT_REACH_WORKPLACE")});
}

// Shelter during an attack: the nearest farm's beds taken, the next farm's first free bed; the citizen
// walks in and its bed is taken on arrival. A citizen with a job is not sent.
TEST_F(FirstMap, AJoblessFarmerSheltersInTheNextFarmWhenTheNearestIsFull) {
  CitizenStats* bran = Citizen(3);
  CitizenStats* alda = Citizen(2);
  ASSERT_TRUE(bran && alda);
  // The farm nearest to her is the one whose beds are taken.
  bran->agent->Warp({0, 0, -45});
  BuildingStats* nearest = Farm(2);
  for (int other = 80; other < 90; ++other) nearest->ShelterMe(other);
  alda->SetWorkBuilding(2);
  roster->CitizenGoToShelter(alda);
  EXPECT_FALSE(alda->GoingToShelter);

  roster->CitizenGoToShelter(bran);
  EXPECT_TRUE(bran->GoingToShelter);
  EXPECT_EQ(bran->ShelterBuilding(), 3);
  engine->RunSeconds(20.0);
  EXPECT_TRUE(bran->Sheltering());
  EXPECT_TRUE(Holds(Farm(3)->Users, 3));
  EXPECT_TRUE(Hidden(*bran));
}

// The player's walk order on a shipped figure: it walks to the point on the map and stops there. The
// spare-time spots are the map's eight and one at the market's entrance, which stays the market's.
TEST_F(FirstMap, ThePlayersWalkOrderTakesASelectedFarmerAcrossTheMap) {
  EXPECT_EQ(roster->spare.SpareDestinationCrowd.size(), 9u);
  ASSERT_TRUE(roster->DestinationArray && roster->DestinationArray->childCount() == 9);
  const BuildingStats* market = Farm(5);
  ASSERT_TRUE(market && market->entrance);
  EXPECT_EQ(market->entrance->parent(), market->transform());
  EXPECT_LT(engine::Vector3::Distance(roster->DestinationArray->GetChild(8)->position(), market->entrance->position()),
            0.01f);
  CitizenStats* dara = Citizen(5);
  ASSERT_TRUE(dara);
  roster->selectedcitizen = dara;
  roster->PlayerControlCitizen();
  roster->MoveCitizentoDestination({-30, 0, -20});
  engine->RunSeconds(30.0);
  const engine::Vector3 at = dara->transform()->position();
  EXPECT_LT(std::hypot(at.x + 30.0f, at.z + 20.0f), 1.0f) << at.x << ", " << at.z;
  EXPECT_FALSE(dara->moving || dara->playerControl);
}

// As a player does it: the welcome panel closed, a tap on a jobless farmer selects her, a tap on open
// ground sends her there; on the way a tap on the free farm sends her to work in it.
TEST_F(FirstMap, TappingAFarmerAndThenTheGroundOrAFarmOrdersHer) {
  CitizenStats* dara = Citizen(5);
  ASSERT_TRUE(dara);
  ui->EndWelcomePannelSetup();
  // Where the camera looks when the map opens.
  dara->agent->Warp({4, 0, -8});
  engine->RunFrames(2);
  const engine::Vector3 at = dara->transform()->position();
  // A script's times are the game's clock.
  const double start = engine::Time::timeAsDouble();
  std::ostringstream text;
  text << "at " << start + 0.1 << " tap-world " << at.x << " " << at.z << "\n"
       << "at " << start + 0.5 << " tap-world -20 -2\n"
       << "at " << start + 6.0 << " tap-world 25 5\n";
  std::istringstream script(text.str());
  scripted = std::make_unique<ScriptedInput>(*input, engine::InputScript::Parse(script, "orders.txt"));
  const auto runTo = [&](double seconds) {
    while (engine::Time::timeAsDouble() - start < seconds) engine->Tick();
  };
  runTo(0.4);
  EXPECT_EQ(roster->selectedcitizen.get(), dara);
  runTo(1.0);
  EXPECT_TRUE(dara->playerControl && dara->moving);
  EXPECT_LT(std::hypot(dara->agent->destination().x + 20.0f, dara->agent->destination().z + 2.0f), 1.0f)
      << dara->agent->destination().x << " " << dara->agent->destination().z << " from " << at.x << " " << at.z;
  runTo(6.5);
  EXPECT_EQ(dara->WorkBuilding(), 6) << "the tap on the farm hired her";
  EXPECT_TRUE(dara->GoingToWork);
  runTo(40.0);
  EXPECT_TRUE(dara->Working() && Hidden(*dara));
  EXPECT_EQ(roster->selectedcitizen.get(), nullptr) << "entering ends the selection";
  EXPECT_EQ(scripted->exitCode(), 0);
}

// The script's tap on a figure is a player's: on a soldier standing in the open it selects him; one
// standing behind the HUD's lower buttons cannot be tapped, and the run stops there, naming the line,
// rather than pressing the button over him.
TEST_F(FirstMap, ATapOnAFigureSelectsItUnlessTheInterfaceCoversIt) {
  CitizenStats* soldier = Citizen(6);
  ASSERT_TRUE(soldier);
  struct Case {
    engine::Vector3 at;
    bool selected;
    int exitCode;
  };
  // Where the camera looks when the map opens, and the strip its lower buttons hide.
  for (const Case& c : {Case{{4, 0, -8}, true, 0}, Case{{-2.0f, 0, -15.0f}, false, 2}}) {
    SCOPED_TRACE(c.at.z);
    roster->SelectCitizen(nullptr);
    soldier->agent->Warp(c.at);
    soldier->agent->ResetPath();
    engine->RunFrames(2);
    const bool covered = !engine::EventSystem::RaycastAll(
                              [&] {
                                const engine::Vector3 p = engine::Camera::main()->WorldToScreenPoint(
                                    soldier->transform()->position() + engine::Vector3{0, 1, 0});
                                return engine::Vector2{p.x, p.y};
                              }())
                              .empty();
    ASSERT_EQ(covered, !c.selected) << "the fixture's soldier is not where the case wants him";
    std::istringstream script("at " + std::to_string(engine::Time::timeAsDouble() + 0.1) + " tap-object Soldier\n");
    scripted = std::make_unique<ScriptedInput>(*input, engine::InputScript::Parse(script, "tap.txt"));
    // A failed line ends the run, and the game's scene goes with it: the roster is read only while it lasts.
    const engine::Ref<CitizenController> lasting(roster);
    engine->RunSeconds(0.5);
    const CitizenController* left = lasting.get();
    EXPECT_EQ(left && left->selectedcitizen.get() == soldier, c.selected);
    EXPECT_EQ(scripted->exitCode(), c.exitCode);
    scripted.reset();
  }
}

// Between two shifts a farmer wanders among the map's own spots, stays at each, and goes back to her farm
// (short shifts, quarter-second frames, the calendar following them; no wave comes).
TEST_F(FirstMap, BetweenShiftsAFarmerWandersAmongTheMapsSpotsAndGoesBackToWork) {
  CitizenStats* alda = Citizen(2);
  ASSERT_TRUE(alda);
  enemies->autowaveInterval_minutes = 1000;
  engine::SystemClock::FollowFrames();
  engine->SetFrameStep(0.25);
  alda->workingTimeInterval = 1;
  alda->spareTimeInterval = 4;
  alda->spareDestinationTimeInterval = 1;
  roster->CitizenGoToWork(alda, Farm(2)->gameObject());
  engine->RunSeconds(40.0);
  ASSERT_TRUE(alda->Working());

  // The spots she chose, and how near she came to each while it was hers.
  std::map<int, float> nearest;
  bool leftWork = false, backAtWork = false;
  for (int second = 0; second < 12 * 60 && !backAtWork; ++second) {
    engine->RunSeconds(1.0);
    leftWork = leftWork || !alda->Working();
    if (const int spot = alda->ActualSpareDestination; spot >= 0) {
      const engine::Vector3 place = roster->DestinationArray->GetChild(spot)->position();
      const engine::Vector3 at = alda->transform()->position();
      auto [entry, added] = nearest.try_emplace(spot, 1e9f);
      entry->second = std::min(entry->second, std::hypot(at.x - place.x, at.z - place.z));
    }
    backAtWork = leftWork && alda->Working();
  }
  std::set<int> stayedAt;
  for (const auto& [spot, distance] : nearest)
    if (distance < 6.0f) stayedAt.insert(spot);
  engine::SystemClock::UseSystemTime();
  EXPECT_TRUE(leftWork) << "the shift ended";
  EXPECT_GE(stayedAt.size(), 2u) << "she reached two of the map's spots at least, of " << nearest.size() << " chosen";
  EXPECT_TRUE(backAtWork) << "and went back to work when her spare time was over";
  EXPECT_EQ(alda->WorkBuilding(), 2);
}

}  // namespace
