/*
 * Fills the citizen's sheet and carries out its buttons. LoadCitizenStats is the main path: it
 * writes the figures from the character it is given, makes that character the selected citizen,
 * and then calls the methods that redraw the combat, badge, consumable and item-bonus parts.
 * Several of those, like the three bar updates, read the selection and not a parameter, so they
 * can also be called alone later but do nothing while nobody is selected. Bind must run before
 * them, as it finds the nodes, keeps the root for later searches by name and wires the buttons to
 * the controllers.
 */
#include "game/interface/panels/CitizenInfoPanel.h"

#include <fmt/core.h>

#include <array>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/TextGraphic.h"
#include "game/citizens/CitizenController.h"
#include "game/combat/MountStats.h"
#include "game/interface/InfoBar.h"
#include "game/interface/InputController.h"
#include "game/interface/UIController.h"
#include "game/interface/panels/PanelBinder.h"
#include "game/combat/MountController.h"
#include "game/interface/panels/PanelShow.h"
#include "game/kingdom/GameRequirementController.h"
#include "game/kingdom/KingdomController.h"
#include "game/kingdom/Requirement.h"

namespace {

using Record = SQL::Tablas::PlayerCitizenRecord;

// The badge objects, each shown by the record's flag of its name.
constexpr std::array<std::pair<const char*, bool Record::*>, 30> badges{{
    {"FarmingBadge", &Record::FarmingBadge},
    {"FishingBadge", &Record::FishingBadge},
    {"LumberjackBadge", &Record::LumberjackBadge},
    {"MiningBadge", &Record::MiningBadge},
    {"TradingBadge", &Record::TradingBadge},
    {"ForgingBadge", &Record::ForgingBadge},
    {"PotionBadge", &Record::PotionBadge},
    {"BeerBadge", &Record::BeerBadge},
    {"MushroomBadge", &Record::MushroomBadge},
    {"VeteranBadge", &Record::VeteranBadge},
    {"WarriorBadge", &Record::WarriorBadge},
    {"WizardBadge", &Record::WizardBadge},
    {"RangerBadge", &Record::RangerBadge},
    {"KnightBadge", &Record::KnightBadge},
    {"PaladinBadge", &Record::PaladinBadge},
    {"ThiefBadge", &Record::ThiefBadge},
    {"MerchantBadge", &Record::MerchantBadge},
    {"UndeadBadge", &Record::UndeadBadge},
    {"HumanSlayerBadge", &Record::HumanSlayerBadge},
    {"OrcSlayergBadge", &Record::OrcSlayergBadge},
    {"UndeadSlayerBadge", &Record::UndeadSlayerBadge},
    {"BeastSlayerBadge", &Record::BeastSlayerBadge},
    {"SeaDwellersSlayerBadge", &Record::SeaDwellersSlayerBadge},
    {"BossSlayerBadge", &Record::BossSlayerBadge},
    {"InjuriesBadge", &Record::InjuriesBadge},
    {"HealingBadge", &Record::HealingBadge},
    {"TrainingBadge", &Record::TrainingBadge},
    {"FaithBadge", &Record::FaithBadge},
    {"FirstBattleBadge", &Record::FirstBattleBadge},
    {"GameSupportBadge", &Record::GameSupportBadge},
}};

// The item-bonus labels and the unit's bonus each shows.
constexpr std::array<std::pair<const char*, int UnitSheet::*>, 11> itemBonuses{{
    {"InventoryBonusHealth", &UnitSheet::HP_Bonus},
    {"InventoryBonusCombat", &UnitSheet::combat_Bonus},
    {"InventoryBonusArmor", &UnitSheet::Armor_Bonus},
    {"InventoryBonusSpeed", &UnitSheet::Speed_Bonus},
    {"InventoryBonusLeadership", &UnitSheet::Leadership_Bonus},
    {"InventoryBonusFarming", &UnitSheet::Farming_Bonus},
    {"InventoryBonusFishing", &UnitSheet::Fishing_Bonus},
    {"InventoryBonusGathering", &UnitSheet::Gathering_Bonus},
    {"InventoryBonusMining", &UnitSheet::Mining_Bonus},
    {"InventoryBonusTrading", &UnitSheet::Trading_Bonus},
    {"InventoryBonusCrafting", &UnitSheet::Crafting_Bonus},
}};

// The full length of the eight skill bars. Skill and item bonus are added before being set against
// it, so a skill of 60 with a bonus of 15 fills half a bar.
constexpr float skillMaximum = 150.0f;

// The amount label beside a bar: the node named like the bar with "Amount" after it, in the bar's parent.
engine::TextGraphic* AmountBeside(const engine::Component* bar) {
  // Relies on the naming in the layout: for a bar called ct_Mining it looks for ct_MiningAmount
  // under the bar's parent. Renaming one of the two alone loses the number beside the bar.
  if (!bar) return nullptr;
  engine::GameObject* row = PanelShow::Parent(bar->gameObject());
  engine::GameObject* label = PanelShow::Find(row, bar->name() + "Amount");
  return label ? label->GetComponent<engine::TextGraphic>() : nullptr;
}

}  // namespace

// The root is kept because badges and the two mount-lending buttons are searched for by name on
// later refreshes, without a member of their own.
void CitizenInfoPanel::Bind(engine::GameObject* root, std::string_view layout) {
  root_ = root;
  PanelBinder nodes(root, "CitizenInfoPanel", layout);
  nodes.Node(ct_Name, "ct_Name");
  nodes.Node(ct_Level, "ct_Level");
  nodes.Node(ct_Health, "ct_Health");
  nodes.Node(ct_Hunger, "ct_Hunger");
  nodes.Node(ct_Happiness, "ct_Happiness");
  nodes.Node(ct_HealthAmountText, "ct_HealthAmountText");
  nodes.Node(ct_HungerAmountText, "ct_HungerAmountText");
  nodes.Node(ct_HappinessAmountText, "ct_HappinessAmountText");
  nodes.Node(ct_Armor, "ct_Armor");
  nodes.Node(ct_Speed, "ct_Speed");
  nodes.Node(ct_Leadership, "ct_Leadership");
  nodes.Node(ct_Combat, "ct_Combat");
  nodes.Node(ct_Farming, "ct_Farming");
  nodes.Node(ct_Fishing, "ct_Fishing");
  nodes.Node(ct_Logging, "ct_Logging");
  nodes.Node(ct_Mining, "ct_Mining");
  nodes.Node(ct_Trade, "ct_Trade");
  nodes.Node(ct_Craft, "ct_Craft");
  nodes.Node(ct_MountBonus, "ct_MountBonus");
  nodes.Node(ct_EquipmentBonus, "ct_EquipmentBonus");
  nodes.Node(ct_PotionAmount, "ct_PotionAmount");
  nodes.Node(ct_FoodAmount, "ct_FoodAmount");
  nodes.Node(ct_BeerAmount, "ct_BeerAmount");
  nodes.Node(ct_MushroomAmount, "ct_MushroomAmount");
  nodes.Node(ct_Ofensive_Attitude, "ct_Ofensive_Attitude");
  nodes.Node(ct_Defensive_Attitude, "ct_Defensive_Attitude");
  nodes.Node(ct_ExitBuilding, "ct_ExitBuilding");
  nodes.Node(ct_GoToBuilding, "ct_GoToBuilding");
  nodes.Node(ct_Dismount, "ct_Dismount");
  nodes.Node(ct_Mount, "ct_Mount");
  nodes.Node(ct_Kill, "ct_Kill");
  nodes.Node(KillConfirmationPannel, "KillConfirmationPannel");
  nodes.Node(ct_Portrait, "ct_Portrait");
  nodes.Node(CitizenNameSetter, "CitizenNameSetter");
  for (const auto& [name, flag] : badges) nodes.Find(name);
  // The item-bonus labels, found once: every item put on or taken off writes them.
  bonusLabels_.clear();
  // A label is stored even when its node is not found, so that entry i here stays the partner of
  // itemBonuses[i]. Skipping missing ones would shift the later bonuses onto the wrong labels.
  for (const auto& [name, bonus] : itemBonuses) bonusLabels_.emplace_back(nodes.Find(name));

  // Both pointers are read once and copied into the handlers, so the hub must hold its citizen and
  // UI controllers before Bind runs. A null one makes its part of a press do nothing.
  CitizenController* roster = hub_.citizens.get();
  UIController* ui = hub_.ui.get();
  // Turns a citizen controller method without arguments into a click handler, so that simple
  // orders need no lambda of their own.
  auto order = [roster](void (CitizenController::*op)()) {
    return [roster, op] {
      if (roster) (roster->*op)();
    };
  };
  nodes.Click("ct_GoToBuilding", [ui, roster] {
    if (roster) roster->GotoWorkFromMenu();
    if (ui) ui->CloseCitizenInfo();
  });
  nodes.Click("ct_ExitBuilding", [ui, roster] {
    if (roster) roster->ExitBuilding();
    if (ui) ui->CloseCitizenInfo();
  });
  nodes.Click("ct_Workplace", [ui] {
    if (ui) ui->SelectedCitizenWorkPlaceStats();
  });
  // One handler serves both attitude buttons, because a press on either asks for a change. The
  // controller makes the change first and the flag is read afterwards, so the visible button
  // follows the citizen's actual attitude.
  auto attitude = [this, ui, roster] {
    if (roster) roster->ChangeSingleCitizenCombatAttitude();
    if (Character* c = Selected()) {
      PanelShow::Set(ct_Ofensive_Attitude.get(), c->combatAttitude);
      PanelShow::Set(ct_Defensive_Attitude.get(), !c->combatAttitude);
    }
    (void)ui;
  };
  nodes.Click("ct_Ofensive_Attitude", attitude);
  nodes.Click("ct_Defensive_Attitude", attitude);
  nodes.Click("ct_Mount", order(&CitizenController::ChangeMountState));
  nodes.Click("ct_Dismount", order(&CitizenController::CitizenDismonut));
  // The mounts to lend, and the one held given back.
  nodes.Click("UseMountButton", [ui] {
    if (ui) ui->OpenMountsPannel();
  });
  nodes.Click("DismountButton", order(&CitizenController::ReturnMount));
  // The row number is part of the node's name and is captured by value, so each button lends its
  // own table row; a reference would outlive the loop variable.
  for (int row = 0; row < MountTable::RowCount; ++row)
    nodes.Click("GetMount" + std::to_string(row), [this, ui, row] {
      if (hub_.mounts) hub_.mounts->GetMount(row);
      if (ui) ui->CloseMountsPannel();
    });
  // This press just opens the question. The citizen is killed by the Yes handler below, and No
  // closes the question again.
  nodes.Click("ct_Kill", [this] { PanelShow::Set(KillConfirmationPannel.get(), true); });
  // After the kill the citizen's HUD buttons and this sheet are closed as well, since both
  // describe somebody who is gone.
  nodes.Click("KillConfirmYes", [this, ui, roster] {
    PanelShow::Set(KillConfirmationPannel.get(), false);
    if (roster) roster->KillSelectedCitizen();
    if (ui) {
      ui->HideCitizenButtons();
      ui->CloseCitizenInfo();
    }
  });
  nodes.Click("KillConfirmNo", [this] { PanelShow::Set(KillConfirmationPannel.get(), false); });
  // The typed name goes to the controller first and the label is then written from the citizen, so
  // it shows the name that was really stored and not the raw input.
  if (CitizenNameSetter)
    CitizenNameSetter->onEndEdit.Subscribe([this, roster](const std::string& name) {
      if (roster) roster->GetCitizenInput(name);
      if (Character* c = Selected()) PanelShow::Write(ct_Name.get(), c->Name());
    });
}

Character* CitizenInfoPanel::Selected() const {
  return hub_.citizens ? hub_.citizens->selectedcitizen.get() : nullptr;
}

// Sets a bar and the number beside it together. A negative maximum leaves the bar's present one
// unchanged, and the number is the plain value, even if it lies above the maximum.
void CitizenInfoPanel::Bar(InfoBar* bar, int value, float maximum) {
  if (!bar) return;
  if (maximum >= 0.0f) bar->SetMaxbar(maximum);
  bar->SetCurrentAmount(static_cast<float>(value));
  PanelShow::Write(AmountBeside(bar), std::to_string(value));
}

// A missing mount, or one without stats, counts as a bonus of 0, so callers can subtract the
// result without a test.
int CitizenInfoPanel::MountBonus(const engine::GameObject* mount) {
  const MountStats* stats = mount ? mount->GetComponent<MountStats>() : nullptr;
  return stats ? stats->CombatBonus : 0;
}

// A null character leaves the sheet as it was. The order matters: the steps after the selection is
// set read it back through Selected(), so moving them ahead of it would show the citizen selected
// before.
void CitizenInfoPanel::LoadCitizenStats(Character* stats) {
  if (!stats) return;
  if (hub_.input) hub_.input->citizenOrders = true;
  if (!stats->Name().empty() && CitizenNameSetter) CitizenNameSetter->text = stats->Name();
  PanelShow::Write(ct_Name.get(), stats->Name());
  PanelShow::Write(ct_Level.get(), std::to_string(stats->Level()));
  const UnitSheet& u = stats->unit;
  // Health is the one vital whose maximum is set here, as it differs between citizens; the hunger
  // and happiness bars keep the maximum they already have.
  Bar(ct_Health.get(), u.hP, static_cast<float>(stats->GetMaxHP()));
  if (ct_Hunger) ct_Hunger->SetCurrentAmount(static_cast<float>(u.hunger));
  PanelShow::Write(ct_HealthAmountText.get(), std::to_string(u.hP));
  PanelShow::Write(ct_HungerAmountText.get(), std::to_string(u.hunger));
  if (ct_Happiness) ct_Happiness->SetCurrentAmount(static_cast<float>(u.happiness));
  PanelShow::Write(ct_HappinessAmountText.get(), std::to_string(u.happiness));
  PanelShow::Write(ct_Armor.get(), std::to_string(u.Armor_Bonus));
  // The sheet shows a base of 3.5 plus the bonus, with one decimal: no bonus reads 3.5 and a bonus
  // of 2 reads 5.5.
  PanelShow::Write(ct_Speed.get(), fmt::format("{:.1f}", u.Speed_Bonus + 3.5));
  Bar(ct_Leadership.get(), u.leadership + u.Leadership_Bonus, skillMaximum);
  Bar(ct_Combat.get(), u.combat + u.combat_Bonus, skillMaximum);
  Bar(ct_Farming.get(), u.farming + u.Farming_Bonus, skillMaximum);
  Bar(ct_Fishing.get(), u.fishing + u.Fishing_Bonus, skillMaximum);
  Bar(ct_Logging.get(), u.gathering + u.Gathering_Bonus, skillMaximum);
  Bar(ct_Mining.get(), u.mining + u.Mining_Bonus, skillMaximum);
  Bar(ct_Trade.get(), u.trade + u.Trading_Bonus, skillMaximum);
  Bar(ct_Craft.get(), u.craft + u.Crafting_Bonus, skillMaximum);
  // The cast gives null for a character that is not a CitizenStats. The selection is then empty,
  // and the parts that depend on it keep their former content.
  if (hub_.citizens) hub_.citizens->selectedcitizen = dynamic_cast<CitizenStats*>(stats);
  // Writes the combat bar a second time, now through the character's own accessors, and splits the
  // bonus between mount and equipment.
  ReloadCitizenCombatMenuElements();
  if (ct_Portrait) ct_Portrait->overrideSprite = "UI/CharacterImages/" + stats->Kind();
  const bool employed = stats->WorkBuilding() != 0;
  // At most one of these two shows: leave for a citizen inside its workplace, go there for one
  // with a job who is not working. Without a job both are hidden.
  PanelShow::Set(ct_ExitBuilding.get(), employed && stats->Working());
  PanelShow::Set(ct_GoToBuilding.get(), employed && !stats->Working());
  if (Selected()) {
    // Without a requirement controller the answer counts as no, and neither mount button is
    // offered.
    const bool humanoid = hub_.requirements && hub_.requirements->GetRequirement(Requirement::Citizen_Humanoid, 0);
    if (!humanoid) {
      PanelShow::Set(ct_Mount.get(), false);
      PanelShow::Set(ct_Dismount.get(), false);
    } else {
      // The mount button comes back for a citizen without a mount, or it would stay hidden for good
      // after the first rider's sheet.
      const bool mounted = bool(stats->ActualMount);
      PanelShow::Set(ct_Mount.get(), !mounted);
      PanelShow::Set(ct_Dismount.get(), mounted);
    }
  }
  PanelShow::Set(ct_Ofensive_Attitude.get(), stats->combatAttitude);
  PanelShow::Set(ct_Defensive_Attitude.get(), !stats->combatAttitude);
  UpdateBadgesUI(*stats);
  // The citizen with id 1 cannot be killed from its sheet.
  PanelShow::Set(ct_Kill.get(), stats->Id() != 1);
  UpdateConsumablesTextsCitizenMenu();
  UpdateInvontoryBonusTextsImages();
}

// Separates the combat bonus into its mount and equipment parts and shows a box for each part that
// applies. It takes no argument, so it can be called again when the selected citizen's mount or
// items change.
void CitizenInfoPanel::ReloadCitizenCombatMenuElements() {
  Character* c = Selected();
  if (!c) return;
  const int combatBonus = c->Combat_Bonus();
  Bar(ct_Combat.get(), c->Combat() + combatBonus, skillMaximum);
  // The label sits two levels below the box that frames it, so the box is what has to be hidden;
  // hiding the label alone would leave an empty frame.
  engine::GameObject* mountBox = ct_MountBonus ? PanelShow::Grandparent(ct_MountBonus->gameObject()) : nullptr;
  engine::GameObject* equipmentBox =
      ct_EquipmentBonus ? PanelShow::Grandparent(ct_EquipmentBonus->gameObject()) : nullptr;
  const bool mounted = bool(c->ActualMount);
  const int mountBonus = MountBonus(c->ActualMount.get());
  if (mounted) PanelShow::Write(ct_MountBonus.get(), std::to_string(mountBonus));
  PanelShow::Set(mountBox, mounted);
  // A mount to choose, or the one held to give back.
  PanelShow::Set(PanelShow::Find(root_, "UseMountButton"), !mounted);
  PanelShow::Set(PanelShow::Find(root_, "DismountButton"), mounted);
  // The total already includes the mount's part, so it is taken out for a citizen with a mount: a
  // total of 12 with a mount worth 5 leaves 7 for the equipment.
  const int equipment = mounted ? combatBonus - mountBonus : combatBonus;
  // Nothing is left to show when the total is zero or less, or when the mount accounts for the
  // whole of it, as with a total of 5 and a mount worth 5.
  if (combatBonus <= 0 || (mounted && equipment <= 0)) {
    PanelShow::Set(equipmentBox, false);
    return;
  }
  PanelShow::Write(ct_EquipmentBonus.get(), std::to_string(equipment));
  PanelShow::Set(equipmentBox, true);
}

// Writes both states, so a badge shown for the previous citizen is hidden when this one lacks it.
void CitizenInfoPanel::UpdateBadgesUI(const Character& stats) {
  for (const auto& [name, flag] : badges) PanelShow::Set(PanelShow::Find(root_, name), stats.record.*flag);
}

// These are the kingdom's common stocks and not the citizen's own, so they have to be rewritten
// when the ledger changes, whoever is selected.
void CitizenInfoPanel::UpdateConsumablesTextsCitizenMenu() {
  if (!hub_.kingdom) return;
  const KingdomLedger& k = hub_.kingdom->ledger;
  PanelShow::Write(ct_PotionAmount.get(), std::to_string(k.potions));
  PanelShow::Write(ct_FoodAmount.get(), std::to_string(k.food));
  PanelShow::Write(ct_BeerAmount.get(), std::to_string(k.beer));
  PanelShow::Write(ct_MushroomAmount.get(), std::to_string(k.mushrooms));
}

void CitizenInfoPanel::UpdateInvontoryBonusTextsImages() {
  Character* c = Selected();
  if (!c) return;
  for (std::size_t i = 0; i < itemBonuses.size() && i < bonusLabels_.size(); ++i) {
    engine::GameObject* label = bonusLabels_[i].get();
    const int value = c->unit.*itemBonuses[i].second;
    // A bonus below 1 hides the label's whole row, picture included. Its old number is left in
    // place, which does no harm because the row is shown again only after a new one is written.
    if (value >= 1 && label) PanelShow::Write(label->GetComponent<engine::TextGraphic>(), std::to_string(value));
    PanelShow::Set(PanelShow::Parent(label), value >= 1);
  }
}

// The maximum is set again before the value, so a changed maximum health is taken into account.
// Without the bar the label is not updated either.
void CitizenInfoPanel::UpdateHealthBar() {
  Character* c = Selected();
  if (!c || !ct_Health) return;
  ct_Health->SetMaxbar(static_cast<float>(c->GetMaxHP()));
  ct_Health->SetCurrentAmount(static_cast<float>(c->HP()));
  PanelShow::Write(ct_HealthAmountText.get(), std::to_string(c->HP()));
}

// Leaves the bar's maximum alone, unlike the health update, and writes the same value to bar and
// label so that the two agree.
void CitizenInfoPanel::UpdateHungerBar() {
  Character* c = Selected();
  if (!c || !ct_Hunger) return;
  ct_Hunger->SetCurrentAmount(static_cast<float>(c->Hunger()));
  PanelShow::Write(ct_HungerAmountText.get(), std::to_string(c->Hunger()));
}

void CitizenInfoPanel::UpdateHappinessBar() {
  Character* c = Selected();
  if (!c || !ct_Happiness) return;
  ct_Happiness->SetCurrentAmount(static_cast<float>(c->Happiness()));
  PanelShow::Write(ct_HappinessAmountText.get(), std::to_string(c->Happiness()));
}
