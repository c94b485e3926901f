/*
 * Streams a clip's Vorbis bytes as single-channel floats through stb_vorbis. Open starts the
 * decoder and shares ownership of the clip, Read pulls samples onward, Rewind and Seek move the
 * position, and Close ends it all.
 */
#include "engine/audio/VorbisStream.h"

// The decoder itself is libstb's; only its declarations are read here.
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include "engine/audio/AudioClip.h"

namespace engine {

VorbisStream::~VorbisStream() { Close(); }

bool VorbisStream::Open(std::shared_ptr<const AudioClip> clip) {
  Close();
  if (!clip || !clip->streamed()) return false;
  clip_ = std::move(clip);
  if (memory_.empty()) memory_.resize(512 * 1024);
  // With this buffer given, stb_vorbis takes its memory from here rather than the heap. It
  // outlives Close, so the next Open reuses it.
  stb_vorbis_alloc alloc{memory_.data(), static_cast<int>(memory_.size())};
  int error = 0;
  vorbis_ = stb_vorbis_open_memory(clip_->encoded().data(), static_cast<int>(clip_->encoded().size()), &error, &alloc);
  if (!vorbis_) clip_.reset();
  return vorbis_ != nullptr;
}

void VorbisStream::Close() {
  // The decoder reads the clip's bytes in place, so it closes before the clip is released.
  if (vorbis_) stb_vorbis_close(vorbis_);
  vorbis_ = nullptr;
  clip_.reset();
}

int VorbisStream::Read(float* out, int frames) {
  if (!vorbis_) return 0;
  int done = 0;
  while (done < frames) {
    float* channels[1] = {out + done};
    const int got = stb_vorbis_get_samples_float(vorbis_, 1, channels, frames - done);
    if (got <= 0) break;
    done += got;
  }
  return done;
}

void VorbisStream::Rewind() {
  if (vorbis_) stb_vorbis_seek_start(vorbis_);
}

void VorbisStream::Seek(long long frame) {
  if (vorbis_) stb_vorbis_seek(vorbis_, static_cast<unsigned int>(frame));
}

}  // namespace engine
