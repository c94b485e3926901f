#include "engine/behaviour/BehaviourTreeLibrary.h"

#include <cstdlib>
#include <filesystem>
#include <map>

#include "engine/behaviour/BehaviourTreeReader.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

struct State {
  std::string folder;
  std::map<std::string, std::shared_ptr<const BehaviourTreeDefinition>, std::less<>> loaded;
};

State& state() {
  static State instance;
  return instance;
}

}  // namespace

void BehaviourTreeLibrary::SetFolder(std::string folder) { state().folder = std::move(folder); }

std::string BehaviourTreeLibrary::Folder() {
  if (!state().folder.empty()) return state().folder;
  if (const char* share = std::getenv("THORNVALE_SHARE_DIR"); share && *share)
    return (std::filesystem::path(share) / "behaviour").string();
  return "behaviour";
}

std::shared_ptr<const BehaviourTreeDefinition> BehaviourTreeLibrary::Load(const std::string& file) {
  const std::filesystem::path name(file);
  const std::string path = name.is_absolute() ? file : (std::filesystem::path(Folder()) / name).string();
  auto& loaded = state().loaded;
  if (const auto found = loaded.find(path); found != loaded.end()) return found->second;
  auto result = BehaviourTreeReader::ReadFile(path);
  for (const auto& problem : result.problems)
    Log::Error("behaviour tree {}", BehaviourTreeReader::Describe(path, problem));
  loaded.emplace(path, result.tree);
  return result.tree;
}

void BehaviourTreeLibrary::Clear() { state().loaded.clear(); }

}  // namespace engine
