#pragma once

#include <optional>
#include <string_view>

namespace engine {

// The keys the game reads. Escape is the back key.
enum class KeyCode {
  None,
  Escape,
  Return,
  Space,
  Backspace,
  Tab,
  Delete,
  UpArrow,
  DownArrow,
  LeftArrow,
  RightArrow,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Alpha0,
  Alpha1,
  Alpha2,
  Alpha3,
  Alpha4,
  Alpha5,
  Alpha6,
  Alpha7,
  Alpha8,
  Alpha9,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
};

// The key's name as scripts write it ("Escape", "A", "Alpha1", "F5"), and back.
std::string_view KeyCodeName(KeyCode key);
std::optional<KeyCode> KeyCodeFromName(std::string_view name);

}  // namespace engine
