// The UFO on the first map: one comes every 10 to 30 minutes whether or not another is about (up to
// three), wanders its hundred moves and then hovers, still tappable; a tap mid-move flies it off from
// where it is and puts it back in its pool, ready to be tapped again; a building it touches pushes its
// target away.
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Object.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweener.h"
#include "game/assets/PoolingSystem.h"
#include "game/combat/EnemyController.h"
#include "game/interface/MoveRandomDirection.h"
#include "game/interface/UfoManager.h"
#include "game/kingdom/InGameEventManager.h"
#include "tests/game/interface/FirstMapScene.h"

namespace {

using engine::Vector3;

class UfoTest : public FirstMapScene {
 protected:
  std::string Slot() const override { return "UPDATE Kingdom SET Name = 'Aldmoor', NewGame = 0, Map = 1;"; }
  void SetUp() override {
    FirstMapScene::SetUp();
    if (HasFatalFailure()) return;
    if (hub->enemyControl) hub->enemyControl->StopAllCoroutines();
    if (hub->InGameEventManager) hub->InGameEventManager->StopAllCoroutines();
    manager = engine::FindObjectOfType<UfoManager>();
    ASSERT_TRUE(manager && manager->ufoSpawner);
    pool = manager->ufoSpawner.get();
    ASSERT_EQ(pool->transform()->position(), Vector3{});
  }
  engine::GameObject* HandOut(const Vector3& at) {
    engine::GameObject* ufo = pool->InstantiateAPS("UFO", at, engine::Quaternion::identity());
    EXPECT_TRUE(ufo);
    return ufo;
  }
  int About() const {
    int shown = 0;
    for (const auto& copies : pool->pooledItems)
      for (const auto& copy : copies) shown += copy && copy->activeSelf() ? 1 : 0;
    return shown;
  }
  static bool Moving(engine::GameObject* ufo) {
    auto* tweens = ufo->GetComponent<engine::Tweener>();
    return tweens && tweens->playingCount() > 0;
  }

  UfoManager* manager = nullptr;
  PoolingSystem* pool = nullptr;
};

TEST_F(UfoTest, OneComesEvery10To30MinutesWhetherOrNotOneIsAbout) {
  engine::LogCapture log;
  engine->SetFrameStep(0.25);
  std::vector<float> arrivals;
  std::vector<int> about;
  const float end = engine::Time::time() + 4000.0f;
  std::size_t heard = 0;
  while (engine::Time::time() < end && arrivals.size() < 3) {
    engine->Tick();
    for (; heard < log.lines().size(); ++heard) {
      const std::string& text = log.lines()[heard].text;
      if (!text.starts_with("ufo: one comes to (")) continue;
      float x = 0, y = 0, z = 0, t = 0;
      ASSERT_EQ(std::sscanf(text.c_str(), "ufo: one comes to (%f, %f, %f) at %f s", &x, &y, &z, &t), 4) << text;
      EXPECT_LE(std::abs(x), 300.0f);
      EXPECT_LE(std::abs(z), 300.0f);
      EXPECT_EQ(y, 50.0f);
      arrivals.push_back(t);
      about.push_back(About());
    }
  }
  ASSERT_GE(arrivals.size(), 2u) << log.Text();
  for (std::size_t i = 1; i < arrivals.size(); ++i) {
    EXPECT_GE(arrivals[i] - arrivals[i - 1], 600.0f - 0.3f);
    EXPECT_LE(arrivals[i] - arrivals[i - 1], 1800.0f + 0.3f);
  }
  EXPECT_EQ(about[0], 1);
  EXPECT_EQ(about[1], 2) << "the first still hovers when the second comes";
}

// Untapped UFOs hover for good: a night left running would gather one more every 10 to 30 minutes, and
// the pool a copy more each time. At most three are about; a tapped one makes room for the next.
TEST_F(UfoTest, NoMoreThanThreeAboutAndThePoolKeepsItsCopies) {
  const auto copies = [this] {
    std::size_t n = 0;
    for (const auto& list : pool->pooledItems) n += list.size();
    return n;
  };
  ASSERT_EQ(manager->mostAbout, 3);
  EXPECT_EQ(copies(), 3u) << "the pool makes its three at the start";
  engine::GameObject* first = HandOut({20, 50, 30});
  HandOut({-20, 50, 30});
  HandOut({20, 50, -30});
  ASSERT_EQ(manager->UfosAbout(), 3);
  engine::LogCapture log;
  engine->SetFrameStep(0.25);
  engine->RunSeconds(1900.0);
  EXPECT_NE(log.Text().find("ufo: 3 are about already, none comes"), std::string::npos) << log.Text();
  EXPECT_EQ(log.Text().find("ufo: one comes"), std::string::npos);
  EXPECT_EQ(manager->UfosAbout(), 3);
  EXPECT_EQ(copies(), 3u);
  first->SetActive(false);
  log.Clear();
  engine->RunSeconds(1900.0);
  EXPECT_NE(log.Text().find("ufo: one comes"), std::string::npos) << log.Text();
  EXPECT_EQ(manager->UfosAbout(), 3);
  EXPECT_EQ(copies(), 3u) << "the freed copy goes out again";
}

TEST_F(UfoTest, AHundredMovesThenItHoversStillTappable) {
  engine::GameObject* ufo = HandOut({20, 50, 30});
  auto* mover = ufo->GetComponent<MoveRandomDirection>();
  const auto* trigger = ufo->GetComponent<engine::Collider>();
  const auto byBuilding = [trigger] {
    for (const engine::Collider* other : trigger->touching())
      if (other->gameObject()->CompareTag("Building")) return true;
    return false;
  };
  int moves = 0;
  bool wasMoving = false;
  float started = -1.0f;
  const float end = engine::Time::time() + 400.0f;
  while (engine::Time::time() < end) {
    const Vector3 before = ufo->transform()->position();
    const bool pushed = byBuilding();
    engine->Tick();
    const bool moving = Moving(ufo);
    if (moving && !wasMoving) {
      ++moves;
      const Vector3 target = mover->randomdirection;
      EXPECT_EQ(target.y, 0.0f);
      if (!pushed && !byBuilding()) {
        // Offsets -100 to 99 from where it stood, in whole metres.
        for (const float d : {target.x - before.x, target.z - before.z}) {
          EXPECT_GE(d, -100.0f - 1e-2f);
          EXPECT_LE(d, 99.0f + 1e-2f);
          EXPECT_NEAR(d, std::round(d), 1e-2f);
        }
      }
      EXPECT_GE(mover->moveTime, 1.0f);
      EXPECT_LE(mover->moveTime, 2.0f);
      if (started >= 0.0f) {
        // The last move took its time, plus the frames between moves.
        EXPECT_GE(engine::Time::time() - started, 1.0f);
        EXPECT_LE(engine::Time::time() - started, 2.0f + 0.2f);
      }
      started = engine::Time::time();
    }
    wasMoving = moving;
  }
  EXPECT_EQ(moves, 100);
  EXPECT_EQ(mover->auxCounter, 0) << "its count starts again, for the next showing";
  const Vector3 still = ufo->transform()->position();
  engine->RunSeconds(10.0);
  EXPECT_EQ(ufo->transform()->position(), still);
  EXPECT_TRUE(ufo->GetComponent<engine::Collider>()->enabled()) << "still tappable";
}

TEST_F(UfoTest, ATapMidMoveFliesOffFromThereAndTheNextShowingIsTappable) {
  engine::GameObject* ufo = HandOut({-20, 50, 40});
  auto* mover = ufo->GetComponent<MoveRandomDirection>();
  ASSERT_TRUE(engine->RunUntil([&] { return Moving(ufo); }, 100));
  engine->RunSeconds(0.5);
  ASSERT_TRUE(Moving(ufo));
  const Vector3 tapped = ufo->transform()->position();
  const Vector3 away = mover->randomdirection * 10.0f;
  // What the touch handler does with a tap on the UFO.
  mover->MoveOutOfScreen();
  ufo->GetComponent<engine::Collider>()->SetEnabled(false);
  engine->RunSeconds(1.0);
  const Vector3 now = ufo->transform()->position();
  // On the way from where it was tapped to ten times its target, not to the old target.
  const Vector3 line = away - tapped;
  const Vector3 off = now - tapped;
  const float along = Vector3::Dot(off, line) / Vector3::Dot(line, line);
  EXPECT_GT(along, 0.0f);
  EXPECT_LT(along, 0.5f);
  EXPECT_LT((off - line * along).magnitude(), 0.05f * line.magnitude());
  engine->RunSeconds(1.1);
  EXPECT_FALSE(ufo->activeSelf()) << "back in its pool";
  EXPECT_EQ(mover->auxCounter, 0);
  EXPECT_EQ(HandOut({0, 50, 0}), ufo) << "the same copy handed out again";
  EXPECT_TRUE(ufo->GetComponent<engine::Collider>()->enabled());
}

TEST_F(UfoTest, ABuildingItTouchesPushesItsTargetAway) {
  engine::GameObject* tavern = engine::GameObject::Find("Tavern");
  ASSERT_TRUE(tavern);
  const Vector3 centre = tavern->transform()->position();
  engine::GameObject* ufo = HandOut(centre + Vector3{2, 0, 1});
  auto* mover = ufo->GetComponent<MoveRandomDirection>();
  ASSERT_TRUE(engine->RunUntil([&] { return Moving(ufo); }, 100));
  const Vector3 pushed = mover->randomdirection;
  EXPECT_NEAR(pushed.x, centre.x + 4.0f, 0.05f);
  EXPECT_NEAR(pushed.z, centre.z + 2.0f, 0.05f);
  EXPECT_EQ(pushed.y, 0.0f);
}

}  // namespace
