/*
 * Starts a coroutine that polls one web check each frame and reports through the callback. The
 * returned true means only that the question was sent; after a returned false the callback never
 * runs.
 */
#include "game/services/ConectionsManager.h"

#include <memory>

#include "engine/core/Application.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/NextFrame.h"
#include "engine/platform/WebCheck.h"
#include "game/foundation/GameController.h"

THORNVALE_COMPONENT(ConectionsManager, checkAddress);

bool ConectionsManager::InternetAvailable(std::function<void(bool)> action) {
  if (engine::Application::internetReachability() == engine::NetworkReachability::NotReachable) return false;
  if (checkAddress.empty()) return false;
  StartCoroutine(CheckInternetConnection(std::move(action)));
  return true;
}

engine::Routine ConectionsManager::CheckInternetConnection(std::function<void(bool)> action) {
  ++requests;
  // The coroutine owns the check, so it lives across the frame waits and is freed when the routine
  // ends.
  auto check = std::make_unique<engine::WebCheck>(checkAddress);
  while (!check->done()) co_await engine::NextFrame{};
  if (check->ok()) {
    if (action) action(true);
    co_return;
  }
  engine::Log::Warning("internet check: {} did not answer: {}", checkAddress, check->error());
  // The screens are looked up after the wait, and the advice comes before the callback.
  if (const GameController* hub = GameController::OfScene())
    if (ScreensRef screens = hub->hudScreens()) screens->AdviseToUserButtonFunction("CONECTION_ERROR");
  if (action) action(false);
}
