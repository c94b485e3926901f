#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/FieldCodec.h"
#include "game/localisation/TextEnums2.h"
#include "game/localisation/Text_Enums.h"

// Scene data names a label's text key by the member's name ("ID_Text": "NEW_GAME"), never by number:
// the numbers move whenever the key lists grow.
template <class Key, std::optional<Key> (*fromName)(std::string_view)>
struct TextKeyFieldCodec {
  static void Read(const nlohmann::json& v, Key& out, engine::FieldReadContext&) {
    if (!v.is_string())
      throw engine::FieldError("a text key is written as its name, got " + engine::field_detail::KindOf(v));
    const std::string name = v.get<std::string>();
    const std::optional<Key> key = fromName(name);
    if (!key) throw engine::FieldError("no text key named '" + name + "'");
    out = *key;
  }
  static void Remap(Key&, const engine::CloneMap&) {}
};

template <>
struct engine::FieldCodec<Text_Enums> : TextKeyFieldCodec<Text_Enums, &Text_EnumsFromName> {};
template <>
struct engine::FieldCodec<TextEnums2> : TextKeyFieldCodec<TextEnums2, &TextEnums2FromName> {};
