/*
 * Runs many agents at once, with and without obstacles, and checks where they stand afterwards and
 * that a run can be repeated bit for bit. The obstacle tests place a box, refresh it, let frames
 * pass and then question the static NavMesh, which answers for the runtime the fixture loaded. The
 * determinism test stands apart from the fixture and builds its own engine and runtime for each
 * run, so that nothing carries over.
 */
#include <cstring>
#include <random>
#include <vector>

#include "NavFixture.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavObstacle.h"

namespace nav_test {
namespace {

using engine::NavAgent;
using engine::NavMesh;
using engine::NavMeshPath;
using engine::NavObstacle;
using engine::Vector3;

// Starting at 1 makes an empty path or a single corner give 0 with no special case.
float PathLength(const NavMeshPath& path) {
  float length = 0.0f;
  for (std::size_t i = 1; i < path.corners.size(); ++i)
    length += Vector3::Distance(path.corners[i - 1], path.corners[i]);
  return length;
}

using NavCrowdTest = NavTest;

// A house 6 x 8 m dropped across the line fifty units walk; none steps into it, all get there, and
// once it is switched off the straight way is open again.
TEST_F(NavCrowdTest, FiftyAgentsGoRoundAHouseDroppedAcrossTheirWay) {
  const float lineX = -24.0f;
  std::vector<NavAgent*> agents;
  for (int i = 0; i < 50; ++i) {
    // The starts run from z -24 to -14.2, each goal 20 m straight ahead. The house will cover x
    // -17 to -11 and z -23 to -15, so it blocks most of these lines while the outermost stay free.
    NavAgent* agent = MakeAgent({lineX, 0.0f, -24.0f + i * 0.2f});
    ASSERT_TRUE(agent->SetDestination({lineX + 20.0f, 0.0f, -24.0f + i * 0.2f}));
    agents.push_back(agent);
  }
  engine->RunFrames(15);  // they are on their way when it lands
  auto* house = engine::GameObject::Create("House");
  house->transform()->SetPosition({-14.0f, 0.0f, -19.0f});
  auto* obstacle = house->AddComponent<NavObstacle>();
  obstacle->size = {6.0f, 4.0f, 8.0f};
  // The box is centred on this point, so half its height of 4 lifts it to stand on the ground.
  obstacle->center = {0.0f, 2.0f, 0.0f};
  // Called after size and centre are written, so that it works from the finished box.
  obstacle->Refresh();

  int inside = 0;
  for (int frame = 0; frame < 600; ++frame) {
    // Checked after each frame and not just at the end, so a unit cutting a corner for one frame
    // is counted. The bounds are the bare footprint, and its edge does not count as inside.
    engine->Tick();
    for (NavAgent* agent : agents) {
      const Vector3 p = Position(agent);
      if (std::fabs(p.x + 14.0f) < 3.0f && std::fabs(p.z + 19.0f) < 4.0f) ++inside;
    }
  }
  EXPECT_EQ(inside, 0);
  for (NavAgent* agent : agents)
    EXPECT_LE(Flat(Position(agent), agent->destination()), 0.05f) << agent->name();

  NavMeshPath path;
  // Along z -19 the straight line is 20 m through the middle of the house; round its corners it is
  // at least about 22.1 m.
  ASSERT_TRUE(NavMesh::CalculatePath({lineX, 0, -19}, {lineX + 20, 0, -19}, 1, path));
  EXPECT_GT(PathLength(path), 21.0f) << "round the house";
  obstacle->SetEnabled(false);
  // Gives the ground a frame to open again before the path is asked for.
  engine->Tick();
  ASSERT_TRUE(NavMesh::CalculatePath({lineX, 0, -19}, {lineX + 20, 0, -19}, 1, path));
  EXPECT_NEAR(PathLength(path), 20.0f, 0.1f) << "straight through where it stood";
}

// A building turned 30 degrees closes the ground it stands on, not its mirror image.
TEST_F(NavCrowdTest, ATurnedBoxClosesTheGroundUnderItsTurnedFootprint) {
  auto* house = engine::GameObject::Create("House");
  house->transform()->SetPosition({-15.0f, 0.0f, -15.0f});
  house->transform()->SetEulerAngles({0.0f, 30.0f, 0.0f});
  auto* obstacle = house->AddComponent<NavObstacle>();
  obstacle->size = {4.0f, 4.0f, 10.0f};
  obstacle->center = {0.0f, 2.0f, 0.0f};
  obstacle->Refresh();
  engine->Tick();
  // 4 m along the half length of 5, so 1 m inside the end and 2 m from the sides; a search of 0.3
  // m cannot reach open ground.
  const Vector3 alongItsLength = house->transform()->TransformPoint({0.0f, 0.0f, 4.0f});
  // Flips the x offset about the house's centre. Seen from the turned box this point is about 3.5
  // m off its long axis, well outside the half width of 2, so it must stay open unless the turn is
  // applied the wrong way.
  const Vector3 mirrored{-15.0f - (alongItsLength.x + 15.0f), 0.0f, alongItsLength.z};
  engine::NavMeshHit hit;
  EXPECT_FALSE(NavMesh::SamplePosition(alongItsLength, hit, 0.3f, 1)) << alongItsLength;
  EXPECT_TRUE(NavMesh::SamplePosition(mirrored, hit, 0.3f, 1)) << mirrored;
}

// Units pass through each other: ten sent to one spot all stand within 0.5 m of it.
TEST_F(NavCrowdTest, UnitsSentToOneSpotAllArriveThere) {
  const Vector3 spot{-20.0f, 0.0f, 20.0f};
  std::vector<NavAgent*> agents;
  for (int i = 0; i < 10; ++i) {
    agents.push_back(MakeAgent({-20.0f + i, 0.0f, -20.0f}));
    ASSERT_TRUE(agents.back()->SetDestination(spot));
  }
  // 20 seconds for walks of 40 to 41 m.
  engine->RunFrames(600);
  for (NavAgent* agent : agents) EXPECT_LE(Flat(Position(agent), spot), 0.5f);
}

// Returns the end positions as plain floats, x, y, z for each agent in the order they were made.
// It uses EXPECT because a fatal ASSERT cannot be used in a function that returns a value.
std::vector<float> RunTwoHundred() {
  auto engine = std::make_unique<engine::Engine>();
  engine::NavRuntime runtime;
  std::string error;
  EXPECT_TRUE(runtime.Load(PondAndRingTiles(), error));
  // The fixed seed gives both runs the same starts and goals. Braced initialisers are evaluated
  // left to right, so x is always drawn before z.
  std::mt19937 random(2024);
  std::uniform_real_distribution<float> coordinate(-28.0f, 28.0f);
  std::vector<NavAgent*> agents;
  for (int attempt = 0; agents.size() < 200 && attempt < 10000; ++attempt) {
    const Vector3 from{coordinate(random), 0.0f, coordinate(random)};
    const Vector3 to{coordinate(random), 0.0f, coordinate(random)};
    engine::NavMeshHit hit;
    // Starts in the pond or the walls are skipped, but only after all four numbers are drawn, so
    // each attempt uses up the same number of draws.
    if (!NavMesh::SamplePosition(from, hit, 0.1f, 1)) continue;
    auto* object = engine::GameObject::Create("Unit");
    object->transform()->SetPosition(from);
    NavAgent* agent = object->AddComponent<NavAgent>();
    // The result is ignored on purpose of the count: a goal in the water or the ring still leaves
    // an agent that takes part.
    agent->SetDestination(to);
    agents.push_back(agent);
  }
  EXPECT_EQ(agents.size(), 200u) << error;
  engine->RunFrames(600);
  std::vector<float> positions;
  for (NavAgent* agent : agents) {
    const Vector3 p = agent->transform()->position();
    positions.insert(positions.end(), {p.x, p.y, p.z});
  }
  // The engine has to go before the runtime, as in the fixture's TearDown; left to scope end, the
  // runtime, declared later, would be destroyed first.
  engine.reset();
  return positions;
}

TEST(NavCrowdDeterminism, TwoRunsOf200AgentsGiveBitIdenticalPositions) {
  const std::vector<float> first = RunTwoHundred();
  const std::vector<float> second = RunTwoHundred();
  // Must hold before memcmp, which reads first.size() floats from both. Comparing bytes is
  // stricter than ==, which takes 0.0 and -0.0 as equal.
  ASSERT_EQ(first.size(), second.size());
  EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
}

}  // namespace
}  // namespace nav_test
