#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class Image;
class TextGraphic;
}  // namespace engine

// The boss's name and life bar while it fights. Hits set the bar's target, its share of hit points;
// the bar drains toward it, faster the further it has to go, and never rises.
class BossBar {
 public:
  engine::Ref<engine::GameObject> BossStageUI;
  engine::Ref<engine::Image> BossHPBar;
  float currentBossHP = 1.0f;
  bool bossHPDecleaning = false;
  float multiplierDecreasSpeed = 0.0f;

  // Child 0 of the panel is the name, child 1 the bar.
  void Bind(engine::GameObject* root, std::string_view layout);

  // The name's text ("BOSS_" and the name in capitals, translated), the bar full, the panel shown.
  void BossStageActive(const std::string& bossName);
  // A new target from the boss's hit points; the drain starts unless it runs.
  void UpdateBossLifebar(int hP, int maxHP);
  engine::Routine DecreaseBossHPGraphic();
  // The panel hidden, the bar full again.
  void DiableBossUI();

  // The share of hit points the bar drains to, within 0..1 (no maximum reads as empty).
  static float Share(int hP, int maxHP);

  std::function<void(engine::Routine)> start;
  std::function<std::string(const std::string&)> textOf;
};
