#pragma once
// The first map as the game ships it, a saved game continued into it: the real scene, ground and HUD, set
// up as the executable sets them up. Each test names its slot's changes (SQL on the shipped slot).
#include <gtest/gtest.h>

#include <SQLiteCpp/Database.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/GameSetup.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputSystem.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/EventSystem.h"
#include "game/foundation/EventManager.h"
#include "game/foundation/GameController.h"
#include "game/interface/UIController.h"
#include "tests/engine/data/DataFixture.h"
#include "tests/game/ShippedSlot.h"

class FirstMapScene : public ::testing::Test {
 protected:
  // The slot's changes; the shipped slot as it is when empty.
  virtual std::string Slot() const = 0;

  void SetUp() override {
    engine = std::make_unique<engine::Engine>();
    input = std::make_unique<engine::InputSystem>(*engine);
    input->SetScreenSize(1280, 720);
    uiEvents = std::make_unique<engine::EventSystem>(*input);
    // Drawn as a headless run draws: nothing on screen, but the cameras still tell what they see.
    frames = std::make_unique<engine::FrameRenderer>(*engine, nothing);
    canvases = std::make_unique<engine::CanvasRenderer>(*frames);
    ASSERT_TRUE(shippedslot::Continue(folder.Path(), Slot(), 5));
    engine::PlayerPrefs::SetInt("AutoResGather", 0);
    engine::PlayerPrefs::SetString("AutoPerformance", "disabled");
    ASSERT_TRUE(shippedslot::LoadUntilCitizensAreIn(*engine)) << "the roster did not load in 20 s";
    hub = GameController::OfScene();
    ASSERT_NE(hub, nullptr);
    engine->RunSeconds(3.0);
    // The welcome panel closed, as the player closes it.
    if (hub->uIC) hub->uIC->EndWelcomePannelSetup();
    engine->Tick();
  }
  void TearDown() override {
    canvases.reset();
    frames.reset();
    uiEvents.reset();
    input.reset();
    engine.reset();
  }

  datafixture::TempFolder folder;
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<engine::InputSystem> input;
  std::unique_ptr<engine::EventSystem> uiEvents;
  engine::NullRenderer nothing;
  std::unique_ptr<engine::FrameRenderer> frames;
  std::unique_ptr<engine::CanvasRenderer> canvases;
  const GameController* hub = nullptr;
};
