#include "engine/data/DatabaseConnection.h"

#include "engine/core/Application.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/data/WorkingCopy.h"

#include <cstdlib>
#include <optional>
#include <system_error>
#include <utility>

namespace engine {

THORNVALE_COMPONENT(DatabaseConnection, databaseTemplate, replaceFromTemplate);

namespace {

std::optional<std::filesystem::path>& TemplateFolderOverride() {
  static std::optional<std::filesystem::path> folder;
  return folder;
}

// A template named without folder or extension is one of the shipped databases.
constexpr const char* TemplateExtension = ".sqlite";

void RemoveWorkingCopy(const std::filesystem::path& file) {
  std::error_code ignored;
  for (const char* suffix : {"", "-wal", "-shm"}) {
    std::filesystem::remove(file.string() + suffix, ignored);
  }
}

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

void DatabaseConnection::Awake() { Open(false); }

void DatabaseConnection::OnDestroy() { Release(); }

std::filesystem::path DatabaseConnection::TemplatePath() const {
  if (databaseTemplate.empty()) {
    return {};
  }
  std::filesystem::path named(databaseTemplate);
  if (!named.has_parent_path() && !named.has_extension()) {
    named += TemplateExtension;
  }
  return named.is_absolute() ? named : TemplateFolder() / named;
}

std::string DatabaseConnection::TemplateName() const { return TemplatePath().stem().string(); }

std::filesystem::path DatabaseConnection::WorkingFile() const {
  const auto templateFile = TemplatePath();
  if (templateFile.empty()) {
    return {};
  }
  return WorkingCopy::PathFor(templateFile, Application::persistentDataPath());
}

bool DatabaseConnection::Open(bool force) {
  if (database.IsOpen() && !force) {
    return true;
  }
  const auto templateFile = TemplatePath();
  if (templateFile.empty()) {
    database.Close();
    Log::Error("database connection on '{}': no template to open", name());
    return false;
  }
  const std::filesystem::path folder = Application::persistentDataPath();
  if (replaceFromTemplate) {
    database.Close();
    RemoveWorkingCopy(WorkingCopy::PathFor(templateFile, folder));
  }
  if (!database.Open(templateFile, folder, force)) {
    Log::Error("{}", database.LastError());
    return false;
  }
  return true;
}

void DatabaseConnection::Close() { database.Close(); }

void DatabaseConnection::Release() { database.Release(); }

}  // namespace engine
