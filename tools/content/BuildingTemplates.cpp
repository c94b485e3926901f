/*
 * Turns a table of building types into the JSON templates, catalogue entries and pool file that
 * describe each building. Build calls ReadRows for the table's own checks, fills the surviving
 * rows from the game database and the model looks, and hands them to Make only if no error was
 * added on the way. Make keeps its documents in `files` and `catalogueEntries`; nothing reaches
 * the disk until Write merges the catalogue, swaps addresses for keys and saves. Write therefore
 * has to follow a Build that returned true.
 */
#include "tools/content/BuildingTemplates.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>

#include "engine/render/Model.h"
#include "engine/render/ModelCatalogue.h"
#include "game/kingdom/BuildingType.h"
#include "tools/content/TsvFile.h"

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace content {

namespace {

constexpr const char* TableName = "BuildingTemplates";
// ReadRows addresses cells by position in this array, so cell(3) is EntranceX wherever that column
// stands in the file. Reordering the names here means renumbering those calls.
constexpr std::array<const char*, 6> Columns = {"Type",      "Width",     "Depth",
                                                "EntranceX", "EntranceZ", "Decoration"};
// The six rates in the order the building component names them, and their game-data columns.
constexpr std::array<std::pair<const char*, const char*>, 6> Rates = {{{"food", "Food"},
                                                                       {"wood", "Wood"},
                                                                       {"stone", "Stone"},
                                                                       {"iron", "Iron"},
                                                                       {"gold", "Gold"},
                                                                       {"faith", "Faith"}}};
// A door farther than this from the footprint's edge is a typing slip.
constexpr float MaxDoorDistance = 3.0f;
// The collect icon floats this far above the roof.
constexpr float IconAboveRoof = 1.5f;

// The whole cell must be one finite number: "4.5" passes, while "4.5m" leaves text over, "1e99"
// overflows a float and "inf" fails the finite test. from_chars ignores the locale, so the decimal
// sign is a point on every machine.
std::optional<float> Number(const std::string& text) {
  if (text.empty()) return std::nullopt;
  float value = 0.0f;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<BuildingType> TypeNamed(const std::string& name) {
  for (int i = 0; i < BuildingTypeCount; ++i)
    if (BuildingTypeName(static_cast<BuildingType>(i)) == name) return static_cast<BuildingType>(i);
  return std::nullopt;
}

// Widening a float to double exposes its error: 1.9f becomes about 1.89999998. Times 1000 and
// rounded that is 1900, and dividing gives a double that prints as 1.9.
Json Vec(float x, float y, float z) {
  // Rounded to the millimetre, so the files read as the table was written.
  auto r = [](float v) { return std::round(static_cast<double>(v) * 1000.0) / 1000.0; };
  return Json::array({r(x), r(y), r(z)});
}

Json Ref(const std::string& path) { return Json{{"$ref", path}}; }

// Matches the word anywhere in the type name. Make gives such types the shared plinth type "Road"
// and writes no plinth file of their own.
bool IsRoad(const std::string& type) { return type.find("Road") != std::string::npos; }

}  // namespace

// Filled in two passes: ReadRows sets the members down to `decoration` from the table, and Build
// sets the rest. Make relies on both having succeeded.
struct BuildingTemplates::Row {
  // Kept with the row so that Build, running after the table has been read, can still point its
  // errors at the right line.
  SourceLine where;
  int number = 0;
  std::string type;
  int typeValue = 0;
  float width = 0.0f, depth = 0.0f;
  // Both are set for a building and both empty for a decoration; Make dereferences them only after
  // testing `decoration`.
  std::optional<float> entranceX, entranceZ;
  bool decoration = false;
  // From the game data and the looks.
  int kind = 0;
  // Looks up two tables: it is matched against Name in Buildings and against Id in Language.
  std::string nameKey;
  std::string displayName;
  // Keyed by game-data column name. Make reads it with at(), which throws for a column that Build
  // did not store.
  std::map<std::string, int> values;
  std::string model, palette;
  float height = 0.0f;
};

namespace {
// A defence tower's weapon: its kind's flag on the weapon and its look.
struct SiegeWeapon {
  const char* type;
  const char* flag;
  const char* model;
};
// The result points into a static array, so it stays valid for the whole run and must not be
// freed. Null means that the type carries no weapon and gets no turret.
const SiegeWeapon* SiegeWeaponOf(const std::string& type) {
  static const SiegeWeapon weapons[] = {
      {"BallistaTower", "Ballista", "ballista"},        {"CatapultTower", "Catapult", "catapult"},
      {"TrebuchetTower", "Trebuchet", "trebuchet"},     {"CannonTower", "Cannon", "siege_cannon"},
      {"PigLauncher", "PigLauncher", "pig_launcher"},   {"FireLauncher", "FireLauncher", "fire_launcher"},
  };
  for (const SiegeWeapon& w : weapons)
    if (type == w.type) return &w;
  return nullptr;
}

// The turret on the tower's top, which turns to look at the target, and under it the weapon, turned
// half round so that its −z, along which it launches, faces where the turret looks. The weapon's pool
// loads its projectiles by name; its "Shoot" clip launches them.
Json Turret(const std::string& t, float height, const SiegeWeapon& siege) {
  // References are written as full paths from the building's root object, so this must agree with
  // the names "Turret" and "Weapon" given to the objects below.
  const std::string weapon = t + "/Turret/Weapon";
  Json fields = {{"ammo", {{"$ref", weapon}, {"component", "PoolingSystem"}}},
                 {"projectileSpawnPosition", {{"$ref", weapon + "/SpawnPoint"}}}};
  // The field's name itself depends on the type: a CannonTower gets "Cannon": true and none of the
  // other flags.
  fields[siege.flag] = true;
  Json components = Json::array(
      {{{"type", "Artillary"}, {"fields", fields}},
       {{"type", "Animator"}, {"fields", {{"controller", "SiegeWeapon.json"}}}},
       {{"type", "PoolingSystem"}, {"fields", {{"assetSpawner", {{"$ref", weapon}}}, {"defaultPoolAmount", 0}}}},
       {{"type", "AssetSpawner"}},
       {{"type", "MeshRenderer"}, {"fields", {{"model", siege.model}, {"palette", "siege"}}}}});
  Json weaponObject = {{"name", "Weapon"},
                       {"rotation", Vec(0, 180, 0)},
                       {"components", components},
                       {"children", Json::array({{{"name", "SpawnPoint"}, {"position", Vec(0, 0, 0)}}})}};
  return {{"name", "Turret"}, {"position", Vec(0, height, 0)}, {"children", Json::array({weaponObject})}};
}
}  // namespace

BuildingTemplates::BuildingTemplates(ContentReport& out) : report(out) {}

std::string BuildingTemplates::KeyOf(const std::string& address) {
  // 64-bit FNV-1a of the address, as sixteen hex digits.
  std::uint64_t hash = 14695981039346656037ull;
  // The prefix is part of the hashed text, so changing it would change every generated key.
  for (const char c : "building:" + address) {
    // Where char is signed, a byte above 127 would widen to a negative number and flip the upper
    // bits of the hash too; the cast keeps the key equal on all platforms.
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  // Sixteen digits and the terminating null.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

// Appends the rows that pass to `rows` even when it returns false, which lets Build go on checking
// them. A bad row is reported with its first problem only and then skipped.
bool BuildingTemplates::ReadRows(const fs::path& table, const std::string& display, std::vector<Row>& rows) {
  const TsvFile file = TsvFile::Read(table, display, report);
  if (!file.ok) return false;
  // The report is shared with other checks and may already hold errors, so only the growth from
  // here counts as this table's failure.
  const int before = report.Errors();
  // Position of each wanted column in the header, -1 until found. If the header repeats a name,
  // the last occurrence wins.
  std::vector<int> at(Columns.size(), -1);
  for (std::size_t c = 0; c < Columns.size(); ++c) {
    for (std::size_t h = 0; h < file.header.size(); ++h)
      if (file.header[h] == Columns[c]) at[c] = static_cast<int>(h);
    if (at[c] < 0)
      report.Error(std::string(TableName) + " header: no column \"" + Columns[c] + "\"",
                   file.At(file.headerLine));
  }
  // Without every column, an entry of `at` would still be -1 and the cell lookup below would index
  // far outside the row.
  if (report.Errors() > before) return false;

  std::map<std::string, int> lineOfType;
  int number = 0;
  for (const TsvRow& line : file.rows) {
    // Counts every data row from 1, rejected ones included, so the number in a message matches the
    // row's place in the table.
    ++number;
    const SourceLine where = file.At(line.line);
    // Only reports; the caller has to `continue` to drop the row.
    auto fail = [&](const std::string& what) { report.RowError(TableName, number, what, where); };
    if (line.cells.size() != file.header.size()) {
      fail(std::to_string(line.cells.size()) + " cells where the header names " +
           std::to_string(file.header.size()) + " columns");
      continue;
    }
    auto cell = [&](int column) -> const std::string& {
      return line.cells[static_cast<std::size_t>(at[column])];
    };
    Row row;
    row.where = where;
    row.number = number;
    row.type = cell(0);
    const auto type = TypeNamed(row.type);
    if (!type) {
      fail("\"" + row.type + "\" is no building type");
      continue;
    }
    row.typeValue = static_cast<int>(*type);
    // The type is noted before the footprint and entrance are checked. A row that fails those
    // checks therefore does not also show up as a missing type, and a second row for the same type
    // is still caught.
    if (auto [seen, added] = lineOfType.emplace(row.type, line.line); !added) {
      fail(row.type + " is already made by line " + std::to_string(seen->second) + "; one row per type");
      continue;
    }
    const auto width = Number(cell(1)), depth = Number(cell(2));
    if (!width || !depth || *width <= 0.0f || *depth <= 0.0f) {
      fail("the footprint " + cell(1) + " x " + cell(2) + " needs two numbers above 0");
      continue;
    }
    row.width = *width;
    row.depth = *depth;
    if (cell(5) != "0" && cell(5) != "1") {
      fail("Decoration \"" + cell(5) + "\" is not 0 or 1");
      continue;
    }
    row.decoration = cell(5) == "1";
    if (row.decoration) {
      if (!cell(3).empty() || !cell(4).empty()) {
        fail("a decoration has no entrance: leave EntranceX and EntranceZ empty");
        continue;
      }
    } else {
      row.entranceX = Number(cell(3));
      row.entranceZ = Number(cell(4));
      if (!row.entranceX || !row.entranceZ) {
        fail("a building that is no decoration needs an entrance: EntranceX and EntranceZ as numbers");
        continue;
      }
      // Outside the footprint (citizens walk to it) and by it.
      const float outX = std::abs(*row.entranceX) - row.width / 2.0f;
      // How far the door stands beyond the edge on each axis, negative when within it. For a
      // footprint of 4 x 6, an entrance at (0, 3.5) gives -2 and 0.5 and passes; (1, 2) gives -1
      // and -1 and is inside; (0, 7) gives -2 and 4 and is too far.
      const float outZ = std::abs(*row.entranceZ) - row.depth / 2.0f;
      // Being outside on one axis is enough, and a door exactly on the edge, with a value of 0, is
      // accepted.
      if (outX < 0.0f && outZ < 0.0f) {
        fail("the entrance lies inside the footprint, where nobody can reach it");
        continue;
      }
      if (std::max(outX, outZ) > MaxDoorDistance) {
        fail("the entrance lies more than 3 m from the footprint");
        continue;
      }
    }
    rows.push_back(std::move(row));
  }
  // Gathers all absent types into one error instead of one each. A row with an unknown type or the
  // wrong number of cells never entered `lineOfType`, so its intended type is listed here as well.
  std::string missing;
  int missingCount = 0;
  for (int i = 0; i < BuildingTypeCount; ++i) {
    const std::string name(BuildingTypeName(static_cast<BuildingType>(i)));
    if (lineOfType.count(name)) continue;
    missing += (missing.empty() ? "" : ", ") + name;
    ++missingCount;
  }
  if (missingCount > 0)
    report.Error(std::string(TableName) + ": no row for the type" + (missingCount > 1 ? "s " : " ") +
                     missing + " (" + std::to_string(missingCount) + " of " +
                     std::to_string(BuildingTypeCount) + "): every building type needs its template",
                 {display, 0});
  return report.Errors() == before;
}

bool BuildingTemplates::Build(const fs::path& table, const std::string& display, SQLite::Database& gameData,
                              const engine::ModelCatalogue& looks) {
  // The rows that read well are checked against the game data even when others did not: one run
  // names every problem.
  const int before = report.Errors();
  std::vector<Row> rows;
  // The result can be ignored because `before` was taken first: errors raised in there also stop
  // the build at the final comparison.
  ReadRows(table, display, rows);
  // Despite the name, the value is the number of the row that first used the display name, for the
  // duplicate message.
  std::map<std::string, int> typeOfDisplayName;
  for (Row& row : rows) {
    auto fail = [&](const std::string& what) { report.RowError(TableName, row.number, what, row.where); };
    row.nameKey = BuildingNameKey(static_cast<BuildingType>(row.typeValue));
    SQLite::Statement base(
        gameData,
        "SELECT Id, Users, Housing, Storage, Food, Wood, Stone, Iron, Gold, Faith FROM Buildings "
        "WHERE Name = ?");
    base.bind(1, row.nameKey);
    if (!base.executeStep()) {
      fail(row.type + " has no game-data row named " + row.nameKey);
      continue;
    }
    row.kind = base.getColumn(0).getInt();
    const char* const names[] = {"Users", "Housing", "Storage", "Food", "Wood",
                                 "Stone", "Iron",    "Gold",    "Faith"};
    // The names repeat the SELECT's order after Id, hence the shift by one: "Food" is entry 3 here
    // and column 4 of the result. A column added to the query has to be added at the same place in
    // both, and the count raised.
    for (int c = 0; c < 9; ++c) row.values[names[c]] = base.getColumn(c + 1).getInt();
    // All nine values must be 0 for a decoration; the first that is not gets reported and ends the
    // search.
    if (row.decoration) {
      for (const char* busy : names)
        if (row.values[busy] != 0) {
          fail(row.type + " is a decoration, but its game data gives it " + busy + " " +
               std::to_string(row.values[busy]) +
               ": nobody can work or live in a building without an entrance");
          break;
        }
    }
    SQLite::Statement text(gameData, "SELECT English FROM Language WHERE Id = ?");
    text.bind(1, row.nameKey);
    if (!text.executeStep() || text.getColumn(0).getString().empty()) {
      fail(row.type + " has no English display name (Language " + row.nameKey +
           "): its minimap icon is keyed by it");
      continue;
    }
    row.displayName = text.getColumn(0).getString();
    // This and the duplicate test below do not skip the row, so a missing look is still reported
    // in the same run.
    if (row.displayName.find('/') != std::string::npos)
      fail("the display name \"" + row.displayName +
           "\" holds a '/': the minimap icon named by it could not be found");
    if (auto [seen, added] = typeOfDisplayName.emplace(row.displayName, row.number); !added)
      fail("the display name \"" + row.displayName + "\" is also the one of row " +
           std::to_string(seen->second) + "; the minimap icons are keyed by it");
    const engine::ModelCatalogue::Look* look = looks.BuildingLook(row.type);
    // A type without a look and a look whose model is unknown both end up as null and share one
    // error. Past that test `look` is non-null as well.
    const engine::Model* model = look ? looks.FindModel(look->model) : nullptr;
    if (!model) {
      fail(row.type + " has no look in content/models");
      continue;
    }
    row.model = look->model;
    row.palette = look->palette;
    // The top of the model's bounds serves as the building's height. The floor of 0.1 keeps a flat
    // model, such as one lying on the ground, from getting a collider without thickness.
    row.height = std::max(model->boundsMax.y, 0.1f);
  }
  if (report.Errors() > before) return false;
  Make(rows);
  return true;
}

void BuildingTemplates::Make(const std::vector<Row>& rows) {
  // A repeated Build starts afresh instead of adding to the documents of the one before.
  files.clear();
  catalogueEntries = Json::array();
  // The spawner's list is read by kind id: entry k is kind k's template (0 and 1 are no kind).
  int lastKind = 0;
  for (const Row& row : rows) lastKind = std::max(lastKind, row.kind);
  Json references = Json::array();
  // The list needs a slot for every id up to the largest, even where no row has that kind: kinds 2
  // and 4 make five entries, and 0, 1 and 3 keep what is pushed here.
  for (int k = 0; k <= lastKind; ++k) references.push_back(Json{{"address", ""}});
  Json iconEntries = Json::array();
  Json icons = Json::array();

  for (const Row& row : rows) {
    const std::string& t = row.type;
    const std::string preview = t + "Preview";
    const float h = row.height;
    const Json look = {{"model", row.model}, {"palette", row.palette}};

    Json stats = {{"buldingKind", row.kind},
                  {"_name", row.nameKey},
                  {"isDecoration", row.decoration},
                  {"housing", row.values.at("Housing")},
                  {"storage", row.values.at("Storage")}};
    for (const auto& [field, column] : Rates) stats[field] = row.values.at(column);
    stats["level"] = 1;
    // A decoration gets no Entrance child below, so a reference to it would lead nowhere.
    if (!row.decoration) stats["entrance"] = Ref(t + "/Entrance");
    stats["ResourceGatheringIconPosition"] = Ref(t + "/ResourceGatheringIconPosition");
    stats["BuildingResourceGatheringLocationController"] =
        Json{{"$ref", t + "/Model"}, {"component", "VisibleHelpFor3DUILink"}};

    // The model's renderer tells the gathering link when the building comes into view and leaves it.
    Json model = {{"name", "Model"},
                  {"components", Json::array({{{"type", "MeshRenderer"}, {"fields", look}},
                                              {{"type", "VisibleHelpFor3DUILink"}, {"enabled", false}}})}};
    Json children = Json::array();
    // The model has to stay the first child: the lantern is attached further down through
    // children[0].
    children.push_back(model);
    // The building site starts inactive. Its planks lie half a metre beyond the footprint's side:
    // a width of 4 puts them at x = 2.5.
    children.push_back({{"name", "ConstructionSite"},
                        {"active", false},
                        {"children", Json::array({{{"name", "Scaffold"}, {"position", Vec(0, h / 2, 0)}},
                                                  {{"name", "Planks"},
                                                   {"position", Vec(row.width / 2 + 0.5f, 0.1f, 0)},
                                                   {"rotation", Vec(0, 20, 0)}},
                                                  {{"name", "DustCloud"}, {"position", Vec(0, 0.5f, 0)}}})}});
    // The lantern hangs 0.7 to the side of the door, pulled in towards the centre to 0.7 of its z,
    // and no higher than the roof. An entrance at (0, 4) on a building 5 high puts it at (0.7,
    // 1.9, 2.8).
    if (!row.decoration) {
      children.push_back({{"name", "Entrance"}, {"position", Vec(*row.entranceX, 0, *row.entranceZ)}});
      // The lantern by the door is lit at night; by day it is off.
      children[0]["children"] = Json::array(
          {{{"name", "Lantern"},
            {"position", Vec(*row.entranceX + 0.7f, std::min(h, 1.9f), *row.entranceZ * 0.7f)},
            {"components", Json::array({{{"type", "Light"},
                                         {"enabled", false},
                                         {"fields", {{"intensity", 0.8}, {"shadowResolution", 256}}}}})}}});
    }
    children.push_back({{"name", "ResourceGatheringIconPosition"}, {"position", Vec(0, h + IconAboveRoof, 0)}});
    children.push_back(
        {{"name", "PlacementBounds"},
         {"scale", Vec(row.width, h, row.depth)},
         {"components", Json::array({{{"type", "BoxCollider"},
                                      {"fields", {{"isTrigger", true}, {"center", Vec(0, 0.5f, 0)}}}},
                                     {{"type", "ObstacleDestruction"}}})}});
    children.push_back({{"name", "MinimapMarkerPoint"}, {"position", Vec(0, 0.1f, 0)}});
    if (const SiegeWeapon* siege = SiegeWeaponOf(t)) children.push_back(Turret(t, h, *siege));
    children.push_back({{"name", "WorkSounds"},
                        {"components", Json::array({{{"type", "AudioSource"},
                                                     {"fields", {{"volume", 0.4}, {"loop", true}}}}})}});

    // Roads share one placement type here but keep their own Id and Name in the component below.
    const std::string plinthType = IsRoad(t) ? "Road" : t;
    Json building = {
        {"name", t},
        {"tag", "Building"},
        {"components",
         Json::array({{{"type", "AudioSource"}, {"fields", {{"volume", 0.6}, {"loop", false}}}},
                      {{"type", "BoxCollider"},
                       {"fields", {{"center", Vec(0, h / 2, 0)}, {"size", Vec(row.width, h, row.depth)}}}},
                      {{"type", "BuildingStats"}, {"fields", stats}},
                      {{"type", "PlinthPrefab"},
                       {"fields",
                        {{"Id", row.typeValue},
                         {"Name", t},
                         {"Type", plinthType},
                         {"Condition", "Building"},
                         {"PreviewReference", {{"address", preview}}}}}}})},
        {"children", children}};

    Json previewChildren = Json::array(
        {{{"name", "Model"}, {"components", Json::array({{{"type", "MeshRenderer"}, {"fields", look}}})}}});
    // The entrance marker comes last: the placement's door particles follow the preview's last child.
    if (!row.decoration)
      previewChildren.push_back(
          {{"name", "EntranceMarker"}, {"position", Vec(*row.entranceX, 0, *row.entranceZ)}});
    // The preview's collider has the same centre and size as the finished building's, so placement
    // is tested against the space the building will take. It is a trigger, unlike the building's
    // own.
    Json previewObject = {
        {"name", preview},
        {"components",
         Json::array(
             {{{"type", "BoxCollider"},
               {"fields",
                {{"isTrigger", true}, {"center", Vec(0, h / 2, 0)}, {"size", Vec(row.width, h, row.depth)}}}},
              {{"type", "PlacementCollisionDetection"}}})},
        {"children", previewChildren}};

    // These paths stay relative; Write puts the shipped-data folder in front.
    const fs::path folder = fs::path("templates") / "Prefabs" / "Buildings";
    files.emplace_back(folder / (t + ".json"), building);
    files.emplace_back(folder / (preview + ".json"), previewObject);
    if (!IsRoad(t))
      files.emplace_back(fs::path("templates") / "Plinth" / "Types" / (t + ".json"),
                         Json{{"Name", t}, {"UniqueId", row.typeValue}});

    // Two entries per type, one for the building and one for its preview, each keyed by a hash of
    // its own address. Write may drop either in favour of a hand-written entry.
    catalogueEntries.push_back({{"address", t},
                                {"keys", Json::array({KeyOf(t)})},
                                {"template", "Prefabs/Buildings/" + t + ".json"}});
    catalogueEntries.push_back({{"address", preview},
                                {"keys", Json::array({KeyOf(preview)})},
                                {"template", "Prefabs/Buildings/" + preview + ".json"}});
    // In range because the list was sized by the largest kind among these same rows.
    references[static_cast<std::size_t>(row.kind)] = Json{{"address", t}};

    // Each building's minimap icon: a square on the radar while its marker is in play.
    icons.push_back({{"name", row.displayName},
                     {"active", false},
                     {"components",
                      Json::array({{{"type", "RadarElement"},
                                    {"fields", {{"icon", "Radar/Building"}, {"kind", "building"}, {"size", 9}}}}})},
                     {"children", Json::array({{{"name", "Icon"}}})}});
    // The display name becomes one step of a slash-separated path, which is why Build refuses
    // names with a '/' and names used twice.
    iconEntries.push_back({{"prefab", Ref("BuildingIcons/Icons/" + row.displayName)}, {"amount", 1}});
  }

  // Write finds the reference list by position, as objects[0] and its components[1].
  // BuildingPrefabs must stay the first object and its AssetSpawner the second component.
  Json pools = {
      {"objects",
       Json::array(
           {{{"name", "BuildingPrefabs"},
             {"components", Json::array({{{"type", "PoolingSystem"},
                                          {"fields",
                                           {{"assetSpawner", Json{{"$ref", "BuildingPrefabs"},
                                                                  {"component", "AssetSpawner"}}},
                                            {"SpawnedItemsGoToPool", true}}}},
                                         {{"type", "AssetSpawner"},
                                          {"fields",
                                           {{"_assetReferences", references},
                                            {"instancePool", Json{{"$ref", "BuildingPrefabs"},
                                                                  {"component", "PoolingSystem"}}}}}}})}},
            {{"name", "BuildingIcons"},
             {"components",
              Json::array({{{"type", "PoolingSystem"}, {"fields", {{"poolingItems", iconEntries}}}}})},
             {"children", Json::array({{{"name", "Icons"}, {"active", false}, {"children", icons}}})}}})}};
  files.emplace_back(fs::path("ui") / "BuildingPools.json", pools);
}

bool BuildingTemplates::Write(const fs::path& shareDir, const fs::path& handCatalogue) {
  // The hand-written entries keep their keys; a generated one is added only for an address they lack.
  Json catalogue = {{"assets", Json::array()}, {"sprites", Json::array()}};
  // A catalogue that cannot be opened is no error: the empty lists above stay and only generated
  // entries are written.
  if (std::ifstream in(handCatalogue); in) {
    // With exceptions turned off, malformed JSON comes back as a discarded value, which the next
    // test catches. Looking up "assets" when it is absent inserts a null, and that fails the array
    // test too.
    catalogue = Json::parse(in, nullptr, false);
    if (catalogue.is_discarded() || !catalogue.is_object() || !catalogue["assets"].is_array()) {
      report.Error("the catalogue is not an object with an \"assets\" list", {handCatalogue.string(), 0});
      return false;
    }
  }
  // Used as a set of the addresses already taken; the bool is never read.
  std::map<std::string, bool> written;
  for (const auto& entry : catalogue["assets"])
    if (entry.contains("address") && entry["address"].is_string())
      written[entry["address"].get<std::string>()] = true;
  for (const auto& entry : catalogueEntries)
    if (!written.count(entry["address"].get<std::string>())) catalogue["assets"].push_back(entry);
  // The spawner's list names each template by its reference key, the one the catalogue gives it.
  std::map<std::string, std::string> keyOf;
  // Built after the merge, so a hand-written entry's key wins over the hash that Make generated
  // for the same address. Only the first key of an entry counts.
  for (const auto& entry : catalogue["assets"])
    if (entry.contains("address") && entry["address"].is_string() && entry.contains("keys") &&
        entry["keys"].is_array() && !entry["keys"].empty() && entry["keys"][0].is_string())
      keyOf[entry["address"].get<std::string>()] = entry["keys"][0].get<std::string>();
  // The binding is a non-const reference, so the pool document is changed in place and must be
  // finished before the files are saved below.
  for (auto& [relative, document] : files) {
    if (relative != fs::path("ui") / "BuildingPools.json") continue;
    for (auto& reference : document["objects"][0]["components"][1]["fields"]["_assetReferences"]) {
      const std::string address = reference["address"].get<std::string>();
      // An address without a key in the catalogue is left as it is.
      if (auto key = keyOf.find(address); key != keyOf.end()) reference["address"] = key->second;
    }
  }

  // A folder that cannot be created is not reported by itself; opening the file then fails and the
  // stream test names the path. Binary mode keeps the line ends the same on every platform.
  auto save = [&](const fs::path& relative, const Json& document) {
    const fs::path path = shareDir / relative;
    std::error_code error;
    fs::create_directories(path.parent_path(), error);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << document.dump(1) << '\n';
    if (!out) report.Error("cannot write " + path.string());
  };
  const int before = report.Errors();
  // Saving goes on after a failure, so one run names each file found unwritable; the count
  // comparison turns them into a single false.
  for (const auto& [relative, document] : files) save(relative, document);
  save(fs::path("templates") / "catalogue.json", catalogue);
  return report.Errors() == before;
}

}  // namespace content
