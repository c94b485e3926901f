#pragma once
// A saved game continued on the first map as the executable sets it up: the game configured from the share
// folder on a data folder of the test's own, slot 0 the shipped first slot changed by the test's SQL and
// named in the preferences, the random source seeded; then the map opened until its saved citizens are in.
#include <gtest/gtest.h>

#include <SQLiteCpp/Database.h>

#include <filesystem>
#include <string>

#include "app/GameSetup.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "game/foundation/EventManager.h"

namespace shippedslot {

// Sets the game up on `folder` with slot 0 = the shipped slot after `sql`; false when the shipped files are
// not there. The slot's file is folder/SaveSlot1.bytes.
inline bool Continue(const std::filesystem::path& folder, const std::string& sql, unsigned seed) {
  namespace fs = std::filesystem;
  engine::Application::SetDataDirectory(folder.string());
  const std::string share = GameSetup::DefaultShareDirectory();
  if (!GameSetup::Configure(share)) return false;
  engine::PlayerPrefs::SetInt("CurrentSavedPlay", 0);
  engine::Random::InitState(seed);
  const fs::path file = folder / "SaveSlot1.bytes";
  fs::copy_file(fs::path(share) / "databases" / "SaveSlot1.sqlite", file);
  SQLite::Database(file.string(), SQLite::OPEN_READWRITE).exec(sql);
  return true;
}

// Opens the first map and ticks until the roster raises "FinishLoadingCitizens", for `maxFrames` at most
// (600: 20 s); whether it came.
inline bool LoadUntilCitizensAreIn(engine::Engine& engine, int maxFrames = 600) {
  bool loaded = false;
  const EventManager::Listener listener = EventManager::MakeListener([&loaded] { loaded = true; });
  engine::SceneManager::LoadScene(1);
  engine.Tick();
  EventManager::StartListening("FinishLoadingCitizens", listener);
  for (int frame = 0; frame < maxFrames && !loaded; ++frame) engine.Tick();
  EventManager::StopListening("FinishLoadingCitizens", listener);
  return loaded;
}

}  // namespace shippedslot
