/*
 * Keeps a pool of citizen cells under one grid object, where a cell's active flag is the sole
 * record of whether it is in use. Clear frees the cells by hiding them, and Add then refills them,
 * copying the template when none is hidden. Bind must come first; until then Add returns null and
 * the count is 0.
 */
#include "game/interface/panels/CitizenGrid.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextGraphic.h"
#include "game/citizens/Character.h"
#include "game/interface/panels/PanelShow.h"

void CitizenGrid::Bind(engine::GameObject* grid, engine::GameObject* templatePanel) {
  grid_ = grid;
  template_ = templatePanel;
}

engine::GameObject* CitizenGrid::Add(const Character& citizen, std::function<void(int, engine::GameObject*)> press) {
  if (!grid_ || !template_) return nullptr;
  engine::Transform* cells = grid_->transform();
  engine::GameObject* panel = nullptr;
  for (int i = 0; i < cells->childCount() && !panel; ++i) {
    engine::GameObject* cell = cells->GetChild(i)->gameObject();
    if (!cell->activeSelf()) panel = cell;
  }
  if (!panel) {
    panel = engine::Object::Instantiate(template_.get(), cells);
    panel->SetName(template_->name());
  }
  // Keeps the display in the order of the Add calls. With hidden cells A, B and C, the first call
  // takes A and moves it behind C, and the next finds B in front.
  panel->transform()->SetAsLastSibling();
  engine::Transform* parts = panel->transform();
  if (parts->childCount() > 0)
    if (auto* portrait = parts->GetChild(0)->gameObject()->GetComponent<engine::Image>())
      portrait->overrideSprite = "UI/CharacterImages/" + citizen.Kind();
  if (parts->childCount() > 1)
    PanelShow::Write(parts->GetChild(1)->gameObject()->GetComponent<engine::TextGraphic>(), citizen.Name());
  if (auto* button = panel->GetComponentInChildren<engine::Button>(true)) {
    // A reused cell still carries its former citizen's handler; without this, one press would act
    // for both.
    button->onClick.RemoveAllListeners();
    // `press` is called unchecked, so callers must pass a real function.
    button->onClick.AddListener([press = std::move(press), id = citizen.Id(), cell = engine::Ref<engine::GameObject>(panel)] {
      press(id, cell.get());
    });
  }
  panel->SetActive(true);
  // The grid places the new cell at once, not at the end of the frame.
  if (auto* layout = grid_->GetComponent<engine::GridLayoutGroup>()) layout->Arrange();
  return panel;
}

void CitizenGrid::Clear() {
  if (!grid_) return;
  engine::Transform* cells = grid_->transform();
  for (int i = 0; i < cells->childCount(); ++i) cells->GetChild(i)->gameObject()->SetActive(false);
}

int CitizenGrid::ShownCount() const {
  if (!grid_) return 0;
  int shown = 0;
  engine::Transform* cells = grid_->transform();
  for (int i = 0; i < cells->childCount(); ++i) shown += cells->GetChild(i)->gameObject()->activeSelf() ? 1 : 0;
  return shown;
}
