#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "ScriptedTasks.h"
#include "engine/behaviour/BehaviourTree.h"
#include "engine/behaviour/BehaviourTreeLibrary.h"
#include "engine/core/Core.h"

namespace behaviour_test {

// A fresh engine, an empty script, and a folder for the test's tree files.
class BehaviourTreeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Script::Clear();
    engine = std::make_unique<engine::Engine>();
    folder = std::filesystem::temp_directory_path() /
             ("thornvale-trees-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder);
  }
  void TearDown() override {
    engine.reset();
    engine::BehaviourTreeLibrary::Clear();
    std::filesystem::remove_all(folder);
  }

  // Writes `document` (JSON, or text as it is) and returns its path.
  std::string Write(const std::string& name, const nlohmann::json& document) {
    const auto path = folder / name;
    std::ofstream(path) << (document.is_string() ? document.get<std::string>() : document.dump(2));
    return path.string();
  }

  // A unit named `name` with a tree reading `file`.
  engine::BehaviourTree* Unit(const std::string& file, const std::string& name = "Unit") {
    auto* tree = engine::GameObject::Create(name)->AddComponent<engine::BehaviourTree>();
    tree->tree = file;
    return tree;
  }

  std::unique_ptr<engine::Engine> engine;
  std::filesystem::path folder;
};

}  // namespace behaviour_test
