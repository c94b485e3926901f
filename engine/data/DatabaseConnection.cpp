/*
 * Turns a component's template name and read-only flag into a file path and has the Database
 * member open it, in place or as a working copy. Paths are worked out anew at each call from the
 * fields and the template folder, so a changed field counts from the next opening. Before an
 * opening, the file is looked up among the withheld ones, which are kept per engine rather than
 * per component and so outlast a scene.
 */
#include "engine/data/DatabaseConnection.h"

#include "engine/core/Application.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/WorkingCopy.h"

#include <cstdlib>
#include <map>
#include <optional>
#include <system_error>
#include <utility>

namespace engine {

THORNVALE_COMPONENT(DatabaseConnection, databaseTemplate, readOnly);

namespace {

// One value for the whole process, built at first use; the reference serves both the reader and
// the setter.
std::optional<std::filesystem::path>& TemplateFolderOverride() {
  static std::optional<std::filesystem::path> folder;
  return folder;
}

// The files withheld in the engine's run, by absolute path.
struct WithheldFiles {
  explicit WithheldFiles(Engine&) {}
  std::map<std::filesystem::path, std::string> reasons;
};

// Null while no engine is current: Withhold and Allow then do nothing, and WithheldReason finds
// nothing.
WithheldFiles* Withheld() {
  Engine* engine = Engine::CurrentOrNull();
  return engine != nullptr ? &engine->Extension<WithheldFiles>() : nullptr;
}

// Different spellings must meet in one key: "saves/../saves/A.bytes" and "saves/A.bytes" give the
// same one. The work is on the text alone, so symbolic links are not followed.
std::filesystem::path Key(const std::filesystem::path& file) {
  std::error_code ignored;
  return std::filesystem::absolute(file, ignored).lexically_normal();
}

// A template named without folder or extension is one of the shipped databases.
constexpr const char* TemplateExtension = ".sqlite";

}  // namespace

std::filesystem::path DatabaseConnection::TemplateFolder() {
  if (const auto& folder = TemplateFolderOverride()) {
    return *folder;
  }
  if (const char* share = std::getenv("THORNVALE_SHARE_DIR"); share != nullptr && *share != '\0') {
    return std::filesystem::path(share) / "databases";
  }
  return "databases";
}

void DatabaseConnection::SetTemplateFolder(std::filesystem::path folder) {
  TemplateFolderOverride() = std::move(folder);
}

void DatabaseConnection::Withhold(const std::filesystem::path& file, std::string reason) {
  if (WithheldFiles* withheld = Withheld()) {
    withheld->reasons[Key(file)] = std::move(reason);
  }
}

void DatabaseConnection::Allow(const std::filesystem::path& file) {
  if (WithheldFiles* withheld = Withheld()) {
    withheld->reasons.erase(Key(file));
  }
}

std::optional<std::string> DatabaseConnection::WithheldReason(const std::filesystem::path& file) {
  WithheldFiles* withheld = Withheld();
  if (withheld == nullptr) {
    return std::nullopt;
  }
  const auto found = withheld->reasons.find(Key(file));
  if (found == withheld->reasons.end()) {
    return std::nullopt;
  }
  return found->second;
}

void DatabaseConnection::Awake() { Open(false); }

void DatabaseConnection::OnDestroy() { Release(); }

std::filesystem::path DatabaseConnection::TemplatePath() const {
  if (databaseTemplate.empty()) {
    return {};
  }
  std::filesystem::path named(databaseTemplate);
  // "SaveSlot1" becomes "SaveSlot1.sqlite", but "extra/SaveSlot1" and "SaveSlot1.db" are taken as
  // written.
  if (!named.has_parent_path() && !named.has_extension()) {
    named += TemplateExtension;
  }
  return named.is_absolute() ? named : TemplateFolder() / named;
}

std::string DatabaseConnection::TemplateName() const { return TemplatePath().stem().string(); }

std::filesystem::path DatabaseConnection::WorkingFile() const {
  const auto templateFile = TemplatePath();
  if (templateFile.empty() || readOnly) {
    return templateFile;
  }
  return WorkingCopy::PathFor(templateFile, Application::persistentDataPath());
}

bool DatabaseConnection::Open(bool force) {
  // An open connection is kept even if `databaseTemplate` has changed or its file was withheld
  // since; only `force` or an earlier Close gets past this.
  if (database.IsOpen() && !force) {
    return true;
  }
  const auto templateFile = TemplatePath();
  if (templateFile.empty()) {
    // Matters when forced: the previous database must not stay connected after an opening that
    // failed.
    database.Close();
    Log::Error("database connection on '{}': no template to open", name());
    return false;
  }
  // Asks about the file that would really be opened: the working copy for a slot, the template
  // itself when read only.
  if (const auto withheld = WithheldReason(WorkingFile())) {
    database.Close();
    Log::Error("database connection on '{}': {} is not opened, it cannot be used: {}", name(),
               WorkingFile().string(), *withheld);
    return false;
  }
  // The reason of a failure is already in the log, through the data log.
  if (readOnly) {
    return database.OpenFile(templateFile, true, force);
  }
  // `force` is passed on because Database makes the same check and would otherwise keep its old
  // connection.
  return database.Open(templateFile, Application::persistentDataPath(), force);
}

// Blocks until a background batch still running has ended.
void DatabaseConnection::Close() { database.Close(); }

void DatabaseConnection::Release() { database.Release(); }

}  // namespace engine
