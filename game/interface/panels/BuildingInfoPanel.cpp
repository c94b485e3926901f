/*
 * Fills and drives the building sheet. Bind finds the nodes, sizes the slot lists and connects the
 * clicks, so it has to run before the slots can be filled. BuildingSelected handles the buttons
 * and income shown on selection, while LoadBuildingStats writes the whole sheet from the stats it
 * is given. Clicks on workers, sheltered citizens and training go through Selected(), which asks
 * the building controller each time instead of keeping a copy. The training icons are hidden by a
 * coroutine that runs on the UIController.
 */
#include "game/interface/panels/BuildingInfoPanel.h"

#include <algorithm>
#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextGraphic.h"
#include "game/citizens/CitizenController.h"
#include "game/foundation/DelayController.h"
#include "game/interface/InputController.h"
#include "game/interface/UIController.h"
#include "game/interface/panels/CitizenActionBar.h"
#include "game/interface/panels/PanelBinder.h"
#include "game/combat/MountController.h"
#include "game/interface/panels/PanelShow.h"
#include "game/kingdom/BuildingController.h"
#include "game/kingdom/BuildingStats.h"
#include "game/kingdom/KingdomController.h"
#include "game/localisation/TextManager.h"

namespace {

// The icon's index among the children of a worker slot, the slot being the parent of the worker
// button.
constexpr int trainingIconChild = 2;
// The hide coroutine is started and stopped under this one name; with two different names a
// pending hide could not be cancelled.
constexpr const char* hideRoutine = "DisableTrainingMiniIcons";

std::string Upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
  return text;
}

// An income below 1 is shown as 1.
std::string Income(int amount) { return std::to_string(std::max(amount, 1)); }

}  // namespace

// The click handlers capture this panel, so it must live as long as they can be called.
void BuildingInfoPanel::Bind(engine::GameObject* root, std::string_view layout) {
  PanelBinder nodes(root, "BuildingInfoPanel", layout);
  nodes.Node(buildingName, "buildingName");
  nodes.Node(buildingLevel, "buildingLevel");
  nodes.Node(buildingHousing, "buildingHousing");
  nodes.Node(buildingStorage, "buildingStorage");
  nodes.Node(buildingFood, "buildingFood");
  nodes.Node(buildingWood, "buildingWood");
  nodes.Node(buildingStone, "buildingStone");
  nodes.Node(buildingIron, "buildingIron");
  nodes.Node(buildingGold, "buildingGold");
  nodes.Node(buildingFaith, "buildingFaith");
  nodes.Node(buildingLevelUpButton, "buildingLevelUpButton");
  nodes.Node(buildingLevelUpWoodCost, "buildingLevelUpWoodCost");
  nodes.Node(buildingLevelUpStoneCost, "buildingLevelUpStoneCost");
  nodes.Node(buildingLevelUpIronCost, "buildingLevelUpIronCost");
  nodes.Node(BuildingWorkersLabel, "BuildingWorkersLabel");
  nodes.Node(BuildingShelteredLabel, "BuildingShelteredLabel");
  nodes.Node(TrainingButton, "TrainingButton");
  nodes.Node(trainingGoldCost, "trainingGoldCost");
  nodes.Node(trainingSprite, "trainingSprite");
  nodes.Node(DestroyConfirmationPannel, "Destroy ConfirmationPannel");
  nodes.Node(BuyHorses, "BuyHorses");
  nodes.Node(DeleteHorses, "DeleteHorses");
  nodes.Node(KillMountConfirmationPannel, "KillMountConfirmationPannel");
  // The panel's gold is the label under "KingdomGoldBackground" beside the name's grandparent.
  if (engine::GameObject* gold = PanelShow::Find(
          PanelShow::Grandparent(buildingName ? buildingName->gameObject() : nullptr), "KingdomGoldBackground"))
    remainingGoldBuildingMenu = gold->GetComponentInChildren<engine::TextGraphic>(true);
  else
    nodes.Find("KingdomGoldBackground");
  // The lists get their full size before the loop, because Node is given single elements to fill.
  // Assigning empty references also drops those of an earlier Bind.
  BuildingWorkersSelector.assign(kSlots, {});
  BuildingShelterSelector.assign(kSlots, {});
  BuildingWorkersName.assign(kSlots, {});
  BuildingShelteringName.assign(kSlots, {});
  for (int i = 0; i < kSlots; ++i) {
    const std::string n = std::to_string(i);
    nodes.Node(BuildingWorkersSelector[i], "WorkerButton" + n);
    nodes.Node(BuildingShelterSelector[i], "ShelterButton" + n);
    nodes.Node(BuildingWorkersName[i], "WorkerName" + n);
    nodes.Node(BuildingShelteringName[i], "ShelterName" + n);
    // The slot number is captured by value, so each button keeps its own i after the loop has
    // moved on.
    nodes.Click("WorkerButton" + n, [this, i] { ShowCitizenFromBuilding(i); });
    nodes.Click("ShelterButton" + n, [this, i] { ShowCitizenShelteredInBuilding(i); });
  }
  // The DestroyConfirmYes handler keeps the pointer read here, so the hub's UI has to be set
  // before Bind. The hub's building and mount controllers are looked up at each click instead.
  UIController* ui = hub_.ui.get();
  nodes.Click("buildingLevelUpButton", [this] {
    if (hub_.buildings) hub_.buildings->LevelUpBuilding();
  });
  nodes.Click("TrainingButton", [this] { TrainWorkers(); });
  // A stable's rows: the seventeen kinds sold, the twenty kinds removed.
  ClickPurchaseMounts(nodes, "BuyMount");
  for (int row = 0; row < MountTable::RowCount; ++row)
    nodes.Click("DeleteMount" + std::to_string(row), [this, row] {
      if (hub_.mounts) hub_.mounts->SetMountToDelete(row);
    });
  // This button only opens the confirmation; the building is deleted from the DestroyConfirmYes
  // handler alone.
  nodes.Click("DestroyButton", [this] { PanelShow::Set(DestroyConfirmationPannel.get(), true); });
  nodes.Click("DestroyConfirmNo", [this] { PanelShow::Set(DestroyConfirmationPannel.get(), false); });
  nodes.Click("DestroyConfirmYes", [this, ui] {
    PanelShow::Set(DestroyConfirmationPannel.get(), false);
    if (hub_.buildings) hub_.buildings->DeletePlayerBuilding();
    if (ui) {
      ui->CloseBuildingInfo();
      ui->HideCitizenBuildingButtons();
    }
  });
}

// Button names are the prefix followed by the slot number, so with "BuyMount" the button BuyMount0
// buys slot 0.
void BuildingInfoPanel::ClickPurchaseMounts(PanelBinder& nodes, std::string_view prefix) {
  for (int slot = 0; slot < MountTable::ShopSlots; ++slot)
    nodes.Click(std::string(prefix) + std::to_string(slot), [this, slot] {
      if (hub_.mounts) hub_.mounts->PurchaseMount(slot);
    });
}

// Null when there is no building controller or nothing is selected, so callers have to check the
// result.
BuildingStats* BuildingInfoPanel::Selected() const {
  return hub_.buildings ? hub_.buildings->SelectedBuilding() : nullptr;
}

// Strips repeated suffixes, with the spaces before them: "Farm (Clone) (Clone)" becomes "Farm
// (Clone)" and then "Farm". A name without the suffix comes back unchanged, trailing spaces
// included. The result serves as a text key, so a suffix left on would change the key.
std::string BuildingInfoPanel::BaseName(std::string name) {
  for (const std::string_view suffix : {"(Clone)"}) {
    while (name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
      name.erase(name.size() - suffix.size());
      while (!name.empty() && name.back() == ' ') name.pop_back();
    }
  }
  return name;
}

// The key is upper-cased first and searched anywhere, so "Old Barracks" and "TrainingField" both
// count.
bool BuildingInfoPanel::TrainsByName(const std::string& nameKey) {
  const std::string key = Upper(nameKey);
  return key.find("BARRACKS") != std::string::npos || key.find("TRAINING") != std::string::npos;
}

void BuildingInfoPanel::BuildingSelected() {
  UIController* ui = hub_.ui.get();
  CitizenActionBar* bar = ui ? ui->citizenBar() : nullptr;
  if (!bar) return;
  bar->HideCitizenButtons();
  PanelShow::Set(bar->ButtonOpenBuilding.get(), true);
  BuildingStats* b = Selected();
  engine::GameObject* button = bar->ButtonOpenBuilding.get();
  // The mark is the button's second child and its icon the mark's first child. Either may be
  // absent and is then null.
  engine::GameObject* mark = button && button->transform()->childCount() > 1
                                 ? button->transform()->GetChild(1)->gameObject()
                                 : nullptr;
  engine::GameObject* markIcon =
      mark && mark->transform()->childCount() > 0 ? mark->transform()->GetChild(0)->gameObject() : nullptr;
  const bool decoration = b && b->isDecoration;
  PanelShow::Set(mark, decoration);
  PanelShow::Set(markIcon, decoration);
  // A decoration stops here, so the wave button and the income figures stay as they were.
  if (decoration) return;
  // With nothing selected b is null: the wave button is hidden, and DisplayBuildingIncome returns
  // without writing.
  PanelShow::Set(bar->ButtonForceEnemyWave.get(), b && b->buldingKind == kChallengeHorn);
  DisplayBuildingIncome();
}

void BuildingInfoPanel::DisplayBuildingIncome() {
  UIController* ui = hub_.ui.get();
  BuildingStats* b = Selected();
  if (!ui || !b) return;
  // Cleared first, so an entry that TellMeIncome leaves alone cannot show the previous building's
  // figure.
  std::fill(buildingResources.begin(), buildingResources.end(), 0);
  b->TellMeIncome(buildingResources);
  // Without a kingdom the factor is 1, which leaves the income as the building tells it.
  ui->rsb = hub_.kingdom ? hub_.kingdom->ledger.RSB : 1;
  const int rsb = ui->rsb;
  // The factor is widened before the multiplication: 3 times 1,000,000,000 is 3,000,000,000, too
  // much for a 32-bit int. Entries 1 to 6 are food, wood, stone, iron, gold and faith; housing and
  // storage below take no factor.
  ui->ApplyBigNumbersAbreviation(ui->FoodGathering, std::int64_t{rsb} * buildingResources[1]);
  ui->ApplyBigNumbersAbreviation(ui->WoodGathering, std::int64_t{rsb} * buildingResources[2]);
  ui->ApplyBigNumbersAbreviation(ui->StoneGathering, std::int64_t{rsb} * buildingResources[3]);
  ui->ApplyBigNumbersAbreviation(ui->IronGathering, std::int64_t{rsb} * buildingResources[4]);
  ui->ApplyBigNumbersAbreviation(ui->GoldGathering, std::int64_t{rsb} * buildingResources[5]);
  ui->ApplyBigNumbersAbreviation(ui->FaithGathering, std::int64_t{rsb} * buildingResources[6]);
  ui->ApplyBigNumbersAbreviation(ui->HousingGathering, b->Housing());
  ui->ApplyBigNumbersAbreviation(ui->StorageGathering, b->Storage());
  ui->DisplayBuildingResources = true;
}

void BuildingInfoPanel::LoadBuildingStats(const BuildingStats& stats) {
  if (stats.isDecoration) return;
  // Seven entries, so that indices 1 to 6 match the resource numbers; entry 0 is not shown. The
  // sheet writes these amounts without the RSB factor that DisplayBuildingIncome applies.
  std::vector<int> income(7, 0);
  stats.TellMeIncome(income);
  const std::string key = BaseName(stats.Name());
  PanelShow::Write(buildingName.get(), PanelShow::TextOf(hub_.texts.get(), key));
  PanelShow::Write(buildingLevel.get(), std::to_string(stats.Level()));
  // At the cap both the button and the group holding the costs are hidden, and no new costs are
  // asked for.
  const bool raisable = stats.Level() < kLevelCap;
  PanelShow::Set(buildingLevelUpButton.get(), raisable);
  PanelShow::Set(PanelShow::Parent(buildingLevelUpWoodCost ? buildingLevelUpWoodCost->gameObject() : nullptr),
                 raisable);
  if (raisable && hub_.buildings) {
    // The cost numbers differ from the income indices: here 1 is wood, 2 stone and 3 iron, while
    // in the income list wood is 2, stone 3 and iron 4.
    PanelShow::Write(buildingLevelUpWoodCost.get(), std::to_string(hub_.buildings->GetResourceRequiredToLevelUp(1, stats)));
    PanelShow::Write(buildingLevelUpStoneCost.get(),
                     std::to_string(hub_.buildings->GetResourceRequiredToLevelUp(2, stats)));
    PanelShow::Write(buildingLevelUpIronCost.get(), std::to_string(hub_.buildings->GetResourceRequiredToLevelUp(3, stats)));
  }
  PanelShow::Write(buildingHousing.get(), std::to_string(stats.Housing()));
  PanelShow::Write(buildingStorage.get(), std::to_string(stats.Storage()));
  PanelShow::Write(buildingFood.get(), Income(income[1]));
  PanelShow::Write(buildingWood.get(), Income(income[2]));
  PanelShow::Write(buildingStone.get(), Income(income[3]));
  PanelShow::Write(buildingIron.get(), Income(income[4]));
  PanelShow::Write(buildingGold.get(), Income(income[5]));
  PanelShow::Write(buildingFaith.get(), Income(income[6]));
  // The name key decides, not its text: the check holds in every language.
  if (income[1] > 0 || income[2] > 0 || income[3] > 0 || income[5] > 0 || TrainsByName(key)) {
    // The icon comes from the selected building, not from the stats passed in, so that building
    // has to be selected before its sheet is loaded.
    TrainingIconChange();
    UpdateTrainingCost();
  }
  // The last argument lets the workers' list decide whether the training button shows; the shelter
  // list leaves that button alone.
  FillSlots(stats.workers, BuildingWorkersSelector, BuildingWorkersName, BuildingWorkersLabel.get(), true);
  FillSlots(stats.Users, BuildingShelterSelector, BuildingShelteringName, BuildingShelteredLabel.get(), false);
  const bool stable = stats.buldingKind == kStable;
  PanelShow::Set(BuyHorses.get(), stable);
  PanelShow::Set(DeleteHorses.get(), stable);
  // Closed on each load, so a confirmation left open does not carry over to the next building.
  PanelShow::Set(KillMountConfirmationPannel.get(), false);
  UpdateBuildingMenuRemainingGold();
}

void BuildingInfoPanel::FillSlots(const std::vector<int>& ids, const std::vector<engine::Ref<engine::GameObject>>& buttons,
                                  const std::vector<engine::Ref<engine::TextGraphic>>& names, engine::GameObject* label,
                                  bool training) {
  // Id 0 marks an empty slot. A list holding only zeros, or nothing, hides the label and the whole
  // group, and the slots are not visited.
  const bool any = std::any_of(ids.begin(), ids.end(), [](int id) { return id != 0; });
  engine::GameObject* group = buttons.empty() ? nullptr : PanelShow::Grandparent(buttons[0].get());
  if (training) PanelShow::Set(TrainingButton.get(), any);
  PanelShow::Set(label, any);
  PanelShow::Set(group, any);
  if (!any) return;
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    engine::GameObject* slot = PanelShow::Parent(buttons[i].get());
    // The list may be shorter than the row of buttons; a missing entry reads as 0. With ids {0, 7}
    // the first slot is hidden, the second shows citizen 7 and the rest are hidden.
    const int id = i < ids.size() ? ids[i] : 0;
    PanelShow::Set(slot, id != 0);
    if (id == 0 || !hub_.citizens) continue;
    const CitizenStats* citizen = nullptr;
    for (const auto& c : hub_.citizens->citizenList)
      if (c && c->Id() == id) {
        citizen = c.get();
        break;
      }
    if (!citizen) continue;
    if (auto* image = buttons[i] ? buttons[i]->GetComponent<engine::Image>() : nullptr)
      image->overrideSprite = "UI/CharacterImages/" + citizen->Kind();
    if (i < names.size()) PanelShow::Write(names[i].get(), citizen->Name());
  }
}

// Null for a slot out of range, an unbound button or a slot with too few children, so callers can
// loop over all kSlots and skip the gaps.
engine::GameObject* BuildingInfoPanel::TrainingIcon(int slot) const {
  if (slot < 0 || slot >= static_cast<int>(BuildingWorkersSelector.size())) return nullptr;
  engine::GameObject* parent = PanelShow::Parent(BuildingWorkersSelector[slot].get());
  if (!parent || parent->transform()->childCount() <= trainingIconChild) return nullptr;
  return parent->transform()->GetChild(trainingIconChild)->gameObject();
}

void BuildingInfoPanel::TrainingIconChange() {
  BuildingStats* b = Selected();
  if (!b || !trainingSprite) return;
  // The order follows the skill numbers, which start at 1: skill 3 takes entry 2, the wood sprite.
  // Reordering the list would give skills the wrong icon.
  const std::string* sprites[] = {&foodSprite,  &fishingSprite, &woodSprite,       &miningSprite,
                                  &craftSprite, &tradeSprite,   &leadershipSprite, &combatSprite};
  // Any number outside 1 to 8 keeps the sprite already shown, which also keeps the index within
  // the array.
  if (b->skilltotrain >= 1 && b->skilltotrain <= 8) trainingSprite->sprite = *sprites[b->skilltotrain - 1];
  // Every slot's icon is updated, occupied or not, so whichever ones rise later show the same
  // skill as the main sprite.
  for (int i = 0; i < kSlots; ++i)
    if (engine::GameObject* icon = TrainingIcon(i))
      if (auto* image = icon->GetComponent<engine::Image>()) image->sprite = trainingSprite->sprite;
}

void BuildingInfoPanel::UpdateTrainingCost() {
  if (hub_.buildings) PanelShow::Write(trainingGoldCost.get(), std::to_string(hub_.buildings->GetWorkersTrainingCost()));
}

void BuildingInfoPanel::TrainWorkers() {
  if (hub_.buildings) hub_.buildings->TrainWorkers();
  // Read again after the training call, so the label shows the cost as it stands afterwards.
  UpdateTrainingCost();
  if (BuildingStats* b = Selected()) TrainingMiniIconsUp(b->workersTraining);
}

void BuildingInfoPanel::TrainingMiniIconsUp(const std::vector<int>& slots) {
  UIController* ui = hub_.ui.get();
  if (!ui) return;
  // A hide still waiting from an earlier training is cancelled first; otherwise its second could
  // run out while the new icons are rising.
  ui->StopCoroutine(hideRoutine);
  for (int s : slots) {
    engine::GameObject* icon = TrainingIcon(s);
    engine::GameObject* slot = s < static_cast<int>(BuildingWorkersSelector.size())
                                   ? PanelShow::Parent(BuildingWorkersSelector[s].get())
                                   : nullptr;
    auto* rect = icon ? icon->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect || !slot) continue;
    engine::Tweener* tweener = engine::Tweener::Of(icon);
    // An earlier rise would go on writing the height after the icon is put back at its start.
    tweener->KillAll();
    engine::Vector3 corners[4];
    engine::RectTransform::GetWorldCorners(slot, corners);
    icon->SetActive(true);
    rect->SetPosition(corners[3]);
    auto* button = BuildingWorkersSelector[s]->GetComponent<engine::RectTransform>();
    // Has to follow SetPosition, because it reads the anchored height that the new position gives.
    // With the icon at -20 and a button 60 high, the rise ends at 10; without a button rectangle
    // the icon stays at its start height.
    const float top = rect->anchoredPosition.y + (button ? button->sizeDelta.y * 0.5f : 0.0f);
    // The tween's functions hold a reference and test it on each call, since the icon may be gone
    // before the tween ends.
    engine::Ref<engine::RectTransform> moved(rect);
    tweener->Play(engine::TweenSequence(
                      [moved] { return moved ? moved->anchoredPosition.y : 0.0f; },
                      [moved](float y) {
                        if (moved) moved->anchoredPosition.y = y;
                      })
                      .To(top, 1.0f));
  }
  // Started after the loop and under the name stopped above, so one wait covers all the icons of
  // this call.
  if (ui->gameObject()->activeInHierarchy()) ui->StartCoroutine(hideRoutine, DisableTrainingMiniIcons());
}

engine::Routine BuildingInfoPanel::DisableTrainingMiniIcons() {
  co_await DelayController::WaitOneSecond;
  // Hides the icon of every slot, not just those last raised: a cancelled earlier hide may have
  // left others showing.
  for (int i = 0; i < kSlots; ++i) PanelShow::Set(TrainingIcon(i), false);
}

void BuildingInfoPanel::EmptyShelterPosition(BuildingStats* bstats, int idTarget) {
  if (!bstats) return;
  // The slot buttons belong to the building the sheet shows; another building's exit leaves them be.
  const bool shown = Selected() == bstats;
  for (std::size_t i = 0; i < BuildingShelterSelector.size() && i < bstats->Users.size(); ++i) {
    if (bstats->Users[i] != idTarget) continue;
    // The entry becomes 0, the empty mark FillSlots looks for, and is not erased: the list index
    // is the slot number, so erasing would shift the other occupants.
    bstats->Users[i] = 0;
    if (shown) PanelShow::Set(BuildingShelterSelector[i].get(), false);
  }
}

void BuildingInfoPanel::UpdateBuildingMenuRemainingGold() {
  UIController* ui = hub_.ui.get();
  if (ui && hub_.kingdom) ui->ApplyBigNumbersAbreviation(remainingGoldBuildingMenu.get(), hub_.kingdom->Gold());
}

// Leaves the level-up button and costs as LoadBuildingStats does at the cap, without refilling the
// rest of the sheet.
void BuildingInfoPanel::BuildingLevelCap() {
  PanelShow::Set(buildingLevelUpButton.get(), false);
  PanelShow::Set(PanelShow::Parent(buildingLevelUpWoodCost ? buildingLevelUpWoodCost->gameObject() : nullptr), false);
}

// Swaps the building sheet for the citizen's. The id comes by value, so clearing the selected
// building on the way does not affect it. An id of 0 or one not on the roster changes nothing, and
// the building sheet stays open.
void BuildingInfoPanel::ShowOccupant(int id) {
  UIController* ui = hub_.ui.get();
  CitizenController* roster = hub_.citizens.get();
  if (!ui || !roster || id == 0) return;
  CitizenStats* citizen = nullptr;
  for (const auto& c : roster->citizenList)
    if (c && c->Id() == id) citizen = c.get();
  if (!citizen) return;
  roster->selectedcitizen = citizen;
  ui->LoadCitizenStats(*citizen);
  if (hub_.buildings) hub_.buildings->SetSelectedBuilding(nullptr);
  PanelShow::Set(ui->CitizenInfo.get(), true);
  PanelShow::Set(ui->BuildingInfo.get(), false);
  ui->CitizenSelected();
}

void BuildingInfoPanel::ShowCitizenFromBuilding(int i) {
  BuildingStats* b = Selected();
  // The list is read at the click, not at Bind, so the button opens whoever holds the slot now.
  // The range check is needed because there are kSlots buttons whatever the list's length.
  if (b && i >= 0 && i < static_cast<int>(b->workers.size())) ShowOccupant(b->workers[i]);
}

void BuildingInfoPanel::ShowCitizenShelteredInBuilding(int i) {
  BuildingStats* b = Selected();
  // Same lookup in the building's Users; a slot emptied by EmptyShelterPosition gives 0, which
  // ShowOccupant ignores.
  if (b && i >= 0 && i < static_cast<int>(b->Users.size())) ShowOccupant(b->Users[i]);
}
