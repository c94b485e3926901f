#pragma once

#include <filesystem>
#include <ostream>
#include <string>

#include "tools/content/ContentReport.h"

namespace content {

// The maps' part of the content build: each content/maps/NAME.json checked and compiled into the
// shipped maps/NAME.map (grid, water, navigation tile layers) and maps/NAME.objects.json (the
// objects, scatter expanded). A map that fails a check is refused with file, object path and reason,
// and nothing of it is written. Each good map prints its one line.
class MapCompiler {
 public:
  MapCompiler(ContentReport& report, std::ostream& lines) : report(report), lines(lines) {}

  bool CompileAll(const std::filesystem::path& mapsDir, const std::filesystem::path& outDir);
  // Checks one map file and prints its line; writes nothing unless `outDir` is given.
  bool Compile(const std::filesystem::path& file, const std::filesystem::path& outDir = {});

 private:
  ContentReport& report;
  std::ostream& lines;
};

}  // namespace content
