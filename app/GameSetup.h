#pragma once

#include <string>

// What the executable sets up before the first scene: the build settings read from the shipped
// files, and where those files are.
class GameSetup {
 public:
  // The shipped files' folder: $THORNVALE_SHARE_DIR when set, else where the build put them.
  static std::string DefaultShareDirectory();
  // Reads "<share>/scenes/build-settings.json" into the scene list and points the database
  // connections, the layouts, trees, models, maps, animations and the asset store at their folders
  // below `<share>`. False (and an error logged) when the scene list cannot be read.
  static bool Configure(const std::string& shareDirectory);
};
