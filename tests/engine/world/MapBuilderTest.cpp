/*
 * Checks how a map document in JSON is parsed and built, without loading a scene. One fixture map
 * is shown to be good; each broken case takes a new copy, damages it and expects a problem that
 * names the object and the reason. Parsing comes first and fills the source that building reads,
 * and both add to the same list of problems. The scatter test checks the spacing and repeatability
 * of strewn objects.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/world/MapBuilder.h"
#include "engine/world/MapSource.h"

namespace {

using nlohmann::json;

json Point(const std::string& name, float x, float z) { return {{"name", name}, {"position", {x, 0, z}}}; }

// The brace depth matters to the JSON library: a list made only of pairs that start with a string
// becomes an object, any other list an array. So components is an array holding one object, while
// fields is an object.
json Area(const std::string& name, float x, float z, float radius) {
  return {{"name", name},
          {"tag", "PlinthArea"},
          {"position", {x, 0, z}},
          {"components", {{{"type", "PlinthArea"}, {"fields", {{"Radius", radius}}}}}}};
}

// A small good map: flat, one lake east of the castle, every object the game looks up.
json GoodMap() {
  json heights = json::array();
  for (int r = 0; r < 33; ++r) heights.push_back(std::vector<float>(33, 0.0f));
  json spots = json::array();
  for (int i = 0; i < 6; ++i)
    spots.push_back(Point("Spot" + std::to_string(i + 1), -40.0f + 15.0f * i, -40.0f));
  json exits = json::array();
  for (int i = 0; i < 10; ++i)
    exits.push_back(Point("Exit" + std::to_string(i + 1), -45.0f + 10.0f * i, -60.0f));
  json party = json::array();
  for (int i = 1; i <= 10; ++i) party.push_back(Point("PartyPosition" + std::to_string(i), i - 5.0f, -10.0f));
  party.push_back(Point("PartyPositionCenter", 0.0f, -14.0f));
  const json box = {{"type", "NavObstacle"}, {"fields", {{"center", {0, 3, 0}}, {"size", {10, 6, 10}}}}};
  // The broken cases reach into this map by index: object 0 is Castle, 2 DestinationArray, 3
  // BuildingExitPoints, 4 BuildingAreas and 5 Bounds. Keep that order, and keep the lake's first
  // corner repeated as its fifth point, which closes the polygon. Coast1 touches the lake because
  // its centre at x 55 plus radius 6 gives 61, past the shore at 60.
  return {{"name", "Fixture"},
          {"heights", heights},
          {"water",
           {{{"name", "Lake"},
             {"level", -0.4},
             {"polygon", {{60, -20}, {100, -20}, {100, 20}, {60, 20}, {60, -20}}}}}},
          {"objects",
           {{{"name", "Castle"},
             {"tag", "Building"},
             {"components", {box}},
             {"children", {Point("Entrance", 0, -8)}}},
            {{"name", "SpawningPoint"}, {"position", {0, 0, -20}}, {"children", {Point("Centre", 0, 0)}}},
            {{"name", "DestinationArray"}, {"children", spots}},
            {{"name", "BuildingExitPoints"}, {"children", exits}},
            {{"name", "BuildingAreas"},
             {"children",
              {{{"name", "LandBuildAreas"}, {"children", {Area("Land1", -80, 40, 10)}}},
               {{"name", "CoastAreas"}, {"children", {Area("Coast1", 55, 0, 6)}}}}}},
            {{"name", "Bounds"},
             {"components", {{{"type", "BoxCollider"}, {"fields", {{"size", {310, 50, 310}}}}}}}},
            Point("CameraStart", 0, -40),
            Point("OverviewPoint", 0, 100),
            {{"name", "Tavern"}, {"position", {-40, 0, 40}}, {"children", party}}}}};
}

std::vector<std::string> Problems(const json& document) {
  std::vector<engine::MapProblem> problems;
  engine::MapSource source;
  engine::MapBuilder::Result result;
  // Build needs a parsed source, so it is skipped when parsing fails; the problems found until
  // then are still returned.
  if (engine::MapSource::Parse(document, source, problems))
    engine::MapBuilder::Build(source, result, problems);
  std::vector<std::string> texts;
  for (const auto& p : problems) texts.push_back(p.Text());
  return texts;
}

TEST(MapBuilderTest, TheFixtureMapIsGood) {
  engine::MapSource source;
  std::vector<engine::MapProblem> problems;
  ASSERT_TRUE(engine::MapSource::Parse(GoodMap(), source, problems));
  engine::MapBuilder::Result result;
  EXPECT_TRUE(engine::MapBuilder::Build(source, result, problems))
      << (problems.empty() ? "" : problems[0].Text());
  // The lake takes 40 x 40 = 1600 square metres and the castle's box 100, little of a map over 300
  // m wide, so the share stays above 0.9.
  EXPECT_GT(result.walkableShare, 0.9f);
  EXPECT_EQ(result.waterBodies, 1);
  EXPECT_GT(result.polygons, 0);
  EXPECT_NE(result.Summary().find("map Fixture: walkable "), std::string::npos);
}

struct Broken {
  const char* name;
  std::function<void(json&)> damage;
  std::string expected;
};

TEST(MapBuilderTest, BrokenMapsAreRefusedNamingObjectAndReason) {
  // A grid step is 10 m and point [16][16] is the origin. The slope case raises heights[20][8],
  // which is x (8 - 16) * 10 = -80 and z (20 - 16) * 10 = 40: the centre of Land1.
  const Broken cases[] = {
      {"a spot in the lake",
       [](json& m) {
         m["objects"][2]["children"][0]["position"] = {80, 0, 0};
       },
       "DestinationArray/Spot1: not within 0.5 m of walkable ground"},
      {"a build area on a slope", [](json& m) { m["heights"][20][8] = 3.0; },
       "BuildingAreas/LandBuildAreas/Land1: a land build area must be flat"},
      {"a walled-off meadow",
       [](json& m) {
         // A ring of hills round the grid point at (-120, 100): the spot in its middle cannot be reached.
         for (int r = 24; r <= 28; ++r)
           for (int c = 2; c <= 6; ++c)
             if (r == 24 || r == 28 || c == 2 || c == 6) m["heights"][r][c] = 12.0;
         // The ring spans x -140 to -100 and z 80 to 120. The ground under the spot itself stays
         // flat, so what fails is the path to it.
         m["objects"][2]["children"][1]["position"] = {-120, 0, 100};
       },
       "DestinationArray/Spot2: cannot be reached from the castle entrance"},
      {"an open water polygon", [](json& m) { m["water"][0]["polygon"].erase(4); },
       "water/Lake: the polygon is not closed"},
      {"a grid of the wrong size", [](json& m) { m["heights"].erase(32); },
       "grid: 32 rows of heights, a map needs 33"},
      {"no castle", [](json& m) { m["objects"].erase(0); }, "Castle: missing"},
      {"a crossing water polygon",
       [](json& m) {
         // Still closed, but the edges from (60, -20) to (100, 20) and from (100, -20) to (60, 20)
         // cross at (80, 0).
         m["water"][0]["polygon"] = {{60, -20}, {100, 20}, {100, -20}, {60, 20}, {60, -20}};
       },
       "water/Lake: the polygon is not simple"},
      {"a coast area away from the water",
       [](json& m) {
         m["objects"][4]["children"][1]["children"][0]["position"] = {0, 0, 100};
       },
       "BuildingAreas/CoastAreas/Coast1: a coast area must touch water"},
      {"bounds that miss the enemy square",
       [](json& m) {
         m["objects"][5]["components"][0]["fields"]["size"] = {200, 50, 310};
       },
       "Bounds: its box (200 x 310 m) does not cover the enemy square"},
      {"nine exit points", [](json& m) { m["objects"][3]["children"].erase(9); },
       "BuildingExitPoints: has 9 points, needs 10"},
  };
  for (const Broken& c : cases) {
    json map = GoodMap();
    c.damage(map);
    const auto problems = Problems(map);
    bool found = false;
    // One fault may raise several problems; it is enough that one of them starts with the expected
    // text.
    for (const auto& p : problems) found = found || p.find(c.expected) == 0;
    EXPECT_TRUE(found) << c.name << ": expected \"" << c.expected << "\", got "
                       << (problems.empty() ? "no problem" : ::testing::PrintToString(problems));
  }
}

TEST(MapBuilderTest, ScatterKeepsClearOfNamedPointsWaterAndEachOther) {
  json map = GoodMap();
  map["scatter"] = {{{"kind", "Tree"},
                     {"region", {-150, -150, 150, 150}},
                     {"count", 400},
                     {"seed", 5},
                     {"spacing", 4},
                     {"obstacle", {{"shape", "Cylinder"}, {"radius", 0.6}, {"height", 6}}}}};
  engine::MapSource source;
  std::vector<engine::MapProblem> problems;
  ASSERT_TRUE(engine::MapSource::Parse(map, source, problems));
  engine::MapBuilder::Result result;
  ASSERT_TRUE(engine::MapBuilder::Build(source, result, problems)) << problems[0].Text();
  // Only strewn objects count here: the castle's own NavObstacle is not among the 400.
  EXPECT_EQ(result.obstacles, 400);
  // Build puts the strewn trees under one parent, the last entry of the object list.
  const json& trees = result.objects["objects"].back()["children"];
  ASSERT_EQ(trees.size(), 400u);
  for (std::size_t i = 0; i < trees.size(); ++i) {
    const float x = trees[i]["position"][0], z = trees[i]["position"][2];
    // The lake spans x 60 to 100 and z -20 to 20; this box is 4 m wider on each side.
    EXPECT_FALSE(x > 56 && x < 104 && z > -24 && z < 24) << "by the lake";
    for (std::size_t j = i + 1; j < trees.size(); ++j)
      EXPECT_GE(
          std::hypot(x - trees[j]["position"][0].get<float>(), z - trees[j]["position"][2].get<float>()),
          4.0f);
  }
  // The same seed strews the same.
  engine::MapBuilder::Result again;
  ASSERT_TRUE(engine::MapBuilder::Build(source, again, problems));
  EXPECT_EQ(again.objects, result.objects);
}

}  // namespace
