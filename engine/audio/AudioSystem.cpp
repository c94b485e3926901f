/*
 * Puts one mixer, a clip cache and an event log behind calls that hold the device's lock while
 * they touch the mixer; only the silent render in Frame goes without. A source asks Clip for a
 * sound by name and hands it to Play, which returns the voice id for later calls. Once a frame the
 * registered sources refresh their gain and, unless the device renders by itself, the mixer moves
 * on by game time. The cache, the log and the source list are used outside the lock, so they must
 * stay on one thread.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// A static inside the function is made on first use, so the folder can be set before any audio
// system exists.
std::string& ClipFolderSetting() {
  static std::string folder;
  return folder;
}

}  // namespace

// A folder set by SetClipFolder wins, then the share directory with "audio" added, then "audio"
// relative to the working directory. A variable that is set but empty counts as unset.
std::string AudioSystem::ClipFolder() {
  if (!ClipFolderSetting().empty()) return ClipFolderSetting();
  if (const char* share = std::getenv("THORNVALE_SHARE_DIR"); share && *share)
    return (std::filesystem::path(share) / "audio").string();
  return "audio";
}

// Holds the device's lock for one call into the mixer.
class AudioSystem::Locked {
 public:
  explicit Locked(AudioDevice& device) : device_(device) { device_.Lock(); }
  ~Locked() { device_.Unlock(); }
  Locked(const Locked&) = delete;
  Locked& operator=(const Locked&) = delete;

 private:
  // Held by reference, so the device must not be replaced while a Locked is alive.
  AudioDevice& device_;
};

AudioSystem::AudioSystem(Engine& engine) : engine_(engine), device_(std::make_unique<AudioDevice>()) {
  hook_ = engine_.AddFrameHook(FramePhase::Render, [this] { Frame(); });
}

// The frame hook captures `this`, and a device may be rendering the mixer on its own thread, so
// both end before the members are destroyed.
AudioSystem::~AudioSystem() {
  engine_.RemoveFrameHook(hook_);
  device_.reset();
}

AudioSystem& AudioSystem::Current() { return Engine::Current().Extension<AudioSystem>(); }

AudioSystem* AudioSystem::CurrentOrNull() {
  Engine* engine = Engine::CurrentOrNull();
  if (!engine) return nullptr;
  // During teardown the system is only looked up, so callers must be ready for null even while an
  // engine exists.
  return engine->tearingDown() ? engine->FindExtension<AudioSystem>() : &engine->Extension<AudioSystem>();
}

void AudioSystem::SetClipFolder(std::string folder) { ClipFolderSetting() = std::move(folder); }

void AudioSystem::UseDevice(std::unique_ptr<AudioDevice> device) {
  // The old device stops rendering before the new one starts.
  device_.reset();
  // Null means the silent device, so Locked and Frame can use device_ without a check.
  device_ = device ? std::move(device) : std::make_unique<AudioDevice>();
}

// Looks for NAME.ogg first and NAME.wav only when there is none; an OGG file that fails to read
// does not fall back to the WAV.
std::shared_ptr<const AudioClip> AudioSystem::Clip(const std::string& name) {
  if (const auto found = clips_.find(name); found != clips_.end()) return found->second;
  const std::filesystem::path base = std::filesystem::path(ClipFolder()) / name;
  std::shared_ptr<const AudioClip> clip;
  std::string error;
  if (std::filesystem::exists(base.string() + ".ogg"))
    clip = AudioClip::ReadOgg(base.string() + ".ogg", name, error);
  else if (std::filesystem::exists(base.string() + ".wav"))
    clip = AudioClip::ReadWav(base.string() + ".wav", name, error);
  else
    error = fmt::format("no {0}.ogg or {0}.wav", base.string());
  if (!clip) Log::Error("audio: clip \"{}\" cannot be played: {}", name, error);
  // Failures are cached as null too, so a missing clip is searched for and logged once, not at
  // every play.
  clips_.emplace(name, clip);
  return clip;
}

void AudioSystem::AddClip(std::shared_ptr<const AudioClip> clip) {
  // Assignment replaces an existing entry, including a remembered failure, where the emplace in
  // Clip would keep it.
  if (clip) clips_[clip->name()] = std::move(clip);
}

bool AudioSystem::LoadMixer(const std::string& path) {
  std::ifstream in(path);
  if (!in) {
    Log::Error("audio: the mixer definition {} cannot be opened; the built-in one stays", path);
    return false;
  }
  std::vector<std::string> problems;
  bool done = false;
  try {
    // Parsed before the lock is taken, so file reading does not hold up a rendering device. An
    // exception from Define releases the lock on its way to the handler.
    const nlohmann::json definition = nlohmann::json::parse(in);
    Locked lock(*device_);
    done = mixer_.Define(definition, problems);
  } catch (const nlohmann::json::exception& error) {
    problems.push_back(error.what());
  }
  for (const auto& problem : problems) Log::Error("audio: {}: {}", path, problem);
  return done;
}

bool AudioSystem::SetFloat(std::string_view parameter, float db) {
  bool done = false;
  {
    Locked lock(*device_);
    done = mixer_.SetFloat(parameter, db);
  }
  if (done) log_.Add(fmt::format("set {} {:g}", parameter, db));
  return done;
}

bool AudioSystem::GetFloat(std::string_view parameter, float& db) {
  Locked lock(*device_);
  return mixer_.GetFloat(parameter, db);
}

bool AudioSystem::TransitionTo(std::string_view snapshot, float seconds) {
  bool done = false;
  {
    Locked lock(*device_);
    done = mixer_.TransitionTo(snapshot, seconds);
  }
  if (done) log_.Add(fmt::format("snapshot {} {:g}", snapshot, seconds));
  else Log::Error("audio: the mixer has no snapshot \"{}\"", snapshot);
  return done;
}

bool AudioSystem::HasSnapshot(std::string_view snapshot) {
  Locked lock(*device_);
  return mixer_.HasSnapshot(snapshot);
}

void AudioSystem::SetMuted(bool muted) {
  // Repeated calls neither lock nor log. The system's own copy of the flag lets muted() answer
  // without the lock.
  if (muted == muted_) return;
  muted_ = muted;
  {
    Locked lock(*device_);
    mixer_.SetMuted(muted);
  }
  log_.Add(muted ? "mute on" : "mute off");
}

bool AudioSystem::muted() { return muted_; }

int AudioSystem::GroupIndex(std::string_view group) {
  Locked lock(*device_);
  return mixer_.GroupIndex(group);
}

VoiceId AudioSystem::Play(const AudioVoiceRequest& request) {
  Locked lock(*device_);
  return mixer_.Play(request);
}

// This and the voice calls down to IsPaused only add the lock; the mixer ignores an id it no
// longer knows, or answers false. Each call locks separately, so a voice may end between two of
// them.
void AudioSystem::Stop(VoiceId voice) {
  Locked lock(*device_);
  mixer_.Stop(voice);
}

void AudioSystem::Pause(VoiceId voice) {
  Locked lock(*device_);
  mixer_.Pause(voice);
}

void AudioSystem::Resume(VoiceId voice) {
  Locked lock(*device_);
  mixer_.Resume(voice);
}

void AudioSystem::SetGain(VoiceId voice, float gain) {
  Locked lock(*device_);
  mixer_.SetGain(voice, gain);
}

bool AudioSystem::IsActive(VoiceId voice) {
  Locked lock(*device_);
  return mixer_.IsActive(voice);
}

bool AudioSystem::IsPaused(VoiceId voice) {
  Locked lock(*device_);
  return mixer_.IsPaused(voice);
}

// The list holds plain pointers, so a source must unregister before it is destroyed. Registering
// twice has no effect.
void AudioSystem::Register(AudioSource* source) {
  if (std::find(sources_.begin(), sources_.end(), source) == sources_.end()) sources_.push_back(source);
}

void AudioSystem::Unregister(AudioSource* source) {
  sources_.erase(std::remove(sources_.begin(), sources_.end(), source), sources_.end());
}

void AudioSystem::Frame() {
  // Gains follow the listener with either kind of device, so this comes before the early return.
  for (AudioSource* source : sources_) source->FollowListener();
  if (device_->rendersItself()) return;
  // The fraction of a sample frame is carried over so that positions do not drift: at 144 frames a
  // second 306.25 are owed, so 306 are rendered and every fourth frame renders 307.
  owedFrames_ += static_cast<double>(Time::deltaTime()) * AudioClip::kSampleRate;
  const int frames = static_cast<int>(owedFrames_);
  owedFrames_ -= frames;
  if (frames > 0) mixer_.Render(nullptr, frames);
}

}  // namespace engine
