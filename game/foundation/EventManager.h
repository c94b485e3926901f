#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

// The game scene's string-keyed event bus. Components announce a named event without knowing who
// reacts to it; the loading chain of a saved game and the objective checks run on it. Every
// operation works on the one shared bus, whichever EventManager it is called on.
class EventManager : public engine::Component {
 public:
  // A listener is a parameterless callback with an identity: subscribers keep the value they passed
  // to StartListening and hand that same value to StopListening.
  using Listener = std::shared_ptr<const std::function<void()>>;
  static Listener MakeListener(std::function<void()> callback);

  // Thrown when a caller subscribes or raises an event and no bus lives in the loaded scenes.
  struct MissingBusError : std::runtime_error {
    using std::runtime_error::runtime_error;
  };

  static void StartListening(const std::string& eventName, const Listener& listener);
  static void StopListening(const std::string& eventName, const Listener& listener);
  // Runs the listeners of `eventName` at once, in the order they were added. A listener may
  // subscribe or unsubscribe (itself included) while it runs: this dispatch goes on over the
  // listeners it started with, the change counts from the next one.
  static void TriggerEvent(const std::string& eventName);
  // The same, 0.5 s of game time later, from a routine on this component.
  void DelayedEvent(const std::string& eventName);
  engine::Routine EventDelay(std::string eventName);

  std::map<std::string, std::vector<Listener>> eventDictionary;

  // The shared bus while its component lives (empty until first looked up).
  static engine::Ref<EventManager> eventManager;

 private:
  static EventManager& instance();
};
