#pragma once

#include <DetourTileCacheBuilder.h>

namespace engine {

// Run-length coding of the tile layers' grids: the ground is mostly flat and of one area, so long
// runs of equal bytes are the rule. The stored layers and the tile cache use the same coding.
class NavTileCompressor : public dtTileCacheCompressor {
 public:
  int maxCompressedSize(const int bufferSize) override;
  dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                    const int maxCompressedSize, int* compressedSize) override;
  dtStatus decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                      const int maxBufferSize, int* bufferSize) override;
};

}  // namespace engine
