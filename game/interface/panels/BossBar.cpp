/*
 * Shows a boss's name and drains its life bar over several frames. Hits only move the target,
 * currentBossHP; a single coroutine, handed to the start callback, lowers the image's fill until
 * it reaches that target.
 */
#include "game/interface/panels/BossBar.h"

#include <algorithm>
#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/core/NextFrame.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextGraphic.h"
#include "game/interface/panels/PanelBinder.h"

void BossBar::Bind(engine::GameObject* root, std::string_view layout) {
  if (!root) return;
  PanelBinder nodes(root, "BossBar", layout);
  nodes.Node(BossStageUI, "BossStageUI");
  engine::Transform* panel = BossStageUI ? BossStageUI->transform() : nullptr;
  if (!BossHPBar && panel && panel->childCount() > 1) BossHPBar = panel->GetChild(1)->gameObject()->GetComponent<engine::Image>();
}

float BossBar::Share(int hP, int maxHP) {
  // The check keeps the division from a zero maximum, and the casts keep the fraction: 50 of 200
  // gives 0.25, where integers would give 0. Negative hit points clamp to 0.
  if (maxHP <= 0) return 0.0f;
  return std::clamp(static_cast<float>(hP) / static_cast<float>(maxHP), 0.0f, 1.0f);
}

void BossBar::BossStageActive(const std::string& bossName) {
  engine::Transform* panel = BossStageUI ? BossStageUI->transform() : nullptr;
  if (panel && panel->childCount() > 0)
    if (auto* name = panel->GetChild(0)->gameObject()->GetComponent<engine::TextGraphic>()) {
      std::string key = "BOSS_" + bossName;
      // The unsigned char parameter matters: toupper is undefined for negative char values.
      std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
      name->SetText(textOf ? textOf(key) : key);
    }
  if (BossHPBar) BossHPBar->fillAmount = 1.0f;
  currentBossHP = 1.0f;
  if (BossStageUI) BossStageUI->SetActive(true);
}

void BossBar::UpdateBossLifebar(int hP, int maxHP) {
  // The target is written before the early return, so a drain already running follows a new hit
  // without a second routine.
  currentBossHP = Share(hP, maxHP);
  if (bossHPDecleaning || !start) return;
  bossHPDecleaning = true;
  start(DecreaseBossHPGraphic());
}

engine::Routine BossBar::DecreaseBossHPGraphic() {
  co_await engine::NextFrame{};
  for (;;) {
    engine::Image* bar = BossHPBar.get();
    if (!bar || bar->fillAmount <= 0.0f || bar->fillAmount <= currentBossHP) break;
    // An empty target drains the bar at once: there is no speed to divide by.
    if (currentBossHP <= 0.0f) {
      bar->fillAmount = 0.0f;
      break;
    }
    // With the fill at 1.0 and the target at 0.5 the speed is 2 per second, so a 0.02 s frame
    // takes the fill to 0.96. The max stops the last step from passing the target.
    multiplierDecreasSpeed = bar->fillAmount / currentBossHP;
    bar->fillAmount = std::max(currentBossHP, bar->fillAmount - multiplierDecreasSpeed * engine::Time::deltaTime());
    co_await engine::NextFrame{};
  }
  bossHPDecleaning = false;
}

void BossBar::DiableBossUI() {
  if (BossStageUI) BossStageUI->SetActive(false);
  if (BossHPBar) BossHPBar->fillAmount = 1.0f;
}
