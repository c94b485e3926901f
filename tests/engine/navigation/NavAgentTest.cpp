/*
 * Sends single agents over the fixture's pond and ring ground and checks how they walk, stop,
 * warp, turn and refuse. Most checks are rows of one table, each run by RunCase on a new agent at
 * kStart, all within one engine. Time passes only through RunFrames and RunUntil, at 30 frames a
 * second, so 600 frames are 20 seconds. A path may stay pending after SetDestination accepts, so
 * checks that need its result wait for it first.
 */
#include <cmath>
#include <functional>

#include "NavFixture.h"
#include "engine/navigation/NavMesh.h"

namespace nav_test {
namespace {

using engine::NavAgent;
using engine::NavMeshPathStatus;
using engine::Vector3;

// Both points have z 0, and the pond covers x 4 to 16 there, so the direct line between them is
// closed.
const Vector3 kStart{-10.0f, 0.0f, 0.0f};
// Round the pond from the start: reachable, and not in a straight line.
const Vector3 kFarSide{22.0f, 0.0f, 0.0f};

// One row of the table. An ASSERT that fails inside `run` leaves only that lambda, so the later
// rows still run.
struct AgentCase {
  const char* name;
  std::function<void(NavTest&, NavAgent&)> run;
};

// Arrived means path known, at most 5 cm left and standing still. The pending test comes first
// because a distance read before the path is known proves nothing. Returns false when the frames
// run out.
bool WalkUntilArrived(NavTest& t, NavAgent& agent, int frames = 600) {
  return t.engine->RunUntil(
      [&] {
        return !agent.pathPending() && agent.remainingDistance() <= 0.05f &&
               agent.velocity().magnitude() == 0;
      },
      frames);
}

class NavAgentTest : public NavTest {
 protected:
  void RunCase(const AgentCase& c) {
    SCOPED_TRACE(c.name);
    NavAgent* agent = MakeAgent(kStart);
    c.run(*this, *agent);
    // The agent stays in the engine for the later rows, so it is switched off here to keep it from
    // walking on beside them.
    agent->gameObject()->SetActive(false);
  }
};

TEST_F(NavAgentTest, CasesOfOneAgent) {
  const AgentCase cases[] = {
      {"a reachable point is reached within 5 cm, never passed",
       [](NavTest& t, NavAgent& a) {
         ASSERT_TRUE(a.SetDestination(kFarSide));
         // Starts huge so that the long approach does not count as having left the goal.
         float closest = 1e9f;
         bool passed = false;
         t.engine->RunUntil(
             [&] {
               const float d = NavTest::Flat(a.transform()->position(), kFarSide);
               // Once it came within 5 cm it must stay there.
               if (closest <= 0.05f && d > 0.05f) passed = true;
               closest = std::min(closest, d);
               // Never reports success, so all 600 frames run and a drift away after arrival is
               // caught too: a closest of 0.04 followed by 0.06 sets `passed`.
               return false;
             },
             600);
         EXPECT_LE(NavTest::Flat(a.transform()->position(), kFarSide), 0.05f);
         EXPECT_FALSE(passed);
         EXPECT_EQ(a.pathStatus(), NavMeshPathStatus::PathComplete);
         EXPECT_TRUE(a.hasPath());
         EXPECT_EQ(a.velocity(), Vector3::zero());
       }},
      {"a point on ground it cannot reach gives Invalid",
       [](NavTest& t, NavAgent& a) {
         // The middle of the ringed meadow is ground, so the call accepts it; that no way leads
         // there shows only in the path's status, for which 90 frames are allowed.
         ASSERT_TRUE(a.SetDestination({15.0f, 0.0f, 18.0f}));
         EXPECT_TRUE(
             t.engine->RunUntil([&] { return a.pathStatus() == NavMeshPathStatus::PathInvalid; }, 90));
       }},
      {"a point over water, far from the shore, is refused",
       [](NavTest&, NavAgent& a) {
         // The pond's centre is 6 m from the nearest shore. Here the call itself refuses and the
         // status is Invalid at once, with no frame run.
         EXPECT_FALSE(a.SetDestination({10.0f, 0.0f, 0.0f}));
         EXPECT_FALSE(a.hasPath());
         EXPECT_EQ(a.pathStatus(), NavMeshPathStatus::PathInvalid);
       }},
      {"warp puts it on the ground at once; off the ground it is refused",
       [](NavTest& t, NavAgent& a) {
         EXPECT_TRUE(a.Warp({20.0f, 0.0f, -20.0f}));
         EXPECT_LE(Vector3::Distance(t.Position(&a), {20.0f, 0.0f, -20.0f}), 0.05f);
         EXPECT_TRUE(a.isOnNavMesh());
         // z 200 is far outside the 30 m half width. A refused warp does not leave the agent where
         // it stood on the mesh: it is off it afterwards.
         EXPECT_FALSE(a.Warp({0.0f, 0.0f, 200.0f}));
         EXPECT_FALSE(a.isOnNavMesh());
       }},
      {"stopped it stands keeping the destination, and walks on when resumed",
       [](NavTest& t, NavAgent& a) {
         ASSERT_TRUE(a.SetDestination(kFarSide));
         t.engine->RunFrames(30);
         a.SetStopped(true);
         const Vector3 held = t.Position(&a);
         t.engine->RunFrames(30);
         EXPECT_EQ(t.Position(&a), held);
         EXPECT_LE(Vector3::Distance(a.destination(), kFarSide), 0.05f);
         a.SetStopped(false);
         EXPECT_TRUE(WalkUntilArrived(t, a));
         EXPECT_LE(NavTest::Flat(t.Position(&a), kFarSide), 0.05f);
       }},
      {"speed 0 and -1 stand still, the value kept as set",
       [](NavTest& t, NavAgent& a) {
         ASSERT_TRUE(a.SetDestination(kFarSide));
         for (float speed : {0.0f, -1.0f}) {
           a.speed = speed;
           const Vector3 held = t.Position(&a);
           t.engine->RunFrames(20);
           EXPECT_EQ(t.Position(&a), held) << "speed " << speed;
           EXPECT_EQ(a.speed, speed);
         }
         // That makes 3.5, a walking speed again. The destination outlived the standstill, so no
         // new SetDestination is needed.
         a.speed = -1.0f + 4.5f;  // a spell's bonus taken back
         EXPECT_TRUE(WalkUntilArrived(t, a));
       }},
      {"off and on again keeps the position",
       [](NavTest& t, NavAgent& a) {
         ASSERT_TRUE(a.SetDestination(kFarSide));
         t.engine->RunFrames(20);
         const Vector3 at = t.Position(&a);
         a.SetEnabled(false);
         // A disabled agent leaves the mesh while its transform stays put; enabling it must rejoin
         // at exactly that place.
         EXPECT_FALSE(a.isOnNavMesh());
         t.engine->RunFrames(10);
         EXPECT_EQ(t.Position(&a), at);
         a.SetEnabled(true);
         EXPECT_TRUE(a.isOnNavMesh());
         EXPECT_EQ(t.Position(&a), at);
       }},
      {"moving the transform warps the agent",
       [](NavTest& t, NavAgent& a) {
         // No frame runs before SetDestination, so the agent must already count from the new
         // place. Start and goal share x -20; a walk begun at kStart would show an x well away
         // from it.
         a.transform()->SetPosition({-20.0f, 0.0f, -20.0f});
         ASSERT_TRUE(a.SetDestination({-20.0f, 0.0f, 20.0f}));
         t.engine->RunFrames(30);
         EXPECT_NEAR(t.Position(&a).x, -20.0f, 0.5f);
         EXPECT_GT(t.Position(&a).z, -20.0f);
       }},
      {"the remaining distance follows the way round the pond",
       [](NavTest& t, NavAgent& a) {
         ASSERT_TRUE(a.SetDestination(kFarSide));
         ASSERT_TRUE(t.engine->RunUntil([&] { return !a.pathPending(); }, 30));
         const float remaining = a.remainingDistance();
         // Past the pond's corners the way is about 35.7 m, against 32 m straight, so a plain
         // distance would fail here.
         EXPECT_GT(remaining, NavTest::Flat(t.Position(&a), kFarSide) + 1.0f);
         EXPECT_LT(remaining, 60.0f);
         a.ResetPath();
         EXPECT_FALSE(a.hasPath());
         // Without a path the remaining distance is 0, so a 0 alone does not mean the agent has
         // arrived.
         EXPECT_EQ(a.remainingDistance(), 0.0f);
       }},
  };
  for (const AgentCase& c : cases) RunCase(c);
}

TEST_F(NavAgentTest, AnAgentOffTheGroundCannotBeSent) {
  // z 100 lies beyond the ground's edge at 30. The agent is still created, but it is not pulled
  // onto the mesh and must stay exactly there.
  NavAgent* agent = MakeAgent({0.0f, 0.0f, 100.0f});
  EXPECT_FALSE(agent->isOnNavMesh());
  EXPECT_FALSE(agent->SetDestination(kFarSide));
  engine->RunFrames(5);
  EXPECT_EQ(Position(agent), Vector3(0.0f, 0.0f, 100.0f));
}

TEST_F(NavAgentTest, ItTurnsTowardsItsMotionAtItsAngularSpeed) {
  NavAgent* agent = MakeAgent({-20.0f, 0.0f, -20.0f});
  agent->angularSpeed = 90.0f;
  ASSERT_TRUE(agent->SetDestination({20.0f, 0.0f, -20.0f}));  // along +x: a heading of 90 degrees
  engine->RunFrames(10);                                      // a third of a second: at most 30 degrees
  const float heading = agent->transform()->eulerAngles().y;
  EXPECT_GT(heading, 1.0f);
  EXPECT_LE(heading, 31.0f);
  // Two more seconds at 90 degrees a second are ample for the 60 or so that remain, and the line
  // at z -20 passes clear of pond and ring, so the heading settles at 90.
  engine->RunFrames(60);
  EXPECT_NEAR(agent->transform()->eulerAngles().y, 90.0f, 1.0f);
}

}  // namespace
}  // namespace nav_test
