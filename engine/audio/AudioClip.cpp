/*
 * Builds audio clips from samples in memory, WAV files or OGG Vorbis data. WAV samples are turned
 * into floats at once, while an OGG stream is only checked and measured, and the clip keeps its
 * encoded bytes. Both formats must be mono at kSampleRate; input that does not fit gives null and
 * a text in error.
 */
#include "engine/audio/AudioClip.h"

// The decoder itself is libstb's; only its declarations are read here.
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

namespace engine {
namespace {

bool ReadFile(const std::string& path, std::vector<unsigned char>& bytes, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open " + path;
    return false;
  }
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

std::uint32_t Le32(const unsigned char* p) {
  // The top byte is widened first, because shifting a value of 128 or more by 24 would reach the
  // sign bit of an int. The bytes 44 AC 00 00 give 44100.
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t Le16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

}  // namespace

std::shared_ptr<const AudioClip> AudioClip::FromSamples(std::string name, std::vector<float> samples) {
  auto clip = std::make_shared<AudioClip>();
  clip->name_ = std::move(name);
  // Clips are mono, so one sample is one frame.
  clip->frames_ = static_cast<long long>(samples.size());
  clip->samples_ = std::move(samples);
  return clip;
}

std::shared_ptr<const AudioClip> AudioClip::ReadWav(const std::string& path, std::string name, std::string& error) {
  std::vector<unsigned char> bytes;
  if (!ReadFile(path, bytes, error)) return nullptr;
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
    error = path + ": not a WAV file";
    return nullptr;
  }
  int format = 0, channels = 0, bits = 0;
  std::uint32_t rate = 0;
  const unsigned char* data = nullptr;
  std::size_t dataSize = 0;
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    const std::uint32_t size = Le32(bytes.data() + at + 4);
    const unsigned char* body = bytes.data() + at + 8;
    // A chunk that claims more bytes than the file has ends the search; chunks found before it
    // still count.
    if (at + 8 + size > bytes.size()) break;
    if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0 && size >= 16) {
      format = Le16(body);
      channels = Le16(body + 2);
      rate = Le32(body + 4);
      bits = Le16(body + 14);
    } else if (std::memcmp(bytes.data() + at, "data", 4) == 0) {
      data = body;
      dataSize = size;
    }
    // Chunks are padded to an even length: a body of 5 bytes moves on by 8 + 5 + 1 = 14.
    at += 8 + size + (size & 1);
  }
  // Format 1 is integer PCM and 3 is float. Without a format chunk, channels is still 0 and the
  // file is refused here.
  if (!data || channels != 1 || rate != kSampleRate || !((format == 1 && bits == 16) || (format == 3 && bits == 32))) {
    error = path + ": expected a mono 44100 Hz WAV of 16-bit or float samples";
    return nullptr;
  }
  std::vector<float> samples;
  if (format == 1) {
    samples.resize(dataSize / 2);
    // Dividing by 32768 maps -32768 to -1.0 and 16384 to 0.5.
    for (std::size_t i = 0; i < samples.size(); ++i)
      samples[i] = static_cast<float>(static_cast<std::int16_t>(Le16(data + 2 * i))) / 32768.0f;
  } else {
    samples.resize(dataSize / 4);
    // The bytes are copied because the chunk need not be aligned for floats; this relies on a
    // little-endian machine.
    std::memcpy(samples.data(), data, samples.size() * 4);
  }
  return FromSamples(std::move(name), std::move(samples));
}

std::shared_ptr<const AudioClip> AudioClip::FromOggBytes(std::string name, std::vector<unsigned char> bytes,
                                                         std::string& error) {
  int failure = 0;
  stb_vorbis* vorbis = stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &failure, nullptr);
  if (!vorbis) {
    error = name + ": not an OGG Vorbis stream (error " + std::to_string(failure) + ")";
    return nullptr;
  }
  const stb_vorbis_info info = stb_vorbis_get_info(vorbis);
  const long long frames = stb_vorbis_stream_length_in_samples(vorbis);
  // The decoder reads from bytes in place, so it is closed before they move into the clip, and
  // before the check so that a refused stream frees it too.
  stb_vorbis_close(vorbis);
  if (info.channels != 1 || info.sample_rate != static_cast<unsigned>(kSampleRate)) {
    error = name + ": expected a mono 44100 Hz stream";
    return nullptr;
  }
  auto clip = std::make_shared<AudioClip>();
  clip->name_ = std::move(name);
  clip->frames_ = frames;
  clip->encoded_ = std::move(bytes);
  return clip;
}

std::shared_ptr<const AudioClip> AudioClip::ReadOgg(const std::string& path, std::string name, std::string& error) {
  std::vector<unsigned char> bytes;
  if (!ReadFile(path, bytes, error)) return nullptr;
  return FromOggBytes(std::move(name), std::move(bytes), error);
}

}  // namespace engine
