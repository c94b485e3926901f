/*
 * Splits marked-up text into lines of runs, each run carrying one style. Parse collects plain
 * characters in `pending` and flushes them as a run at each line break or known tag. Open colour
 * and size tags are stacks and bold is a depth, so nested tags restore the outer style when they
 * close. Strip uses the same parser and keeps only the text.
 */
#include "engine/ui/RichTextMarkup.h"

#include <charconv>
#include <optional>

namespace engine {

namespace {

std::optional<Color> NamedColour(std::string_view name) {
  struct Named {
    std::string_view name;
    Color colour;
  };
  static const Named named[] = {
      {"black", {0, 0, 0}},           {"white", {1, 1, 1}},      {"red", {1, 0, 0}},
      {"green", {0, 0.5f, 0}},        {"lime", {0, 1, 0}},       {"blue", {0, 0, 1}},
      {"yellow", {1, 0.92f, 0.016f}}, {"orange", {1, 0.65f, 0}}, {"grey", {0.5f, 0.5f, 0.5f}},
      {"gray", {0.5f, 0.5f, 0.5f}},   {"cyan", {0, 1, 1}},       {"magenta", {1, 0, 1}},
  };
  // The match is exact, so "Red" is not found.
  for (const Named& n : named)
    if (n.name == name) return n.colour;
  return std::nullopt;
}

std::string_view Unquote(std::string_view value) {
  // Needs two characters, so a lone quote mark is not taken for both ends of a pair.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    return value.substr(1, value.size() - 2);
  return value;
}

}  // namespace

std::vector<RichTextMarkup::Line> RichTextMarkup::Parse(std::string_view text, const TextStyle& base,
                                                        bool rich) {
  std::vector<Line> lines(1);
  std::vector<Color> colours;
  std::vector<float> sizes;
  int bold = 0;
  std::string pending;

  auto style = [&] {
    TextStyle s = base;
    if (!colours.empty()) s.color = colours.back();
    if (!sizes.empty()) s.size = sizes.back();
    // Markup only adds bold: a base style that is bold stays so after a closing tag.
    if (bold > 0) s.bold = true;
    return s;
  };
  // The run takes the style in force at this moment, so this must be called before a tag changes
  // the stacks. Empty text makes no run.
  auto flush = [&] {
    if (pending.empty()) return;
    lines.back().push_back({pending, style()});
    pending.clear();
  };

  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    // Drops the return of a CR LF pair; a return on its own stays in the text.
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      ++i;
      continue;
    }
    if (c == '\n') {
      flush();
      // The stacks are left alone, so a tag opened on one line still holds on the next.
      lines.emplace_back();
      ++i;
      continue;
    }
    if (rich && c == '<') {
      const std::size_t close = text.find('>', i);
      // Without a closing bracket the "<" is ordinary text.
      if (close != std::string_view::npos) {
        const std::string_view tag = text.substr(i + 1, close - i - 1);
        const bool closing = !tag.empty() && tag.front() == '/';
        const std::string_view body = closing ? tag.substr(1) : tag;
        const std::size_t equals = body.find('=');
        // For "color=red" the name is "color" and the value "red"; with no equals sign the name is
        // the whole body.
        const std::string_view name = body.substr(0, equals);
        const std::string_view value =
            equals == std::string_view::npos ? std::string_view() : Unquote(body.substr(equals + 1));
        const bool known = name == "color" || name == "b" || name == "size" || name == "i" || name == "u" ||
                           name == "s" || name == "material" || name == "quad" || name == "sup" ||
                           name == "sub";
        // Tags not in the list stay in the text as written. Those listed but not handled below,
        // such as "i" and "u", vanish without changing the style.
        if (known) {
          flush();
          if (name == "color") {
            if (closing) {
              if (!colours.empty()) colours.pop_back();
            } else {
              std::optional<Color> colour =
                  value.starts_with('#') ? Color::FromHex(value) : NamedColour(value);
              // An unreadable colour pushes the current one again, so its closing tag still has an
              // entry of its own to pop.
              colours.push_back(colour.value_or(style().color));
            }
          } else if (name == "b") {
            // A closing tag too many is ignored.
            if (closing)
              bold = bold > 0 ? bold - 1 : 0;
            else
              ++bold;
          } else if (name == "size") {
            if (closing) {
              if (!sizes.empty()) sizes.pop_back();
            } else {
              // Starts from the current size, which stays if no number can be read; "20px" gives
              // 20.
              float size = style().size;
              std::from_chars(value.data(), value.data() + value.size(), size);
              sizes.push_back(size);
            }
          }
          i = close + 1;
          continue;
        }
      }
    }
    pending += c;
    ++i;
  }
  flush();
  return lines;
}

std::string RichTextMarkup::Strip(std::string_view text) {
  std::string out;
  for (const Line& line : Parse(text, TextStyle{}, true)) {
    for (const Run& run : line) out += run.text;
    out += '\n';
  }
  // Removes the break added after the last line. Parse returns at least one line, so empty text
  // comes out empty.
  if (!out.empty()) out.pop_back();
  return out;
}

}  // namespace engine
