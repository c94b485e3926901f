/*
 * Compiles the game data and the slot template into temporary SQLite files, checks them together
 * with the models, buildings, behaviour trees and animators, and moves the results into place at
 * the end of Run. The game data comes first because the buildings are made from its finished
 * database. Both compile steps also add the text keys they need to textKeys, and CompileGameData
 * fills languageIds, so the key check has to follow them. The steps share one report, and its
 * error count, which covers the whole run, decides whether anything is renamed.
 */
#include "tools/content/ContentCompiler.h"
#include "tools/content/ModelCheck.h"

#include "engine/render/ModelCatalogue.h"
#include "tools/content/BuildingTemplates.h"

#include "tools/content/ContentFileCheck.h"
#include "tools/content/GameDataRules.h"

#include "engine/animation/AnimatorControllerReader.h"
#include "engine/behaviour/BehaviourTreeReader.h"
#include "engine/behaviour/TaskRegistry.h"
#include "tools/content/SqlScript.h"
#include "tools/content/TableLoader.h"
#include "tools/content/TableSchema.h"
#include "tools/content/TsvFile.h"

#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Statement.h>

#include <algorithm>
#include <map>
#include <vector>

namespace fs = std::filesystem;

namespace content {

namespace {

// The Ids SpecialOffers must hold in a fresh slot, in stored row order. The whole list is
// compared, so an extra, missing or swapped row is an error.
const char* const SlotOfferOrder[] = {"SlimeOffer", "MatsOffer", "LitchOffer", "PotionsOffer",
                                      "MushroomsOffer"};
// The same for CitizenCommands. The comparison is exact, so a spelling changed here must change in
// template.sql too.
const char* const SlotCommandOrder[] = {"OffensiveAttitudeIfLevelX", "FocusOnTrainingIfLevelX",
                                        "UseMountsAtCombatBeggining", "FightBossIfLevelX",
                                        "FleeFromCombatIfHPLowerThan"};

// Collects the first column of each result row as text, in the query's order. Number columns come
// back as text as well, which the Objectives check relies on when it compares with "1", "2" and so
// on. Bad SQL throws SQLite::Exception, which the compile methods turn into a report error.
std::vector<std::string> Strings(SQLite::Database& database, const std::string& sql) {
  std::vector<std::string> out;
  SQLite::Statement query(database, sql);
  while (query.executeStep()) {
    out.push_back(query.getColumn(0).getString());
  }
  return out;
}

// Gives the first column of the first row, or 0 when the query returns no row.
long long Number(SQLite::Database& database, const std::string& sql) {
  SQLite::Statement query(database, sql);
  return query.executeStep() ? query.getColumn(0).getInt64() : 0;
}

// The error_code overload keeps a failed removal from throwing, and a file that does not exist is
// not an error at all.
void RemoveQuietly(const fs::path& path) {
  std::error_code ignored;
  fs::remove(path, ignored);
}

// Appends to the whole name, so GameData.sqlite becomes GameData.sqlite.tmp in the same folder.
// Staying in that folder lets the later rename replace the file without moving it across file
// systems.
fs::path Temporary(const fs::path& final) {
  auto path = final;
  path += ".tmp";
  return path;
}

}  // namespace

// Only a reference to the report is kept, so the report must outlive the compiler.
ContentCompiler::ContentCompiler(CompilerOptions compilerOptions, ContentReport& out)
    : options(std::move(compilerOptions)), report(out) {}

std::string ContentCompiler::Display(const fs::path& path) const {
  // Relative to the folder above content/, so messages read "content/gamedata/Items.tsv:7".
  std::error_code error;
  const auto base = fs::absolute(options.contentDir, error).lexically_normal().parent_path();
  const auto relative = fs::absolute(path, error).lexically_normal().lexically_relative(base);
  // The relative path is empty when the two have no common root, such as different drives on
  // Windows; the path is then shown as it was given.
  return relative.empty() ? path.string() : relative.string();
}

bool ContentCompiler::Run() {
  const fs::path folder = options.outDir / "databases";
  std::error_code error;
  fs::create_directories(folder, error);
  // The error code is tested and not the return value, because create_directories also returns
  // false when the folder already exists.
  if (error) {
    report.Error("cannot create " + folder.string() + ": " + error.message());
    return false;
  }

  const fs::path gameData = folder / "GameData.sqlite";
  std::vector<fs::path> slots;
  for (int slot = 1; slot <= SlotCount; ++slot) {
    slots.push_back(folder / ("SaveSlot" + std::to_string(slot) + ".sqlite"));
  }
  // Index 0 is the game data and index i + 1 belongs to slots[i]; the copy and rename loops below
  // depend on this layout.
  std::vector<fs::path> temporaries{Temporary(gameData)};
  for (const auto& slot : slots) {
    temporaries.push_back(Temporary(slot));
  }
  // Files left by an interrupted run must go first: SQLite would open them as existing databases
  // and the schema would run against tables that are already there.
  for (const auto& path : temporaries) {
    RemoveQuietly(path);
  }

  textKeys.ReadList(options.contentDir / "text_keys" / "Text_Enums.txt",
                    Display(options.contentDir / "text_keys" / "Text_Enums.txt"), report);
  textKeys.ReadList(options.contentDir / "text_keys" / "TextEnums2.txt",
                    Display(options.contentDir / "text_keys" / "TextEnums2.txt"), report);

  // The models folder is optional. Errors found here go into the shared count, so CompileGameData
  // will return false after loading its tables even if the rows themselves are fine.
  if (fs::is_directory(options.contentDir / "models")) ModelCheck::Run(options.contentDir / "models", report);

  bool ok = CompileGameData(temporaries[0]);
  // Declared at this level because Build fills it now and Write uses it only after the databases
  // have been renamed.
  BuildingTemplates buildings(report);
  const fs::path buildingTable = options.contentDir / "buildings" / "BuildingTemplates.tsv";
  const bool makeBuildings = fs::is_regular_file(buildingTable);
  // Needs a finished game-data file, so it is skipped when CompileGameData failed. That method has
  // closed its connection by the time it returns.
  if (ok && makeBuildings) ok = MakeBuildings(buildings, buildingTable, temporaries[0]);
  // The call stands before "&& ok" so that the slot template is compiled even after a game-data
  // failure, and one run reports the problems of both.
  ok = CompileSlotTemplate(temporaries[1]) && ok;
  // The units' trees and clips ship as they are; a broken one fails the build like a broken row.
  CheckBehaviourAndAnimation();
  // CompileGameData returns before it collects languages and keys when there are errors, so a key
  // check after a failure would work on incomplete lists.
  if (ok && report.Errors() == 0) {
    textKeys.Check(languageIds, options.requireAllKeys, report);
  }

  // The count is read again because the key check can add errors of its own.
  if (report.Errors() == 0) {
    try {
      // Only temporaries[1] was compiled; entries 2 to 4 become copies of it for SaveSlot2 to
      // SaveSlot4.
      for (std::size_t i = 2; i < temporaries.size(); ++i) {
        fs::copy_file(temporaries[1], temporaries[i], fs::copy_options::overwrite_existing);
      }
      // Renaming starts after the last copy, so a copy that fails, for example on a full disk,
      // throws while the previous templates are still untouched.
      fs::rename(temporaries[0], gameData);
      for (std::size_t i = 0; i < slots.size(); ++i) {
        // The shift by one skips the game data: slots[0], SaveSlot1, takes temporaries[1].
        fs::rename(temporaries[i + 1], slots[i]);
      }
      if (makeBuildings) buildings.Write(options.outDir, options.contentDir / "templates" / "catalogue.json");
    } catch (const fs::filesystem_error& failure) {
      report.Error(std::string("cannot write the templates: ") + failure.what());
    }
  }
  // After a success the renamed files are no longer under these names and this does nothing; after
  // a failure it clears what was left.
  for (const auto& path : temporaries) {
    RemoveQuietly(path);
  }
  if (report.Errors() > 0) {
    // The number is put into the text before Error raises the count, so three earlier errors read
    // as "3 error(s)".
    report.Error(std::to_string(report.Errors()) + " error(s); the templates were not written");
    return false;
  }
  return true;
}

// Joins the building table with the compiled game data and the looks loaded from the models
// folder. The result stays in `buildings`, and nothing is written to the output folder here.
bool ContentCompiler::MakeBuildings(BuildingTemplates& buildings, const fs::path& table, const fs::path& gameData) {
  try {
    // Opened read-only because Finish has already given the file its final form, and this mode
    // does not create a database when the file is missing.
    SQLite::Database database(gameData.string(), SQLite::OPEN_READONLY);
    engine::ModelCatalogue looks;
    std::vector<std::string> ignored;  // the model check reports the looks' own problems
    looks.LoadFolder((options.contentDir / "models").string(), ignored);
    return buildings.Build(table, Display(table), database, looks);
  } catch (const SQLite::Exception& error) {
    report.Error(Display(gameData) + ": " + error.what());
    return false;
  }
}

// Returns nothing: its findings reach Run through the report's error count.
void ContentCompiler::CheckBehaviourAndAnimation() {
  ContentFileCheck check(report, [this](const fs::path& path) { return Display(path); });
  // Problems in the task list matter only to content that has behaviour trees, so they are left
  // out when the folder is absent.
  if (fs::is_directory(options.contentDir / "behaviour"))
    for (const auto& problem : engine::TaskRegistry::Problems()) report.Error("task list: " + problem);
  // Only the reader's problem list is used; the tree it read is dropped.
  check.CheckFolder(options.contentDir / "behaviour", "behaviour tree", [](const std::string& path) {
    return engine::BehaviourTreeReader::ReadFile(path).problems;
  });
  check.CheckFolder(options.contentDir / "animation", "animator controller", [](const std::string& path) {
    return engine::AnimatorControllerReader::ReadFile(path).problems;
  });
}

// Builds the database in a fixed order: schema, rows, languages and text keys, then Finish. True
// means that Finish ran and the report holds no error so far.
bool ContentCompiler::CompileGameData(const fs::path& target) {
  const fs::path folder = options.contentDir / "gamedata";
  try {
    SQLite::Database database(target.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    if (!SqlScript::Run(database, folder / "schema.sql", Display(folder / "schema.sql"), report)) {
      return false;
    }
    // One transaction around the whole load, since SQLite would otherwise commit each insert by
    // itself, which is far slower.
    database.exec("BEGIN");
    LoadTables(database);
    database.exec("COMMIT");
    // Rows are committed even when some were refused, because a failed build discards this file.
    // The count also includes errors from before this method.
    if (report.Errors() > 0) {
      return false;
    }
    for (auto& id : Strings(database, "SELECT Id FROM Language")) {
      languageIds.insert(std::move(id));
    }
    CollectGameDataKeys(database);
    // Has to come after COMMIT: SQLite refuses VACUUM inside a transaction.
    Finish(database);
    return true;
  } catch (const SQLite::Exception& error) {
    report.Error(Display(target) + ": " + error.what());
    return false;
  }
}

void ContentCompiler::LoadTables(SQLite::Database& database) {
  const fs::path folder = options.contentDir / "gamedata";
  const auto tables = TableSchema::TableNames(database);

  // Every .tsv file and folder must belong to a table: a misspelt name would otherwise leave a table
  // silently empty.
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    const auto name = entry.path().filename().string();
    // Other plain files, such as schema.sql, are passed over by this test.
    const bool tsv = entry.is_regular_file() && entry.path().extension() == ".tsv";
    if (!tsv && !entry.is_directory()) {
      continue;
    }
    // Items.tsv and a folder called Items both stand for the table Items.
    const auto table = tsv ? entry.path().stem().string() : name;
    if (std::find(tables.begin(), tables.end(), table) == tables.end()) {
      report.Error(table + ": no such table in the game-data schema", {Display(entry.path()), 0});
    }
  }

  // One object serves all tables, because some rules need two of them: Items and ItemText are
  // compared once both have been read.
  GameDataRules rules(report);
  for (const auto& table : tables) {
    if (report.TooMany()) {
      return;
    }
    std::vector<fs::path> files;
    // The single file goes before the parts folder, so its rows take the first row numbers.
    if (const auto single = folder / (table + ".tsv"); fs::is_regular_file(single)) {
      files.push_back(single);
    }
    if (const auto many = folder / table; fs::is_directory(many)) {
      std::vector<fs::path> parts;
      for (const auto& entry : fs::directory_iterator(many)) {
        if (entry.is_regular_file() && entry.path().extension() == ".tsv") {
          parts.push_back(entry.path());
        }
      }
      // Directory order is unspecified, while row positions carry meaning, as in Buildings. Names
      // are compared as text, so Part10.tsv comes before Part2.tsv.
      std::sort(parts.begin(), parts.end(), [](const fs::path& a, const fs::path& b) {
        return a.filename().string() < b.filename().string();
      });
      files.insert(files.end(), parts.begin(), parts.end());
    }
    // An empty table is only a warning, and CheckTable is not called for it.
    if (files.empty()) {
      report.Warning(table + " has no rows yet (no " + table + ".tsv)");
      continue;
    }
    const auto schema = TableSchema::Read(database, table);
    // The loader is shared by the table's files so that row numbers run on from one file to the
    // next.
    TableLoader loader(database, schema, report, rules);
    for (const auto& file : files) {
      const auto tsv = TsvFile::Read(file, Display(file), report);
      // A file that could not be read is skipped, and the remaining files are still loaded and
      // checked.
      if (tsv.ok) {
        loader.Load(tsv);
      }
    }
    rules.CheckTable(schema, loader.Rows());
    gameDataRows += static_cast<int>(loader.Rows().size());
  }
}

void ContentCompiler::CollectGameDataKeys(SQLite::Database& database) {
  // Building kinds from number 2 on are real buildings: their Name is also their display name's key.
  {
    SQLite::Statement query(database, "SELECT Id, Name FROM Buildings WHERE Id >= 2 ORDER BY Id");
    while (query.executeStep()) {
      textKeys.Require(query.getColumn(1).getString(),
                       "Buildings Id " + std::to_string(query.getColumn(0).getInt()) + " (Name)");
    }
  }
  SQLite::Statement events(
      database,
      "SELECT Id, Description, Option1, Option2, Resolution1, Resolution2 FROM KingdomEvents "
      "ORDER BY Id");
  // In the same order as the SELECT list after Id: columns[i] names result column i + 1, so i = 0
  // is Description in column 1. Change both together.
  const char* const columns[] = {"Description", "Option1", "Option2", "Resolution1", "Resolution2"};
  while (events.executeStep()) {
    for (int i = 0; i < 5; ++i) {
      textKeys.Require(
          events.getColumn(i + 1).getString(),
          "KingdomEvents Id " + std::to_string(events.getColumn(0).getInt()) + " (" + columns[i] + ")");
    }
  }
}

// Runs the slot schema and then its rows, and checks the resulting tables rather than the script's
// text.
bool ContentCompiler::CompileSlotTemplate(const fs::path& target) {
  const fs::path folder = options.contentDir / "saves";
  try {
    SQLite::Database database(target.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    if (!SqlScript::Run(database, folder / "schema.sql", Display(folder / "schema.sql"), report)) {
      return false;
    }
    database.exec("BEGIN");
    const bool rowsOk =
        SqlScript::Run(database, folder / "template.sql", Display(folder / "template.sql"), report);
    // The transaction is closed before rowsOk is looked at, so both outcomes leave it committed.
    database.exec("COMMIT");
    if (!rowsOk) {
      return false;
    }
    CheckSlotTemplate(database);
    // Earlier game-data errors count here too. Finish is then skipped, which does no harm because
    // the failed build deletes the file.
    if (report.Errors() > 0) {
      return false;
    }
    Finish(database);
    return true;
  } catch (const SQLite::Exception& error) {
    report.Error(Display(target) + ": " + error.what());
    return false;
  }
}

void ContentCompiler::CheckSlotTemplate(SQLite::Database& database) {
  const SourceLine where{Display(options.contentDir / "saves" / "template.sql"), 0};
  // Reports and carries on, so one run lists each rule the template breaks.
  auto require = [&](bool holds, const std::string& what) {
    if (!holds) {
      report.Error(what, where);
    }
  };
  // Takes the expected list by reference to keep it an array, which std::begin and std::end need
  // to find its length.
  auto ordered = [&](const std::string& table, const auto& expected, const std::string& why) {
    // In stored order, as "SELECT *" reads them (a bare "SELECT Id" would walk the key index instead).
    const auto ids = Strings(database, "SELECT Id FROM \"" + table + "\" ORDER BY rowid");
    const std::vector<std::string> wanted(std::begin(expected), std::end(expected));
    if (ids != wanted) {
      std::string list;
      for (const auto& id : wanted) {
        list += (list.empty() ? "" : ", ") + id;
      }
      report.Error(table + ": a fresh slot needs exactly the rows " + list + ", in that order (" + why + ")",
                   where);
    }
  };

  // Two counts are needed: the second alone would accept a table with rows 1 and 2, and the first
  // alone a single row with the wrong Id.
  require(Number(database, "SELECT count(*) FROM Kingdom") == 1 &&
              Number(database, "SELECT count(*) FROM Kingdom WHERE Id = 1 AND AcumulationInterval > 0") == 1,
          "Kingdom: a fresh slot needs exactly one row, Id 1, with a positive AcumulationInterval");
  require(Number(database, "SELECT count(*) FROM EnemyWaves") == 1 &&
              Number(database, "SELECT count(*) FROM EnemyWaves WHERE Id = 0") == 1,
          "EnemyWaves: a fresh slot needs exactly one row, Id 0");
  require(Number(database, "SELECT count(*) FROM PlayerOptions") == 1,
          "PlayerOptions: a fresh slot needs exactly one row");
  require(Number(database, "SELECT count(*) FROM Playerbuildings WHERE Id <= 1") == 2,
          "Playerbuildings: a fresh slot needs exactly two rows with Id 1 or below (they are never built)");
  require(Number(database, "SELECT count(*) FROM PlayerMounts") == 20,
          "PlayerMounts: a fresh slot needs the 20 mount kinds");
  require(Number(database, "SELECT count(*) FROM Playercitizens WHERE Id = 1") == 1,
          "Playercitizens: a fresh slot needs the King, Id 1");
  {
    // Compares the Ids as text in stored order, so "10" must follow "9" and a gap or swapped pair
    // fails.
    const auto ids = Strings(database, "SELECT Id FROM Objectives ORDER BY rowid");
    std::vector<std::string> wanted;
    for (int id = 1; id <= 20; ++id) {
      wanted.push_back(std::to_string(id));
    }
    require(ids == wanted, "Objectives: a fresh slot needs objectives 1 to 20 (the upgrade adds 21 to 75)");
  }
  ordered("SpecialOffers", SlotOfferOrder, "the offers list is indexed by SpecialOffersEnum");
  ordered("CitizenCommands", SlotCommandOrder, "the commands list is indexed by AllCitizenCommands");

  // Each objective's Text is a text key, so it joins the keys that Run checks after both databases
  // are compiled.
  SQLite::Statement texts(database, "SELECT Id, Text FROM Objectives ORDER BY Id");
  while (texts.executeStep()) {
    textKeys.Require(texts.getColumn(1).getString(),
                     "Objectives Id " + std::to_string(texts.getColumn(0).getInt()) + " (Text)");
  }
}

void ContentCompiler::Finish(SQLite::Database& database) {
  // A template is copied byte for byte into the player's folder: it must be one self-contained file.
  database.exec("PRAGMA journal_mode=DELETE");
  // Rewrites the database without free pages. It must run with no transaction open, so both
  // callers commit first.
  database.exec("VACUUM");
}

}  // namespace content
