#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Toggle;
}

// The HUD and menu hub.
// For now only its place in the game scene and its language toggles; the rest comes with its subsystem.
class UIController : public engine::Component {
 public:
  // The options menu's language toggles.
  engine::Ref<engine::Toggle> EnglishToogle;
  engine::Ref<engine::Toggle> SpanishToogle;
  engine::Ref<engine::Toggle> PortugueseToogle;
  engine::Ref<engine::Toggle> FrenchToogle;
  engine::Ref<engine::Toggle> ItalianToogle;
  // Ticks the options menu's toggle of the language `l` (a name; the empty text reads as "English")
  // and clears the other four, with the text manager on this object told that code is ticking them.
  void ChangeLanguage(const std::string& l);
};
