#pragma once

#include <fstream>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetStore.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/ShippedContent.h"

// The placement data assets (types, conditions, collections) are small documents under
// templates/Plinth/<Kind>/<Name>.json, read once each: everyone who names one holds the same object,
// so "the same type" is the same address. A document that is missing or broken is logged once and
// names nothing. T provides `static T FromJson(const nlohmann::json&)`.
template <class T>
class PlinthAssetShelf {
 public:
  static const T* Named(std::string_view kind, std::string_view name) {
    static engine::ShippedContent<T> shelf(
        "templates/Plinth/" + std::string(kind), "placement asset", [](const std::string& path) {
          typename engine::ShippedContent<T>::Read read;
          std::ifstream in(path);
          if (!in) {
            read.problems.push_back({"", 0, "the file cannot be read"});
            return read;
          }
          try {
            read.definition = std::make_shared<const T>(T::FromJson(nlohmann::json::parse(in)));
          } catch (const std::exception& e) {
            read.problems.push_back({"", 0, e.what()});
          }
          return read;
        });
    // Beside the object templates, wherever the asset store finds those.
    if (const std::string share = engine::AssetStore::ShareDirectory(); !share.empty())
      shelf.SetFolder(share + "/templates/Plinth/" + std::string(kind));
    return shelf.Load(std::string(name) + ".json").get();
  }
};

// Scene data names a placement asset by its file name ("House"); null or absent is none.
template <class T>
concept NamedPlinthAsset = requires(std::string_view name) {
  { T::Named(name) } -> std::same_as<const T*>;
};

namespace engine {
template <class T>
struct FieldCodec<const T*, std::enable_if_t<NamedPlinthAsset<T>>> {
  static void Read(const nlohmann::json& v, const T*& out, FieldReadContext&) {
    if (v.is_null()) {
      out = nullptr;
      return;
    }
    if (!v.is_string()) throw FieldError("expected the name of a placement asset, got " + field_detail::KindOf(v));
    out = T::Named(v.get<std::string>());
    if (!out) throw FieldError("no placement asset is named \"" + v.get<std::string>() + "\"");
  }
  static void Remap(const T*&, const CloneMap&) {}
};
}  // namespace engine
