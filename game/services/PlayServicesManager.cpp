/*
 * Passes achievements, scores and screen requests to the games service or the HUD only while
 * signedIn, a cached copy of the service's state, is true. Achievement checks and scores are
 * recorded in lists first, whether or not the player is signed in. An achievement check turns the
 * enum into a name, tests its condition against the live kingdom found through the scene's hub,
 * and unlocks it if the condition holds, so callers need not test the threshold themselves.
 */
#include "game/services/PlayServicesManager.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/ComponentCall.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/GamesService.h"
#include "game/citizens/CitizenController.h"
#include "game/citizens/CitizenStats.h"
#include "game/combat/EnemyController.h"
#include "game/foundation/GameController.h"
#include "game/kingdom/BuildingController.h"
#include "game/kingdom/KingdomController.h"

THORNVALE_COMPONENT(PlayServicesManager, signedIn);
THORNVALE_CALLS(PlayServicesManager, GooglePlayLogin, ShowAchivements, ShowLeaderboards);

void PlayServicesManager::Start() {
  engine::GamesService& service = engine::GamesService::Current();
  // The games service is on this machine, so it is always reachable: the title signs the player in.
  if (engine::SceneManager::GetActiveScene().buildIndex() == 0 && !service.IsSignedIn()) service.SignIn();
  // A flag that is already true stays true even if the service says otherwise; only
  // GooglePlayLogin can set it back to false.
  signedIn = signedIn || service.IsSignedIn();
}

void PlayServicesManager::GooglePlayLogin() {
  engine::GamesService& service = engine::GamesService::Current();
  if (!service.IsSignedIn()) service.SignIn();
  // Taken straight from the service, so a sign-in that did not succeed clears the flag.
  signedIn = service.IsSignedIn();
}

void PlayServicesManager::CheckGPGSConnection() {
  ++connectionChecks;
  signedIn = signedIn || engine::GamesService::Current().IsSignedIn();
  engine::Log::Info("Games service: connection check ({})", signedIn ? "signed in" : "not signed in");
  // In the scene with build index 0 the check ends after the log; elsewhere the HUD buttons are
  // given the flag, false included.
  if (engine::SceneManager::GetActiveScene().buildIndex() == 0) return;
  if (const GameController* hub = GameController::OfScene())
    if (ScreensRef screens = hub->hudScreens()) screens->ActivateGPGSButtons(signedIn);
}

void PlayServicesManager::ShowAchivements() {
  if (!signedIn) return;
  if (const GameController* hub = GameController::OfScene())
    if (ScreensRef screens = hub->hudScreens()) screens->ShowAchievements();
}

void PlayServicesManager::ShowLeaderboards() {
  if (!signedIn) return;
  if (const GameController* hub = GameController::OfScene())
    if (ScreensRef screens = hub->hudScreens()) screens->ShowLeaderboards();
}

// These strings are the keys passed to Unlock, so changing a spelling changes which achievement is
// asked for. The switch has no default, which lets a compiler warn about an enumerator without a
// case.
std::string PlayServicesManager::AchievementName(Achivements check) {
  switch (check) {
    case Achivements::Soldiers50: return "Thebestdeffenseisagoodattack";
    case Achivements::Soldiers100: return "Greatcommander";
    case Achivements::Food: return "Foodforthepeople";
    case Achivements::Wood: return "Logsforeveryone";
    case Achivements::Stone: return "Madeofstone";
    case Achivements::Iron: return "Ironworks";
    case Achivements::Gold: return "Goldenthrone";
    case Achivements::EnemyWaves: return "Overmydeadbody";
    case Achivements::Potions: return "Wizardstash";
    case Achivements::Beers: return "Beerandmorebeer";
    case Achivements::Mushrooms: return "Theygrowlikemushrooms";
    case Achivements::Casualties: return "Honorofthefallen";
    case Achivements::Bosses: return "Bossnomore";
    case Achivements::Storage: return "Reallylargebasement";
    case Achivements::Mounts: return "Herecomesthecavalry";
    case Achivements::SiegeWeapons: return "Bigweapons";
    case Achivements::Level100: return "Veteranofthekingdom";
    case Achivements::KingLevel: return "Longlivetheking";
    case Achivements::Buildings: return "Urbankingdom";
    // An empty name makes CheckAchivement stop before it tests the condition.
    case Achivements::Cannonballs: return "";
    case Achivements::Population10: return "Newfacesaroundthekingdom";
    case Achivements::Population50: return "Manymouthstofeed";
    case Achivements::Population100: return "Acrowdedplace";
  }
  return "";
}

std::string PlayServicesManager::LeaderboardName(LeaderboardNames board) {
  switch (board) {
    case LeaderboardNames::Mightyarmy: return "Mightyarmy";
    case LeaderboardNames::Filthyritch: return "Filthyritch";
    case LeaderboardNames::Monsterhunter: return "Monsterhunter";
    case LeaderboardNames::Storeitall: return "Storeitall";
  }
  return "";
}

// Compares current values with inclusive thresholds: 49 soldiers fail Soldiers50 and 50 pass.
// Without a hub or a kingdom no condition holds.
bool PlayServicesManager::ConditionHolds(Achivements check) {
  const GameController* hub = GameController::OfScene();
  const KingdomController* kingdom = hub ? hub->kingdomControl.get() : nullptr;
  if (!kingdom) return false;
  const KingdomLedger& k = kingdom->ledger;
  // These three may be null while the kingdom exists, so the cases that use them test the pointer
  // first and answer false without it.
  const EnemyController* enemies = hub->enemyControl.get();
  const CitizenController* roster = hub->citizControl.get();
  const BuildingController* buildings = hub->buildingControl.get();
  // True when at least one citizen passes the test. Null entries are skipped, and a missing or
  // empty roster gives false.
  const auto anyCitizen = [roster](auto&& holds) {
    return roster && std::any_of(roster->citizenList.begin(), roster->citizenList.end(),
                                 [&](const auto& c) { return c && holds(*c); });
  };
  switch (check) {
    case Achivements::Soldiers50: return kingdom->GetSoldiers() >= 50;
    case Achivements::Soldiers100: return kingdom->GetSoldiers() >= 100;
    case Achivements::Food: return k.food >= 10000;
    case Achivements::Wood: return k.wood >= 10000;
    case Achivements::Stone: return k.stone >= 10000;
    case Achivements::Iron: return k.iron >= 10000;
    case Achivements::Gold: return k.gold >= 10000;
    case Achivements::EnemyWaves: return enemies && enemies->waveNum >= 50;
    case Achivements::Potions: return k.potions >= 200;
    case Achivements::Beers: return k.beer >= 200;
    case Achivements::Mushrooms: return k.mushrooms >= 200;
    case Achivements::Casualties: return k.deaths >= 100;
    // Reads the same wave number as EnemyWaves with a higher limit: at wave 60 that one holds and
    // this one does not.
    case Achivements::Bosses: return enemies && enemies->waveNum >= 100;
    case Achivements::Storage: return k.storage >= 5000;
    case Achivements::Mounts: return k.mounts >= 50;
    case Achivements::SiegeWeapons:
      // The cast on the first term makes the whole left-to-right sum 64-bit, so large counts
      // cannot overflow an int. The kinds count together: 3 + 4 + 1 + 1 + 1 reaches 10.
      return static_cast<long long>(k.ballistas) + k.catapults + k.trebuchets + k.cannons + k.magic_Pillars >= 10;
    case Achivements::Level100: return anyCitizen([](const CitizenStats& c) { return c.Level() >= 100; });
    case Achivements::KingLevel:
      // Kind and level must belong to the same citizen: a King at level 120 meets Level100 but not
      // this.
      return anyCitizen([](const CitizenStats& c) { return c.Kind() == "King" && c.Level() >= 150; });
    case Achivements::Buildings: return buildings && buildings->bStatsList.size() >= 50;
    case Achivements::Cannonballs: return false;
    case Achivements::Population10: return k.nCitizens >= 10;
    case Achivements::Population50: return k.nCitizens >= 50;
    case Achivements::Population100: return k.nCitizens >= 100;
  }
  return false;
}

void PlayServicesManager::CheckAchivement(Achivements check) {
  // Recorded before the sign-in test, so the list also holds checks that unlocked nothing.
  achievementChecks.push_back(check);
  if (!signedIn) return;
  const std::string name = AchievementName(check);
  // Nothing here remembers an earlier unlock, so Unlock is called again at every check while the
  // condition holds.
  if (name.empty() || !ConditionHolds(check)) return;
  engine::GamesService::Current().Unlock(name);
}

void PlayServicesManager::SubmitScore(LeaderboardNames board, std::int64_t score) {
  // A score given while signed out stays in this list and is not passed on by this call.
  submittedScores.emplace_back(board, score);
  if (signedIn) engine::GamesService::Current().SubmitScore(LeaderboardName(board), score);
}
