/*
 * Stores a map's tile grid and layers as one flat byte block and reads it back. Write and Read
 * must handle the same fields in the same order and widths, since nothing in the block names them;
 * a change of layout needs a new kVersion.
 */
#include "engine/navigation/NavTileData.h"

#include <cstring>
#include <stdexcept>

namespace engine {

namespace {

// Copies the value's memory as it lies, so T must be trivially copyable and the byte order is the
// machine's own.
template <class T>
void Put(std::vector<std::uint8_t>& out, const T& value) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(&value);
  out.insert(out.end(), bytes, bytes + sizeof(T));
}

// Reads forward through a buffer it does not own, which must outlive it. The position never passes
// the size.
class Cursor {
 public:
  Cursor(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  template <class T>
  T Take() {
    T value;
    Bytes(&value, sizeof(T));
    return value;
  }
  void Bytes(void* target, std::size_t count) {
    // Compares with what is left instead of adding to the position, as a huge count could overflow
    // the sum.
    if (count > size_ - at_) throw std::runtime_error("navigation data ends early");
    std::memcpy(target, data_ + at_, count);
    at_ += count;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

constexpr std::uint32_t kMagic = 0x4e565654;  // "TVVN"
constexpr std::uint32_t kVersion = 1;

}  // namespace

void NavTileData::Write(std::vector<std::uint8_t>& out) const {
  Put(out, kMagic);
  Put(out, kVersion);
  for (float f : origin) Put(out, f);
  Put(out, heightRange);
  Put(out, static_cast<std::int32_t>(tilesX));
  Put(out, static_cast<std::int32_t>(tilesZ));
  Put(out, static_cast<std::uint32_t>(layers.size()));
  for (const auto& layer : layers) {
    Put(out, static_cast<std::uint32_t>(layer.size()));
    out.insert(out.end(), layer.begin(), layer.end());
  }
}

NavTileData NavTileData::Read(const std::uint8_t* data, std::size_t size) {
  Cursor in(data, size);
  if (in.Take<std::uint32_t>() != kMagic) throw std::runtime_error("not navigation data");
  if (in.Take<std::uint32_t>() != kVersion) throw std::runtime_error("navigation data of another version");
  NavTileData tiles;
  for (float& f : tiles.origin) f = in.Take<float>();
  tiles.heightRange = in.Take<float>();
  tiles.tilesX = in.Take<std::int32_t>();
  tiles.tilesZ = in.Take<std::int32_t>();
  const auto count = in.Take<std::uint32_t>();
  // These limits also keep the product below within an int: 1024 * 1024 * 4 = 4194304.
  if (tiles.tilesX <= 0 || tiles.tilesZ <= 0 || tiles.tilesX > 1024 || tiles.tilesZ > 1024)
    throw std::runtime_error("navigation data with a damaged tile grid");
  // At most four layers per tile, so a 3 by 2 grid may hold 24.
  if (count > static_cast<std::uint32_t>(tiles.tilesX * tiles.tilesZ * 4))
    throw std::runtime_error("navigation data with too many layers");
  tiles.layers.resize(count);
  for (auto& layer : tiles.layers) {
    const auto bytes = in.Take<std::uint32_t>();
    // Checked before the resize, so a damaged length cannot ask for a huge allocation.
    if (bytes > size) throw std::runtime_error("navigation data ends early");
    layer.resize(bytes);
    in.Bytes(layer.data(), bytes);
  }
  return tiles;
}

}  // namespace engine
