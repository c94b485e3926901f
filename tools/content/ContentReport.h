#pragma once

#include <ostream>
#include <string>
#include <string_view>

namespace content {

// Where a piece of content came from, as the author sees it: "content/gamedata/Items.tsv:7".
struct SourceLine {
  std::string file;
  int line = 0;

  std::string Text() const;
};

// Everything the compiler has to say. Errors name the table and row first, since that is what an author
// looks for: "content: Items row 5: duplicate key ... (content/gamedata/Items.tsv:7)".
class ContentReport {
 public:
  explicit ContentReport(std::ostream& out, int errorLimit = 50);

  void RowError(std::string_view table, int row, std::string_view what, const SourceLine& where);
  void Error(std::string_view what, const SourceLine& where = {});
  void Warning(std::string_view what);

  int Errors() const { return errors; }
  int Warnings() const { return warnings; }
  // Past the limit the compiler stops looking: more lines would bury the first ones.
  bool TooMany() const { return errors >= errorLimit; }

 private:
  void Line(const std::string& text, const SourceLine& where);

  std::ostream& out;
  int errorLimit;
  int errors = 0;
  int warnings = 0;
};

}  // namespace content
