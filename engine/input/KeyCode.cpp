/*
 * Maps key codes to names and back through one table indexed by the enum's value and built on
 * first use. Names must match exactly, including case.
 */
#include "engine/input/KeyCode.h"

#include <array>
#include <string>

namespace engine {

namespace {

// F12 has to stay the last key of the enum: its value sizes the table and bounds both lookups.
constexpr int kKeyCount = static_cast<int>(KeyCode::F12) + 1;

const std::array<std::string, kKeyCount>& Names() {
  static const std::array<std::string, kKeyCount> names = [] {
    std::array<std::string, kKeyCount> n{};
    n[static_cast<int>(KeyCode::None)] = "None";
    n[static_cast<int>(KeyCode::Escape)] = "Escape";
    n[static_cast<int>(KeyCode::Return)] = "Return";
    n[static_cast<int>(KeyCode::Space)] = "Space";
    n[static_cast<int>(KeyCode::Backspace)] = "Backspace";
    n[static_cast<int>(KeyCode::Tab)] = "Tab";
    n[static_cast<int>(KeyCode::Delete)] = "Delete";
    n[static_cast<int>(KeyCode::UpArrow)] = "UpArrow";
    n[static_cast<int>(KeyCode::DownArrow)] = "DownArrow";
    n[static_cast<int>(KeyCode::LeftArrow)] = "LeftArrow";
    n[static_cast<int>(KeyCode::RightArrow)] = "RightArrow";
    // Letters, digits and F keys are filled by offset from the first of their group, so each group
    // must stay unbroken and in order in the enum: F1 + 4 is F5.
    for (int i = 0; i < 26; ++i)
      n[static_cast<int>(KeyCode::A) + i] = std::string(1, static_cast<char>('A' + i));
    for (int i = 0; i < 10; ++i) n[static_cast<int>(KeyCode::Alpha0) + i] = "Alpha" + std::to_string(i);
    for (int i = 0; i < 12; ++i) n[static_cast<int>(KeyCode::F1) + i] = "F" + std::to_string(i + 1);
    return n;
  }();
  return names;
}

}  // namespace

std::string_view KeyCodeName(KeyCode key) {
  const int index = static_cast<int>(key);
  if (index < 0 || index >= kKeyCount) return "None";
  return Names()[static_cast<std::size_t>(index)];
}

std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
  const auto& names = Names();
  // Starts at 1 to pass over None, so "None" yields no key, just like an unknown name.
  for (int i = 1; i < kKeyCount; ++i)
    if (names[static_cast<std::size_t>(i)] == name) return static_cast<KeyCode>(i);
  return std::nullopt;
}

}  // namespace engine
