#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/Analytics.h"
#include "engine/ui/UiLayout.h"
#include "game/data/tables/Objectives.h"
#include "game/data/tables/Rewards.h"
#include "game/foundation/EventManager.h"
#include "game/kingdom/GameRequirementController.h"
#include "game/kingdom/SingleObjective.h"
#include "tests/game/kingdom/KingdomFixture.h"

namespace kingdomtest {

// The kingdom scene with the bus and the objectives controller, the slot's objective rows and the shipped
// reward rows handed to the data manager as the loading does, and the kingdom loaded from the slot.
class ObjectiveScene : public KingdomScene {
 protected:
  void SetUp() override {
    KingdomScene::SetUp();
    if (HasFatalFailure()) return;
    engine::GameObject::Create("Events")->AddComponent<EventManager>();
    engine::UiLayout::SetFolder((std::filesystem::path(THORNVALE_SHARE_DIR) / "ui").string());
    engine::GameObject* holder = engine::GameObject::Create("ObjectivesLayout");
    holder->SetActive(false);
    panel = holder->AddComponent<engine::UiLayout>();
    panel->layout = "Objectives.json";
    holder->SetActive(true);
    requirements = buildings->gameObject()->AddComponent<GameRequirementController>();
    requirements->ObjectivesLayout = panel;
    hub->Requirements = requirements;
    requirements->TakeHub(*hub);
    data->objectives = database->GetTable<SQL::Tablas::Objectives>("Objectives");
    data->rewards = database->GetStaticTable<SQL::Tablas::Rewards>("Rewards");
    ASSERT_GE(data->objectives.size(), 20u);
    ASSERT_GE(data->rewards.size(), 2u);
    engine::Analytics::Clear();
  }

  // The kingdom loads from the slot as it is on disk now, and the controller's start-up runs its five
  // seconds to the fill and the first checks.
  void RunToFill() {
    HandOverAndStart();
    engine.RunSeconds(5.5);
    ASSERT_TRUE(kingdom->kingdomLoaded());
    ASSERT_EQ(requirements->objectives.size(), data->objectives.size());
  }

  // The objective row as it is on disk.
  SQL::Tablas::Objectives SavedObjective(int id) const {
    auto rows = database->GetTable<SQL::Tablas::Objectives>("Objectives", "Id=?", id);
    EXPECT_EQ(rows.size(), 1u);
    return rows.empty() ? SQL::Tablas::Objectives{} : rows.front();
  }

  SingleObjective& Objective(int position) { return *requirements->objectives.at(position); }

  int AnalyticsCount(const std::string& name) const {
    int n = 0;
    for (const auto& sent : engine::Analytics::events())
      if (sent.name == name) ++n;
    return n;
  }

  GameRequirementController* requirements = nullptr;
  engine::UiLayout* panel = nullptr;
};

}  // namespace kingdomtest
