#pragma once

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ContentProblem.h"
#include "engine/core/Log.h"

namespace engine {

// Content files the game reads by name from one folder of the shipped files (behaviour/, animation/),
// each parsed once into an immutable definition that every user of the file shares. A file that is
// missing or broken is logged once, with each of its problems, and gives no definition.
template <class Definition>
class ShippedContent {
 public:
  struct Read {
    std::shared_ptr<const Definition> definition;
    std::vector<ContentProblem> problems;
  };
  using Reader = std::function<Read(const std::string& path)>;

  // `folder` is the folder's name under the share folder; `what` names the files in messages.
  ShippedContent(std::string folder, std::string what, Reader reader)
      : folderName_(std::move(folder)), what_(std::move(what)), reader_(std::move(reader)) {}

  void SetFolder(std::string folder) { folder_ = std::move(folder); }
  std::string Folder() const {
    if (!folder_.empty()) return folder_;
    if (const char* share = std::getenv("THORNVALE_SHARE_DIR"); share && *share)
      return (std::filesystem::path(share) / folderName_).string();
    return folderName_;
  }

  // The definition of `file` (a name in the folder, or an absolute path), or nullptr.
  std::shared_ptr<const Definition> Load(const std::string& file) {
    const std::filesystem::path name(file);
    const std::string path = name.is_absolute() ? file : (std::filesystem::path(Folder()) / name).string();
    if (const auto found = loaded_.find(path); found != loaded_.end()) return found->second;
    Read read = reader_(path);
    for (const auto& problem : read.problems) Log::Error("{} {}", what_, problem.Describe(path));
    loaded_.emplace(path, read.definition);
    return read.definition;
  }

  // Forgets every file read (tests; users keep the definitions they hold).
  void Clear() { loaded_.clear(); }

 private:
  std::string folderName_;
  std::string what_;
  Reader reader_;
  std::string folder_;
  std::map<std::string, std::shared_ptr<const Definition>, std::less<>> loaded_;
};

}  // namespace engine
