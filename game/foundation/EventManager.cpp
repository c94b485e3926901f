/*
 * Maps event names to ordered listener lists on one shared bus, which is looked up on first need
 * and cached in eventManager. Subscribing and triggering go through instance() and throw when no
 * bus is found. A delayed event waits in a routine, then takes the same TriggerEvent path.
 */
#include "game/foundation/EventManager.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "game/foundation/DelayController.h"

engine::Ref<EventManager> EventManager::eventManager;

EventManager::Listener EventManager::MakeListener(std::function<void()> callback) {
  // Each call makes a new pointer, so two listeners built from the same callback count as
  // different ones.
  return std::make_shared<const std::function<void()>>(std::move(callback));
}

EventManager& EventManager::instance() {
  if (!eventManager) {
    eventManager = engine::FindObjectOfType<EventManager>();
    if (!eventManager) {
      engine::Log::Error(
          "EventManager: the loaded scenes hold no event bus; one active EventManager is needed.");
      throw MissingBusError("no EventManager in the loaded scenes");
    }
  }
  return *eventManager;
}

void EventManager::StartListening(const std::string& eventName, const Listener& listener) {
  instance().eventDictionary[eventName].push_back(listener);
}

void EventManager::StopListening(const std::string& eventName, const Listener& listener) {
  // Unsubscribing happens while scenes are torn down, after the bus may be gone: never search then.
  if (!eventManager) return;
  auto& dictionary = eventManager->eventDictionary;
  auto list = dictionary.find(eventName);
  if (list == dictionary.end()) return;
  auto& listeners = list->second;
  // Compares pointers and removes the first match, so a listener added twice needs two removals.
  auto found = std::find(listeners.begin(), listeners.end(), listener);
  if (found != listeners.end()) listeners.erase(found);
}

void EventManager::TriggerEvent(const std::string& eventName) {
  auto& dictionary = instance().eventDictionary;
  auto list = dictionary.find(eventName);
  if (list == dictionary.end() || list->second.empty()) return;
  engine::Log::Debug("bus: {} ({} listeners)", eventName, list->second.size());
  // The copy shares ownership of the callbacks, so a listener that unsubscribes itself neither
  // breaks the loop nor frees the function being run.
  const std::vector<Listener> snapshot = list->second;
  for (const Listener& listener : snapshot) {
    if (listener && *listener) (*listener)();
  }
}

void EventManager::DelayedEvent(const std::string& eventName) { StartCoroutine(EventDelay(eventName)); }

// Takes the name by value because the routine outlives the caller's string during the wait.
engine::Routine EventManager::EventDelay(std::string eventName) {
  co_await DelayController::WaitHalSecond;
  TriggerEvent(eventName);
}
THORNVALE_COMPONENT(EventManager);
