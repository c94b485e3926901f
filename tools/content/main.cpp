// thornvale_content: compiles content/ into the SQLite templates the game ships. The build runs it; it
// fails the build with a message naming the table and row of any broken content.
#include "tools/content/ContentCompiler.h"
#include "tools/content/ContentReport.h"
#include "tools/content/MapCompiler.h"
#include "tools/content/SoundSynthesiser.h"

#include <CLI/CLI.hpp>

#include <fstream>
#include <iostream>

// Picks one of four jobs from the command line: check one map, make the sounds, compile the maps
// or compile the databases. They are tested in that order and each returns, so --check-map needs
// no folders and --audio wins over --maps. All jobs share one report that writes to the error
// stream. The exit status is 0 on success, 1 when a job fails and 2 when a folder option is
// missing.
int main(int argc, char** argv) {
  CLI::App app{"Compiles Thornvale's game data and save-slot templates"};
  content::CompilerOptions options;
  std::string contentDir;
  std::string outDir;
  std::string checkMap;
  bool maps = false;
  bool audio = false;
  app.add_option("--content", contentDir, "the content folder (gamedata/, saves/, text_keys/, maps/)");
  app.add_option("--out", outDir, "the shipped-data folder; the databases go to its databases/ folder");
  app.add_flag("--require-all-keys", options.requireAllKeys, "fail when a text key has no Language row");
  app.add_flag("--maps", maps,
               "compile the maps (content/maps/*.json) into the shipped maps/ folder instead");
  app.add_flag("--audio", audio,
               "make the sounds and music (content/audio/Sounds.json) into the shipped audio/ folder instead");
  app.add_option("--check-map", checkMap, "check one map file and print its line");
  // The macro returns from main itself on a parse error or --help, so the lines below see only
  // parsed options.
  CLI11_PARSE(app, argc, argv);
  options.contentDir = contentDir;
  options.outDir = outDir;

  content::ContentReport report(std::cerr);
  if (!checkMap.empty()) return content::MapCompiler(report, std::cout).Compile(checkMap) ? 0 : 1;
  if (contentDir.empty() || outDir.empty()) {
    std::cerr << "thornvale_content: --content and --out are required\n";
    return 2;
  }
  if (audio) {
    const auto sounds = options.contentDir / "audio" / "Sounds.json";
    content::SoundSynthesiser synthesiser(report, "audio/Sounds.json");
    const bool read = synthesiser.Read(sounds);
    // Called even when Read failed, with both results stored first, so one run can report the
    // problems of both; WriteAll runs only if both succeeded.
    const bool named = synthesiser.CheckReferences(options.contentDir);
    if (!read || !named || !synthesiser.WriteAll(options.outDir / "audio")) return 1;
    // Reached only after WriteAll succeeded, so a failed run writes no new stamp.
    std::ofstream(options.outDir / "audio" / "sounds.stamp") << synthesiser.clips().size() << " clips\n";
    return 0;
  }
  if (maps)
    return content::MapCompiler(report, std::cout).CompileAll(options.contentDir / "maps", options.outDir)
               ? 0
               : 1;
  content::ContentCompiler compiler(options, report);
  return compiler.Run() ? 0 : 1;
}
