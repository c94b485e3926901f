/*
 * Turns one table file into a header and rows of cells, each row with its line number for later
 * messages. Read cleans a line, skips it or checks its encoding, and only then splits it. Skipped
 * lines are still counted, so numbers agree with an editor's. A badly encoded line clears ok but
 * reading goes on, so one run reports them all.
 */
#include "tools/content/TsvFile.h"

#include <fstream>

namespace content {

namespace {

// Cells are neither trimmed nor unquoted, and n tabs give n + 1 cells: a trailing tab adds an
// empty last cell.
std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> cells;
  std::size_t start = 0;
  for (;;) {
    const auto tab = line.find('\t', start);
    if (tab == std::string::npos) {
      cells.push_back(line.substr(start));
      return cells;
    }
    cells.push_back(line.substr(start, tab - start));
    start = tab + 1;
  }
}

bool IsUtf8(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    int follow = 0;
    // The smallest code point that needs this many bytes; it exposes overlong forms, such as C0
    // 80, which decodes to 0, below 0x80.
    unsigned lowest = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      follow = 1;
      lowest = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
      follow = 2;
      lowest = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
      follow = 3;
      lowest = 0x10000;
    } else {
      return false;
    }
    // Keeps the lead byte's payload bits: the mask is 0x1F, 0x0F or 0x07 for 1, 2 or 3 following
    // bytes. C3 A9 gives 3, then 3 * 64 + 0x29 = 0xE9.
    unsigned code = c & (0x3F >> follow);
    for (int k = 1; k <= follow; ++k) {
      if (i + k >= text.size()) {
        return false;
      }
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) {
        return false;
      }
      code = (code << 6) | (next & 0x3F);
    }
    // D800 to DFFF are UTF-16 surrogates, which are not characters in UTF-8.
    if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
      return false;
    }
    i += follow + 1;
  }
  return true;
}

}  // namespace

TsvFile TsvFile::Read(const std::filesystem::path& path, const std::string& displayName,
                      ContentReport& report) {
  TsvFile file;
  file.display = displayName;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    report.Error("cannot read the file", {displayName, 0});
    file.ok = false;
    return file;
  }
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    // Done before the '#' test, or a marked first comment line would be taken for the header.
    if (number == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) {
      line.erase(0, 3);  // a byte-order mark some editors write
    }
    if (!line.empty() && line.back() == '\r') {
      line.pop_back();
    }
    if (line.empty() || line[0] == '#') {
      continue;
    }
    if (!IsUtf8(line)) {
      report.Error("the line is not valid UTF-8", file.At(number));
      file.ok = false;
      continue;
    }
    // Line numbers start at 1, so 0 means no header yet. If the header line fails the UTF-8 check,
    // the next good line takes its place, with ok already false.
    if (file.headerLine == 0) {
      file.headerLine = number;
      file.header = SplitTabs(line);
    } else {
      file.rows.push_back({number, SplitTabs(line)});
    }
  }
  if (file.headerLine == 0) {
    report.Error("the file has no header line", {displayName, 0});
    file.ok = false;
  }
  return file;
}

}  // namespace content
