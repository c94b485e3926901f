#pragma once

#include "tools/content/ContentReport.h"
#include "tools/content/TextKeys.h"

#include <SQLiteCpp/Database.h>

#include <filesystem>
#include <string>
#include <unordered_set>

namespace content {

class BuildingTemplates;

struct CompilerOptions {
  // The content folder: gamedata/, saves/ and text_keys/ below it.
  std::filesystem::path contentDir;
  // The shipped-data folder: the databases go to its databases/ folder.
  std::filesystem::path outDir;
  // Missing text keys fail the build instead of being counted in a warning.
  bool requireAllKeys = false;
};

// Turns content/ into the SQLite templates the game ships: databases/GameData.sqlite from the game-data
// schema and its .tsv rows, and databases/SaveSlot1.sqlite to SaveSlot4.sqlite (all four the same) from the
// slot schema and template rows. Everything is written to temporary files first and renamed only when no
// error was found, so a failed build leaves the previous templates as they were.
class ContentCompiler {
 public:
  static constexpr int SlotCount = 4;

  ContentCompiler(CompilerOptions options, ContentReport& report);

  bool Run();

 private:
  bool CompileGameData(const std::filesystem::path& target);
  bool CompileSlotTemplate(const std::filesystem::path& target);
  void LoadTables(SQLite::Database& database);
  void CollectGameDataKeys(SQLite::Database& database);
  void CheckSlotTemplate(SQLite::Database& database);
  void Finish(SQLite::Database& database);
  // The behaviour trees and animator controllers, read as the game reads them.
  void CheckBehaviourAndAnimation();
  // The building templates from content/buildings/BuildingTemplates.tsv and the compiled game data.
  bool MakeBuildings(BuildingTemplates& buildings, const std::filesystem::path& table,
                     const std::filesystem::path& gameData);
  std::string Display(const std::filesystem::path& path) const;

  CompilerOptions options;
  ContentReport& report;
  TextKeys textKeys;
  std::unordered_set<std::string> languageIds;
  int gameDataRows = 0;
};

}  // namespace content
