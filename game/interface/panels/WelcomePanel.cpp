/*
 * Runs the panel a continued game opens with: it binds its nodes, fills in the kingdom's numbers,
 * follows the loading and ends by being destroyed. Bind must come first, as every node reference
 * is empty until then, and TakeHub must precede ShowStatistics, which reads the controllers it
 * stores. During the loading UpdateLoadingCategory sets the line and the bar, and Completed swaps
 * the bar for the close button. WelcomePannel is the shared sign of life: once it is empty, later
 * calls do nothing.
 */
#include "game/interface/panels/WelcomePanel.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextGraphic.h"
#include "engine/ui/UiBind.h"
#include "game/citizens/CitizenController.h"
#include "game/combat/EnemyController.h"
#include "game/combat/ItemController.h"
#include "game/combat/MountController.h"
#include "game/foundation/GameController.h"
#include "game/interface/panels/PanelBinder.h"
#include "game/kingdom/BuildingController.h"
#include "game/kingdom/KingdomController.h"

namespace {

// The order must follow LoadingTextCategories, whose value is used as the index here.
constexpr const char* categoryNames[] = {"CHECKING_ON_CITIZENS",  "CLEANING_BUILDINGS",     "DOING_INVENTORY",
                                         "FEEDING_MOUNTS",        "SCOUTING_SURROUNDINGS",  "PRAYING_FOR_GODS_FAVOR",
                                         "LISTENING_NEW_RUMORS",  "KINGDOM_READY"};

void Write(engine::TextGraphic* label, std::string_view text) {
  if (label) label->SetText(text);
}

}  // namespace

const char* WelcomePanel::CategoryName(LoadingTextCategories category) {
  // The unsigned cast turns a negative value into a huge one, so a single comparison sends both
  // ends of the range to KINGDOM_READY.
  const auto index = static_cast<std::size_t>(category);
  return index < std::size(categoryNames) ? categoryNames[index] : "KINGDOM_READY";
}

void WelcomePanel::Bind(engine::GameObject* hudRoot, std::string_view layout) {
  if (!hudRoot) return;
  PanelBinder hud(hudRoot, "WelcomePanel", layout);
  hud.Node(WelcomePannel, "WelcomePannel");
  // The other nodes are looked up from the panel's own node, so WelcomePannel has to be bound
  // before this binder is made.
  PanelBinder bind(WelcomePannel.get(), "WelcomePanel", layout);
// The member's name doubles as the node's name, so renaming a field here also changes which layout
// node it looks for.
#define WELCOME_BIND(field) bind.Node(field, #field);
  WELCOME_BIND(WelcomePannelCloseButton)
  WELCOME_BIND(CitizenCountText) WELCOME_BIND(HighestCitizenLevelText) WELCOME_BIND(EnemiesDefeatedText)
  WELCOME_BIND(BossesDefeatedText) WELCOME_BIND(DeadCitizensText) WELCOME_BIND(KilledByPlayerText)
  WELCOME_BIND(ConstructionsText) WELCOME_BIND(DecorationsText) WELCOME_BIND(AverageHappiness)
  WELCOME_BIND(AverageHunger) WELCOME_BIND(GearAmount) WELCOME_BIND(MountsAmount)
  WELCOME_BIND(WelcomePanelLoadingTextCategory) WELCOME_BIND(WelcomePanelLoadingAmount)
#undef WELCOME_BIND
}

void WelcomePanel::TakeHub(const GameController& hub) {
  kingdomControl = hub.kingdomControl;
  buildingControl = hub.buildingControl;
  citizControl = hub.citizControl;
  enemyControl = hub.enemyControl;
  itemController = hub.itemController;
  mountControl = hub.mountControl;
}

bool WelcomePanel::open() const { return static_cast<bool>(WelcomePannel); }

void WelcomePanel::OnClose(std::function<void()> click) {
  // The click is dropped when the button is not bound yet, so Bind has to run earlier.
  if (WelcomePannelCloseButton) engine::UiBind::OnClick(WelcomePannelCloseButton.get(), std::move(click));
}

void WelcomePanel::Open() {
  if (WelcomePannel && WelcomePannel->transform()->childCount() > 0)
    WelcomePannel->transform()->GetChild(0)->gameObject()->SetActive(true);
}

void WelcomePanel::ShowStatistics() {
  if (!WelcomePannel) return;
  const auto number = [](engine::TextGraphic* label, std::int64_t n) { Write(label, std::to_string(n)); };
  // Without their controller these labels keep the text they had, while the numbers further down
  // fall back to 0.
  if (citizControl) number(CitizenCountText, static_cast<std::int64_t>(citizControl->citizenList.size()));
  if (kingdomControl) {
    number(DeadCitizensText, kingdomControl->ledger.deaths);
    number(KilledByPlayerText, kingdomControl->ledger.citizensKilled);
    number(EnemiesDefeatedText, kingdomControl->ledger.defeatedEnemies);
  }
  // Whole tens of the last wave's number: wave 37 gives 3, wave 9 gives 0.
  number(BossesDefeatedText, enemyControl ? enemyControl->LastWave.WaveNum / 10 : 0);
  std::int64_t highest = 0, happiness = 0, hunger = 0, rows = 0;
  if (citizControl && citizControl->citizenData)
    for (const auto& row : *citizControl->citizenData) {
      highest = std::max<std::int64_t>(highest, row.Level);
      happiness += row.Happiness;
      hunger += row.Hunger;
      ++rows;
    }
  // The guard avoids dividing by zero with no citizen rows; the average is cut, not rounded, so a
  // total of 200 over 3 rows shows 66.
  const int averageHappiness = rows > 0 ? static_cast<int>(happiness / rows) : 0;
  const int averageHunger = rows > 0 ? static_cast<int>(hunger / rows) : 0;
  number(HighestCitizenLevelText, highest);
  if (tintByThirds) tintByThirds(AverageHappiness.get(), averageHappiness);
  number(AverageHappiness, averageHappiness);
  if (tintByThirds) tintByThirds(AverageHunger.get(), averageHunger);
  number(AverageHunger, averageHunger);
  std::int64_t decorations = 0, others = 0;
  if (buildingControl)
    for (const auto& building : buildingControl->bStatsList)
      if (building) ++(building->isDecoration ? decorations : others);
  number(DecorationsText, decorations);
  // One is added to the counted buildings: 12 that are not decorations show as 13, and an empty
  // list shows 1.
  number(ConstructionsText, others + 1);
  number(GearAmount, itemController ? static_cast<std::int64_t>(itemController->playerItems.size()) : 0);
  number(MountsAmount, mountControl ? static_cast<std::int64_t>(mountControl->kingdomMounts.size()) : 0);
}

void WelcomePanel::UpdateLoadingCategory(const std::string& category, float percentage) {
  if (!WelcomePannel) return;
  Write(WelcomePanelLoadingTextCategory, TextOf(category));
  if (WelcomePanelLoadingAmount) WelcomePanelLoadingAmount->SetFillAmount(percentage);
}

void WelcomePanel::Completed() {
  if (!WelcomePannel) return;
  // The test on the button lets the swap happen once, while the text below is written at each
  // call. The fill image's parent is hidden, so the whole bar goes and not just its fill.
  if (WelcomePannelCloseButton && !WelcomePannelCloseButton->activeSelf()) {
    engine::Transform* bar = WelcomePanelLoadingAmount ? WelcomePanelLoadingAmount->transform()->parent() : nullptr;
    if (bar) bar->gameObject()->SetActive(false);
    WelcomePannelCloseButton->SetActive(true);
  }
  Write(WelcomePanelLoadingTextCategory, TextOf(CategoryName(LoadingTextCategories::KINGDOM_READY)));
}

void WelcomePanel::Close() {
  if (WelcomePannel) engine::Destroy(WelcomePannel.get());
}
