/*
 * Codes bytes as pairs of run length and value, and expands them again. Both directions check the
 * room left before writing and fail with DT_BUFFER_TOO_SMALL.
 */
#include "engine/navigation/NavTileCompressor.h"

namespace engine {

// The worst case has no equal neighbours, so every byte becomes a pair: 10 bytes need 20, plus 2
// spare.
int NavTileCompressor::maxCompressedSize(const int bufferSize) { return bufferSize * 2 + 2; }

dtStatus NavTileCompressor::compress(const unsigned char* buffer, const int bufferSize,
                                     unsigned char* compressed, const int maxCompressedSize,
                                     int* compressedSize) {
  int out = 0;
  for (int i = 0; i < bufferSize;) {
    // The length must fit one byte, so 300 equal bytes become a run of 255 and one of 45.
    int run = 1;
    while (i + run < bufferSize && run < 255 && buffer[i + run] == buffer[i]) ++run;
    if (out + 2 > maxCompressedSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    compressed[out++] = static_cast<unsigned char>(run);
    compressed[out++] = buffer[i];
    i += run;
  }
  *compressedSize = out;
  return DT_SUCCESS;
}

dtStatus NavTileCompressor::decompress(const unsigned char* compressed, const int compressedSize,
                                       unsigned char* buffer, const int maxBufferSize, int* bufferSize) {
  int out = 0;
  for (int i = 0; i + 1 < compressedSize; i += 2) {
    const int run = compressed[i];
    if (out + run > maxBufferSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    for (int k = 0; k < run; ++k) buffer[out++] = compressed[i + 1];
  }
  *bufferSize = out;
  return DT_SUCCESS;
}

}  // namespace engine
