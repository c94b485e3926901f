#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/core/LogCapture.h"

namespace engine_test {

// Writes what happens to it into a shared journal: "Name.Awake", "Name.Start", ... (FixedUpdate is
// left out: it would fill the journal with steps most tests do not look at).
class Recorder : public engine::Component {
 public:
  static std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
  }
  void Note(const std::string& what) { Journal().push_back(gameObject()->name() + "." + what); }

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationPause(bool paused) override { Note(paused ? "Pause(true)" : "Pause(false)"); }
  void OnApplicationQuit() override { Note("Quit"); }
};

// A fresh engine per test; every test starts at frame 0 with empty scenes.
class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Recorder::Journal().clear();
    engine = std::make_unique<engine::Engine>();
  }
  void TearDown() override { engine.reset(); }

  std::unique_ptr<engine::Engine> engine;
};

// A new object named `name` carrying a Recorder.
inline Recorder* MakeRecorder(const std::string& name, engine::Transform* parent = nullptr) {
  return engine::GameObject::Create(name, parent)->AddComponent<Recorder>();
}

// Puts a scene built by `builder` in the build settings and returns its index.
inline int AddScene(const std::string& name, std::function<void(engine::Scene)> builder) {
  return engine::SceneManager::AddToBuildSettings({name, "", std::move(builder)});
}

// Where `line` first appears in the journal, or -1.
inline int IndexOf(const std::vector<std::string>& journal, const std::string& line) {
  for (std::size_t i = 0; i < journal.size(); ++i)
    if (journal[i] == line) return static_cast<int>(i);
  return -1;
}

// The journal lines that contain `contains`, in order.
inline std::vector<std::string> Filter(const std::vector<std::string>& journal, const std::string& contains) {
  std::vector<std::string> out;
  for (const auto& line : journal)
    if (line.find(contains) != std::string::npos) out.push_back(line);
  return out;
}

}  // namespace engine_test
