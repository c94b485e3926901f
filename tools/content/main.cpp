// thornvale_content: compiles content/ into the SQLite templates the game ships. The build runs it; it
// fails the build with a message naming the table and row of any broken content.
#include "tools/content/ContentCompiler.h"
#include "tools/content/ContentReport.h"

#include <CLI/CLI.hpp>

#include <iostream>

int main(int argc, char** argv) {
  CLI::App app{"Compiles Thornvale's game data and save-slot templates"};
  content::CompilerOptions options;
  std::string contentDir;
  std::string outDir;
  app.add_option("--content", contentDir, "the content folder (gamedata/, saves/, text_keys/)")->required();
  app.add_option("--out", outDir, "the shipped-data folder; the databases go to its databases/ folder")
      ->required();
  app.add_flag("--require-all-keys", options.requireAllKeys, "fail when a text key has no Language row");
  CLI11_PARSE(app, argc, argv);
  options.contentDir = contentDir;
  options.outDir = outDir;

  content::ContentReport report(std::cerr);
  content::ContentCompiler compiler(options, report);
  return compiler.Run() ? 0 : 1;
}
