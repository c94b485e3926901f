#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/AudioDevice.h"

namespace engine {

class AudioMixer;

// The mixer on SDL's audio device: 44,100 Hz stereo floats; SDL's callback renders the mixer, and
// every call into the mixer from the game takes the device's lock.
class SdlAudioDevice : public AudioDevice {
 public:
  // nullptr (and the reason logged) when no device opens; the game then stays on the silent device.
  static std::unique_ptr<SdlAudioDevice> Open(AudioMixer& mixer);
  ~SdlAudioDevice() override;

  void Lock() override;
  void Unlock() override;
  bool rendersItself() const override { return true; }

 private:
  SdlAudioDevice(AudioMixer& mixer) : mixer_(mixer) {}
  static void Callback(void* user, std::uint8_t* stream, int bytes);

  AudioMixer& mixer_;
  std::uint32_t device_ = 0;
};

}  // namespace engine
