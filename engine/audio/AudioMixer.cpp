/*
 * Turns play requests into numbered voices and sums them, in chunks of up to 512 frames, into one
 * mono buffer that is clipped and copied to both stereo channels. Play hands out an id that the
 * other voice calls look up again, so an id whose voice has ended or been replaced is ignored.
 * Render takes the music voice and then the effect voices, reads their group's decibels once a
 * chunk, and moves the transitions on after it. No method takes a lock, so callers on different
 * threads must serialise their calls.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"

namespace engine {
namespace {
constexpr int kChunk = 512;
}  // namespace

// -20 dB gives 10^-1 = 0.1 and +6 dB about 2. At the silent limit the result is exactly zero
// rather than 0.0001, which lets MixVoice skip reading and decoding the voice.
float AudioMixer::GainOf(float db) {
  if (db <= kSilentDb) return 0.0f;
  return std::pow(10.0f, db / 20.0f);
}

// Both buffers get their one-chunk size here and are not resized later, so MixVoice must not be
// asked for more than kChunk frames at a time.
AudioMixer::AudioMixer() : mix_(kChunk), read_(kChunk) {
  std::vector<std::string> problems;
  Define(nlohmann::json::parse(R"({
    "groups": [{"name": "Music", "parameter": "MusicVol"}, {"name": "SFX", "parameter": "SFXVol"}],
    "snapshots": {"NormalSound": {"MusicVol": 0, "SFXVol": 0}, "NoMusic": {"MusicVol": -80, "SFXVol": 0},
                  "NoSFX": {"MusicVol": 0, "SFXVol": -80}, "Menus": {"MusicVol": 0, "SFXVol": 0}}})"),
         problems);
}

// Everything is built in local lists and moved in only at the end, so a bad definition leaves the
// mixer as it was. An entry of the wrong JSON type can throw instead of adding a problem, also
// before anything has moved. Voices keep their group index, so a playing voice follows whichever
// group has that index afterwards.
bool AudioMixer::Define(const nlohmann::json& definition, std::vector<std::string>& problems) {
  // The caller's list may already hold entries; only growth beyond this count makes the definition
  // fail.
  const std::size_t before = problems.size();
  std::vector<Parameter> parameters;
  std::vector<Group> groups;
  std::vector<Snapshot> snapshots;
  auto parameterIndex = [&](const std::string& name) {
    for (std::size_t i = 0; i < parameters.size(); ++i)
      if (parameters[i].name == name) return static_cast<int>(i);
    return -1;
  };
  if (!definition.is_object() || !definition.contains("groups") || !definition["groups"].is_array()) {
    problems.push_back("the mixer needs a list of \"groups\"");
    return false;
  }
  for (const auto& entry : definition["groups"]) {
    const std::string name = entry.value("name", "");
    const std::string parameter = entry.value("parameter", "");
    if (name.empty() || parameter.empty()) {
      problems.push_back("a group needs a \"name\" and a \"parameter\"");
      continue;
    }
    for (const auto& group : groups)
      if (group.name == name) problems.push_back("group \"" + name + "\" is named twice");
    // Groups that name the same parameter share one entry, so a single SetFloat moves them
    // together.
    int index = parameterIndex(parameter);
    if (index < 0) {
      parameters.push_back({parameter});
      index = static_cast<int>(parameters.size()) - 1;
    }
    groups.push_back({name, index});
  }
  if (definition.contains("snapshots")) {
    if (!definition["snapshots"].is_object()) problems.push_back("\"snapshots\" must be an object");
    else
      for (const auto& [name, values] : definition["snapshots"].items()) {
        Snapshot snapshot{name, {}};
        if (!values.is_object()) {
          problems.push_back("snapshot \"" + name + "\" must be an object of parameter values");
          continue;
        }
        for (const auto& [parameter, db] : values.items()) {
          // Snapshots store indices, not names, so the groups must be read first: only a parameter
          // that some group introduced can be found here.
          const int index = parameterIndex(parameter);
          if (index < 0 || !db.is_number())
            problems.push_back("snapshot \"" + name + "\": \"" + parameter + "\" is not a parameter with a number");
          else
            snapshot.values.emplace_back(index, db.get<float>());
        }
        snapshots.push_back(std::move(snapshot));
      }
  }
  if (problems.size() != before) return false;
  parameters_ = std::move(parameters);
  groups_ = std::move(groups);
  snapshots_ = std::move(snapshots);
  return true;
}

int AudioMixer::GroupIndex(std::string_view group) const {
  for (std::size_t i = 0; i < groups_.size(); ++i)
    if (groups_[i].name == group) return static_cast<int>(i);
  return -1;
}

const std::string& AudioMixer::GroupName(int group) const {
  // The result is a reference, so an index out of range needs an empty string that outlives the
  // call.
  static const std::string none;
  return group >= 0 && group < static_cast<int>(groups_.size()) ? groups_[group].name : none;
}

int AudioMixer::ParameterIndex(std::string_view name) const {
  for (std::size_t i = 0; i < parameters_.size(); ++i)
    if (parameters_[i].name == name) return static_cast<int>(i);
  return -1;
}

bool AudioMixer::SetFloat(std::string_view parameter, float db) {
  const int index = ParameterIndex(parameter);
  if (index < 0) return false;
  parameters_[index].db = db;
  // Without this a running transition would overwrite the new value at the next Advance.
  parameters_[index].moving = false;
  return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& db) const {
  const int index = ParameterIndex(parameter);
  if (index < 0) return false;
  db = parameters_[index].db;
  return true;
}

bool AudioMixer::HasSnapshot(std::string_view snapshot) const {
  return std::any_of(snapshots_.begin(), snapshots_.end(), [&](const Snapshot& s) { return s.name == snapshot; });
}

bool AudioMixer::TransitionTo(std::string_view snapshot, float seconds) {
  const auto found =
      std::find_if(snapshots_.begin(), snapshots_.end(), [&](const Snapshot& s) { return s.name == snapshot; });
  if (found == snapshots_.end()) return false;
  for (const auto& [index, db] : found->values) {
    Parameter& parameter = parameters_[index];
    if (seconds <= 0.0f) {
      parameter.db = db;
      parameter.moving = false;
      continue;
    }
    // Starting from the present value keeps a transition that replaces another from jumping.
    // Parameters the snapshot does not name keep their value and any transition of their own.
    parameter.from = parameter.db;
    parameter.to = db;
    parameter.elapsed = 0.0;
    parameter.duration = seconds;
    parameter.moving = true;
  }
  return true;
}

void AudioMixer::Advance(double seconds) {
  for (Parameter& parameter : parameters_) {
    if (!parameter.moving) continue;
    parameter.elapsed += seconds;
    // The last step usually overshoots the duration, so the target is assigned exactly. Before
    // that, a move from 0 to -80 dB over 2 s stands at -20 dB after 0.5 s.
    if (parameter.elapsed >= parameter.duration) {
      parameter.db = parameter.to;
      parameter.moving = false;
    } else {
      const double t = parameter.elapsed / parameter.duration;
      parameter.db = static_cast<float>(parameter.from + (parameter.to - parameter.from) * t);
    }
  }
}

AudioMixer::Voice* AudioMixer::Find(VoiceId voice) {
  // Id 0 marks a free slot; without this test it would match the first unused voice.
  if (voice == 0) return nullptr;
  if (music_.id == voice) return &music_;
  for (Voice& effect : effects_)
    if (effect.id == voice) return &effect;
  return nullptr;
}

const AudioMixer::Voice* AudioMixer::Find(VoiceId voice) const { return const_cast<AudioMixer*>(this)->Find(voice); }

// Takes over a free or a busy slot alike: the fresh id cuts off holders of the old one, and the
// old stream is closed before another opens. If the stream cannot open, the slot ends up free with
// id 0, which Play passes on as "nothing plays".
void AudioMixer::Start(Voice& voice, const AudioVoiceRequest& request) {
  voice.id = nextId_++;
  voice.clip = request.clip;
  voice.position = 0;
  voice.streamAt = true;
  voice.group = request.group;
  voice.gain = request.gain;
  voice.loop = request.loop;
  voice.paused = false;
  voice.stream.Close();
  if (voice.clip->streamed() && !voice.stream.Open(voice.clip)) voice.clip.reset();
  if (!voice.clip) voice.id = 0;
}

VoiceId AudioMixer::Play(const AudioVoiceRequest& request) {
  // An empty clip must not get through: when looped, it would keep MixVoice turning forever
  // without advancing a frame.
  if (!request.clip || request.clip->frames() <= 0) return 0;
  if (request.music) {
    Start(music_, request);
    return music_.id;
  }
  Voice* slot = nullptr;
  for (Voice& effect : effects_)
    if (effect.id == 0) {
      slot = &effect;
      break;
    }
  // Ids rise with each start, so the lowest is the oldest: among 40, 12 and 57, the voice with 12
  // gives way. Paused voices count as busy and can be replaced too.
  if (!slot) {
    slot = &effects_[0];
    for (Voice& effect : effects_)
      if (effect.id < slot->id) slot = &effect;
  }
  Start(*slot, request);
  return slot->id;
}

// Drops the clip and the stream at once, on the caller's thread, unlike a clip that runs out while
// rendering, which stays referenced until its slot is reused or the mixer goes.
void AudioMixer::Stop(VoiceId voice) {
  if (Voice* found = Find(voice)) {
    found->id = 0;
    found->clip.reset();
    found->stream.Close();
  }
}

void AudioMixer::Pause(VoiceId voice) {
  if (Voice* found = Find(voice)) found->paused = true;
}

void AudioMixer::Resume(VoiceId voice) {
  if (Voice* found = Find(voice)) found->paused = false;
}

void AudioMixer::SetGain(VoiceId voice, float gain) {
  if (Voice* found = Find(voice)) found->gain = gain;
}

bool AudioMixer::IsActive(VoiceId voice) const { return Find(voice) != nullptr; }

bool AudioMixer::IsPaused(VoiceId voice) const {
  const Voice* found = Find(voice);
  return found && found->paused;
}

long long AudioMixer::PositionOf(VoiceId voice) const {
  const Voice* found = Find(voice);
  return found ? found->position : 0;
}

int AudioMixer::activeEffectVoices() const {
  return static_cast<int>(std::count_if(effects_.begin(), effects_.end(), [](const Voice& v) { return v.id != 0; }));
}

// Moves the voice on by `frames`, adding to mix_ only when it can be heard. A looping clip of 300
// frames at position 250, asked for 512, is taken in runs of 50, 300 and 162 and ends at position
// 162.
void AudioMixer::MixVoice(Voice& voice, float gain, int frames, bool sum) {
  const AudioClip& clip = *voice.clip;
  const long long length = clip.frames();
  int done = 0;
  while (done < frames) {
    if (voice.position >= length) {
      if (!voice.loop) {
        // The callback must not free: the clip stays with its owner (the clip library), the id goes.
        voice.id = 0;
        return;
      }
      voice.position = 0;
      voice.stream.Rewind();
      voice.streamAt = true;
    }
    const int n = static_cast<int>(std::min<long long>(frames - done, length - voice.position));
    if (sum && gain > 0.0f) {
      const float* source = nullptr;
      if (clip.streamed()) {
        // While silent, the voice moved its position without decoding, so the stream lags behind.
        // One seek on becoming audible again catches up.
        if (!voice.streamAt) {
          voice.stream.Seek(voice.position);
          voice.streamAt = true;
        }
        const int got = voice.stream.Read(read_.data(), n);
        // A short read is padded with silence, since read_ is shared and would still hold samples
        // from an earlier read.
        std::fill(read_.begin() + got, read_.begin() + n, 0.0f);
        source = read_.data();
      } else {
        source = clip.samples().data() + voice.position;
      }
      float* out = mix_.data() + done;
      for (int i = 0; i < n; ++i) out[i] += source[i] * gain;
    } else if (clip.streamed()) {
      voice.streamAt = false;
    }
    voice.position += n;
    done += n;
  }
  // A clip that ends exactly on the chunk's edge frees its voice now, not one chunk later.
  if (!voice.loop && voice.position >= length) voice.id = 0;
}

void AudioMixer::Render(float* stereo, int frames) {
  for (int start = 0; start < frames; start += kChunk) {
    const int n = std::min(kChunk, frames - start);
    const bool sum = stereo != nullptr && !muted_;
    if (sum) std::fill(mix_.begin(), mix_.begin() + n, 0.0f);
    auto mix = [&](Voice& voice) {
      if (voice.id == 0 || voice.paused || !voice.clip) return;
      // A group index out of range, such as the -1 of an unknown group name, plays at the voice's
      // own gain with no parameter applied.
      const int parameter = voice.group >= 0 && voice.group < static_cast<int>(groups_.size())
                                ? groups_[voice.group].parameter
                                : -1;
      const float groupGain = parameter >= 0 ? GainOf(parameters_[parameter].db) : 1.0f;
      MixVoice(voice, voice.gain * groupGain, n, sum);
    };
    mix(music_);
    for (Voice& effect : effects_) mix(effect);
    // A muted mixer still has to overwrite the caller's buffer, here with zeros.
    if (stereo) {
      float* out = stereo + 2 * start;
      if (sum)
        for (int i = 0; i < n; ++i) out[2 * i] = out[2 * i + 1] = std::clamp(mix_[i], -1.0f, 1.0f);
      else
        std::fill(out, out + 2 * n, 0.0f);
    }
    // A full chunk lasts 512 / 44100 s, about 11.6 ms, so fades move in steps of that length.
    Advance(static_cast<double>(n) / AudioClip::kSampleRate);
  }
}

}  // namespace engine
