/*
 * Turns a map's JSON document into a MapSource and gathers what is wrong with it as a list of
 * problems. Parse runs the grid, water and scatter readers in turn over the same document, and a
 * fault in one does not keep the next from running, so an author sees many faults from one
 * attempt. A water body or scatter rule that cannot be used is left out, while a bad height stays
 * at 0. The map may therefore be partly filled when Parse returns false.
 */
#include "engine/world/MapSource.h"

#include <cmath>

#include "engine/world/Terrain.h"

namespace engine {

namespace {

using nlohmann::json;

// A JSON value built in code can hold NaN or infinity and still count as a number, so finiteness
// is tested too.
bool Number(const json& value) { return value.is_number() && std::isfinite(value.get<double>()); }

void ReadGrid(const json& document, MapSource& map, std::vector<MapProblem>& problems) {
  const int n = Terrain::gridPoints;
  const auto problem = [&](std::string reason) { problems.push_back({"grid", std::move(reason)}); };
  if (!document.contains("heights") || !document["heights"].is_array()) {
    problem("\"heights\" must be a list of " + std::to_string(n) + " rows");
    return;
  }
  const json& rows = document["heights"];
  if (static_cast<int>(rows.size()) != n) {
    problem(std::to_string(rows.size()) + " rows of heights, a map needs " + std::to_string(n));
    return;
  }
  // Filling with 0 first gives the list its full size, so a bad row or value can be skipped and
  // the rest still checked.
  map.heights.assign(n * n, 0.0f);
  for (int r = 0; r < n; ++r) {
    const json& row = rows[r];
    if (!row.is_array() || static_cast<int>(row.size()) != n) {
      // A row that is not a list is reported as having 0 heights.
      problem("row " + std::to_string(r) + " has " + std::to_string(row.is_array() ? row.size() : 0) +
              " heights, a row needs " + std::to_string(n));
      continue;
    }
    for (int c = 0; c < n; ++c) {
      if (!Number(row[c])) {
        problem("row " + std::to_string(r) + ", column " + std::to_string(c) + " is not a number");
        continue;
      }
      // Rows run along z and columns along x: row 1, column 2 lands at 1 * 33 + 2 = 35.
      map.heights[r * n + c] = row[c].get<float>();
    }
  }
}

void ReadWater(const json& document, MapSource& map, std::vector<MapProblem>& problems) {
  if (!document.contains("water")) return;
  if (!document["water"].is_array()) {
    problems.push_back({"water", "must be a list of water bodies"});
    return;
  }
  int index = 0;
  for (const json& node : document["water"]) {
    WaterBody body;
    // The fallback name uses the position in the list, counting entries that are refused, so
    // "Water2" is the third entry.
    body.name = node.is_object() ? node.value("name", "Water" + std::to_string(index)) : "?";
    const std::string where = "water/" + body.name;
    ++index;
    if (!node.is_object()) {
      problems.push_back({where, "must be an object"});
      continue;
    }
    body.style = node.value("style", std::string("PlainWater"));
    // A wrong style or level does not end the checks on this body: its polygon is still examined,
    // so those faults come out in the same pass.
    if (body.style != "PlainWater" && body.style != "AdvancedWater")
      problems.push_back({where, "style \"" + body.style + "\" is neither PlainWater nor AdvancedWater"});
    // Level 0 itself is refused. On failure the body keeps its default level.
    if (!node.contains("level") || !Number(node["level"]) || node["level"].get<float>() >= 0.0f)
      problems.push_back({where, "the surface level must be a number below 0"});
    else
      body.level = node["level"].get<float>();
    const json* polygon = node.contains("polygon") ? &node["polygon"] : nullptr;
    if (!polygon || !polygon->is_array()) {
      problems.push_back({where, "needs a \"polygon\" of [x, z] points"});
      continue;
    }
    bool numbers = true;
    for (const json& p : *polygon) {
      if (!p.is_array() || p.size() != 2 || !Number(p[0]) || !Number(p[1])) {
        numbers = false;
        break;
      }
      body.polygon.emplace_back(p[0].get<float>(), p[1].get<float>());
    }
    if (!numbers) {
      problems.push_back({where, "every polygon point must be [x, z]"});
      continue;
    }
    // Four points are the fewest that close a shape: a triangle is written A, B, C, A. The
    // comparison is exact, so the last point must repeat the same numbers.
    if (body.polygon.size() < 4 || body.polygon.front() != body.polygon.back()) {
      problems.push_back({where, "the polygon is not closed (its last point must repeat the first)"});
      continue;
    }
    // The geometry code joins the last corner to the first itself; keeping the repeat would add an
    // edge of zero length.
    body.polygon.pop_back();
    if (body.polygon.size() < 3) {
      problems.push_back({where, "the polygon needs at least three corners"});
      continue;
    }
    if (body.SelfIntersects()) {
      problems.push_back({where, "the polygon is not simple (its edges cross)"});
      continue;
    }
    map.water.push_back(std::move(body));
  }
}

void ReadScatter(const json& document, MapSource& map, std::vector<MapProblem>& problems) {
  if (!document.contains("scatter")) return;
  int index = 0;
  for (const json& node : document["scatter"]) {
    const std::string where = "scatter/" + std::to_string(index++);
    ScatterRule rule;
    // at() throws on a missing key or index and get() on a wrong type, so one handler covers the
    // whole rule and a half-read one never reaches the map. The obstacle must be present, but its
    // shape and measures have defaults.
    try {
      rule.kind = node.at("kind").get<std::string>();
      const json& region = node.at("region");
      rule.minX = region.at(0).get<float>();
      rule.minZ = region.at(1).get<float>();
      rule.maxX = region.at(2).get<float>();
      rule.maxZ = region.at(3).get<float>();
      rule.count = node.at("count").get<int>();
      rule.seed = node.value("seed", 1u);
      rule.spacing = node.value("spacing", 4.0f);
      const json& obstacle = node.at("obstacle");
      // Any shape name other than "Box" gives a cylinder.
      rule.box = obstacle.value("shape", std::string("Cylinder")) == "Box";
      rule.radius = obstacle.value("radius", 0.5f);
      rule.height = obstacle.value("height", 4.0f);
      if (obstacle.contains("size"))
        rule.size = {obstacle["size"].at(0).get<float>(), obstacle["size"].at(1).get<float>(),
                     obstacle["size"].at(2).get<float>()};
    } catch (const json::exception& e) {
      problems.push_back(
          {where, std::string("a scatter rule needs kind, region [minX, minZ, maxX, maxZ], count "
                              "and obstacle: ") +
                      e.what()});
      continue;
    }
    // A count of 0 passes, but the region needs a real extent: [0, 0, 0, 10] fails because maxX
    // equals minX.
    if (rule.count < 0 || rule.spacing <= 0.0f || rule.maxX <= rule.minX || rule.maxZ <= rule.minZ) {
      problems.push_back({where, "count, spacing or region out of range"});
      continue;
    }
    map.scatter.push_back(rule);
  }
}

}  // namespace

bool MapSource::Parse(const json& document, MapSource& map, std::vector<MapProblem>& problems) {
  // Success is judged by growth of the list, so problems the caller already had in it do not make
  // this map fail.
  const std::size_t before = problems.size();
  if (!document.is_object()) {
    problems.push_back({"", "a map file is a JSON object"});
    return false;
  }
  map.name = document.value("name", std::string());
  if (map.name.empty()) problems.push_back({"name", "a map needs a name"});
  ReadGrid(document, map, problems);
  ReadWater(document, map, problems);
  ReadScatter(document, map, problems);
  if (document.contains("objects") && document["objects"].is_array())
    map.objects = document["objects"];
  else
    problems.push_back({"objects", "a map needs an \"objects\" list"});
  return problems.size() == before;
}

}  // namespace engine
