/*
 * Turns each .json map source into a .map file and an .objects.json file. A map goes through
 * parsing, a name check, building and writing, and a problem at one stage keeps it from the next.
 * Each map is handled separately, so one bad map does not stop the others.
 */
#include "tools/content/MapCompiler.h"

#include <algorithm>
#include <fstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/world/MapBuilder.h"
#include "engine/world/MapSource.h"

namespace content {

namespace fs = std::filesystem;

bool MapCompiler::CompileAll(const fs::path& mapsDir, const fs::path& outDir) {
  std::vector<fs::path> files;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(mapsDir, error))
    if (entry.path().extension() == ".json") files.push_back(entry.path());
  // Unlike an optional content folder, a maps folder that is missing or unreadable is an error.
  if (error) {
    report.Error("cannot read the maps folder: " + error.message(), {mapsDir.string()});
    return false;
  }
  std::sort(files.begin(), files.end());
  bool ok = true;
  // Compile stands before "&& ok" so that later maps are still compiled after a failure.
  for (const auto& file : files) ok = Compile(file, outDir) && ok;
  return ok;
}

bool MapCompiler::Compile(const fs::path& file, const fs::path& outDir) {
  const SourceLine where{file.string(), 0};
  nlohmann::json document;
  {
    std::ifstream in(file);
    if (!in) {
      report.Error("cannot open the map", where);
      return false;
    }
    try {
      document = nlohmann::json::parse(in);
    } catch (const nlohmann::json::parse_error& e) {
      report.Error(std::string("the map is not valid JSON: ") + e.what(), where);
      return false;
    }
  }
  std::vector<engine::MapProblem> problems;
  engine::MapSource source;
  engine::MapBuilder::Result result;
  // The name is compared only after a successful parse. It also names the output files, so
  // north.json must call itself "north".
  if (engine::MapSource::Parse(document, source, problems) && source.name != file.stem().string())
    problems.push_back({"name", "\"" + source.name + "\" differs from the file's name"});
  if (problems.empty()) engine::MapBuilder::Build(source, result, problems);
  // The list may hold problems from the parser, the name check or the builder, since all three add
  // to it.
  for (const auto& problem : problems)
    report.Error("map " + file.stem().string() + ": " + problem.Text(), where);
  if (!problems.empty()) return false;
  lines << result.Summary() << '\n';
  // With no output folder the map is only checked, and its summary has already been written.
  if (outDir.empty()) return true;

  const fs::path folder = outDir / "maps";
  std::error_code error;
  fs::create_directories(folder, error);
  try {
    result.map.Write((folder / (source.name + ".map")).string());
    const fs::path objects = folder / (source.name + ".objects.json");
    // Written under a temporary name first, so a failed write does not leave a half-finished
    // objects file under the real name.
    const fs::path temporary = objects.string() + ".tmp";
    {
      // The inner scope closes the stream before the rename, which Windows can refuse for an open
      // file.
      std::ofstream out(temporary, std::ios::trunc);
      out << result.objects.dump(1) << '\n';
      // Catches a file that could not be opened as well as a failed write, because both leave the
      // stream in a failed state.
      if (!out) throw std::runtime_error("cannot write " + temporary.string());
    }
    fs::rename(temporary, objects);
  } catch (const std::exception& e) {
    report.Error(std::string("map ") + source.name + ": " + e.what(), where);
    return false;
  }
  return true;
}

}  // namespace content
