/*
 * Holds typed text to its character limit and raises the events for a change and for the end of an
 * edit.
 */
#include "engine/ui/InputField.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/UiDump.h"

namespace engine {

THORNVALE_COMPONENT(InputField, text, characterLimit);

namespace {
// The first `limit` UTF-8 characters.
std::string Cut(const std::string& value, int limit) {
  if (limit <= 0) return value;
  int characters = 0;
  for (std::size_t i = 0; i < value.size(); ++i) {
    // A byte of the form 10xxxxxx continues a character and is not counted, so the cut never
    // splits one.
    if ((static_cast<unsigned char>(value[i]) & 0xC0) != 0x80 && characters++ == limit)
      return value.substr(0, i);
  }
  return value;
}
}  // namespace

void InputField::SetText(const std::string& value) {
  const std::string cut = Cut(value, characterLimit);
  // Compared after the cut: typing past a full limit raises no change event.
  if (cut == text) return;
  text = cut;
  onValueChanged.Invoke(text);
}

void InputField::Type(const std::string& value) {
  SetText(value);
  // Raised even when the text stayed the same.
  onEndEdit.Invoke(text);
}

void InputField::DescribeState(std::string& line) const { line += "input=" + UiDump::Quote(text); }

}  // namespace engine
