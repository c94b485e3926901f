/*
 * Runs the content program with --check-map as a child process and judges it from outside, by its
 * exit code and its text. A shared helper starts it and gathers both output streams. One test
 * gives it the valley map as it is, the other a copy with a single spot moved into the lake.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <unistd.h>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

struct CheckRun {
  int exitCode = -1;
  std::string output;
};

CheckRun CheckMap(const fs::path& file) {
  const std::string command =
      std::string(THORNVALE_CONTENT_EXE) + " --check-map '" + file.string() + "' 2>&1";
  CheckRun run;
  FILE* pipe = ::popen(command.c_str(), "r");
  // Without a child the code stays -1, which matches neither the 0 nor the 1 the tests expect.
  if (!pipe) return run;
  std::array<char, 4096> buffer;
  while (const auto got = std::fread(buffer.data(), 1, buffer.size(), pipe))
    run.output.append(buffer.data(), got);
  const int status = ::pclose(pipe);
  // pclose gives a wait status, not an exit code; a child ended by a signal becomes -1.
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

const fs::path kValley = fs::path(THORNVALE_SOURCE_DIR) / "content" / "maps" / "Valley.json";

TEST(CheckMapTest, AGoodMapPrintsItsOneLine) {
  const CheckRun run = CheckMap(kValley);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_TRUE(std::regex_match(
      run.output, std::regex("map Valley: walkable [0-9]+ % of the spawn square, 3 water bodies, "
                             "[0-9]+ obstacles, [0-9]+ polygons in [0-9]+ tiles\n")))
      << run.output;
}

TEST(CheckMapTest, ABrokenMapIsRefusedNamingFileObjectAndReason) {
  nlohmann::json map = nlohmann::json::parse(std::ifstream(kValley));
  for (auto& object : map["objects"])
    if (object["name"] == "DestinationArray") object["children"][0]["position"] = {100, 0, -75};  // the lake
  // Named as the map is (the check names the map after its file), in a folder of this process's own.
  const fs::path folder = fs::temp_directory_path() / ("thornvale-checkmap-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const fs::path broken = folder / "Valley.json";
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // check reads it.
  std::ofstream(broken) << map.dump();
  const CheckRun run = CheckMap(broken);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.output.find("map Valley: DestinationArray/Spot1: not within 0.5 m of walkable ground"),
            std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find(broken.string()), std::string::npos) << run.output;
  fs::remove_all(folder);
}

}  // namespace
