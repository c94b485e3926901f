/*
 * Pays the rating bonus and opens the store page at most once, with the stored "Rated" preference
 * acting as the guard across sessions. A press that passes the guard then runs its steps in order:
 * flag, bonus, count, page, button.
 */
#include "game/services/ApplicationRate.h"

#include "engine/core/ComponentCall.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/platform/UrlOpener.h"
#include "game/data/DataManager.h"

THORNVALE_COMPONENT(ApplicationRate, url, RateOpenButton, dm, storeReachable);
THORNVALE_CALLS(ApplicationRate, ApplicationRateNow);

void ApplicationRate::Start() {
  if (!dm) dm = engine::FindObjectOfType<DataManager>();
}

void ApplicationRate::ApplicationRateNow() {
  using engine::PlayerPrefs;
  if (!storeReachable || PlayerPrefs::GetInt("Rated", 0) == 1) return;
  // The flag is saved before the bonus is given, so a stop in between cannot let a later press be
  // paid twice.
  PlayerPrefs::SetInt("Rated", 1);
  PlayerPrefs::Save();
  if (DataManager* data = dm.get())
    data->AddPlayerReward(1);
  else
    engine::Log::Error("rating: no data manager in the scene, so no slot gets the bonus soldier");
  ++pagesOpened;
  if (url.empty())
    engine::Log::Info("rating: thank you; the store is on this machine and has no page to open");
  else
    engine::UrlOpener::Open(url);
  if (RateOpenButton) RateOpenButton->SetActive(false);
}
