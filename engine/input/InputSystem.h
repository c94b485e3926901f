#pragma once

#include <functional>

#include "engine/core/Event.h"
#include "engine/input/InputState.h"
#include "engine/input/MouseTouchMapper.h"

namespace engine {

class Engine;

// The player's hands for one engine: owns the frame's input state and the mapper the window back
// end (or a script) feeds, and builds the state at frame step 1, the same in a window and headless.
// One input system is current at a time; the app makes one beside its engine, tests make their own.
//
// At frame step 1, in order: the feeders run (scripted input pushes its events), the mapper steps a
// pinch under way, the state takes the queued events, then `frameRead` fires (the UI routes presses
// and clicks from it).
class InputSystem {
 public:
  explicit InputSystem(Engine& engine);
  ~InputSystem();
  InputSystem(const InputSystem&) = delete;
  InputSystem& operator=(const InputSystem&) = delete;

  static InputSystem* CurrentOrNull();
  // Throws std::logic_error when there is none.
  static InputSystem& Current();

  // The event calls of a window back end: mouse, wheel, touch screen, keys.
  MouseTouchMapper& events() { return mapper_; }
  const InputState& state() const { return state_; }
  // The drawable size in pixels (also the engine's Screen).
  void SetScreenSize(int width, int height);
  // Events pushed straight into the state (already in screen pixels from the bottom-left).
  void Push(const InputEvent& event) { state_.Push(event); }

  EventToken AddFeeder(std::function<void()> feeder) { return feeders_.Subscribe(std::move(feeder)); }
  void RemoveFeeder(EventToken token) { feeders_.Unsubscribe(token); }
  Event<>& frameRead() { return frameRead_; }

  // Frame step 1 (the engine's input hook calls it).
  void BeginFrame();

 private:
  Engine& engine_;
  EventToken hook_ = 0;
  InputState state_;
  MouseTouchMapper mapper_{state_};
  Event<> feeders_{"input source"};
  Event<> frameRead_{"input read"};
};

}  // namespace engine
