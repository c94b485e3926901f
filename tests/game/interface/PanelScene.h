/*
 * Extends the kingdom scene with an input controller, a requirement controller and two menus built
 * from layout files, so that tests can work the panels on real nodes. SetUp creates these, hands
 * the hub to the controllers and then binds the interface's fields to what Menu placed, so the
 * menus must exist before the binding. The static helpers read labels and visibility through
 * references that may be empty.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/TextGraphic.h"
#include "engine/ui/UiLayout.h"
#include "game/interface/InputController.h"
#include "game/interface/UIController.h"
#include "game/kingdom/GameRequirementController.h"
#include "game/kingdom/KingdomFixture.h"

namespace paneltest {

// The kingdom's scene with the shipped HUD and the shipped panels placed in their menus and bound, as the
// game scene places them.
class PanelScene : public kingdomtest::KingdomScene {
 protected:
  void SetUp() override {
    KingdomScene::SetUp();
    // A fatal failure in the base leaves only the base's SetUp, so without this return the lines
    // below would go on with a half-built scene.
    if (HasFatalFailure()) return;
    hub->inputControl = engine::GameObject::Create("Input", hub->transform())->AddComponent<InputController>();
    hub->Requirements =
        engine::GameObject::Create("Requirements", hub->transform())->AddComponent<GameRequirementController>();
    hub->Requirements->TakeHub(*hub);
    hub->inputControl->TakeHub(*hub);
    ui->HudLayout = Menu("HudLayout", "Hud.json", true)->GetComponent<engine::UiLayout>();
    ui->CitizenInfo = Menu("CitizenInfo", "CitizenPanel.json", false);
    ui->TakeHub(*hub);
    ui->BindHud(ui->HudLayout->placed());
    ui->BindPanels();
    ui->hudCalls.clear();
  }

  // A menu object under the UI holding the layout, shown or not.
  engine::GameObject* Menu(const std::string& name, const std::string& file, bool shown) {
    engine::GameObject* holder = engine::GameObject::Create(name, ui->transform());
    holder->SetActive(false);
    holder->AddComponent<engine::UiLayout>()->layout = file;
    // Awake is called by hand while the holder is inactive, so a menu that stays hidden has its
    // nodes too.
    holder->GetComponent<engine::UiLayout>()->Awake();
    holder->SetActive(shown);
    EXPECT_NE(holder->GetComponent<engine::UiLayout>()->placed(), nullptr) << file;
    return holder;
  }

  static std::string Label(const engine::Ref<engine::TextGraphic>& label) { return label ? label->text : "<none>"; }
  static bool Shown(const engine::GameObject* node) { return node && node->activeInHierarchy(); }
  template <class T>
  static bool Shown(const engine::Ref<T>& node) {
    return node && node->gameObject()->activeInHierarchy();
  }
  static bool Shown(const engine::Ref<engine::GameObject>& node) { return node && node->activeInHierarchy(); }
  static bool ActiveSelf(const engine::Ref<engine::GameObject>& node) { return node && node->activeSelf(); }
};

}  // namespace paneltest
