#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Core.h"
#include "engine/tween/Tweener.h"

using engine::Ease;
using engine::Tweener;
using engine::TweenSequence;

namespace {

class TweenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine = std::make_unique<engine::Engine>();
    engine->SetFrameStep(0.05);
    building = engine::GameObject::Create("House");
  }

  float Height() const { return building->transform()->localPosition().y; }

  std::unique_ptr<engine::Engine> engine;
  engine::GameObject* building = nullptr;
};

// The placement bounce: up to 3 in 0.2 s easing out along a circle, down to 0 in 0.2 s, then the
// callback, each at its game time.
TEST_F(TweenTest, ATwoStepBounceFollowsItsEaseAndCallsBackAtTheEnd) {
  std::vector<double> calls;
  const auto note = [&calls] { calls.push_back(engine::Time::timeAsDouble()); };
  const int id = Tweener::Of(building)->Play(TweenSequence::LocalHeight(building->transform())
                                                 .To(3, 0.2f, Ease::OutCircular)
                                                 .Call(note)
                                                 .To(0, 0.2f)
                                                 .Call(note));
  struct Sample {
    int frames;  // of 0.05 s
    float height;
  };
  // Out-circular at half time is sqrt(1 - 0.5^2) = 0.866 of the way; the way down is linear.
  for (const Sample& s : {Sample{1, 3 * std::sqrt(1 - 0.75f * 0.75f)}, Sample{1, 3 * std::sqrt(0.75f)},
                          Sample{2, 3.0f}, Sample{2, 1.5f}}) {
    engine->RunFrames(s.frames);
    EXPECT_NEAR(Height(), s.height, 1e-3) << "at " << engine::Time::timeAsDouble();
  }
  EXPECT_EQ(calls.size(), 1u);
  EXPECT_TRUE(Tweener::Of(building)->IsPlaying(id));
  engine->RunFrames(2);
  EXPECT_EQ(Height(), 0.0f);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_NEAR(calls[0], 0.2, 1e-9);
  EXPECT_NEAR(calls[1], 0.4, 1e-9);
  EXPECT_FALSE(Tweener::Of(building)->IsPlaying(id));
  EXPECT_EQ(Tweener::Of(building)->playingCount(), 0);
}

TEST_F(TweenTest, LeftOverTimeGoesToTheNextStepAndAKilledSequenceStops) {
  float value = 10;
  std::vector<double> calls;
  TweenSequence sequence([&value] { return value; }, [&value](float v) { value = v; });
  sequence.To(0, 0.03f)
      .Wait(0.04f)
      .Call([&calls] { calls.push_back(engine::Time::timeAsDouble()); })
      .To(5, 1.0f);
  auto* tweener = Tweener::Of(building);
  const int id = tweener->Play(std::move(sequence));
  // Frames of 0.05 s: the 0.03 s move and the 0.04 s wait end inside the second frame (0.07 s).
  engine->RunFrames(1);
  EXPECT_EQ(value, 0.0f);
  EXPECT_TRUE(calls.empty());
  engine->RunFrames(1);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_NEAR(calls[0], 0.1, 1e-9);
  EXPECT_NEAR(value, 5 * 0.03f, 1e-3);  // 0.03 s into the last move
  tweener->Kill(id);
  engine->RunFrames(5);
  EXPECT_NEAR(value, 5 * 0.03f, 1e-3);
  EXPECT_EQ(tweener->playingCount(), 0);
}

}  // namespace
