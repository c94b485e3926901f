#pragma once

#include <set>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class RichText;
}
class TextManager;

// A loading screen's tip: a random localised "LOADING_TIPS_" text, a new one every 9 s, never the
// same twice in a row.
class LoadingTips : public engine::Component {
 public:
  static constexpr float TipSeconds = 9.0f;

  engine::Ref<engine::RichText> TipText;
  engine::Ref<TextManager> tm;
  // The tip shown last (0 before the first) and the key being built.
  int lastTip = 0;
  std::string s;

  void Start() override;
  void OnDisable() override;
  // Draws the next tip and shows it in the current language. A key without a text row leaves the
  // label as it is (logged once per key).
  void LoadTip();

 private:
  engine::Routine Rotation();

  std::set<std::string> missingReported;
};
