#include "engine/core/LinedJson.h"

#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

namespace engine {

namespace {

// A character iterator that counts the newlines the parser has read past: nlohmann's parser reads
// its input strictly forward, so the count at a SAX event is the line the event's token ended on.
struct CountingIterator {
  using iterator_category = std::forward_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;

  const char* at = nullptr;
  int* line = nullptr;

  reference operator*() const { return *at; }
  CountingIterator& operator++() {
    if (*at == '\n') ++*line;
    ++at;
    return *this;
  }
  CountingIterator operator++(int) {
    CountingIterator before = *this;
    ++*this;
    return before;
  }
  friend bool operator==(const CountingIterator& a, const CountingIterator& b) { return a.at == b.at; }
  friend bool operator!=(const CountingIterator& a, const CountingIterator& b) { return a.at != b.at; }
};

}  // namespace

// Builds the document from SAX events and notes the line of every value by its JSON pointer.
class LinedJsonBuilder : public nlohmann::json_sax<nlohmann::json> {
 public:
  LinedJsonBuilder(LinedJson& out, const int& line) : out_(out), line_(line) {}

  bool null() override { return Value(nullptr); }
  bool boolean(bool value) override { return Value(value); }
  bool number_integer(number_integer_t value) override { return Value(value); }
  bool number_unsigned(number_unsigned_t value) override { return Value(value); }
  bool number_float(number_float_t value, const string_t&) override { return Value(value); }
  bool string(string_t& value) override { return Value(value); }
  bool binary(binary_t& value) override { return Value(nlohmann::json::binary(value)); }
  bool start_object(std::size_t) override { return Open(nlohmann::json::object()); }
  bool key(string_t& name) override {
    key_ = name;
    // A member's line is its key's line; a value that spans lines still points at its key.
    out_.lines_.emplace(JsonPointerChild(frames_.back().pointer, name), line_);
    return true;
  }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override { return Open(nlohmann::json::array()); }
  bool end_array() override { return Close(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) override {
    out_.error_ = error.what();
    out_.errorLine_ = line_;
    return false;
  }

 private:
  struct Frame {
    nlohmann::json* value;
    std::string pointer;
  };

  // Places a value where the parser is and returns it with its pointer.
  std::pair<nlohmann::json*, std::string> Place(nlohmann::json value) {
    if (frames_.empty()) {
      out_.document_ = std::move(value);
      out_.lines_.emplace("", line_);
      return {&out_.document_, ""};
    }
    Frame& parent = frames_.back();
    std::string pointer;
    nlohmann::json* placed;
    if (parent.value->is_array()) {
      pointer = JsonPointerChild(parent.pointer, parent.value->size());
      parent.value->push_back(std::move(value));
      placed = &parent.value->back();
    } else {
      pointer = JsonPointerChild(parent.pointer, key_);
      placed = &((*parent.value)[key_] = std::move(value));
    }
    out_.lines_.emplace(pointer, line_);
    return {placed, std::move(pointer)};
  }
  bool Value(nlohmann::json value) {
    Place(std::move(value));
    return true;
  }
  bool Open(nlohmann::json container) {
    auto [placed, pointer] = Place(std::move(container));
    // The parent does not grow while this child is open, so the pointer stays valid.
    frames_.push_back({placed, std::move(pointer)});
    return true;
  }
  bool Close() {
    frames_.pop_back();
    return true;
  }

  LinedJson& out_;
  const int& line_;
  std::vector<Frame> frames_;
  std::string key_;
};

LinedJson LinedJson::Parse(std::string_view text) {
  LinedJson out;
  int line = 1;
  LinedJsonBuilder builder(out, line);
  CountingIterator first{text.data(), &line};
  CountingIterator last{text.data() + text.size(), &line};
  try {
    nlohmann::json::sax_parse(first, last, &builder);
  } catch (const std::exception& error) {
    if (out.error_.empty()) {
      out.error_ = error.what();
      out.errorLine_ = line;
    }
  }
  if (!out.ok()) out.document_ = nullptr;
  return out;
}

LinedJson LinedJson::ParseFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    LinedJson out;
    out.error_ = "cannot be read";
    return out;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return Parse(text.str());
}

int LinedJson::LineOf(std::string_view pointer) const {
  std::string at(pointer);
  while (true) {
    if (const auto found = lines_.find(at); found != lines_.end()) return found->second;
    if (at.empty()) return 0;
    at.erase(at.rfind('/'));
  }
}

std::string JsonPointerChild(std::string_view pointer, std::string_view key) {
  std::string out(pointer);
  out += '/';
  for (const char c : key) {
    if (c == '~')
      out += "~0";
    else if (c == '/')
      out += "~1";
    else
      out += c;
  }
  return out;
}

std::string JsonPointerChild(std::string_view pointer, std::size_t index) {
  return std::string(pointer) + '/' + std::to_string(index);
}

}  // namespace engine
