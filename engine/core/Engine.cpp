/*
 * Runs the frame loop and ties the lifetime of the engine's parts to one Engine object, reachable
 * through a single file-level pointer. Tick advances the clocks, then drives the world, the
 * routine scheduler, the scene director and the frame hooks in a fixed order; the Run helpers only
 * repeat Tick. Tick carries out a quit request once the frame is over, so it does not tear the
 * scenes down halfway through one.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/ApplicationState.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerPrefsStore.h"
#include "engine/core/RandomState.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneDirector.h"
#include "engine/core/SystemClockState.h"
#include "engine/core/TimeState.h"
#include "engine/core/World.h"

namespace engine {

namespace {
Engine* current = nullptr;
constexpr int kPhaseCount = 6;
constexpr EventToken kPhaseShift = 48;
}  // namespace

Engine::Engine() {
  if (current) throw std::logic_error("an engine already exists; destroy it before making another");
  // Set before the parts are made, so Current() already works in their constructors, though parts
  // not yet made are still null.
  current = this;
  time_ = std::make_unique<TimeState>();
  application_ = std::make_unique<ApplicationState>();
  random_ = std::make_unique<RandomState>();
  clock_ = std::make_unique<SystemClockState>();
  prefs_ = std::make_unique<PlayerPrefsStore>();
  routines_ = std::make_unique<RoutineScheduler>(*this);
  world_ = std::make_unique<World>(*this);
  scenes_ = std::make_unique<SceneDirector>(*this);
  // There is always a scene to put new objects in, as in a fresh editor scene.
  scenes_->CreateScene("Untitled");
}

Engine::~Engine() {
  tearingDown_ = true;
  scenes_->TearDownAll();
  world_->DeleteAll();
  while (!extensions_.empty()) extensions_.pop_back();
  routines_->Clear();
  scenes_.reset();
  world_.reset();
  routines_.reset();
  // Cleared after the teardown, so callbacks run by it can still reach Current().
  current = nullptr;
}

Engine& Engine::Current() {
  if (!current) throw std::logic_error("there is no engine: create an engine::Engine first");
  return *current;
}

Engine* Engine::CurrentOrNull() { return current; }

void* Engine::FindExtension(std::type_index type) const {
  for (const auto& [made, part] : extensions_)
    if (made == type) return part.get();
  return nullptr;
}

void Engine::SetFrameStep(double seconds) {
  if (seconds <= 0.0) {
    Log::Error("The frame step must be positive (asked for {})", seconds);
    return;
  }
  frameStep_ = seconds;
}

bool Engine::quitRequested() const { return application_->quitDone; }

void Engine::Tick() { Tick(frameStep_); }

void Engine::Tick(double realSeconds) {
  if (inFrame_) {
    Log::Error("Engine::Tick was called from inside a frame");
    return;
  }
  inFrame_ = true;
  TimeState& t = *time_;
  ++t.frameCount;
  t.unscaledDeltaTime = realSeconds;
  t.unscaledTime += realSeconds;
  // A fixed system clock that follows frames moves by the whole real time, without the cap put on
  // deltaTime below.
  if (clock_->followsFrames && clock_->fixed)
    *clock_->fixed += std::chrono::duration_cast<std::chrono::system_clock::duration>(
        std::chrono::duration<double>(realSeconds));
  // A long stall is cut short: after 0.5 s of real time, unscaledTime gains 0.5 but time gains
  // only 1/3, which also bounds the fixed steps that follow.
  t.deltaTime = std::min(realSeconds, 1.0 / 3.0);
  t.time += t.deltaTime;

  RunHooks(FramePhase::Input);
  FixedSteps();
  world_->RunStarts();
  RunHooks(FramePhase::PreUpdate);
  world_->RunPhase(ComponentPhase::Update);
  RunHooks(FramePhase::PostUpdate);
  routines_->RunUpdatePhase();
  world_->RunPhase(ComponentPhase::LateUpdate);
  RunHooks(FramePhase::Render);
  routines_->RunEndOfFrame();
  world_->ProcessDestroys();
  scenes_->ProcessEndOfFrame();
  RunHooks(FramePhase::EndOfFrame);
  inFrame_ = false;

  if (application_->quitRequested && !application_->quitDone) FinishQuit();
}

void Engine::FixedSteps() {
  TimeState& t = *time_;
  // With a fixedDeltaTime of 0.02 and frames of 1/30 s, the first frame runs one step (to 0.02)
  // and the second runs two (to 0.06); the remainder carries over. The 1e-7 slack keeps rounding
  // from pushing a step that is due into the next frame.
  while (t.fixedTime + t.fixedDeltaTime <= t.time + 1e-7) {
    t.fixedTime += t.fixedDeltaTime;
    t.inFixedStep = true;
    world_->RunPhase(ComponentPhase::FixedUpdate);
    RunHooks(FramePhase::FixedPhysics);
    routines_->RunFixedStep();
    t.inFixedStep = false;
  }
}

void Engine::FinishQuit() {
  ApplicationState& app = *application_;
  if (app.quitDone) return;
  app.quitting = true;
  // Quit callbacks run before the dirty check, so preferences they leave dirty are still saved.
  world_->BroadcastQuit();
  // A failure is logged and reported by the save itself.
  if (prefs_->dirty) prefs_->Save();
  scenes_->TearDownAll();
  app.playing = false;
  app.quitDone = true;
}

void Engine::RunFrames(int frames) {
  for (int i = 0; i < frames; ++i) Tick();
}

void Engine::RunSeconds(double seconds) {
  // The slack in the loop stops rounding from adding a frame: thirty steps of 1/30 may sum to just
  // under 1.
  const double target = time_->time + seconds;
  while (time_->time < target - 1e-5) Tick();
}

bool Engine::RunUntil(const std::function<bool()>& predicate, int maxFrames) {
  if (predicate()) return true;
  for (int i = 0; i < maxFrames; ++i) {
    Tick();
    if (predicate()) return true;
  }
  return false;
}

int Engine::Run(int maxFrames) {
  int frames = 0;
  while (!quitRequested() && (maxFrames < 0 || frames < maxFrames)) {
    Tick();
    ++frames;
  }
  return frames;
}

EventToken Engine::AddFrameHook(FramePhase phase, std::function<void()> hook) {
  const auto p = static_cast<EventToken>(phase);
  // The phase goes in the bits from 48 up and the event's own token below them: the first Render
  // hook (phase 4) gets (4 << 48) | 1, which RemoveFrameHook splits again.
  return (p << kPhaseShift) | hooks_[p].Subscribe(std::move(hook));
}

void Engine::RemoveFrameHook(EventToken token) {
  const EventToken p = token >> kPhaseShift;
  if (p < kPhaseCount) hooks_[p].Unsubscribe(token & ((EventToken{1} << kPhaseShift) - 1));
}

void Engine::RunHooks(FramePhase phase) {
  Event<>& hooks = hooks_[static_cast<int>(phase)];
  if (hooks.subscriberCount() > 0) hooks.Invoke();
}

}  // namespace engine
