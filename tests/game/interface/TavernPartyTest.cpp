// The tavern's night on the first map: the lamps follow the sun's intensity at each check (0.2 counts as
// night), the ten figures walk the real navigation mesh to their ring, four of them take turns to dance
// a solo at the centre, and the day hides it all; a night back in the middle of a solo has one dancer.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "game/combat/EnemyController.h"
#include "game/interface/SunMoon.h"
#include "game/interface/TavernLights.h"
#include "game/kingdom/InGameEventManager.h"
#include "tests/game/interface/FirstMapScene.h"

namespace {

using engine::Vector3;

class TavernPartyTest : public FirstMapScene {
 protected:
  std::string Slot() const override { return "UPDATE Kingdom SET Name = 'Aldmoor', NewGame = 0, Map = 1;"; }
  void SetUp() override {
    FirstMapScene::SetUp();
    if (HasFatalFailure()) return;
    if (hub->enemyControl) hub->enemyControl->StopAllCoroutines();
    if (hub->InGameEventManager) hub->InGameEventManager->StopAllCoroutines();
    tavern = engine::FindObjectOfType<TavernLights>();
    ASSERT_TRUE(tavern);
    ASSERT_EQ(tavern->gameObject()->name(), "Tavern");
    ASSERT_EQ(tavern->positions.size(), 11u);
    sun = hub->SunLight.get();
    ASSERT_EQ(tavern->Sun.get(), sun);
  }
  // The sun held at `intensity` (the cycle no longer writes it).
  void HoldSun(float intensity) {
    hub->Day->SetEnabled(false);
    sun->intensity = intensity;
  }
  bool Lit() const { return tavern->Lamps->activeSelf(); }
  Vector3 At(int i) const { return tavern->Agents[i]->transform()->position(); }
  float FromPlace(int i) const { return Vector3::Distance(At(i), tavern->positions[i]->position()); }
  float FromCentre(int i) const { return Vector3::Distance(At(i), tavern->partyPositionCenter->position()); }
  // The figure dancing now and its dance (1 to 5), or -1.
  std::pair<int, int> Dancing() const {
    for (int i = 0; i < 10; ++i)
      for (int n = 1; n <= 5; ++n)
        if (tavern->PartyAnimators[i]->GetBool("Dance" + std::to_string(n))) return {i, n};
    return {-1, 0};
  }
  int Dancers() const {
    int count = 0;
    for (int i = 0; i < 10; ++i)
      for (int n = 1; n <= 5; ++n) count += tavern->PartyAnimators[i]->GetBool("Dance" + std::to_string(n)) ? 1 : 0;
    return count;
  }

  TavernLights* tavern = nullptr;
  engine::Light* sun = nullptr;
};

TEST_F(TavernPartyTest, TheChecksFollowTheSunFrom30SecondsOn) {
  // The cycle off holds the sun at 0.6: no party however long.
  engine->RunSeconds(70.0);
  EXPECT_FALSE(Lit());
  EXPECT_FALSE(tavern->partyStarted);

  struct Case {
    float intensity;
    bool night;
  };
  for (const Case& c : {Case{0.2f, true}, Case{0.21f, false}, Case{0.0f, true}, Case{0.6f, false}}) {
    HoldSun(c.intensity);
    engine->RunSeconds(tavern->checkinterval + 0.1);
    EXPECT_EQ(Lit(), c.night) << c.intensity;
    EXPECT_EQ(tavern->partyStarted, c.night) << c.intensity;
    EXPECT_EQ(tavern->PartyPeople->activeSelf(), c.night) << c.intensity;
  }
}

TEST_F(TavernPartyTest, NothingChangesBeforeTheFirstCheck) {
  ASSERT_LT(engine::Time::time(), 25.0f);
  HoldSun(0.0f);
  engine->RunUntil([] { return engine::Time::time() >= 29.5f; }, 100000);
  EXPECT_FALSE(Lit());
  engine->RunSeconds(1.2);
  EXPECT_TRUE(Lit());
}

TEST_F(TavernPartyTest, TheTenTakeTheirPlacesAndFourTakeTurnsToDance) {
  HoldSun(0.1f);
  ASSERT_TRUE(engine->RunUntil([this] { return Lit(); }, 2000));
  // All ten walk into the ring (and stop walking there) before the first solo.
  std::vector<bool> arrived(10, false);
  ASSERT_TRUE(engine->RunUntil(
      [&] {
        for (int i = 0; i < 10; ++i)
          if (FromPlace(i) < 0.3f && !tavern->PartyAnimators[i]->GetBool("Walking")) arrived[i] = true;
        return std::count(arrived.begin(), arrived.end(), true) == 10 || Dancing().first >= 0;
      },
      3000));
  EXPECT_EQ(std::count(arrived.begin(), arrived.end(), true), 10);

  // Five solos: figures 7 to 10 and the seventh again, each at the centre for its dance's length.
  struct Solo {
    int figure;
    int dance;
    float started;
    float back = -1.0f;
  };
  std::vector<Solo> solos;
  int lastFigure = -1;
  const float end = engine::Time::time() + 260.0f;
  while (engine::Time::time() < end && (solos.size() < 5 || solos.back().back < 0.0f)) {
    engine->Tick();
    ASSERT_LE(Dancers(), 1);
    const auto [figure, dance] = Dancing();
    if (figure >= 0 && (solos.empty() || solos.back().back >= 0.0f)) {
      EXPECT_LT(FromCentre(figure), 0.4f) << "figure " << figure + 1 << " dances at the centre";
      solos.push_back({figure, dance, engine::Time::time()});
      lastFigure = figure;
    }
    if (!solos.empty() && solos.back().back < 0.0f && lastFigure >= 0 &&
        tavern->PartyAnimators[lastFigure]->GetBool("Walking") && figure < 0)
      solos.back().back = engine::Time::time();
  }
  ASSERT_EQ(solos.size(), 5u);
  const int order[] = {6, 7, 8, 9, 6};
  for (std::size_t k = 0; k < solos.size(); ++k) {
    EXPECT_EQ(solos[k].figure, order[k]) << k;
    EXPECT_GE(solos[k].dance, 1);
    EXPECT_LE(solos[k].dance, 5);
    EXPECT_NEAR(solos[k].back - solos[k].started, 1.0f + TavernLights::SoloSeconds(solos[k].dance), 0.1f) << k;
  }
  // The soloists before the last are back in their places.
  for (int i = 6; i < 10; ++i)
    if (i != solos.back().figure) {
      EXPECT_LT(FromPlace(i), 0.3f) << "figure " << i + 1 << " back in its place";
    }

  // Day: lamps and figures hidden.
  HoldSun(0.6f);
  engine->RunSeconds(tavern->checkinterval + 0.1);
  EXPECT_FALSE(Lit());
  EXPECT_FALSE(tavern->PartyPeople->activeSelf());
  EXPECT_FALSE(tavern->partyStarted);
}

TEST_F(TavernPartyTest, ANightBackMidSoloHasOneDancer) {
  tavern->checkinterval = 5.0f;
  HoldSun(0.1f);
  ASSERT_TRUE(engine->RunUntil([this] { return Dancing().first >= 0; }, 100000));
  // Day and night again while that solo runs on.
  HoldSun(0.6f);
  ASSERT_TRUE(engine->RunUntil([this] { return !Lit(); }, 1000));
  HoldSun(0.1f);
  ASSERT_TRUE(engine->RunUntil([this] { return Lit(); }, 1000));
  int most = 0;
  const float end = engine::Time::time() + 150.0f;
  while (engine::Time::time() < end) {
    engine->Tick();
    int atCentre = 0;
    for (int i = 0; i < 10; ++i) atCentre += FromCentre(i) < 1.0f ? 1 : 0;
    most = std::max({most, Dancers(), atCentre});
  }
  EXPECT_EQ(most, 1);
}

}  // namespace
