/*
 * Fills the achievement rows by walking the Achivements values from 0 to Population100, so the
 * enum's order decides the order of the calls to Row.
 */
#include "game/interface/panels/AchievementsPanel.h"

#include "engine/platform/GamesService.h"
#include "game/interface/panels/PanelShow.h"
#include "game/services/Achivements.h"
#include "game/services/PlayServicesManager.h"

void AchievementsPanel::Fill(engine::GamesService& service, TextManager* texts) {
  const std::string unlocked = PanelShow::TextOf(texts, "ACHIEVEMENT_UNLOCKED");
  const std::string locked = PanelShow::TextOf(texts, "ACHIEVEMENT_LOCKED");
  for (int check = 0; check <= static_cast<int>(Achivements::Population100); ++check) {
    const std::string name = PlayServicesManager::AchievementName(static_cast<Achivements>(check));
    // A check without an achievement name gets no row.
    if (name.empty()) continue;
    engine::GameObject* row = Row(name);
    // One key serves both texts: the title uses it as it is, the description with _TEXT added.
    const std::string key = Key("ACHIEVEMENT_", name);
    Write(row, "Title", PanelShow::TextOf(texts, key));
    Write(row, "Description", PanelShow::TextOf(texts, key + "_TEXT"));
    Write(row, "Unlocked", service.Unlocked(name) ? unlocked : locked);
  }
}
