/*
 * Turns each step list into one tween sequence of waits and absolute targets, which the object's
 * Tweener plays. While building it, the Play methods carry a running target from step to step and
 * add up the length of the pass; a coroutine waits that long, then either clears playingAnimations
 * or raises the loop count and plays the list again. The three lists share that flag but have
 * their own target, count and length. OnEnable captures starting values before it plays anything,
 * and OnDisable can write them back.
 */
#include "game/interface/SimpleAnimationSequence.h"

#include <memory>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/core/WaitForSeconds.h"
#include "engine/tween/Tweener.h"

namespace SimpleAnimation {

using SimpleAnimation::SimpleAnimationSequence;

THORNVALE_COMPONENT(SimpleAnimationSequence, moveAnimations, loopMoveAnimations, doMoveOnEnable, scaleAnimations,
                    loopScaleAnimations, doScaleOnEnable, rotateAnimations, loopRotateAnimations, doRotateOnEnable,
                    returnToInitialState);

namespace {
using engine::TweenSequence;

// Copies the curve into shared ownership, so what the sequence holds does not depend on the step
// staying in its list.
std::shared_ptr<const engine::EaseCurve> CurveOf(const engine::EaseCurve& curve) {
  return std::make_shared<const engine::EaseCurve>(curve);
}
}  // namespace

// Without an object the result is the zero vector, which then serves as the starting point for a
// MoveBy.
engine::Vector3 SimpleAnimationMove::returnCorrectPositionForWorldOrLocal() const {
  const engine::GameObject* o = objToAnimate.get();
  if (!o) return {};
  return useLocalPosition ? o->transform()->localPosition() : o->transform()->position();
}

void SimpleAnimationSequence::PlayMoveAnimations() {
  // A looping list passes whatever the shared flag says, which lets LoopMove restart it.
  if (playingAnimations && !loopMoveAnimations) return;
  playingAnimations = true;
  TweenSequence sequence = TweenSequence::Empty();
  delayBeforeLoopMove = 0.0f;
  for (std::size_t i = 0; i < moveAnimations.size(); ++i) {
    const SimpleAnimationMove& step = moveAnimations[i];
    engine::Transform* t = step.objToAnimate ? step.objToAnimate->transform() : nullptr;
    // The transform is read just once, for the first step of the first pass. Later targets build
    // on the previous target, because the whole sequence is put together before anything has
    // moved.
    if (i == 0 && loopCountMove == 0) previousMoveValue = step.returnCorrectPositionForWorldOrLocal();
    // MoveBy adds to the running target and MoveTo replaces it: MoveTo x 5 followed by MoveBy x 2
    // gives targets 5 and 7.
    previousMoveValue = step.moveType == MoveType::MoveBy ? previousMoveValue + step.moveValue : step.moveValue;
    sequence.Wait(step.startDelay);
    if (t)
      sequence.To(step.useLocalPosition ? TweenSequence::Channel::LocalPosition(t) : TweenSequence::Channel::Position(t),
                  previousMoveValue, step.dur, CurveOf(step.curve));
    // Two steps with delays 0.5 and 0 and durations 1 and 2 add up to 3.5 seconds, the time Finish
    // or LoopMove waits.
    delayBeforeLoopMove += step.startDelay + step.dur;
    // The coroutine starts at the last step because only then is the total complete.
    if (i + 1 == moveAnimations.size()) {
      if (loopMoveAnimations)
        StartCoroutine(LoopMove());
      else
        StartCoroutine(Finish(delayBeforeLoopMove));
    }
  }
  engine::Tweener::Of(gameObject())->Play(std::move(sequence));
}

void SimpleAnimationSequence::PlayScaleAnimations() {
  if (playingAnimations && !loopScaleAnimations) return;
  playingAnimations = true;
  TweenSequence sequence = TweenSequence::Empty();
  delayBeforeLoopScale = 0.0f;
  for (std::size_t i = 0; i < scaleAnimations.size(); ++i) {
    const SimpleAnimationScale& step = scaleAnimations[i];
    engine::Transform* t = step.objToAnimate ? step.objToAnimate->transform() : nullptr;
    if (i == 0 && loopCountScale == 0 && t) previousScaleValue = t->localScale();
    // ScaleBy adds and does not multiply: from scale 1, two steps of 0.5 aim at 1.5 and then 2.
    previousScaleValue = step.scaleType == ScaleType::ScaleBy ? previousScaleValue + step.scaleValue : step.scaleValue;
    sequence.Wait(step.startDelay);
    if (t) sequence.To(TweenSequence::Channel::LocalScale(t), previousScaleValue, step.dur, CurveOf(step.curve));
    delayBeforeLoopScale += step.startDelay + step.dur;
    if (i + 1 == scaleAnimations.size()) {
      if (loopScaleAnimations)
        StartCoroutine(LoopScale());
      else
        StartCoroutine(Finish(delayBeforeLoopScale));
    }
  }
  engine::Tweener::Of(gameObject())->Play(std::move(sequence));
}

void SimpleAnimationSequence::PlayRotateAnimations() {
  if (playingAnimations && !loopRotateAnimations) return;
  playingAnimations = true;
  TweenSequence sequence = TweenSequence::Empty();
  delayBeforeLoopRotate = 0.0f;
  for (std::size_t i = 0; i < rotateAnimations.size(); ++i) {
    const SimpleAnimationRotate& step = rotateAnimations[i];
    engine::Transform* t = step.objToAnimate ? step.objToAnimate->transform() : nullptr;
    if (i == 0 && loopCountRotate == 0 && t) previousRotateValue = t->localEulerAngles();
    // Angles are added per component and not wrapped here, so 350 with a RotateBy of 20 aims at
    // 370.
    previousRotateValue =
        step.rotateType == RotateType::RotateBy ? previousRotateValue + step.rotateValue : step.rotateValue;
    sequence.Wait(step.startDelay);
    if (t)
      sequence.To(TweenSequence::Channel::LocalEulerAngles(t), previousRotateValue, step.dur, CurveOf(step.curve));
    delayBeforeLoopRotate += step.startDelay + step.dur;
    if (i + 1 == rotateAnimations.size()) {
      if (loopRotateAnimations)
        StartCoroutine(LoopRotate());
      else
        StartCoroutine(Finish(delayBeforeLoopRotate));
    }
  }
  engine::Tweener::Of(gameObject())->Play(std::move(sequence));
}

void SimpleAnimationSequence::PlayAllAnimationsNow() {
  PlayMoveAnimations();
  PlayScaleAnimations();
  PlayRotateAnimations();
}

// Takes the length by value, so a later reset of the delay field cannot shorten this wait. Once
// the flag is cleared, a list that does not loop can be played again.
engine::Routine SimpleAnimationSequence::Finish(float seconds) {
  co_await engine::WaitForSeconds{seconds};
  playingAnimations = false;
}

engine::Routine SimpleAnimationSequence::LoopMove() {
  playingAnimations = false;
  co_await engine::WaitForSeconds{delayBeforeLoopMove};
  // A count above zero stops the next pass from reading the transform again, so MoveBy goes on
  // from the last target: one step of 2 starting at 0 aims at 2, then 4.
  ++loopCountMove;
  delayBeforeLoopMove = 0.0f;
  PlayMoveAnimations();
}

engine::Routine SimpleAnimationSequence::LoopScale() {
  playingAnimations = false;
  co_await engine::WaitForSeconds{delayBeforeLoopScale};
  // Keeps previousScaleValue for the next pass, so ScaleBy steps accumulate over the loops while
  // ScaleTo steps repeat the same targets.
  ++loopCountScale;
  delayBeforeLoopScale = 0.0f;
  PlayScaleAnimations();
}

engine::Routine SimpleAnimationSequence::LoopRotate() {
  co_await engine::WaitForSeconds{delayBeforeLoopRotate};
  playingAnimations = false;
  // With one RotateBy step of 90 starting at 0, the passes aim at 90, 180, 270 and so on.
  ++loopCountRotate;
  delayBeforeLoopRotate = 0.0f;
  PlayRotateAnimations();
}

void SimpleAnimationSequence::OnEnable() {
  // Cleared before the lists are started below, or a flag still set would refuse one that does not
  // loop.
  playingAnimations = false;
  // Captured before any list starts, so these are the values at enabling and not those of a step
  // under way.
  if (returnToInitialState) {
    if (!moveAnimations.empty()) initialPosition = moveAnimations.front().returnCorrectPositionForWorldOrLocal();
    if (!rotateAnimations.empty() && rotateAnimations.front().objToAnimate)
      initialRotation = rotateAnimations.front().objToAnimate->transform()->localEulerAngles();
    if (!scaleAnimations.empty() && scaleAnimations.front().objToAnimate)
      initialScale = scaleAnimations.front().objToAnimate->transform()->localScale();
  }
  if (doMoveOnEnable) PlayMoveAnimations();
  if (doScaleOnEnable) PlayScaleAnimations();
  if (doRotateOnEnable) PlayRotateAnimations();
}

// Without returnToInitialState nothing is written to the objects; with it, the captured values go
// straight to the transforms, with no tween.
void SimpleAnimationSequence::OnDisable() {
  playingAnimations = false;
  if (!returnToInitialState) return;
  for (const SimpleAnimationMove& step : moveAnimations) {
    if (!step.objToAnimate) continue;
    engine::Transform* t = step.objToAnimate->transform();
    if (step.useLocalPosition)
      t->SetLocalPosition(initialPosition);
    else
      t->SetPosition(initialPosition);
  }
  for (const SimpleAnimationRotate& step : rotateAnimations)
    if (step.objToAnimate) step.objToAnimate->transform()->SetLocalEulerAngles(initialRotation);
  for (const SimpleAnimationScale& step : scaleAnimations)
    if (step.objToAnimate) step.objToAnimate->transform()->SetLocalScale(initialScale);
}

}  // namespace SimpleAnimation
