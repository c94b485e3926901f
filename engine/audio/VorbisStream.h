#pragma once

#include <memory>
#include <vector>

struct stb_vorbis;

namespace engine {

class AudioClip;

// Decodes an encoded clip as it plays. Opening allocates (its working memory is one buffer made
// then); reading and rewinding allocate nothing, so the audio callback may call them.
class VorbisStream {
 public:
  VorbisStream() = default;
  ~VorbisStream();
  VorbisStream(const VorbisStream&) = delete;
  VorbisStream& operator=(const VorbisStream&) = delete;

  // False when the clip's bytes do not open.
  bool Open(std::shared_ptr<const AudioClip> clip);
  void Close();
  bool isOpen() const { return vorbis_ != nullptr; }
  // Up to `frames` samples into `out`; fewer at the end of the stream (0 once it has ended).
  int Read(float* out, int frames);
  void Rewind();
  // Moves to sample frame `frame` (used after a stretch that was counted but not decoded).
  void Seek(long long frame);

 private:
  std::shared_ptr<const AudioClip> clip_;
  std::vector<char> memory_;
  stb_vorbis* vorbis_ = nullptr;
};

}  // namespace engine
