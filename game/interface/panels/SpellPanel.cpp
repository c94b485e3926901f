/*
 * Drives the spell menu's two pages and passes its button presses to the SpellController. A spell
 * button only selects; the confirmation panel is shown by SpellSelectedSuccess, and its launch
 * button stays locked until SpellLocationSelected. Cancelling or failing puts the lock and the
 * advice text back for the next spell.
 */
#include "game/interface/panels/SpellPanel.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "game/combat/SpellController.h"
#include "game/combat/Spells.h"
#include "game/interface/panels/PanelBinder.h"

// The button callbacks hold `this`, so the panel must stay at its address for as long as the
// buttons can be pressed.
void SpellPanel::Bind(engine::GameObject* root, std::string_view layout, engine::Ref<SpellController> spellController) {
  if (!root) return;
  // An empty reference does not overwrite a spell book set earlier.
  if (spellController) spells = spellController;
  PanelBinder nodes(root, "SpellPanel", layout);
  nodes.Node(SpellsMenu, "SpellsMenu");
  nodes.Node(SpellList, "SpellList");
  nodes.Node(SpellConfirmationPanel, "SpellConfirmationPanel");
  nodes.Node(SpellLaunchButton, "SpellLaunchButton");
  nodes.Node(spellLaunchAdviseText, "spellLaunchAdviseText");
  nodes.Click("SpellsButton", [this] { Open(); });
  // The id is both the Spells value that names the button and the number given to SelectSpell; it
  // is captured by value, so each button keeps its own.
  for (int id = 1; id <= SpellCount; ++id)
    nodes.Click(SpellName(static_cast<Spells>(id)), [this, id] {
      if (SpellController* s = spells.get()) s->SelectSpell(id);
    });
  nodes.Click("SpellsMenuCloseButton", [this] {
    if (SpellController* s = spells.get()) s->CancelSpell();
    SpellSelectedFailed(true);
  });
  nodes.Click("SpellLaunchButton", [this] {
    if (SpellController* s = spells.get()) s->LaunchSpell();
  });
  nodes.Click("SpellCancelButton", [this] {
    if (SpellController* s = spells.get()) s->CancelSpell();
    // The panel goes and comes back fresh: launch locked until the next placement.
    if (SpellConfirmationPanel) SpellConfirmationPanel->SetActive(false);
    if (SpellLaunchButton) SpellLaunchButton->interactable = false;
    if (spellLaunchAdviseText) spellLaunchAdviseText->SetActive(true);
  });
}

void SpellPanel::FirstPage() {
  engine::Transform* menu = SpellsMenu ? SpellsMenu->transform() : nullptr;
  if (!menu) return;
  // Only child 0 stays on, which also hides the confirmation page, a later child of the same menu.
  for (int i = 0; i < menu->childCount(); ++i) menu->GetChild(i)->gameObject()->SetActive(i == 0);
}

void SpellPanel::Open() {
  FirstPage();
  if (SpellsMenu) SpellsMenu->SetActive(true);
}

void SpellPanel::SpellSelectedSuccess() {
  if (SpellConfirmationPanel) SpellConfirmationPanel->SetActive(true);
}

void SpellPanel::SpellLocationSelected() {
  if (SpellLaunchButton) SpellLaunchButton->interactable = true;
  if (spellLaunchAdviseText) spellLaunchAdviseText->SetActive(false);
}

void SpellPanel::SpellSelectedFailed(bool allmenusDisabled) {
  // The confirmation is reset only while a spell is waiting, but closing the menu below does not
  // depend on that.
  if (spells && spells->WaitSpellConfirmation()) {
    if (SpellConfirmationPanel) SpellConfirmationPanel->SetActive(false);
    if (SpellLaunchButton) SpellLaunchButton->interactable = false;
    if (spellLaunchAdviseText) spellLaunchAdviseText->SetActive(true);
  }
  if (!allmenusDisabled) return;
  if (SpellsMenu) SpellsMenu->SetActive(false);
  FirstPage();
}

// The parent is asked, not the confirmation panel, so the list page counts as shown too;
// activeInHierarchy makes a hidden ancestor count as closed.
bool SpellPanel::MenuShown() const {
  engine::Transform* parent = SpellConfirmationPanel ? SpellConfirmationPanel->transform()->parent() : nullptr;
  return parent && parent->gameObject()->activeInHierarchy();
}
