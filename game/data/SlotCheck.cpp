#include "game/data/SlotCheck.h"

#include "engine/core/Log.h"
#include "engine/data/Database.h"

#include <exception>
#include <system_error>

void SlotCheck::RollBackHotJournal(const std::filesystem::path& workingFile) {
  std::error_code error;
  const std::filesystem::path journal = workingFile.string() + "-journal";
  if (!std::filesystem::exists(journal, error) || std::filesystem::file_size(journal, error) == 0) {
    return;
  }
  try {
    // The first read of a read-write connection rolls the journal back and deletes it. The journal mode
    // is left as the file has it: the game's own connection moves it to the write-ahead log.
    SQLite::Database writer(workingFile.string(), SQLite::OPEN_READWRITE,
                            engine::Database::DefaultBusyTimeoutMs);
    writer.execAndGet("PRAGMA schema_version");
    engine::Log::Info(
        "save file {}: the changes of a run that stopped before it committed them were rolled back",
        workingFile.string());
  } catch (const std::exception& failure) {
    // A folder that cannot be written: the probe below reports the slot as it does any it cannot read.
    engine::Log::Debug("save file {}: its journal cannot be rolled back here: {}", workingFile.string(),
                       failure.what());
  }
}

SlotCheck::Result SlotCheck::Inspect(const std::filesystem::path& workingFile) {
  std::error_code error;
  if (!std::filesystem::exists(workingFile, error)) {
    return {State::Missing, {}};
  }
  if (!std::filesystem::is_regular_file(workingFile, error)) {
    return {State::Unusable, "not a file"};
  }
  if (std::filesystem::file_size(workingFile, error) == 0) {
    // SQLite would take an empty file for an empty database and fill it in.
    return {State::Unusable, "the file is empty"};
  }
  RollBackHotJournal(workingFile);
  engine::Database database;
  // The reason goes back to the caller, which says which slot it is.
  database.LogOpenFailures(false);
  if (!database.OpenFile(workingFile, true)) {
    return {State::Unusable, database.LastError()};
  }
  try {
    const auto answer = database.QueryValue<std::string>("PRAGMA quick_check");
    if (!answer || *answer != "ok") {
      return {State::Unusable, "quick check: " + answer.value_or("no answer")};
    }
    const auto kingdom =
        database.QueryValue<int>("SELECT count(*) FROM sqlite_master WHERE type='table' AND name='Kingdom'");
    if (kingdom.value_or(0) == 0) {
      return {State::Unusable, "no kingdom table"};
    }
  } catch (const std::exception& failure) {
    return {State::Unusable, failure.what()};
  }
  return {State::Healthy, {}};
}

std::filesystem::path SlotCheck::SetAside(const std::filesystem::path& workingFile) {
  std::filesystem::path target;
  for (int n = 1;; ++n) {
    target = workingFile.string() + ".damaged" + (n == 1 ? std::string() : std::to_string(n));
    std::error_code error;
    if (!std::filesystem::exists(target, error)) {
      break;
    }
  }
  for (const char* suffix : {"-wal", "-shm"}) {
    const std::filesystem::path companion = workingFile.string() + suffix;
    std::error_code error;
    if (std::filesystem::exists(companion, error)) {
      std::filesystem::rename(companion, target.string() + suffix);
    }
  }
  std::filesystem::rename(workingFile, target);
  return target;
}
