#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

class ApplicationState;
class PlayerPrefsStore;
class RandomState;
class RoutineScheduler;
class SceneDirector;
class SystemClockState;
class TimeState;
class World;

// Points in the frame where the other engine folders plug in (input, physics, rendering, ...).
enum class FramePhase {
  Input,         // 1. before anything else
  FixedPhysics,  // 2. after each fixed step's FixedUpdate, before the routines waiting for it
  PreUpdate,     // 3. after Start, before Update
  PostUpdate,    // 4. after Update, before routines resume
  Render,        // 7. after LateUpdate
  EndOfFrame,    // 9. after deferred destroys and scene changes
};

// The frame driver and the owner of everything in play: objects, routines, scenes, clocks,
// preferences. One engine is current at a time (tests make one per test); destroying it tears
// every scene down (OnDisable, OnDestroy) and frees everything.
//
// One frame (Tick), in order:
//  1 input; 2 fixed steps (FixedUpdate, physics, routines waiting for a fixed step), as many as the
//  game time calls for; 3 Start of every component due; 4 Update; 5 routines resume (next frame,
//  game-time waits, real-time waits, predicates, finished operations); 6 LateUpdate; 7 rendering;
//  8 routines waiting for the end of the frame; 9 deferred destroys, then scene changes.
class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The current engine; throws std::logic_error when there is none.
  static Engine& Current();
  static Engine* CurrentOrNull();

  // One frame: both clocks advance by the frame step (headless).
  void Tick();
  // One frame whose real time advanced by `realSeconds` (windowed runs measure it); game time
  // advances by the same, at most 1/3 s.
  void Tick(double realSeconds);
  // Test helpers.
  void RunFrames(int frames);
  // Runs frames until `seconds` of game time have passed.
  void RunSeconds(double seconds);
  // Checks `predicate` before the first frame and after each; true as soon as it holds, false if
  // it still does not after `maxFrames` frames.
  bool RunUntil(const std::function<bool()>& predicate, int maxFrames);
  // The run loop: frames until Application::Quit (or `maxFrames`, when not negative). Returns the
  // number of frames run.
  int Run(int maxFrames = -1);

  // Headless frame length (default 1/30 s).
  void SetFrameStep(double seconds);
  double frameStep() const { return frameStep_; }
  bool inFrame() const { return inFrame_; }
  // True once the run loop should end (after Application::Quit).
  bool quitRequested() const;
  // True while the engine itself is being destroyed.
  bool tearingDown() const { return tearingDown_; }

  // Calls `hook` at `phase` of every frame until removed.
  EventToken AddFrameHook(FramePhase phase, std::function<void()> hook);
  void RemoveFrameHook(EventToken token);

  // Carries out Application::Quit: OnApplicationQuit everywhere, preferences saved, scenes torn down.
  void FinishQuit();

  // The engine's parts, for the engine's own folders.
  World& world() { return *world_; }
  RoutineScheduler& routines() { return *routines_; }
  SceneDirector& scenes() { return *scenes_; }
  TimeState& time() { return *time_; }
  ApplicationState& application() { return *application_; }
  PlayerPrefsStore& prefs() { return *prefs_; }
  RandomState& random() { return *random_; }
  SystemClockState& clock() { return *clock_; }

  // The engine's part of another engine folder (the physics world, the navigation crowd): made on
  // first use from this engine, kept while it lives, and destroyed after every object is gone, in
  // the reverse order of making. T is constructible from Engine&.
  template <class T>
  T& Extension() {
    if (void* found = FindExtension(typeid(T))) return *static_cast<T*>(found);
    auto made = std::make_shared<T>(*this);
    T& part = *made;
    extensions_.emplace_back(typeid(T), std::move(made));
    return part;
  }
  // The extension if it was made, else nullptr.
  template <class T>
  T* FindExtension() {
    return static_cast<T*>(FindExtension(typeid(T)));
  }

 private:
  void* FindExtension(std::type_index type) const;

  void RunHooks(FramePhase phase);
  void FixedSteps();

  std::unique_ptr<TimeState> time_;
  std::unique_ptr<ApplicationState> application_;
  std::unique_ptr<RandomState> random_;
  std::unique_ptr<SystemClockState> clock_;
  std::unique_ptr<PlayerPrefsStore> prefs_;
  std::unique_ptr<RoutineScheduler> routines_;
  std::unique_ptr<World> world_;
  std::unique_ptr<SceneDirector> scenes_;
  Event<> hooks_[6];
  std::vector<std::pair<std::type_index, std::shared_ptr<void>>> extensions_;
  double frameStep_ = 1.0 / 30.0;
  bool inFrame_ = false;
  bool tearingDown_ = false;
};

}  // namespace engine
