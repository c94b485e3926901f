// The first map as the game ships it, continued from a slot of the King and one farmer with 500 gold, a
// storage of 100,000 and ten free beds, the castle alone: the roster loaded and its first offers made.
#pragma once

#include <gtest/gtest.h>

#include <SQLiteCpp/Database.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/GameSetup.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "game/citizens/CitizenController.h"
#include "game/data/DataManager.h"
#include "game/foundation/EventManager.h"
#include "game/foundation/GameController.h"
#include "game/interface/InputController.h"
#include "game/interface/UIController.h"
#include "game/kingdom/KingdomController.h"
#include "tests/engine/data/DataFixture.h"
#include "tests/game/ShippedSlot.h"

class RecruitmentScene : public ::testing::Test {
 protected:
  // Run on the slot before the map loads.
  virtual std::string ExtraSlotSql() const { return ""; }

  void SetUp() override {
    engine = std::make_unique<engine::Engine>();
    ASSERT_TRUE(shippedslot::Continue(
        folder.Path(),
        "UPDATE Kingdom SET NewGame = 0, Map = 1, Gold = 500, Storage = 100000, Housing = 10, NCitizens = 2;" +
            ExtraSlotSql(),
        4));
    Load();
  }
  void TearDown() override { engine.reset(); }

  // The map (again), until the roster has loaded and its first offers are priced.
  void Load() {
    ASSERT_TRUE(shippedslot::LoadUntilCitizensAreIn(*engine)) << "the roster did not load in 20 s";
    const GameController* hub = GameController::OfScene();
    ASSERT_NE(hub, nullptr);
    roster = hub->citizControl.get();
    kingdom = hub->kingdomControl.get();
    ui = hub->uIC.get();
    input = hub->inputControl.get();
    data = hub->dM.get();
    ASSERT_TRUE(roster && kingdom && ui && input && data);
    // The continued slot's welcome panel holds the world until the player closes it.
    ui->EndWelcomePannelSetup();
    // The first offers come a frame after the loading.
    ASSERT_TRUE(engine->RunUntil([this] { return roster->recruitment.costs.size() == 3; }, 30))
        << "the first offers are priced";
  }

  std::string SlotFile() const { return (folder.Path() / "SaveSlot1.bytes").string(); }
  // One value read from the slot now.
  int Sql(const std::string& query) const {
    SQLite::Database db(SlotFile(), SQLite::OPEN_READONLY);
    SQLite::Statement statement(db, query);
    return statement.executeStep() ? statement.getColumn(0).getInt() : -1;
  }
  std::string SqlText(const std::string& query) const {
    SQLite::Database db(SlotFile(), SQLite::OPEN_READONLY);
    SQLite::Statement statement(db, query);
    return statement.executeStep() ? statement.getColumn(0).getString() : "";
  }
  std::string AdviceOf(const std::string& key) const { return "AdviseToUser(" + data->GetText(key).English + ")"; }
  int AdviceCount(const std::string& key) const {
    int n = 0;
    for (const auto& call : ui->hudCalls) n += call == AdviceOf(key);
    return n;
  }
  // Offer `rank` made a plain citizen of that kind whose full price is `price` (its level; no skills).
  void SetOffer(int rank, const std::string& kind, int price) {
    CitizenStats* offer = roster->recruitment.Offer(rank);
    offer->unit = UnitSheet{};
    offer->unit.id = roster->NewCitizenId();
    offer->unit.name = "Offer" + std::to_string(rank);
    offer->unit.kind = kind;
    offer->unit.race = "Human";
    offer->unit.hP = offer->unit.MaxHP = 30;
    offer->unit.level = price;
  }

  datafixture::TempFolder folder;
  std::unique_ptr<engine::Engine> engine;
  CitizenController* roster = nullptr;
  KingdomController* kingdom = nullptr;
  UIController* ui = nullptr;
  InputController* input = nullptr;
  DataManager* data = nullptr;
};
