/*
 * Drives the string-keyed event bus through its static calls and checks the order in which
 * listeners run. The fixture puts one bus component in a fresh scene before each of its tests, and
 * most callbacks append to the shared `calls` list, so one comparison shows both who ran and when.
 * The tests change subscriptions during a dispatch, nest one event in another, wait for a delayed
 * event and take the bus away. A last test, without the fixture, covers the shared wait values.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/foundation/DelayController.h"
#include "game/foundation/EventManager.h"

namespace {

class EventManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::SceneManager::CreateScene("Bus");
    busObject = engine::GameObject::Create("Hub");
    bus = busObject->AddComponent<EventManager>();
  }

  engine::Engine engine;
  engine::GameObject* busObject = nullptr;
  EventManager* bus = nullptr;
  std::vector<std::string> calls;
};

TEST_F(EventManagerTest, ListenerThatRemovesItselfRunsOnceAndDispatchGoesOn) {
  // Declared empty and captured by reference, so that the callback can hand its own listener to
  // StopListening once the next statement has filled it.
  EventManager::Listener self;
  self = EventManager::MakeListener([&] {
    calls.push_back("self");
    EventManager::StopListening("FinishLoadingBuildings", self);
  });
  auto other = EventManager::MakeListener([&] { calls.push_back("other"); });
  EventManager::StartListening("FinishLoadingBuildings", self);
  EventManager::StartListening("FinishLoadingBuildings", other);

  EventManager::TriggerEvent("FinishLoadingBuildings");
  EventManager::TriggerEvent("FinishLoadingBuildings");

  // The first trigger gives "self" and "other", the second only "other". If the removal during
  // dispatch made the loop skip the next listener, the first "other" would be missing.
  EXPECT_EQ(calls, (std::vector<std::string>{"self", "other", "other"}));
}

TEST_F(EventManagerTest, NestedTriggerCompletesBeforeTheOuterGoesOn) {
  // The loading chain: each step unsubscribes and raises the next key from inside the dispatch.
  EventManager::Listener first, second;
  first = EventManager::MakeListener([&] {
    EventManager::StopListening("A", first);
    calls.push_back("A begins");
    EventManager::TriggerEvent("B");
    calls.push_back("A ends");
  });
  second = EventManager::MakeListener([&] { calls.push_back("B"); });
  auto late = EventManager::MakeListener([&] { calls.push_back("A second listener"); });
  EventManager::StartListening("A", first);
  // Subscribed after `first`, so it shows where the outer dispatch resumes once the nested one is
  // done.
  EventManager::StartListening("A", late);
  EventManager::StartListening("B", second);

  EventManager::TriggerEvent("A");

  EXPECT_EQ(calls, (std::vector<std::string>{"A begins", "B", "A ends", "A second listener"}));
}

TEST_F(EventManagerTest, NamesAreExactAndUnknownNamesDoNothing) {
  engine::LogCapture log;
  auto listener = EventManager::MakeListener([&] { calls.push_back("heard"); });
  EventManager::StartListening("CheckBuildingObjectives", listener);

  EventManager::TriggerEvent("checkbuildingobjectives");
  EventManager::TriggerEvent("NeverHeardOf");
  EventManager::StopListening("NeverHeardOf", listener);
  // The same callback wrapped anew is another listener: removing it changes nothing.
  EventManager::StopListening("CheckBuildingObjectives", EventManager::MakeListener([] {}));
  // The single "heard" comes from this trigger, which also proves that the two removals above left
  // the real subscription alone.
  EventManager::TriggerEvent("CheckBuildingObjectives");

  EXPECT_EQ(calls, std::vector<std::string>{"heard"});
  EXPECT_FALSE(log.Contains("NeverHeardOf")) << log.Text();
  EXPECT_FALSE(log.Contains("checkbuildingobjectives")) << log.Text();
  EXPECT_EQ(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 0) << log.Text();
}

TEST_F(EventManagerTest, DelayedEventReachesTheListenersPresentHalfASecondLater) {
  bus->DelayedEvent("FullScreenMenu");
  // A negative start means "not heard yet", since the clock itself cannot be below zero.
  double heardAt = -1.0;
  auto listener = EventManager::MakeListener([&] { heardAt = engine::Time::timeAsDouble(); });
  engine.RunSeconds(0.3);
  EventManager::StartListening("FullScreenMenu", listener);  // subscribed after the call
  // The request was made before any frame had run, so its time is taken as zero.
  const double askedAt = 0.0;
  ASSERT_TRUE(engine.RunUntil([&] { return heardAt >= 0.0; }, 60));
  EXPECT_GE(heardAt - askedAt, 0.5 - 1e-6);
  // The event can only fire on a frame, so it may come up to one frame step after the half second;
  // the 1e-6 absorbs rounding.
  EXPECT_LT(heardAt - askedAt, 0.5 + engine.frameStep() + 1e-6);
}

TEST_F(EventManagerTest, WithoutABusStopIsSilentAndStartFails) {
  auto listener = EventManager::MakeListener([] {});
  EventManager::StartListening("FinishLoadingCitizens", listener);
  engine::Destroy(busObject);
  // Running a frame lets the destruction take effect before the bus is missed.
  engine.RunFrames(1);

  engine::LogCapture log;
  EventManager::StopListening("FinishLoadingCitizens", listener);
  EXPECT_TRUE(log.lines().empty());

  EXPECT_THROW(EventManager::StartListening("FinishLoadingCitizens", listener),
               EventManager::MissingBusError);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

// The second read is compared with the first and not with a fixed number, so the test holds even
// if other code in the process used the wait earlier.
TEST(DelayControllerTest, FixedStepWaitKeepsTheStepInForceAtFirstUse) {
  engine::Engine engine;
  const double first = DelayController::WaitFixedDeltaTime().seconds;
  engine::Time::SetFixedDeltaTime(0.05f);
  EXPECT_DOUBLE_EQ(DelayController::WaitFixedDeltaTime().seconds, first);
  EXPECT_DOUBLE_EQ(DelayController::WaitHalSecond.seconds, 0.5);
  EXPECT_DOUBLE_EQ(DelayController::Wait1Minute10Seconds.seconds, 70.0);
}

}  // namespace
