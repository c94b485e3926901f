#include "game/foundation/TitleStandIn.h"

#include "engine/core/AsyncOperation.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/WaitForSeconds.h"
#include "engine/core/WaitUntil.h"

THORNVALE_COMPONENT(TitleStandIn, sceneName, waitFor, delay);

void TitleStandIn::Start() { StartCoroutine(OpenMap()); }

engine::Routine TitleStandIn::OpenMap() {
  // A map opened before the check ends would open slots the check has not looked at yet.
  if (waitFor) co_await engine::WaitUntil{[this] { return waitFor && waitFor->activeSelf(); }};
  co_await engine::WaitForSeconds{delay};
  engine::Log::Info("title: opening {}", sceneName);
  auto load = engine::SceneManager::LoadSceneAsync(sceneName);
  if (!load) co_return;
  co_await *load;
}
