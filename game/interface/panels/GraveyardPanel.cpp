/*
 * Lists the dead citizens and turns a press on one into two priced offers, raising or reviving.
 * FillDeadCitizensGrid builds the grid, Pressed writes the chosen citizen's numbers and points
 * both offer buttons at that citizen, and Revive carries out the choice and refreshes the totals.
 * Citizens are passed between these steps by id and looked up again through Dead, because the list
 * may change between two presses. Bind has to come first, as it supplies the labels, buttons and
 * grid used by the rest.
 */
#include "game/interface/panels/GraveyardPanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextGraphic.h"
#include "game/citizens/CitizenController.h"
#include "game/citizens/CitizenRevival.h"
#include "game/interface/UIController.h"
#include "game/interface/panels/PanelBinder.h"
#include "game/interface/panels/PanelShow.h"
#include "game/kingdom/KingdomController.h"

namespace {
constexpr int graveyardCriterion = 3;
}

void GraveyardPanel::Bind(engine::GameObject* root, std::string_view layout) {
  PanelBinder nodes(root, "GraveyardPanel", layout);
  nodes.Node(DeadCitizenName, "DeadCitizenName");
  nodes.Node(RaiseCitizenButtonObject, "RaiseCitizenButtonObject");
  nodes.Node(RaiseCitizenLevelAmount, "RaiseCitizenLevelAmount");
  nodes.Node(RaiseCitizenCostAmount, "RaiseCitizenCostAmount");
  nodes.Node(RaiseCitizenCostAmount2, "RaiseCitizenCostAmount2");
  nodes.Node(ReviveCitizenButtonObject, "ReviveCitizenButtonObject");
  nodes.Node(ReviveCitizenLevelAmount, "ReviveCitizenLevelAmount");
  nodes.Node(ReviveCitizenCostAmount1, "ReviveCitizenCostAmount1");
  nodes.Node(ReviveCitizenCostAmount2, "ReviveCitizenCostAmount2");
  nodes.Node(DeadMenuKingdomGold, "DeadMenuKingdomGold");
  nodes.Node(DeadMenuKingdomFaith, "DeadMenuKingdomFaith");
  grid.Bind(nodes.Find("deadCitizenLocationGrid"), nodes.Find("CitizenDeadPanel"));
}

// Gives null when the citizen is no longer listed or no longer dead. The pointer is meant for
// immediate use; listeners keep the id instead.
CitizenStats* GraveyardPanel::Dead(int id) const {
  if (!hub_.citizens) return nullptr;
  for (const auto& c : hub_.citizens->deadCitizenList)
    if (c && c->Id() == id && c->Dead()) return c.get();
  return nullptr;
}

// Clearing comes before the criterion check, so a call with a value other than 3 still empties the
// grid and the offer and refreshes gold and faith.
void GraveyardPanel::FillDeadCitizensGrid(int searchCriteria) {
  ClearGraveyardGrid();
  EmptyOffer();
  UpdateDeadMenuResourcesTexts();
  if (searchCriteria != graveyardCriterion || !hub_.citizens) return;
  for (const auto& c : hub_.citizens->deadCitizenList)
    if (c && c->Dead()) AssignDeadPannel(*c);
}

void GraveyardPanel::AssignDeadPannel(CitizenStats& citizen) {
  grid.Add(citizen, [this](int id, engine::GameObject* panel) { Pressed(id, panel); });
}

void GraveyardPanel::Pressed(int id, engine::GameObject* panel) {
  const CitizenStats* c = Dead(id);
  if (!c) {
    // Revived or gone since the grid was filled: its panel goes and nothing is offered.
    PanelShow::Set(panel, false);
    return;
  }
  const int level = c->Level();
  PanelShow::Write(DeadCitizenName.get(), c->Name());
  PanelShow::Write(RaiseCitizenLevelAmount.get(), std::to_string(CitizenRevival::LevelAfter(false, level)));
  // The cast drops the half: level 4 shows 10, level 5 shows 12 (from 12.5). One number goes to
  // both cost labels. This only displays the price; nothing is deducted here.
  PanelShow::Write(RaiseCitizenCostAmount.get(), std::to_string(static_cast<int>(level * 2.5)));
  PanelShow::Write(RaiseCitizenCostAmount2.get(), std::to_string(static_cast<int>(level * 2.5)));
  // The revive label shows the level a full revival leaves, not half of it.
  PanelShow::Write(ReviveCitizenLevelAmount.get(), std::to_string(CitizenRevival::LevelAfter(true, level)));
  // Whole numbers need no rounding here: level 5 shows 25.
  PanelShow::Write(ReviveCitizenCostAmount1.get(), std::to_string(level * 5));
  PanelShow::Write(ReviveCitizenCostAmount2.get(), std::to_string(level * 5));
  // The listeners outlive this call, so they hold the panel through a Ref and fetch it again when
  // pressed.
  engine::Ref<engine::GameObject> cell(panel);
  for (auto [offer, full] : {std::pair{RaiseCitizenButtonObject.get(), false}, {ReviveCitizenButtonObject.get(), true}}) {
    auto* button = offer ? offer->GetComponent<engine::Button>() : nullptr;
    if (!button) continue;
    // The same two buttons serve every dead citizen. Without this removal, one press would also
    // act on the citizens chosen earlier.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([this, full, id, cell] { Revive(full, id, cell.get()); });
  }
}

// Works from the id, since the citizen may have left the list after the offer was made; in that
// case the stale panel and offer are cleared and nothing is revived.
void GraveyardPanel::Revive(bool fullRevive, int id, engine::GameObject* panel) {
  CitizenStats* c = Dead(id);
  if (!c) {
    PanelShow::Set(panel, false);
    EmptyOffer();
    return;
  }
  // On a refusal the panel, labels and listeners stay as they are, so the same offer can be
  // pressed again.
  if (!hub_.citizens || !hub_.citizens->ReviveCitizen(fullRevive, c)) return;
  PanelShow::Set(panel, false);
  EmptyOffer();
  UpdateDeadMenuResourcesTexts();
  if (UIController* ui = hub_.ui.get()) ui->SetResourcesTexts();
}

// Clears the seven offer labels but leaves the kingdom's gold and faith. The two buttons stay
// visible and merely lose their listeners until Pressed adds new ones.
void GraveyardPanel::EmptyOffer() {
  for (auto* label : {DeadCitizenName.get(), RaiseCitizenLevelAmount.get(), RaiseCitizenCostAmount.get(),
                      RaiseCitizenCostAmount2.get(), ReviveCitizenLevelAmount.get(), ReviveCitizenCostAmount1.get(),
                      ReviveCitizenCostAmount2.get()})
    PanelShow::Write(label, "");
  // Nothing to pay for until a dead citizen is chosen.
  for (auto* offer : {RaiseCitizenButtonObject.get(), ReviveCitizenButtonObject.get()})
    if (auto* button = offer ? offer->GetComponent<engine::Button>() : nullptr) button->onClick.RemoveAllListeners();
}

void GraveyardPanel::ClearGraveyardGrid() { grid.Clear(); }

// Needs both the UI controller, which formats the numbers, and the kingdom; with either missing,
// the labels keep their former text.
void GraveyardPanel::UpdateDeadMenuResourcesTexts() {
  UIController* ui = hub_.ui.get();
  if (!ui || !hub_.kingdom) return;
  ui->ApplyBigNumbersAbreviation(DeadMenuKingdomGold.get(), hub_.kingdom->Gold());
  ui->ApplyBigNumbersAbreviation(DeadMenuKingdomFaith.get(), hub_.kingdom->Faith());
}
