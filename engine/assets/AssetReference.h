#pragma once

#include <string>

namespace engine {

// A reference to an addressable asset, as scene data holds it: the asset's address.
struct AssetReference {
  std::string address;

  bool RuntimeKeyIsValid() const { return !address.empty(); }
};

}  // namespace engine
