#pragma once

#include <compare>
#include <string>

#include <boost/describe.hpp>

namespace engine {

// A reference to an addressable asset, as scene data holds it: {"address": "House"}. The address
// is the asset's runtime key: its address in the catalogue, or its reference key (which stays the
// same when an asset is given a new address).
struct AssetReference {
  std::string address;

  bool RuntimeKeyIsValid() const { return !address.empty(); }
  const std::string& RuntimeKey() const { return address; }

  friend bool operator==(const AssetReference&, const AssetReference&) = default;
  friend auto operator<=>(const AssetReference&, const AssetReference&) = default;
};

BOOST_DESCRIBE_STRUCT(AssetReference, (), (address))

}  // namespace engine
