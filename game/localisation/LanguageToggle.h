#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/localisation/Languages_Supported.h"

namespace engine {
class Toggle;
}

// Wires a language toggle (title menu or options menu) to the scene's text manager: ticking it calls
// that language's operation. Only a tick speaks: the toggles sit in a group, and the group's
// switching the previous toggle off must not select the previous language on the way.
class LanguageToggle : public engine::Component {
 public:
  // Scene data: the toggle's language ("French").
  Languages_Supported language = Languages_Supported::English;

  void OnEnable() override;
  void OnDisable() override;

 private:
  void Changed(bool isOn);

  engine::Ref<engine::Toggle> toggle;
  engine::EventToken listening = 0;
};
