/*
 * Formats errors and warnings as text lines and counts them, with both kinds of error going
 * through Line, where the limit is applied.
 */
#include "tools/content/ContentReport.h"

namespace content {

std::string SourceLine::Text() const {
  if (file.empty()) {
    return {};
  }
  // Lines count from 1, so 0 means the file as a whole.
  return line > 0 ? file + ":" + std::to_string(line) : file;
}

ContentReport::ContentReport(std::ostream& stream, int limit) : out(stream), errorLimit(limit) {}

void ContentReport::RowError(std::string_view table, int row, std::string_view what,
                             const SourceLine& where) {
  Line("content: " + std::string(table) + " row " + std::to_string(row) + ": " + std::string(what), where);
}

void ContentReport::Error(std::string_view what, const SourceLine& where) {
  Line("content: " + std::string(what), where);
}

void ContentReport::Warning(std::string_view what) {
  // Warnings have their own count and do not use up the error limit.
  ++warnings;
  out << "content: warning: " << what << '\n';
}

void ContentReport::Line(const std::string& text, const SourceLine& where) {
  ++errors;
  // Errors past the limit are still counted but not printed: with a limit of 50, the 50th is
  // followed by the stopping notice and the 51st is silent.
  if (errors > errorLimit) {
    return;
  }
  out << text;
  if (const auto place = where.Text(); !place.empty()) {
    out << " (" << place << ')';
  }
  out << '\n';
  if (errors == errorLimit) {
    out << "content: too many errors, stopping\n";
  }
}

}  // namespace content
