// The weather of the day on the first map's shipped clouds and rain: each day's row of cloud settings
// (both variants, what a row does not name kept), the rain shown on rainy and storm days, the storm's
// strikes on the walkable ground only and one routine of them however many storm days follow, the
// weather switched off ending them, the menu's pause, and the rain's density changing every minute.
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMesh.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "game/assets/PoolingSystem.h"
#include "game/combat/EnemyController.h"
#include "game/interface/CameraController.h"
#include "game/interface/EnviromentController.h"
#include "game/kingdom/GameOptions.h"
#include "game/kingdom/InGameEventManager.h"
#include "tests/game/interface/FirstMapScene.h"

namespace {

using engine::ParticleRange;
using engine::ParticleSystem;
using engine::Vector3;
using Day = EnviromentController::WeatherCondition;

// Holds the fixture for weather that is already switched on in a loaded first map. Every test
// steers it through NewDayWeather or DrawPair and reads the result back from the two particle
// systems, the drawn day, the strike point and the lightning pool.
class WeatherTest : public FirstMapScene {
 protected:
  std::string Slot() const override { return "UPDATE Kingdom SET Name = 'Aldmoor', NewGame = 0, Map = 1;"; }
  void SetUp() override {
    FirstMapScene::SetUp();
    if (HasFatalFailure()) return;
    // Either controller may be null, so each is checked first. With their coroutines stopped, the
    // minutes of play run by the tests go on without them.
    if (hub->enemyControl) hub->enemyControl->StopAllCoroutines();
    if (hub->InGameEventManager) hub->InGameEventManager->StopAllCoroutines();
    hub->gameOptions->UpdateEnviromentweather(true);
    weather = hub->enviromentController.get();
    ASSERT_TRUE(weather);
    clouds = weather->Clouds.get();
    rain = weather->Rain.get();
    ASSERT_TRUE(clouds && rain && weather->lightnings);
    // Being a child of the camera, the rain moves with the view, which is why a wet day can be
    // checked against the camera's x and z.
    ASSERT_EQ(rain->transform()->parent(), hub->camControl->Cam()->transform()) << "the rain follows the view";
  }
  // Draws days until `first` is followed at once by `then`.
  void DrawPair(Day first, Day then) {
    // Starts from the day already in force, so the very first draw can complete the pair.
    Day previous = weather->DayWeather;
    for (int i = 0; i < 2000; ++i) {
      // The argument does not pick the day: it stays the same whatever pair is wanted, and the day
      // drawn is read back from DayWeather.
      weather->NewDayWeather(Day::Sunny);
      // Returns with `then` just applied over the settings `first` left behind, which is what the
      // tests of kept values build on.
      if (previous == first && weather->DayWeather == then) return;
      previous = weather->DayWeather;
    }
    // FAIL ends only this helper; the calling test goes on with whatever day was drawn last.
    FAIL() << "no such pair of days in 2000 draws";
  }
  // The seconds between the storm's tries (each draws a new point) over `seconds` of play.
  std::vector<float> Tries(float seconds) {
    std::vector<float> at;
    // The point in place at the start is the baseline, so a try made before the call is not
    // counted.
    Vector3 last = weather->LightningPosition;
    const float end = engine::Time::time() + seconds;
    while (engine::Time::time() < end) {
      engine->Tick();
      // A try is noticed by its new point, whether or not it struck ground. The position is
      // compared once a frame, so the times are exact only to a frame.
      if (weather->LightningPosition != last) {
        last = weather->LightningPosition;
        at.push_back(engine::Time::time());
      }
    }
    return at;
  }
  int StrikesShown() const {
    int shown = 0;
    // Walks every pool and skips empty slots; a copy handed back to the pool is inactive and so
    // not counted.
    for (const auto& copies : weather->lightnings->pooledItems)
      for (const auto& copy : copies) shown += copy && copy->activeSelf() ? 1 : 0;
    return shown;
  }

  // Plain pointers into objects the scene holds, filled by SetUp and not freed here.
  EnviromentController* weather = nullptr;
  ParticleSystem* clouds = nullptr;
  ParticleSystem* rain = nullptr;
};

// Both ends must agree to within 0.00001, which absorbs float rounding yet still separates
// settings such as 0.2 and 0.6.
bool Same(ParticleRange range, float min, float max) {
  return std::abs(range.min - min) < 1e-5f && std::abs(range.max - max) < 1e-5f;
}
// The x or z (axis 0 or 2) of a vector range.
ParticleRange Axis(const engine::ParticleRange3& range, int axis) {
  // Axis 1 gives y, used below for the clouds' height and vertical velocity; any number other than
  // 0 and 1 gives z.
  const auto pick = [axis](const Vector3& v) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; };
  return {pick(range.min), pick(range.max)};
}

TEST_F(WeatherTest, EachDaySetsItsRowAndKeepsWhatItDoesNotName) {
  struct Row {
    int maxParticles;
    ParticleRange rate;
    // Velocity x and z, size x, y and z; a negative min: not named, kept.
    ParticleRange velocityX, velocityZ, sizeX, sizeY, sizeZ;
  };
  // A negative minimum can serve as the mark because no setting in the table is negative; 0..0 is
  // a real setting and is compared as such.
  const ParticleRange kept{-1.0f, -1.0f};
  // Keyed by day and variant, where true is variant A. Only SemiCloudy and Cloudy have a second
  // variant, which swaps the x and z values, so five days make seven rows.
  const std::map<std::pair<Day, bool>, Row> rows = {
      {{Day::Sunny, true}, {100, {0, 0.2f}, kept, kept, kept, kept, kept}},
      {{Day::SemiCloudy, true}, {500, {0.2f, 1}, {0, 0}, {0.2f, 0.6f}, {1, 1}, {1, 1}, {1, 1.7f}}},
      {{Day::SemiCloudy, false}, {500, {0.2f, 1}, {0.2f, 0.6f}, {0, 0}, {1, 1.7f}, {1, 1}, {1, 1}}},
      {{Day::Cloudy, true}, {100, {8, 20}, {0, 0}, {0.2f, 0.6f}, {2, 2}, {1, 1}, {2, 2.7f}}},
      {{Day::Cloudy, false}, {100, {8, 20}, {0.2f, 0.6f}, {0, 0}, {2, 2.7f}, {1, 1}, {2, 2}}},
      {{Day::Rainy, true}, {40, {10, 10}, {0, 0}, {0, 0}, {20, 20}, {1, 1.5f}, {20, 20}}},
      {{Day::Storm, true}, {40, {10, 10}, {0, 0}, {0, 0}, {20, 20}, {1, 1.5f}, {20, 20}}},
  };
  // No row holds a 7, so a 7 found after a draw proves that the day did not write that value.
  const Vector3 sentinel{7, 7, 7};
  const auto draws = [&](std::uint32_t seed) {
    // Restarts the random sequence, so a second call with the same seed can be compared with the
    // first.
    engine::Random::InitState(seed);
    std::vector<Day> days;
    std::set<std::pair<Day, bool>> seen;
    for (int i = 0; i < 200; ++i) {
      // Reset before every draw; otherwise values left by the previous day would pass for ones
      // this day had set, and kept values could not be told apart.
      clouds->velocityOverLifetime = {sentinel, sentinel};
      clouds->startSize = {sentinel, sentinel};
      rain->maxParticles = 1234;
      rain->rateOverTime = {55, 55};
      weather->NewDayWeather(Day::Storm);
      const Day day = weather->DayWeather;
      days.push_back(day);
      // Variant A leaves the clouds' x velocity at 0; the rows without variants count as A.
      const bool a = day == Day::Sunny || clouds->velocityOverLifetime.max.x == 0.0f;
      seen.insert({day, a});
      // A combination outside the table, such as Rainy with x velocity, is reported and skipped,
      // since there is no row to read.
      const auto row = rows.find({day, a});
      if (row == rows.end()) {
        ADD_FAILURE() << "day " << static_cast<int>(day) << " drawn";
        continue;
      }
      const Row& r = row->second;
      const std::string where = "draw " + std::to_string(i) + ", day " + std::to_string(static_cast<int>(day));
      EXPECT_EQ(clouds->maxParticles, r.maxParticles) << where;
      EXPECT_TRUE(Same(clouds->rateOverTime, r.rate.min, r.rate.max)) << where;
      const std::pair<ParticleRange, ParticleRange> named[] = {
          {Axis(clouds->velocityOverLifetime, 0), r.velocityX}, {Axis(clouds->velocityOverLifetime, 2), r.velocityZ},
          {Axis(clouds->startSize, 0), r.sizeX},                {Axis(clouds->startSize, 1), r.sizeY},
          {Axis(clouds->startSize, 2), r.sizeZ}};
      for (const auto& [got, want] : named) {
        // For example, Sunny's x velocity is marked as kept and must still read 7..7, while
        // SemiCloudy's variant A must read 0..0.
        const ParticleRange expected = want.min < 0 ? ParticleRange{7, 7} : want;
        EXPECT_TRUE(Same(got, expected.min, expected.max)) << where << ": " << got.min << ".." << got.max;
      }
      EXPECT_TRUE(Same(Axis(clouds->velocityOverLifetime, 1), 7, 7)) << where << ": no day names the y velocity";
      const bool wet = day == Day::Rainy || day == Day::Storm;
      EXPECT_EQ(rain->gameObject()->activeSelf(), wet) << where;
      EXPECT_EQ(rain->isPlaying(), wet) << where;
      // Only a storm writes the rain's own amounts. A rainy day shows the rain but leaves the 1234
      // set above.
      if (day == Day::Storm) {
        EXPECT_EQ(rain->maxParticles, 10000);
        EXPECT_TRUE(Same(rain->rateOverTime, 800, 800));
      } else {
        EXPECT_EQ(rain->maxParticles, 1234) << where << ": the rain's own settings kept";
      }
      if (wet) {
        // Although the rain hangs from the camera, it must sit at world height 0 straight below
        // it, not at the camera's own height.
        const Vector3 eye = hub->camControl->Cam()->transform()->position();
        const Vector3 at = rain->transform()->position();
        EXPECT_NEAR(at.x, eye.x, 1e-3f);
        EXPECT_NEAR(at.y, 0.0f, 1e-3f);
        EXPECT_NEAR(at.z, eye.z, 1e-3f);
      }
    }
    // Without this a row that was not drawn would go unchecked. Seven combinations must turn up,
    // and one outside the table would also upset the count.
    EXPECT_EQ(seen.size(), rows.size()) << "every day and variant seen in 200 draws";
    return days;
  };
  const std::vector<Day> first = draws(31);
  // The second run begins under the weather the first one ended with, so equal lists also show
  // that the days follow from the seed and not from the current day.
  EXPECT_EQ(draws(31), first) << "the same seed, the same days";
}

TEST_F(WeatherTest, AStormsRainAndCloudsStayWhereTheNextDayDoesNotNameThem) {
  DrawPair(Day::Storm, Day::Sunny);
  EXPECT_FALSE(rain->gameObject()->activeSelf());
  EXPECT_FALSE(rain->isEmitting());
  // The amount and rate are Sunny's own: a storm would have left 40 particles at a rate of 10.
  EXPECT_EQ(clouds->maxParticles, 100);
  EXPECT_TRUE(Same(clouds->rateOverTime, 0, 0.2f));
  // From here on the values are the storm's velocities and sizes, still in place because Sunny's
  // row does not name them.
  EXPECT_TRUE(Same(Axis(clouds->velocityOverLifetime, 0), 0, 0));
  EXPECT_TRUE(Same(Axis(clouds->velocityOverLifetime, 2), 0, 0));
  EXPECT_TRUE(Same(Axis(clouds->startSize, 0), 20, 20));
  EXPECT_TRUE(Same(Axis(clouds->startSize, 1), 1, 1.5f));
  EXPECT_TRUE(Same(Axis(clouds->startSize, 2), 20, 20));

  DrawPair(Day::Storm, Day::Rainy);
  EXPECT_TRUE(rain->gameObject()->activeSelf());
  EXPECT_TRUE(rain->isPlaying());
  // Rainy does not set the rain's amounts, so it pours as hard as the storm before it.
  EXPECT_EQ(rain->maxParticles, 10000);
  EXPECT_TRUE(Same(rain->rateOverTime, 800, 800));
  // A minute is twice the longest wait between tries, so a storm routine left running would show
  // itself.
  EXPECT_TRUE(Tries(60.0f).empty()) << "a rainy day strikes no lightning";
}

TEST_F(WeatherTest, StrikesLandOnTheGroundOnlyAndOneRoutineTriesEvery8To30Seconds) {
  // The tavern's dancing ground is walkable; the lake is not.
  const Vector3 ground{-60.0f, 0.1f, -14.0f};
  const Vector3 lake{110.0f, 0.1f, -75.0f};
  engine::NavMeshHit hit;
  // Proves the premise first: there is mesh within 0.2 of the ground point and none within 1 of
  // the lake point, whatever the area.
  ASSERT_TRUE(engine::NavMesh::SamplePosition(ground, hit, 0.2f, 1));
  ASSERT_FALSE(engine::NavMesh::SamplePosition(lake, hit, 1.0f, engine::NavMesh::AllAreas));
  // A refused strike returns false and must not bring out a copy from the pool either.
  EXPECT_FALSE(weather->StrikeAt(lake));
  EXPECT_EQ(StrikesShown(), 0);
  ASSERT_TRUE(weather->StrikeAt(ground));
  ASSERT_EQ(StrikesShown(), 1);
  for (const auto& copies : weather->lightnings->pooledItems)
    for (const auto& copy : copies)
      if (copy && copy->activeSelf()) {
        EXPECT_EQ(copy->name(), "Lightning");
        EXPECT_LT(Vector3::Distance(copy->transform()->position(), ground), 1e-3f);
        // The copy's forward axis points straight up, so the effect is turned on end where it
        // lands.
        EXPECT_LT(Vector3::Distance(copy->transform()->forward(), Vector3::up()), 1e-3f) << "stood up";
      }
  engine->RunSeconds(0.5);
  EXPECT_EQ(StrikesShown(), 0) << "a strike lasts a moment";

  // Two storm days in a row: still one try at a time, 8 to 30 s apart, struck or not.
  DrawPair(Day::Storm, Day::Storm);
  std::vector<float> tries = Tries(400.0f);
  // With waits of at most 30 s, tries fall no later than 30, 60 and so on to 390, which makes at
  // least 13 in 400 s; 12 leaves one to spare.
  ASSERT_GE(tries.size(), 12u);
  for (std::size_t i = 1; i < tries.size(); ++i) {
    // A second routine would drop its tries between those of the first and so give gaps under 8 s.
    // The 0.05 allows for times being noted by frame.
    EXPECT_GE(tries[i] - tries[i - 1], 8.0f - 0.05f) << i;
    EXPECT_LE(tries[i] - tries[i - 1], 30.0f + 0.05f) << i;
  }

  // The weather switched off ends the storm at once.
  hub->gameOptions->UpdateEnviromentweather(false);
  EXPECT_FALSE(rain->gameObject()->activeSelf());
  EXPECT_FALSE(clouds->gameObject()->activeSelf());
  // Four times the longest wait passes without a new point, so the routine has ended and is not
  // merely between tries.
  EXPECT_TRUE(Tries(120.0f).empty());
  EXPECT_EQ(StrikesShown(), 0);
}

TEST_F(WeatherTest, TheMenusPauseWorksOnlyWithTheWeatherOn) {
  DrawPair(Day::Sunny, Day::Rainy);
  // Only the stored preference changes here. UpdateEnviromentweather(false) would hide the clouds
  // and rain itself, leaving nothing for the pause call to be tested on.
  engine::PlayerPrefs::SetString("EnviromentWeather", "disabled");
  weather->PauseEnviromentState(true);
  EXPECT_TRUE(clouds->isPlaying());
  EXPECT_TRUE(rain->isPlaying());
  engine::PlayerPrefs::SetString("EnviromentWeather", "active");
  weather->PauseEnviromentState(true);
  EXPECT_TRUE(clouds->isPaused());
  EXPECT_TRUE(rain->isPaused());
  weather->PauseEnviromentState(false);
  EXPECT_TRUE(clouds->isPlaying());
  EXPECT_TRUE(rain->isPlaying());
}

TEST_F(WeatherTest, TheRainsDensityChangesEveryMinute) {
  DrawPair(Day::Sunny, Day::Rainy);
  const ParticleRange set = rain->rateOverTime;
  // Stops just short of the first change; the 3 s run in the loop's first round then carries play
  // past the minute, to 61 s.
  engine->RunSeconds(58.0);
  EXPECT_TRUE(Same(rain->rateOverTime, set.min, set.max));
  std::vector<float> ceilings;
  for (int minute = 0; minute < 3; ++minute) {
    // The later rounds look at 121 s and 181 s, each shortly after another change. The minimum is
    // fixed at 1000 while the maximum lies between 10000 and 50000.
    engine->RunSeconds(minute == 0 ? 3.0 : 60.0);
    EXPECT_EQ(rain->rateOverTime.min, 1000.0f);
    EXPECT_GE(rain->rateOverTime.max, 10000.0f);
    EXPECT_LE(rain->rateOverTime.max, 50000.0f);
    ceilings.push_back(rain->rateOverTime.max);
  }
  // Neighbouring minutes must differ, which shows that the maximum is drawn anew and not set once.
  EXPECT_NE(ceilings[0], ceilings[1]);
  EXPECT_NE(ceilings[1], ceilings[2]);
}

}  // namespace
