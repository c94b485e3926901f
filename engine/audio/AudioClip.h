#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

// A sound: 44,100 Hz mono. A WAV file is read whole into samples; an OGG Vorbis file is kept encoded
// and decoded as it plays (a VorbisStream per voice).
class AudioClip {
 public:
  static constexpr int kSampleRate = 44100;

  // A clip of the given samples (tests, and the synthesiser's own checks).
  static std::shared_ptr<const AudioClip> FromSamples(std::string name, std::vector<float> samples);
  // Reads a 16-bit PCM or 32-bit float mono WAV at 44,100 Hz. nullptr and `error` set when it cannot.
  static std::shared_ptr<const AudioClip> ReadWav(const std::string& path, std::string name, std::string& error);
  // Keeps an OGG Vorbis file's bytes, after checking that it opens as a 44,100 Hz mono stream.
  static std::shared_ptr<const AudioClip> ReadOgg(const std::string& path, std::string name, std::string& error);
  static std::shared_ptr<const AudioClip> FromOggBytes(std::string name, std::vector<unsigned char> bytes,
                                                       std::string& error);

  const std::string& name() const { return name_; }
  // Length in sample frames, and in seconds.
  long long frames() const { return frames_; }
  double length() const { return static_cast<double>(frames_) / kSampleRate; }
  bool streamed() const { return !encoded_.empty(); }
  const std::vector<float>& samples() const { return samples_; }
  const std::vector<unsigned char>& encoded() const { return encoded_; }

 private:
  std::string name_;
  long long frames_ = 0;
  std::vector<float> samples_;
  std::vector<unsigned char> encoded_;
};

}  // namespace engine
