/*
 * Writes mono float samples to disk, either as a PCM WAV put together by hand or through the
 * Vorbis encoder into Ogg pages. Each function opens and truncates its own file, returns false
 * with a message in `error` on failure, and shares no state with the other beyond the sample rate.
 */
#include "tools/content/SoundFileWriter.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace content {
namespace {

constexpr int kRate = 44100;

// Shifting the value out low byte first gives the little-endian order WAV needs on any machine:
// 44100 (0xAC44) becomes 44 AC 00 00.
void Put32(std::ofstream& out, std::uint32_t value) {
  const char bytes[4] = {static_cast<char>(value), static_cast<char>(value >> 8), static_cast<char>(value >> 16),
                         static_cast<char>(value >> 24)};
  out.write(bytes, 4);
}
void Put16(std::ofstream& out, std::uint16_t value) {
  const char bytes[2] = {static_cast<char>(value), static_cast<char>(value >> 8)};
  out.write(bytes, 2);
}

}  // namespace

bool SoundFileWriter::WriteWav(const std::string& path, const std::vector<float>& samples, std::string& error) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) {
    error = "cannot write " + path;
    return false;
  }
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  out.write("RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: one second of sound has 88200 data bytes, so
  // 88236 stands here.
  Put32(out, 36 + dataBytes);
  out.write("WAVEfmt ", 8);
  // A 16-byte format block follows: PCM, one channel, the rate, bytes per second, 2 bytes per
  // sample frame, 16 bits.
  Put32(out, 16);
  Put16(out, 1);
  Put16(out, 1);
  Put32(out, kRate);
  Put32(out, kRate * 2);
  Put16(out, 2);
  Put16(out, 16);
  out.write("data", 4);
  Put32(out, dataBytes);
  // Clamping comes before scaling, so a sample of 1.2 becomes 32767 instead of wrapping to a
  // negative value.
  for (const float sample : samples)
    Put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f))));
  if (!out) error = "cannot write " + path;
  return static_cast<bool>(out);
}

bool SoundFileWriter::WriteOgg(const std::string& path, const std::vector<float>& samples, std::string& error) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) {
    error = "cannot write " + path;
    return false;
  }
  vorbis_info info;
  vorbis_info_init(&info);
  if (vorbis_encode_init_vbr(&info, 1, kRate, 0.3f) != 0) {
    vorbis_info_clear(&info);
    error = "the Vorbis encoder does not start";
    return false;
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_comment_add_tag(&comment, "ENCODER", "thornvale_content");
  vorbis_dsp_state dsp;
  vorbis_block block;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, 0x7468726e);
  ogg_packet header, commentHeader, codeHeader;
  vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &commentHeader);
  ogg_stream_packetin(&stream, &codeHeader);
  ogg_page page;
  auto writePage = [&] {
    out.write(reinterpret_cast<const char*>(page.header), page.header_len);
    out.write(reinterpret_cast<const char*>(page.body), page.body_len);
  };
  while (ogg_stream_flush(&stream, &page) != 0) writePage();

  constexpr int kBlock = 4096;
  std::size_t at = 0;
  bool ended = false;
  while (!ended) {
    const int n = static_cast<int>(std::min<std::size_t>(kBlock, samples.size() - at));
    // Writing zero samples tells the encoder that the input has ended, so it releases its last
    // blocks.
    if (n == 0) {
      vorbis_analysis_wrote(&dsp, 0);
    } else {
      float** buffer = vorbis_analysis_buffer(&dsp, n);
      std::copy(samples.begin() + static_cast<std::ptrdiff_t>(at), samples.begin() + static_cast<std::ptrdiff_t>(at + n),
                buffer[0]);
      vorbis_analysis_wrote(&dsp, n);
      at += static_cast<std::size_t>(n);
    }
    // A chunk may yield no block or several, so each level is drained before more samples go in.
    // Pages come out here only once libogg counts them as ready.
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page) != 0) {
          writePage();
          if (ogg_page_eos(&page)) ended = true;
        }
      }
    }
    // If no page has carried the end mark by now, the remainder is forced out and the loop is
    // ended by hand.
    if (n == 0 && !ended) {
      while (ogg_stream_flush(&stream, &page) != 0) writePage();
      ended = true;
    }
  }
  // The block goes before the DSP state it belongs to, and the info last, since the DSP state
  // refers to it.
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  if (!out) error = "cannot write " + path;
  return static_cast<bool>(out);
}

}  // namespace content
