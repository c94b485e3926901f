/*
 * Runs the tutorial's skip and end buttons and gives the HUD back when the tutorial is skipped.
 * Bind keeps the UIController and wires the buttons; everything else reaches the tutorial through
 * that pointer and the parent of Tutorial_1. The skip asks for confirmation behind the menu gate,
 * then SkipTutorial restores the HUD and drops the three step references, and MarkKingdomContinued
 * saves the kingdom.
 */
#include "game/interface/panels/TutorialPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/foundation/GameController.h"
#include "game/interface/InputController.h"
#include "game/interface/TutorialInput.h"
#include "game/interface/UIController.h"
#include "game/interface/panels/PanelBinder.h"
#include "engine/ui/UiLayout.h"
#include "game/interface/panels/PanelShow.h"
#include "game/kingdom/KingdomController.h"

// Found through Tutorial_1 at each call, not stored. Once SkipTutorial has reset that reference
// this gives nullptr, which is what makes a second skip do nothing.
engine::GameObject* TutorialPanel::Root() const {
  engine::GameObject* first = ui_ ? ui_->Tutorial_1.get() : nullptr;
  engine::Transform* parent = first ? first->transform()->parent() : nullptr;
  return parent ? parent->gameObject() : nullptr;
}

// Tutorial_1 must be set by now, or no button is wired; `ui` is kept as a plain pointer and has to
// outlive this panel.
void TutorialPanel::Bind(UIController& ui) {
  ui_ = &ui;
  engine::GameObject* root = Root();
  if (!root) return;
  PanelBinder nodes(root, "UIController", "Tutorial.json");
  confirmation = nodes.Find("SkipTutorialConfirmation");
  nodes.Click("SkipTutorialButton", [this] { SkipConfirmation(true); });
  nodes.Click("SkipTutorialNo", [this] { SkipConfirmation(false); });
  nodes.Click("SkipTutorialYes", [this] {
    // Closed before the skip, while its node is still there: SkipConfirmation returns early
    // without that node, and the gate would then not get its false.
    SkipConfirmation(false);
    SkipTutorial();
    MarkKingdomContinued();
  });
  nodes.Click("TutorialEndButton", [this] { MarkKingdomContinued(); });
}

void TutorialPanel::SkipConfirmation(bool open) {
  // A repeated call with the same value stops here, so the gate hears one false for each true,
  // even if the skip button is pressed twice.
  if (!confirmation || open == confirmationOpen) return;
  confirmationOpen = open;
  confirmation->SetActive(open);
  const GameController* hub = GameController::OfScene();
  if (InputController* gate = hub ? hub->inputControl.get() : nullptr) gate->ActivateMenu(open);
}

void TutorialPanel::MarkKingdomContinued() {
  const GameController* hub = GameController::OfScene();
  KingdomController* kingdom = hub ? hub->kingdomControl.get() : nullptr;
  if (!kingdom) return;
  // The flag is changed before the save, so that the stored kingdom already counts as continued.
  kingdom->TutorialEnd();
  kingdom->UpdateKingdomDB();
}

// Other numbers change nothing. Step 3 hides the whole root but, unlike the skip, leaves the
// tutorial's references in place.
void TutorialPanel::TutorialEnd(int tutorialnum) {
  if (!ui_) return;
  switch (tutorialnum) {
    case 1:
      PanelShow::Set(ui_->Tutorial_1.get(), false);
      PanelShow::Set(ui_->Tutorial_2.get(), true);
      break;
    case 2:
      PanelShow::Set(ui_->Tutorial_2.get(), false);
      PanelShow::Set(ui_->Tutorial_3.get(), true);
      break;
    case 3:
      PanelShow::Set(Root(), false);
      break;
    default:
      break;
  }
}

// The order matters: the steps are stopped before the HUD changes, and the references are reset
// last because Root depends on Tutorial_1.
void TutorialPanel::SkipTutorial() {
  engine::GameObject* root = ui_ ? Root() : nullptr;
  if (!root) return;
  UIController& ui = *ui_;
  // 1. The steps stop first, so no step's routine runs on into the restored HUD.
  for (TutorialInput* step : root->GetComponentsInChildren<TutorialInput>(true)) step->StopAllCoroutines();
  // 2-3.
  PanelShow::Set(ui.ResourcesSection.get(), true);
  if (engine::GameObject* minimap = ui.MiniMapIconsBackground.get()) {
    minimap->SetActive(true);
    if (minimap->transform()->childCount() > 0) minimap->transform()->GetChild(0)->gameObject()->SetActive(true);
  }
  ui.HideCitizenBuildingButtons();
  // 4. The main buttons, then their section.
  if (engine::GameObject* section = ui.MainButtonSection.get()) {
    // Children 3, 4 and 6 are left as they are. The bound check lets a shorter section through:
    // with six children, 0, 1, 2 and 5 are shown.
    for (int i : {0, 1, 2, 5, 7})
      if (i < section->transform()->childCount()) section->transform()->GetChild(i)->gameObject()->SetActive(true);
    section->SetActive(true);
  }
  TutorialInput::SetOutsideMainButtonsUsable(true);
  // 5. The catalogue's house icon and the entries after it, where the catalogue has them.
  if (engine::GameObject* catalogue = engine::GameObject::Find("ConstructionCanvas")) {
    if (engine::GameObject* background = PanelShow::Find(catalogue, "constructionSelectionBackground")) {
      // The house icon is reached by its path, the entries after it by their index below the
      // background, so reordering those children changes which ones appear.
      if (engine::Transform* house = background->transform()->Find("Construction/ResourceBuildingsBarArea/Mask/BuildingsIcons/House"))
        house->gameObject()->SetActive(true);
      for (int i : {2, 3, 4})
        if (i < background->transform()->childCount()) background->transform()->GetChild(i)->gameObject()->SetActive(true);
    }
  }
  // 6.
  root->SetActive(false);
  // 7. The lower row: touchable again and closed, its seven buttons there when it opens.
  engine::GameObject* hud = ui.HudLayout ? ui.HudLayout->placed() : nullptr;
  // The row itself carries the button and the image that take touches, so both are restored on it
  // before it is hidden.
  if (engine::GameObject* row = PanelShow::Find(hud, "LoweMenuButtonsContainer")) {
    if (auto* button = row->GetComponent<engine::Button>()) button->SetEnabled(true);
    if (auto* image = row->GetComponent<engine::Image>()) image->raycastTarget = true;
    row->SetActive(false);
    if (row->transform()->childCount() > 0) {
      engine::Transform* buttons = row->transform()->GetChild(0);
      // The buttons sit one level down, under the row's first child. They are turned on although
      // the row is closed, so that opening it later only has to show the row.
      for (int i = 0; i < 7 && i < buttons->childCount(); ++i) buttons->GetChild(i)->gameObject()->SetActive(true);
    }
  }
  // 8.
  ui.TutorialActive = false;
  // The flag is cleared before the tutorial is destroyed, and the step references after it, so
  // nothing here keeps pointing at removed steps.
  ui.DestroyTutorial();
  ui.Tutorial_1.reset();
  ui.Tutorial_2.reset();
  ui.Tutorial_3.reset();
}
