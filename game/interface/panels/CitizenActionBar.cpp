/*
 * Fills and clears the HUD's strip for the selected citizen, reading that citizen afresh from the
 * citizen controller on each refresh instead of keeping a copy. Bind has to run first, since the
 * other methods work on the nodes it finds. Selecting a citizen leads to CitizenSelected, which
 * writes the bars, texts and consumables and then reveals the buttons; the hiding methods undo
 * this and bring the lower menus back. The button handlers pass their orders on to the UI, input,
 * camera, citizen and enemy controllers. Whether the skill icons are open is stored nowhere but in
 * their frame's active flag, so hiding the strip must fold them too.
 */
#include "game/interface/panels/CitizenActionBar.h"

#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextGraphic.h"
#include "game/citizens/CitizenController.h"
#include "game/combat/EnemyController.h"
#include "game/interface/CameraController.h"
#include "game/interface/InputController.h"
#include "game/interface/Outliner.h"
#include "game/interface/SwapSprites.h"
#include "game/interface/UIController.h"
#include "game/interface/panels/PanelBinder.h"
#include "game/interface/panels/PanelShow.h"
#include "game/kingdom/BuildingController.h"
#include "game/kingdom/BuildingStats.h"
#include "game/kingdom/KingdomController.h"
#include "game/localisation/TextManager.h"

namespace {

// The mini skill icons' children: the frame, one left alone, then the eight skills.
constexpr int skillFrame = 0;
// Child 1 of the container is skipped, so skill number i sits at child 2 + i: the first at child
// 2, the eighth at child 9.
constexpr int firstSkillIcon = 2;
// The skill value that fills an icon completely. It is a float so that dividing an integer skill
// by it keeps the fraction: 75 gives 0.5, where whole numbers would give 0.
constexpr float skillIconMaximum = 150.0f;

}  // namespace

// The strings are node names in the HUD layout, so a node renamed there has to be renamed here as
// well.
void CitizenActionBar::Bind(engine::GameObject* root, std::string_view layout) {
  PanelBinder nodes(root, "CitizenActionBar", layout);
  nodes.Node(MiniIconsBackground, "MiniIconsBackground");
  nodes.Node(MiniIconHP, "MiniIconHP");
  nodes.Node(MiniIconHunger, "MiniIconHunger");
  nodes.Node(MiniIconHappiness, "MiniIconHappiness");
  nodes.Node(MiniIconHPAmount, "MiniIconHPAmount");
  nodes.Node(MiniIconHungerAmount, "MiniIconHungerAmount");
  nodes.Node(MiniIconHappinessAmount, "MiniIconHappinessAmount");
  nodes.Node(SelectedCitizenName, "SelectedCitizenName");
  nodes.Node(SelectedCitizenWorkbuilding, "SelectedCitizenWorkbuilding");
  nodes.Node(SelectedCitizenExitBuildingButton, "SelectedCitizenExitBuildingButton");
  nodes.Node(ConsumablesPanel, "ConsumablesPanel");
  nodes.Node(ConsumablesPanelFoodAmount, "ConsumablesPanelFoodAmount");
  nodes.Node(ConsumablesPanelPotionsAmount, "ConsumablesPanelPotionsAmount");
  nodes.Node(ConsumablesPanelBeerAmount, "ConsumablesPanelBeerAmount");
  nodes.Node(ConsumablesPanelMushroomsAmount, "ConsumablesPanelMushroomsAmount");
  nodes.Node(ButtonOpenCitizen, "ButtonOpenCitizen");
  nodes.Node(ButtonCancelOrderCitizen, "ButtonCancelOrderCitizen");
  nodes.Node(ButtonFollowCitizen, "ButtonFollowCitizen");
  nodes.Node(ButtonCitizenAttitude, "ButtonCitizenAttitude");
  nodes.Node(ActualAttitude, "ActualAttitude");
  nodes.Node(ButtonCitizenMount, "ButtonCitizenMount");
  nodes.Node(ButtonOpenBuilding, "ButtonOpenBuilding");
  nodes.Node(ButtonForceEnemyWave, "ButtonForceEnemyWave");
  nodes.Node(ButtonLowerMenus, "ButtonLowerMenus");
  nodes.Node(miniSkillIconsContainer, "miniSkillIconsContainer");

  // This pointer is read once and copied into the handlers below, so the hub must already hold its
  // UI controller when Bind runs; if it is null here, those buttons stay without effect. The
  // handlers that capture `this` look up their controller at the press instead.
  UIController* ui = hub_.ui.get();
  nodes.Click("ButtonOpenCitizen", [ui] {
    if (ui) ui->OpenCitizenInfo();
  });
  // The order is cancelled before the buttons go, and the buttons go even when there is no input
  // controller.
  nodes.Click("ButtonCancelOrderCitizen", [this] {
    if (hub_.input) hub_.input->CancelCitizenCntrol();
    HideCitizenButtons();
  });
  nodes.Click("ButtonFollowCitizen", [this] {
    if (hub_.camera) hub_.camera->FollowCitizenStateChange();
  });
  nodes.Click("SelectedCitizenExitBuildingButton", [this] {
    if (hub_.citizens) hub_.citizens->SelectedCitizenEmptyJobPosition();
  });
  nodes.Click("ButtonCitizenAttitude", [ui] {
    if (ui) ui->ChangeSingleCitizenCombatAttitude();
  });
  nodes.Click("ButtonCitizenMount", [ui] {
    if (ui) ui->ChangeMountState();
  });
  // Passing true makes this button a toggle: a first press unfolds the icons and a second one
  // folds them.
  nodes.Click("ButtonSkills", [this] { SkillMiniIconsDisplay(true); });
  nodes.Click("ButtonOpenBuilding", [ui] {
    if (ui) ui->OpenBuildingInfo();
  });
  nodes.Click("ButtonForceEnemyWave", [this] {
    if (hub_.enemies) hub_.enemies->LoadEnemyWave();
  });
}

// Null when there is no citizen controller or nobody is selected, so callers test the result
// before using it.
Character* CitizenActionBar::Selected() const {
  return hub_.citizens ? hub_.citizens->selectedcitizen.get() : nullptr;
}

// The picture is an Image on the button's first child, not on the button itself. Null when the
// button, that child or its Image is missing.
engine::Image* CitizenActionBar::MountButtonImage() const {
  if (!ButtonCitizenMount || ButtonCitizenMount->transform()->childCount() == 0) return nullptr;
  return ButtonCitizenMount->transform()->GetChild(0)->gameObject()->GetComponent<engine::Image>();
}

void CitizenActionBar::HideCitizenButtons() {
  for (auto* node : {MiniIconsBackground.get(), ButtonCancelOrderCitizen.get(), ButtonOpenCitizen.get(),
                     ButtonFollowCitizen.get(), ButtonCitizenAttitude.get(), ButtonCitizenMount.get()})
    PanelShow::Set(node, false);
  PanelShow::Set(ButtonLowerMenus.get(), true);
  // Folded before the container is hidden. If the frame kept its active flag inside a hidden
  // container, the next press of the skills button would take the icons for open and close them.
  SkillMiniIconsDisplay(false);
  PanelShow::Set(miniSkillIconsContainer.get(), false);
  PanelShow::Set(ConsumablesPanel.get(), false);
}

// Goes further than HideCitizenButtons by also removing the building and force-wave buttons, for
// when neither a citizen nor a building is to be offered.
void CitizenActionBar::HideCitizenBuildingButtons() {
  HideCitizenButtons();
  PanelShow::Set(ButtonOpenBuilding.get(), false);
  PanelShow::Set(ButtonForceEnemyWave.get(), false);
  PanelShow::Set(ButtonLowerMenus.get(), true);
  // An open spell menu without a spell waiting for its tap would close here once spells exist.
}

void CitizenActionBar::ShowDefaultActionButtons() { PanelShow::Set(ButtonOpenBuilding.get(), true); }

void CitizenActionBar::UpdateMiniIcons() {
  Character* c = Selected();
  if (!c) return;
  const int maxHP = c->GetMaxHP();
  // Health is measured against this citizen's own maximum, while hunger and happiness run on a
  // fixed scale of 100. The labels below show the plain values, not shares.
  if (MiniIconHP) MiniIconHP->SetFillAmount(PanelShow::Share(c->HP(), maxHP));
  if (MiniIconHunger) MiniIconHunger->SetFillAmount(PanelShow::Share(c->Hunger(), 100));
  if (MiniIconHappiness) MiniIconHappiness->SetFillAmount(PanelShow::Share(c->Happiness(), 100));
  PanelShow::Write(MiniIconHPAmount.get(), std::to_string(c->HP()));
  PanelShow::Write(MiniIconHungerAmount.get(), std::to_string(c->Hunger()));
  PanelShow::Write(MiniIconHappinessAmount.get(), std::to_string(c->Happiness()));
}

// Takes the frame's active flag as the open or closed state. Skills below 1 get no icon, so the
// number of icons shown differs between citizens.
void CitizenActionBar::SkillMiniIconsDisplay(bool state) {
  if (!miniSkillIconsContainer) return;
  engine::Transform* icons = miniSkillIconsContainer->transform();
  // A container with fewer children than expected yields null here instead of an index out of
  // range.
  auto child = [icons](int i) -> engine::GameObject* {
    return i < icons->childCount() ? icons->GetChild(i)->gameObject() : nullptr;
  };
  engine::GameObject* frame = child(skillFrame);
  Character* c = Selected();
  // Three cases fold the icons: a request to hide, a request to show while they are already open,
  // and no selected citizen.
  if (!state || (frame && frame->activeSelf()) || !c) {
    PanelShow::Set(frame, false);
    for (int i = 0; i < 8; ++i) PanelShow::Set(child(firstSkillIcon + i), false);
    return;
  }
  PanelShow::Set(frame, true);
  // The order must match the icon children in the layout, since the position alone links a skill
  // to its picture: farming is entry 2 and so drives child 4.
  const std::array<int, 8> skills{c->Leadership(), c->Combat(), c->Farming(), c->Fishing(),
                                  c->Gathering(),  c->Mining(), c->Trade(),   c->Craft()};
  for (int i = 0; i < 8; ++i) {
    engine::GameObject* icon = child(firstSkillIcon + i);
    if (!icon) continue;
    const bool shown = skills[i] >= 1;
    icon->SetActive(shown);
    if (!shown || icon->transform()->childCount() == 0) continue;
    // The bar to fill is the icon's own first child. A skill of 30 fills a fifth of it, and 150
    // fills it whole.
    if (auto* fill = icon->transform()->GetChild(0)->gameObject()->GetComponent<engine::Image>())
      fill->SetFillAmount(skills[i] / skillIconMaximum);
  }
}

void CitizenActionBar::ChangeAttitudeIcon() {
  Character* c = Selected();
  if (c && ActualAttitude) ActualAttitude->sprite = c->combatAttitude ? OffAttitudeImage : DefAttitudeImage;
}

// Goes by whether the citizen is riding now, not by whether it has a mount: a rider is offered the
// dismount picture, an owner on foot the mount picture.
void CitizenActionBar::ChangeMountButtonSprite() {
  Character* c = Selected();
  if (engine::Image* image = MountButtonImage(); c && image) image->sprite = c->Mounted ? DismountImage : MountImage;
}

void CitizenActionBar::ShowSelectedCitizenIcons() {
  PanelShow::Set(MiniIconsBackground.get(), true);
  if (miniSkillIconsContainer && miniSkillIconsContainer->transform()->childCount() > 0)
    PanelShow::Set(miniSkillIconsContainer->transform()->GetChild(0)->gameObject(), true);
  PanelShow::Set(miniSkillIconsContainer.get(), true);
  // Leaves the skills folded whatever state they were in, so the next press of the skills button
  // opens them.
  SkillMiniIconsDisplay(false);
  engine::Image* image = MountButtonImage();
  if (!image) return;
  const Character* c = Selected();
  const bool mounted = c && c->Mounted;
  // The button is known to exist here, because MountButtonImage would have returned null without
  // it. Sprites set on the button's swapper win over the panel's own two names, and with nobody
  // selected the unmounted picture is used.
  if (const auto* swap = ButtonCitizenMount->GetComponent<SwapSprites>())
    image->sprite = mounted ? swap->SecondSprite : swap->DefaultSprite;
  else
    image->sprite = mounted ? DismountImage : MountImage;
}

void CitizenActionBar::ResetMountButton() {
  PanelShow::Set(ButtonCitizenMount.get(), false);
  if (engine::Image* image = MountButtonImage()) image->sprite = MountImage;
}

// The name is a text key that is looked up in the text manager, not text ready for display.
void CitizenActionBar::UpdateEmploymentStatus(const std::string& buildingName) {
  const bool employed = !buildingName.empty();
  PanelShow::Write(SelectedCitizenWorkbuilding.get(), employed ? PanelShow::TextOf(hub_.texts.get(), buildingName)
                                                              : PanelShow::TextOf(hub_.texts.get(), "UNEMPLOYED"));
  PanelShow::Set(SelectedCitizenExitBuildingButton.get(), employed);
}

void CitizenActionBar::WriteConsumables() {
  if (!hub_.kingdom) return;
  const KingdomLedger& k = hub_.kingdom->ledger;
  PanelShow::Write(ConsumablesPanelFoodAmount.get(), std::to_string(k.food));
  PanelShow::Write(ConsumablesPanelPotionsAmount.get(), std::to_string(k.potions));
  PanelShow::Write(ConsumablesPanelBeerAmount.get(), std::to_string(k.beer));
  PanelShow::Write(ConsumablesPanelMushroomsAmount.get(), std::to_string(k.mushrooms));
}

// Takes the outline off a building selected earlier, so that it does not stay marked while a
// citizen is selected.
void CitizenActionBar::HideOutline() {
  if (!hub_.buildings) return;
  if (auto* outliner = hub_.buildings->GetComponentInChildren<Outliner>(true)) outliner->HideOutline();
}

void CitizenActionBar::CitizenSelected() {
  Character* c = Selected();
  // A citizen at work gets no strip, and whatever the HUD shows at that moment stays untouched.
  if (!c || c->Working()) return;
  UpdateMiniIcons();
  PanelShow::Set(ButtonLowerMenus.get(), false);
  PanelShow::Set(MiniIconsBackground.get(), true);
  PanelShow::Write(SelectedCitizenName.get(), c->Name());
  // Workplace id 0 means no job. An id that matches no building also leaves this null, and the
  // citizen is then shown as unemployed, without an exit button.
  const BuildingStats* work =
      c->WorkBuilding() != 0 && hub_.buildings ? hub_.buildings->TryGetBuildingById(c->WorkBuilding()) : nullptr;
  UpdateEmploymentStatus(work ? work->Name() : std::string());
  PanelShow::Set(ButtonOpenBuilding.get(), false);
  WriteConsumables();
  PanelShow::Set(ConsumablesPanel.get(), true);
  HideOutline();
  for (auto* node : {ButtonOpenCitizen.get(), ButtonCancelOrderCitizen.get(), ButtonFollowCitizen.get(),
                     miniSkillIconsContainer.get()})
    PanelShow::Set(node, true);
  SkillMiniIconsDisplay(false);
  ChangeAttitudeIcon();
  PanelShow::Set(ButtonCitizenAttitude.get(), true);
  // Having a mount decides whether the button appears; riding it decides the picture, which is
  // therefore refreshed just for owners.
  PanelShow::Set(ButtonCitizenMount.get(), bool(c->ActualMount));
  if (c->ActualMount) ChangeMountButtonSprite();
}
