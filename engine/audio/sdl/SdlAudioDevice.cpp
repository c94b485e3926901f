/*
 * Opens SDL's default output and lets its audio thread pull sound from the mixer. Open wires up
 * the callback and starts playback, and the destructor closes the device, which ends the
 * callbacks.
 */
#include "engine/audio/sdl/SdlAudioDevice.h"

#include <SDL.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"

namespace engine {

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(AudioMixer& mixer) {
  if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning("audio: no sound device ({}); the game plays silently", SDL_GetError());
    return nullptr;
  }
  std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice(mixer));
  SDL_AudioSpec wanted{};
  wanted.freq = AudioClip::kSampleRate;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = 2;
  wanted.samples = 1024;
  wanted.callback = &SdlAudioDevice::Callback;
  // The callback gets the heap object's address, which stays the same when the unique_ptr is
  // returned.
  wanted.userdata = device.get();
  SDL_AudioSpec got{};
  // Allowing no changes (the last 0) makes SDL convert to the hardware's format, so Callback can
  // count on stereo floats.
  device->device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, 0);
  if (device->device_ == 0) {
    Log::Warning("audio: the sound device does not open ({}); the game plays silently", SDL_GetError());
    return nullptr;
  }
  Log::Info("audio: playing on {} ({} Hz, {} channels)", SDL_GetCurrentAudioDriver(), got.freq, got.channels);
  // SDL opens a device paused; this starts the callbacks.
  SDL_PauseAudioDevice(device->device_, 0);
  return device;
}

SdlAudioDevice::~SdlAudioDevice() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
}

void SdlAudioDevice::Lock() { SDL_LockAudioDevice(device_); }
void SdlAudioDevice::Unlock() { SDL_UnlockAudioDevice(device_); }

void SdlAudioDevice::Callback(void* user, std::uint8_t* stream, int bytes) {
  auto* self = static_cast<SdlAudioDevice*>(user);
  // A stereo float frame is 8 bytes: 8192 bytes are 1024 frames.
  self->mixer_.Render(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
}

}  // namespace engine
