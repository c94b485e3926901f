/*
 * Turns a map into one binary file and back: an eight-byte mark, the length of a JSON head, the
 * head with name, heights and water, then the navigation bytes up to the end of the file. Write
 * and Read must agree on this order, since the length is all that marks where the head stops.
 */
#include "engine/world/CompiledMap.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace engine {

namespace {

// An array without a closing zero, so sizeof gives just the eight bytes that are written and
// compared.
constexpr char kMagic[8] = {'T', 'V', 'M', 'A', 'P', '0', '0', '1'};

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// Lowest byte first, as PutU32 writes: 2C 01 00 00 reads as 300. The caller makes sure four bytes
// exist at the position.
std::uint32_t GetU32(const std::vector<std::uint8_t>& in, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(in[at + i]) << (8 * i);
  return v;
}

}  // namespace

void CompiledMap::Write(const std::string& path) const {
  nlohmann::json head;
  head["name"] = name;
  head["heights"] = heights;
  head["water"] = nlohmann::json::array();
  for (const WaterBody& body : water) {
    nlohmann::json points = nlohmann::json::array();
    for (const auto& [x, z] : body.polygon) points.push_back({x, z});
    head["water"].push_back(
        {{"name", body.name}, {"style", body.style}, {"level", body.level}, {"polygon", points}});
  }
  const std::string text = head.dump();
  std::vector<std::uint8_t> bytes(kMagic, kMagic + sizeof kMagic);
  PutU32(bytes, static_cast<std::uint32_t>(text.size()));
  bytes.insert(bytes.end(), text.begin(), text.end());
  navigation.Write(bytes);
  // Written beside and renamed, so a failed build never leaves half a map.
  const std::string temporary = path + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write '" + temporary + "'");
  }
  std::error_code ec;
  // The stream's scope has ended by now, so the file is closed before it is renamed.
  std::filesystem::rename(temporary, path, ec);
  if (ec) throw std::runtime_error("cannot write '" + path + "': " + ec.message());
}

CompiledMap CompiledMap::Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open '" + path + "'");
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
  // The size is tested first, so the compare and the length read below stay inside the buffer.
  if (bytes.size() < sizeof kMagic + 4 || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
    throw std::runtime_error("'" + path + "' is not a compiled map");
  const std::uint32_t length = GetU32(bytes, sizeof kMagic);
  const std::size_t start = sizeof kMagic + 4;
  // Compared with what remains rather than added to start, so a huge length cannot wrap round; the
  // size test above keeps the subtraction from going below zero.
  if (length > bytes.size() - start) throw std::runtime_error("'" + path + "' ends early");
  CompiledMap map;
  // Parse errors, missing keys and wrong types throw different exceptions; they leave here as one
  // runtime_error that names the file.
  try {
    const auto head = nlohmann::json::parse(bytes.begin() + start, bytes.begin() + start + length);
    map.name = head.at("name").get<std::string>();
    map.heights = head.at("heights").get<std::vector<float>>();
    for (const auto& node : head.at("water")) {
      WaterBody body;
      body.name = node.at("name").get<std::string>();
      body.style = node.at("style").get<std::string>();
      body.level = node.at("level").get<float>();
      for (const auto& p : node.at("polygon"))
        body.polygon.emplace_back(p.at(0).get<float>(), p.at(1).get<float>());
      map.water.push_back(std::move(body));
    }
    map.navigation = NavTileData::Read(bytes.data() + start + length, bytes.size() - start - length);
  } catch (const std::exception& e) {
    throw std::runtime_error("'" + path + "' is damaged: " + e.what());
  }
  return map;
}

}  // namespace engine
