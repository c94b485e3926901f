#include "game/foundation/TitleStandIn.h"

#include "engine/core/AsyncOperation.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/WaitForSeconds.h"

THORNVALE_COMPONENT(TitleStandIn, sceneName, delay);

void TitleStandIn::Start() { StartCoroutine(OpenMap()); }

engine::Routine TitleStandIn::OpenMap() {
  co_await engine::WaitForSeconds{delay};
  engine::Log::Info("title: opening {}", sceneName);
  auto load = engine::SceneManager::LoadSceneAsync(sceneName);
  if (!load) co_return;
  co_await *load;
}
