#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include <nlohmann/json.hpp>

namespace engine {

// A JSON document that remembers on which line each of its values began, so that content checks can
// point an author at the line to fix: lines["/root/children/1"] is the line of that node. A member's
// line is the line of its key. Parsing never throws: a malformed text gives ok() false and error()
// naming the line and column.
class LinedJson {
 public:
  static LinedJson Parse(std::string_view text);
  // The file's text parsed; a file that cannot be read gives ok() false and the error "cannot be read".
  static LinedJson ParseFile(const std::string& path);

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  // The line of the parse error (0 when the text parsed).
  int errorLine() const { return errorLine_; }
  const nlohmann::json& document() const { return document_; }
  // The line of the value at `pointer` ("/clips/0/events/2"), or of its nearest enclosing value.
  int LineOf(std::string_view pointer) const;

 private:
  friend class LinedJsonBuilder;
  nlohmann::json document_;
  std::unordered_map<std::string, int> lines_;
  std::string error_;
  int errorLine_ = 0;
};

// Appends one step to a JSON pointer ("/clips" + 2 -> "/clips/2"), escaping '~' and '/' in keys.
std::string JsonPointerChild(std::string_view pointer, std::string_view key);
std::string JsonPointerChild(std::string_view pointer, std::size_t index);

}  // namespace engine
