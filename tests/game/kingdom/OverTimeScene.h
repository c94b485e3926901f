#pragma once

#include <chrono>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/SystemClock.h"
#include "engine/platform/ScriptedAds.h"
#include "engine/render/Light.h"
#include "engine/ui/UiLayout.h"
#include "game/foundation/EventManager.h"
#include "game/interface/CameraController.h"
#include "game/interface/EnviromentController.h"
#include "game/interface/InputController.h"
#include "game/interface/SoundController.h"
#include "game/interface/SunMoon.h"
#include "game/kingdom/DifficultyController.h"
#include "game/kingdom/GameOptions.h"
#include "game/kingdom/InGameEventManager.h"
#include "game/kingdom/KingdomFixture.h"
#include "game/services/AdsManager.h"

namespace kingdomtest {

// The kingdom's scene with what the kingdom meets over time beside it: the options and the difficulty on
// the hub's object, the event manager, the ads stand-in, the bus, and the menu gate, camera, sun, sound
// and weather they set. The wall clock is set (to the first of May, 10:00) and the slot's options row is
// the data manager's.
class OverTimeScene : public KingdomScene {
 protected:
  void SetUp() override {
    KingdomScene::SetUp();
    if (HasFatalFailure()) return;
    SetClock(At(2026, 5, 1, 10, 0));
    engine::GameObject* hubObject = hub->gameObject();
    options = hubObject->AddComponent<GameOptions>();
    difficulty = hubObject->AddComponent<DifficultyController>();
    bus = hubObject->AddComponent<EventManager>();
    engine::GameObject* controllers = engine::GameObject::Create("More", hubObject->transform());
    events = controllers->AddComponent<InGameEventManager>();
    ads = controllers->AddComponent<AdsManager>();
    ads->UseService(videos);
    input = controllers->AddComponent<InputController>();
    weather = controllers->AddComponent<EnviromentController>();
    music = controllers->AddComponent<SoundController>();
    camera = controllers->AddComponent<CameraController>();
    audio = controllers->AddComponent<engine::AudioSource>();
    day = controllers->AddComponent<SunMoon>();
    sun = engine::GameObject::Create("Sun")->AddComponent<engine::Light>();
    hub->gameOptions = options;
    hub->DifController = difficulty;
    hub->eventManager = bus;
    hub->InGameEventManager = events;
    hub->Ads = ads;
    hub->inputControl = input;
    hub->enviromentController = weather;
    hub->DJ = music;
    hub->camControl = camera;
    hub->audio1 = audio;
    hub->Day = day;
    hub->SunLight = sun;
    // Added after the hub woke: they take its references now, as the hub's own controllers did.
    options->TakeHub(*hub);
    difficulty->TakeHub(*hub);
    events->TakeHub(*hub);
    ads->TakeHub(*hub);
    kingdom->TakeHub(*hub);
    data->playerOptions = std::make_shared<SQL::Tablas::PlayerOptions>(
        database->GetTable<SQL::Tablas::PlayerOptions>("PlayerOptions").at(0));
  }
  void TearDown() override { engine::SystemClock::UseSystemTime(); }

  static engine::DateTime At(int year, int month, int dayOfMonth, int hour, int minute, int second = 0) {
    return engine::DateTime::FromLocal(year, month, dayOfMonth, hour, minute, second);
  }
  static void SetClock(const engine::DateTime& when) {
    engine::SystemClock::Set(
        std::chrono::system_clock::from_time_t(static_cast<std::time_t>(when.UnixSeconds())));
  }
  static void AdvanceClock(std::chrono::seconds by) { engine::SystemClock::Advance(by); }

  // One of the shipped UI layouts, placed on an object of its own.
  static engine::UiLayout* PlaceLayout(const std::string& file) {
    engine::UiLayout::SetFolder((std::filesystem::path(THORNVALE_SHARE_DIR) / "ui").string());
    engine::GameObject* holder = engine::GameObject::Create(file);
    holder->SetActive(false);
    auto* layout = holder->AddComponent<engine::UiLayout>();
    layout->layout = file;
    holder->SetActive(true);
    return layout;
  }

  // The slot's options row as it is on disk.
  SQL::Tablas::PlayerOptions SavedOptions() const {
    return database->GetTable<SQL::Tablas::PlayerOptions>("PlayerOptions").at(0);
  }
  // The kingdom loaded from the slot, as the scene's start does it.
  void LoadKingdom() {
    HandOverAndStart();
    engine.RunFrames(2);
    ASSERT_TRUE(kingdom->kingdomLoaded());
  }

  GameOptions* options = nullptr;
  DifficultyController* difficulty = nullptr;
  EventManager* bus = nullptr;
  InGameEventManager* events = nullptr;
  AdsManager* ads = nullptr;
  // The videos the ads manager shows: each answers at once, watched to its end unless told otherwise.
  std::shared_ptr<engine::ScriptedAds> videos = std::make_shared<engine::ScriptedAds>();
  InputController* input = nullptr;
  EnviromentController* weather = nullptr;
  SoundController* music = nullptr;
  CameraController* camera = nullptr;
  engine::AudioSource* audio = nullptr;
  SunMoon* day = nullptr;
  engine::Light* sun = nullptr;
};

}  // namespace kingdomtest
