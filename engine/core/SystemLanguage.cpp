/*
 * Maps locale text to a language and a language to its name, both by linear search of one constant
 * table. Locale text is first cut down to a lower-case language code, then aliases and Chinese
 * regions are settled, and the table decides the rest.
 */
#include "engine/core/SystemLanguage.h"

#include <string>

namespace engine {

namespace {
struct LanguageInfo {
  SystemLanguage language;
  std::string_view name;
  std::string_view code;  // ISO 639-1
};

// Rows with an empty code serve name lookup only: the two Chinese variants are reached from a
// locale through its region.
constexpr LanguageInfo kLanguages[] = {
    {SystemLanguage::English, "English", "en"},
    {SystemLanguage::Spanish, "Spanish", "es"},
    {SystemLanguage::Portuguese, "Portuguese", "pt"},
    {SystemLanguage::French, "French", "fr"},
    {SystemLanguage::Italian, "Italian", "it"},
    {SystemLanguage::German, "German", "de"},
    {SystemLanguage::Dutch, "Dutch", "nl"},
    {SystemLanguage::Catalan, "Catalan", "ca"},
    {SystemLanguage::Basque, "Basque", "eu"},
    {SystemLanguage::Danish, "Danish", "da"},
    {SystemLanguage::Swedish, "Swedish", "sv"},
    {SystemLanguage::Norwegian, "Norwegian", "nb"},
    {SystemLanguage::Finnish, "Finnish", "fi"},
    {SystemLanguage::Icelandic, "Icelandic", "is"},
    {SystemLanguage::Polish, "Polish", "pl"},
    {SystemLanguage::Czech, "Czech", "cs"},
    {SystemLanguage::Slovak, "Slovak", "sk"},
    {SystemLanguage::Slovenian, "Slovenian", "sl"},
    {SystemLanguage::Hungarian, "Hungarian", "hu"},
    {SystemLanguage::Romanian, "Romanian", "ro"},
    {SystemLanguage::Bulgarian, "Bulgarian", "bg"},
    {SystemLanguage::Greek, "Greek", "el"},
    {SystemLanguage::Russian, "Russian", "ru"},
    {SystemLanguage::Ukrainian, "Ukrainian", "uk"},
    {SystemLanguage::Belarusian, "Belarusian", "be"},
    {SystemLanguage::Turkish, "Turkish", "tr"},
    {SystemLanguage::Arabic, "Arabic", "ar"},
    {SystemLanguage::Hebrew, "Hebrew", "he"},
    {SystemLanguage::Hindi, "Hindi", "hi"},
    {SystemLanguage::Thai, "Thai", "th"},
    {SystemLanguage::Vietnamese, "Vietnamese", "vi"},
    {SystemLanguage::Indonesian, "Indonesian", "id"},
    {SystemLanguage::Chinese, "Chinese", "zh"},
    {SystemLanguage::ChineseSimplified, "ChineseSimplified", ""},
    {SystemLanguage::ChineseTraditional, "ChineseTraditional", ""},
    {SystemLanguage::Japanese, "Japanese", "ja"},
    {SystemLanguage::Korean, "Korean", "ko"},
    {SystemLanguage::Unknown, "Unknown", ""},
};
}  // namespace

std::string_view SystemLanguageName(SystemLanguage language) {
  for (const auto& info : kLanguages)
    if (info.language == language) return info.name;
  return "Unknown";
}

SystemLanguage SystemLanguageFromLocale(std::string_view locale) {
  // "ll_CC.charset@modifier": the language is the letters before '_', '.', '@' or '-'.
  const auto end = locale.find_first_of("_.@-");
  // Without a separator `end` is npos and the whole text is the code; "pt_BR" gives end = 2 and
  // "pt".
  std::string code(locale.substr(0, end));
  for (char& c : code) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  // Compared after lower-casing, so "C", "POSIX" and "C.UTF-8" all end here.
  if (code.empty() || code == "c" || code == "posix") return SystemLanguage::Unknown;
  // The table holds only "nb" for Norwegian, so the general code and Nynorsk are folded in here.
  if (code == "no" || code == "nn") return SystemLanguage::Norwegian;
  // "iw" and the "in" below are the older codes for Hebrew and Indonesian, which some systems
  // still report.
  if (code == "iw") return SystemLanguage::Hebrew;
  if (code == "in") return SystemLanguage::Indonesian;
  if (code == "zh" && end != std::string_view::npos) {
    // The two characters after the separator, compared case-sensitively: "zh_TW" gives
    // Traditional, while "zh_Hant_TW" gives "Ha" and falls through to plain Chinese. A separator
    // at the very end gives an empty region, since substr accepts a start equal to the length.
    const std::string_view region = locale.substr(end + 1, 2);
    if (region == "TW" || region == "HK" || region == "MO") return SystemLanguage::ChineseTraditional;
    if (region == "CN" || region == "SG") return SystemLanguage::ChineseSimplified;
  }
  for (const auto& info : kLanguages)
    if (!info.code.empty() && info.code == code) return info.language;
  return SystemLanguage::Unknown;
}

}  // namespace engine
