#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavRuntime.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/citizens/CitizenStats.h"
#include "game/kingdom/KingdomFixture.h"
#include "tests/engine/navigation/NavFixture.h"

namespace citizentest {

// The roster on the fixture ground (60 m square, a pond at x 4..16, z -6..6, a walled meadow round
// (15, 0, 18)): citizens shaped as the shipped figures (agent, capsule, body and equipment first) and
// buildings with their entrances where the test puts them.
class CitizenGround : public kingdomtest::KingdomScene {
 protected:
  void SetUp() override {
    KingdomScene::SetUp();
    if (HasFatalFailure()) return;
    std::string error;
    ASSERT_TRUE(ground.Load(nav_test::PondAndRingTiles(), error)) << error;
  }

  CitizenStats* Walker(int id, const engine::Vector3& at = {-20, 0, -20}) {
    CitizenStats* citizen = AddCitizen(id, "Farmer", "C" + std::to_string(id));
    citizen->transform()->SetPosition(at);
    citizen->agent = citizen->gameObject()->AddComponent<engine::NavAgent>();
    engine::GameObject::Create("Body", citizen->transform());
    engine::GameObject::Create("Equipment", citizen->transform());
    engine::GameObject::Create("SelectionRing", citizen->transform());
    citizen->gameObject()->AddComponent<engine::CapsuleCollider>();
    citizen->SetHP(50);
    citizen->SetWorking(false);
    SQL::Tablas::Playercitizens row;
    row.Id = id;
    citizens->citizenData->push_back(row);
    return citizen;
  }
  BuildingStats* Building(int id, const engine::Vector3& entrance, bool withEntrance = true) {
    BuildingStats* building = AddBuilding(3);
    building->id = id;
    building->transform()->SetPosition(entrance);
    if (!withEntrance) {
      engine::GameObject::Destroy(building->entrance->gameObject());
      building->entrance = nullptr;
    }
    return building;
  }

  engine::NavRuntime ground;
};

}  // namespace citizentest
