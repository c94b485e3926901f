// Scripted animation sequences on a stepped clock: pass lengths, looping drift, the shared playing flag,
// and the return to the starting state.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/interface/SimpleAnimationSequence.h"

namespace {

using engine::Vector3;
using namespace SimpleAnimation;

// The holder stays inactive until a test has filled the sequence's lists and flags, because
// switching it on is what starts the lists marked to play on enable. The animated box is a
// separate object, so it stays active and readable when a test switches the holder off.
class AnimationSequenceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fixed step of 0.01 s makes a pass of 1 s about 100 frames long, whatever the real time
    // taken, so the checks below can sit a tenth of a second either side of a pass's end.
    engine.SetFrameStep(0.01);
    box = engine::GameObject::Create("Box");
    holder = engine::GameObject::Create("Holder");
    holder->SetActive(false);
    sequence = holder->AddComponent<SimpleAnimationSequence>();
  }
  SimpleAnimationMove Move(Vector3 value, MoveType type, float dur, float delay = 0) {
    SimpleAnimationMove m;
    m.objToAnimate = box;
    m.moveValue = value;
    m.moveType = type;
    m.dur = dur;
    m.startDelay = delay;
    return m;
  }
  SimpleAnimationScale Scale(Vector3 value, float dur) {
    SimpleAnimationScale s;
    s.objToAnimate = box;
    s.scaleValue = value;
    s.dur = dur;
    return s;
  }

  engine::Engine engine;
  engine::GameObject* box = nullptr;
  engine::GameObject* holder = nullptr;
  SimpleAnimationSequence* sequence = nullptr;
};

// The expected length is the sum of delays and durations: 1 + (0.5 + 1) + 2 = 4.5 s. The checks
// fall at 1.0 s (first move over), 2.5 s (second over), 4.4 s (third still running) and 4.6 s
// (pass over).
TEST_F(AnimationSequenceTest, APassLastsItsDelaysAndDurationsAndEndsAtItsTargets) {
  sequence->moveAnimations = {Move({1, 0, 0}, MoveType::MoveTo, 1), Move({0, 2, 0}, MoveType::MoveBy, 1, 0.5f),
                              Move({5, 5, 5}, MoveType::MoveTo, 2)};
  sequence->doMoveOnEnable = true;
  holder->SetActive(true);
  EXPECT_FLOAT_EQ(sequence->delayBeforeLoopMove, 4.5f);
  EXPECT_TRUE(sequence->playingAnimations);
  engine.RunSeconds(1.0);
  EXPECT_NEAR(box->transform()->position().x, 1.0f, 1e-3f);
  engine.RunSeconds(1.5);
  EXPECT_NEAR(box->transform()->position().y, 2.0f, 1e-3f) << "by 2 from where the step before ended";
  engine.RunSeconds(1.9);
  EXPECT_TRUE(sequence->playingAnimations);
  engine.RunSeconds(0.2);
  EXPECT_EQ(box->transform()->position(), Vector3(5, 5, 5));
  EXPECT_FALSE(sequence->playingAnimations) << "cleared once the pass is over";
}

// A pass lasts 0.5 s and adds 1 to x, so x is about 1, 2 and 3 after the three rounds. The
// tolerance of 0.05 leaves room for a frame more or less at the boundary between two passes.
TEST_F(AnimationSequenceTest, ALoopingMoveByDriftsOneStepEachPassAndIsNeverRefused) {
  sequence->moveAnimations = {Move({1, 0, 0}, MoveType::MoveBy, 0.5f)};
  sequence->loopMoveAnimations = true;
  sequence->doMoveOnEnable = true;
  holder->SetActive(true);
  for (int pass = 1; pass <= 3; ++pass) {
    engine.RunSeconds(0.5);
    EXPECT_NEAR(box->transform()->position().x, static_cast<float>(pass), 0.05f) << "pass " << pass;
  }
  EXPECT_GE(sequence->loopCountMove, 2);

  // The counters are never reset: switched off and on, the list goes on from where it was.
  holder->SetActive(false);
  // The box keeps the drift of about 3 because returning to the start was not asked for. Another
  // 0.52 s holds roughly one more pass, which takes x well beyond 3.5.
  holder->SetActive(true);
  engine.RunSeconds(0.52);
  EXPECT_GT(box->transform()->position().x, 3.5f);
}

TEST_F(AnimationSequenceTest, OneFlagForAllKindsRefusesWhatDoesNotLoopWhileAnythingPlays) {
  sequence->moveAnimations = {Move({3, 0, 0}, MoveType::MoveTo, 1)};
  sequence->scaleAnimations = {Scale({2, 2, 2}, 1)};
  sequence->doMoveOnEnable = true;
  sequence->doScaleOnEnable = true;
  // Both lists are marked to play on enable, but the moves take the shared flag first and the
  // scalings do not loop, so the box ends at x = 3 with its scale still one.
  holder->SetActive(true);
  engine.RunSeconds(1.1);
  EXPECT_NEAR(box->transform()->position().x, 3.0f, 1e-3f);
  EXPECT_EQ(box->transform()->localScale(), Vector3::one()) << "the scalings were refused";

  // Played again during its pass, a list is ignored; after its length it is taken.
  sequence->moveAnimations = {Move({1, 0, 0}, MoveType::MoveBy, 1)};
  sequence->PlayMoveAnimations();
  engine.RunSeconds(0.5);
  // This call comes 0.5 s into a pass of 1 s. Had it been taken, x would go beyond 3 + 1 = 4; the
  // call after the pass is over is taken and brings it to 5.
  sequence->PlayMoveAnimations();
  engine.RunSeconds(0.6);
  EXPECT_NEAR(box->transform()->position().x, 4.0f, 1e-3f);
  sequence->PlayMoveAnimations();
  engine.RunSeconds(1.1);
  EXPECT_NEAR(box->transform()->position().x, 5.0f, 1e-3f);

  // A looping kind plays while the flag is set; an empty list sets it for good.
  sequence->scaleAnimations[0].scaleValue = {3, 3, 3};
  sequence->loopScaleAnimations = true;
  sequence->moveAnimations.clear();
  // With no moves there is no pass whose end would clear the flag, so it stays set and the
  // scalings that follow get through only because they loop.
  sequence->PlayMoveAnimations();
  EXPECT_TRUE(sequence->playingAnimations);
  sequence->PlayScaleAnimations();
  engine.RunSeconds(1.05);
  EXPECT_NEAR(box->transform()->localScale().x, 3.0f, 1e-3f);
}

TEST_F(AnimationSequenceTest, ReturningToTheStartPutsTheObjectsBackWhenSwitchedOff) {
  box->transform()->SetPosition({2, 0, 0});
  box->transform()->SetLocalScale({0.5f, 0.5f, 0.5f});
  sequence->moveAnimations = {Move({9, 0, 0}, MoveType::MoveTo, 1)};
  // The first scaling has no duration and so jumps to 0.9, then the second grows to 1 in 0.2 s;
  // looping makes it a pulse.
  sequence->scaleAnimations = {Scale({0.9f, 0.9f, 0.9f}, 0), Scale({1, 1, 1}, 0.2f)};
  sequence->loopScaleAnimations = true;
  sequence->doMoveOnEnable = true;
  sequence->doScaleOnEnable = true;
  sequence->returnToInitialState = true;
  holder->SetActive(true);
  // After 0.5 s the move is still under way and the pulse has gone round more than once, so the
  // old position and scale can come back only from values remembered at the start.
  engine.RunSeconds(0.5);
  holder->SetActive(false);
  EXPECT_EQ(box->transform()->position(), Vector3(2, 0, 0));
  EXPECT_EQ(box->transform()->localScale(), Vector3(0.5f, 0.5f, 0.5f));
  EXPECT_FALSE(sequence->playingAnimations);
}

}  // namespace
