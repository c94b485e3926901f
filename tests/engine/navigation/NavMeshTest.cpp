/*
 * Puts questions straight to the static NavMesh, with no agents and no frames run: nearest point,
 * path and random point. The answers come from the runtime the fixture loaded, and the last test
 * drops it to see each query fail. An area argument of 1 matches the fixture's ground, while 2
 * matches nothing there.
 */
#include "NavFixture.h"
#include "engine/core/Random.h"
#include "engine/navigation/NavMesh.h"

namespace nav_test {
namespace {

using engine::NavMesh;
using engine::NavMeshHit;
using engine::NavMeshPath;
using engine::NavMeshPathStatus;
using engine::Vector3;

using NavMeshTest = NavTest;

TEST_F(NavMeshTest, SamplePositionFindsTheNearestWalkablePointWithinTheDistance) {
  NavMeshHit hit;
  // Height counts towards the distance: a point 0.3 m above the ground is found within 0.5 m but
  // not within 0.2 m.
  ASSERT_TRUE(NavMesh::SamplePosition({-10.0f, 0.3f, 0.0f}, hit, 0.5f, 1));
  EXPECT_NEAR(hit.distance, 0.3f, 0.05f);
  EXPECT_NEAR(hit.position.y, 0.0f, 0.05f);
  EXPECT_FALSE(NavMesh::SamplePosition({-10.0f, 0.3f, 0.0f}, hit, 0.2f, 1));
  EXPECT_FALSE(NavMesh::SamplePosition({10.0f, 0.0f, 0.0f}, hit, 0.5f, 1)) << "the pond";
  EXPECT_FALSE(NavMesh::SamplePosition({-10.0f, 0.0f, 0.0f}, hit, 0.5f, 2))
      << "an area the map does not have";
  EXPECT_TRUE(NavMesh::SamplePosition({-10.0f, 0.0f, 0.0f}, hit, 0.5f, NavMesh::AllAreas));
}

TEST_F(NavMeshTest, PathsGoRoundWaterAndAreInvalidWhenTheyCannotArrive) {
  NavMeshPath path;
  ASSERT_TRUE(NavMesh::CalculatePath({-10, 0, 0}, {22, 0, 0}, 1, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
  // Start and end are two corners, so a third means at least one bend.
  ASSERT_GE(path.corners.size(), 3u) << "round the pond, not through it";
  EXPECT_LE(Vector3::Distance(path.corners.back(), {22, 0, 0}), 0.05f);
  // The comparisons are strict, so a corner exactly on the shore is allowed.
  for (const Vector3& c : path.corners) EXPECT_FALSE(c.x > 4 && c.x < 16 && c.z > -6 && c.z < 6) << c;

  EXPECT_FALSE(NavMesh::CalculatePath({-10, 0, 0}, {15, 0, 18}, 1, path)) << "inside the closed ring";
  // `path` still held the complete path from above, so a failed call must overwrite the status.
  EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
  EXPECT_FALSE(NavMesh::CalculatePath({0, 0, 200}, {22, 0, 0}, 1, path)) << "from off the ground";
}

TEST_F(NavMeshTest, RandomPointsInACircleLieOnTheGroundInsideIt) {
  engine::Random::InitState(7);
  // The circle spans -21 to -9 both ways, all of it open ground.
  const Vector3 centre{-15.0f, 0.0f, -15.0f};
  for (int i = 0; i < 200; ++i) {
    Vector3 p;
    ASSERT_TRUE(NavMesh::RandomPointInCircle(centre, 6.0f, p));
    EXPECT_LE(Flat(p, centre), 6.0f);
    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::SamplePosition(p, hit, 0.05f, 1)) << p;
  }
  Vector3 p;
  // No ground lies within 5 m of z 300, so there is no point to give.
  EXPECT_FALSE(NavMesh::RandomPointInCircle({0.0f, 0.0f, 300.0f}, 5.0f, p));
}

TEST_F(NavMeshTest, WithoutAMapNothingIsFound) {
  // Only the map goes; the engine stays. TearDown's later reset of the empty pointer does nothing.
  runtime.reset();
  NavMeshHit hit;
  NavMeshPath path;
  Vector3 p;
  EXPECT_FALSE(NavMesh::SamplePosition({-10, 0, 0}, hit, 1.0f, 1));
  EXPECT_FALSE(NavMesh::CalculatePath({-10, 0, 0}, {22, 0, 0}, 1, path));
  EXPECT_FALSE(NavMesh::RandomPointInCircle({-10, 0, 0}, 5.0f, p));
}

}  // namespace
}  // namespace nav_test
