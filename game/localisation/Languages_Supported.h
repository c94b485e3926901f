#pragma once

#include <optional>
#include <string_view>

#include <boost/describe/enum.hpp>

// The five languages of the game. The number is what labels compare; the name is what the text
// manager's `Language` holds and what the preference and the options row store.
enum class Languages_Supported : int {
  English = 0,
  Spanish = 1,
  Portuguese = 2,
  French = 3,
  Italian = 4,
};

BOOST_DESCRIBE_ENUM(Languages_Supported, English, Spanish, Portuguese, French, Italian)

inline constexpr int languagesSupportedCount = 5;

// "English" .. "Italian"; the empty text for a value outside the five.
std::string_view LanguageName(Languages_Supported language);
// The language with this exact name ("French"); the codes ("FRA") are not names.
std::optional<Languages_Supported> LanguageFromName(std::string_view name);
