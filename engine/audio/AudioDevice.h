#pragma once

namespace engine {

// Where the mixer's output goes. The silent device (headless runs, tests, a window with no sound
// device) renders nothing: the audio system advances the voices with game time. A real device
// renders on its own thread and takes its lock around every call that reaches the mixer.
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  virtual void Lock() {}
  virtual void Unlock() {}
  // True when the device's own thread renders the mixer (and so moves its voices).
  virtual bool rendersItself() const { return false; }
};

}  // namespace engine
