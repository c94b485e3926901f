/*
 * Shows three recruits for hire, with their portraits, prices and skills, and passes purchases and
 * renewals to the citizen roster. The offers and costs belong to the roster; the panel reads them
 * each time it opens or reloads. Choosing a rank fills the skill bars and moves the indicators,
 * and the active pay indicator is then the panel's only record of which rank is chosen. The
 * controllers come from TakeHub, and until it has run the calls find them empty and skip their
 * work.
 */
#include "game/interface/panels/RecruitmentPanel.h"

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextGraphic.h"
#include "engine/ui/UiBind.h"
#include "game/citizens/CitizenController.h"
#include "game/citizens/CitizenStats.h"
#include "game/foundation/EventManager.h"
#include "game/interface/InfoBar.h"
#include "game/interface/InputController.h"
#include "game/foundation/GameController.h"
#include "game/interface/panels/PanelBinder.h"
#include "game/kingdom/KingdomController.h"

namespace {

void Show(engine::GameObject* node, bool shown) {
  if (node) node->SetActive(shown);
}

}  // namespace

void RecruitmentPanel::Bind(engine::GameObject* menu, std::string_view layout, engine::GameObject* hud,
                            std::string_view hudLayout) {
  // Bound before the menu is tested, because the button belongs to the HUD and has a layout of its
  // own.
  if (hud) PanelBinder(hud, "RecruitmentPanel", hudLayout).Node(RecruitmentButton, "RecruitmentButton");
  if (!menu) return;
  engine::GameObject* root = menu;
  RecruitmentPanelRoot = menu;
  PanelBinder bind(root, "RecruitmentPanel", layout);
  const auto click = [root](const std::string& name, std::function<void()> action) {
    engine::UiBind::OnClick(PanelBinder::FindByName(root, name), std::move(action));
  };
  for (int r = 1; r <= 3; ++r) {
    const std::string n = std::to_string(r);
    // Ranks run from 1 to 3 in node names and calls, while the arrays start at 0: rank 2 uses
    // "nct_Kind2" and element 1.
    const auto i = static_cast<std::size_t>(r - 1);
    bind.Node(nct_Kind[i], "nct_Kind" + n);
    bind.Node(nct_Cost_Rank[i], "nct_Cost_Rank" + n);
    bind.Node(nct_Portrait[i], "nct_Portrait" + n);
    bind.Node(nct_Skill_Owner_Indicator[i], "nct_Skill_Owner_Indicator" + n);
    bind.Node(nct_Pay_Indicator[i], "nct_Pay_Indicator" + n);
    // `r` is captured by value, so each button keeps its own rank after the loop has moved on.
    click("RecruitRank" + n, [this, r] { LoadRecruitRank(r); });
    click("BuyRecruit" + n, [this, r] { BuyNewCitizen(r); });
  }
// The field's name is also the node's name, so renaming one of these fields means renaming its
// node in the layout.
#define RECRUIT_BIND(field) bind.Node(field, #field);
  RECRUIT_BIND(nct_Leadership) RECRUIT_BIND(nct_Combat) RECRUIT_BIND(nct_Farming) RECRUIT_BIND(nct_Fishing)
  RECRUIT_BIND(nct_Logging) RECRUIT_BIND(nct_Mining) RECRUIT_BIND(nct_Trade) RECRUIT_BIND(nct_Craft)
  RECRUIT_BIND(recruitmentKingdomRemainingGold)
#undef RECRUIT_BIND
  engine::UiBind::OnClick(RecruitmentButton.get(), [this] { OpenRecruitment(); });
  click("CloseRecruitment", [this] { CloseRecruitment(); });
  click("RenewRecruits", [this] {
    if (CitizenController* roster = citizControl.get()) roster->NewRecruits();
  });
}

void RecruitmentPanel::TakeHub(const GameController& hub) {
  citizControl = hub.citizControl;
  kingdomControl = hub.kingdomControl;
  inputControl = hub.inputControl;
}

void RecruitmentPanel::OpenRecruitment() {
  // A second call while the panel is open stops here, so the input's menu mode is not switched on
  // twice. CloseRecruitment has the matching test.
  if (!RecruitmentPanelRoot || RecruitmentPanelRoot->activeSelf()) return;
  if (InputController* input = inputControl.get()) input->ActivateMenu(true);
  Show(RecruitmentPanelRoot.get(), true);
  Show(RecruitmentButton.get(), false);
  const CitizenController* roster = citizControl.get();
  // With fewer than three costs no rank is filled and only the gold is brought up to date. The
  // other branch refreshes the gold through ReloadRecruitmenRanks.
  if (roster && roster->recruitment.costs.size() >= 3) {
    for (int r = 1; r <= 3; ++r)
      if (const CitizenStats* offer = roster->recruitment.Offer(r)) ShowRank(r, *offer, roster->recruitment.costs);
    ReloadRecruitmenRanks();
  } else {
    RefreshGold();
  }
}

void RecruitmentPanel::CloseRecruitment() {
  if (!RecruitmentPanelRoot || !RecruitmentPanelRoot->activeSelf()) return;
  Show(RecruitmentPanelRoot.get(), false);
  Show(RecruitmentButton.get(), true);
  if (InputController* input = inputControl.get()) input->ActivateMenu(false);
}

// `rank` must be 1 to 3, as it indexes the arrays directly. A cost list too short for the rank
// leaves the old price text in place.
void RecruitmentPanel::ShowRank(int rank, const CitizenStats& offer, const std::vector<int>& costs) {
  const auto i = static_cast<std::size_t>(rank - 1);
  if (engine::TextGraphic* name = nct_Kind[i].get()) name->SetText(offer.Name());
  if (engine::Image* portrait = nct_Portrait[i].get()) portrait->sprite = PortraitFolder + offer.Kind();
  if (engine::TextGraphic* price = nct_Cost_Rank[i].get(); price && costs.size() > i)
    price->SetText(std::to_string(costs[i]));
}

void RecruitmentPanel::LoadNewRecruitmentCosts() {
  CitizenController* roster = citizControl.get();
  if (!roster) return;
  const std::vector<int>& prices = roster->SetRecruitCosts();
  // Fewer than three prices stops the reload before any rank is touched, so the panel keeps what
  // it showed.
  if (prices.size() < 3) {
    engine::Log::Error("The recruitment panel has {} prices, not three: the ranks are not shown", prices.size());
    return;
  }
  for (int r = 1; r <= 3; ++r)
    if (const CitizenStats* offer = roster->recruitment.Offer(r)) ShowRank(r, *offer, prices);
  RefreshGold();
  ReloadRecruitmenRanks();
}

void RecruitmentPanel::Bar(InfoBar* bar, int value) {
  if (!bar) return;
  bar->SetCurrentAmount(static_cast<float>(value));
  // The number is a separate "Amount" node, searched for from the bar's parent. Each bar therefore
  // needs a parent of its own, or several bars would write to the first "Amount" found.
  engine::Transform* parent = bar->transform()->parent();
  engine::GameObject* label = parent ? PanelBinder::FindByName(parent->gameObject(), "Amount") : nullptr;
  if (auto* text = label ? label->GetComponent<engine::TextGraphic>() : nullptr) text->SetText(std::to_string(value));
}

void RecruitmentPanel::LoadNewRecruitmentStats(const CitizenStats& cs) {
  Bar(nct_Leadership.get(), cs.Leadership());
  Bar(nct_Combat.get(), cs.Combat());
  Bar(nct_Farming.get(), cs.Farming());
  Bar(nct_Fishing.get(), cs.Fishing());
  // The logging bar shows the citizen's gathering skill.
  Bar(nct_Logging.get(), cs.Gathering());
  Bar(nct_Mining.get(), cs.Mining());
  Bar(nct_Trade.get(), cs.Trade());
  Bar(nct_Craft.get(), cs.Craft());
}

void RecruitmentPanel::RefreshGold() {
  const KingdomController* kingdom = kingdomControl.get();
  // The formatter is handed the label even when it is unbound, so it has to accept null.
  if (numberFormat && kingdom) numberFormat(recruitmentKingdomRemainingGold.get(), kingdom->Gold());
}

void RecruitmentPanel::LoadRecruitRank(int rank) {
  const CitizenController* roster = citizControl.get();
  // With no offer at this rank the bars and indicators keep the previous choice; the gold is
  // refreshed all the same.
  if (const CitizenStats* offer = roster ? roster->recruitment.Offer(rank) : nullptr) {
    LoadNewRecruitmentStats(*offer);
    SkillOwnerIndicators(rank);
  }
  RefreshGold();
}

void RecruitmentPanel::ReloadRecruitmenRanks() {
  const auto shown = [this](int r) {
    const engine::GameObject* pay = nct_Pay_Indicator[static_cast<std::size_t>(r - 1)].get();
    return pay && pay->activeSelf();
  };
  // Recovers the chosen rank from the pay indicators, so a reload keeps the player's choice: with
  // the second one active rank 2 is loaded, and with none active rank 3.
  LoadRecruitRank(shown(1) ? 1 : shown(2) ? 2 : 3);
}

// Refreshes one rank's name, portrait and price and marks it as chosen, but leaves the skill bars
// alone. The event is sent even when the rank has no offer.
void RecruitmentPanel::LoadRecruitmentByRank(int rank, const std::vector<int>& costs) {
  const CitizenController* roster = citizControl.get();
  if (const CitizenStats* offer = roster ? roster->recruitment.Offer(rank) : nullptr) {
    ShowRank(rank, *offer, costs);
    SkillOwnerIndicators(rank);
  }
  RefreshGold();
  EventManager::TriggerEvent("FullScreenMenu");
}

void RecruitmentPanel::SkillOwnerIndicators(int i) {
  // A rank outside 1 to 3 would turn all the indicators off and lose the current choice, so it is
  // ignored.
  if (i < 1 || i > 3) return;
  for (int r = 1; r <= 3; ++r) {
    const auto at = static_cast<std::size_t>(r - 1);
    Show(nct_Skill_Owner_Indicator[at].get(), r == i);
    Show(nct_Pay_Indicator[at].get(), r == i);
  }
}

// The roster carries out the whole purchase; the panel changes nothing of its own here.
void RecruitmentPanel::BuyNewCitizen(int rank) {
  if (CitizenController* roster = citizControl.get()) roster->PurchaseCitizen(rank);
}
