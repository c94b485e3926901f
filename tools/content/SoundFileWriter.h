#pragma once

#include <string>
#include <vector>

namespace content {

// Writes a synthesised clip: mono 44,100 Hz samples in [-1, 1] as a 16-bit WAV, or as OGG Vorbis.
// Both are the same bytes for the same samples (the Vorbis stream has a fixed serial number).
class SoundFileWriter {
 public:
  static bool WriteWav(const std::string& path, const std::vector<float>& samples, std::string& error);
  static bool WriteOgg(const std::string& path, const std::vector<float>& samples, std::string& error);
};

}  // namespace content
