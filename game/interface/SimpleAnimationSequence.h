#pragma once

#include <string>
#include <vector>

#include <boost/describe.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector3.h"
#include "engine/tween/EaseCurve.h"

// Scripted transform animations placed in scene data: three lists of steps (moves, scalings,
// rotations), each played in order as one tween sequence, on enable if asked, looped if asked, and put
// back where they started when the component is switched off if asked.
namespace SimpleAnimation {

enum class MoveType { MoveTo = 0, MoveBy = 1 };
enum class ScaleType { ScaleTo = 0, ScaleBy = 1 };
enum class RotateType { RotateTo = 0, RotateBy = 1 };
BOOST_DESCRIBE_ENUM(MoveType, MoveTo, MoveBy)
BOOST_DESCRIBE_ENUM(ScaleType, ScaleTo, ScaleBy)
BOOST_DESCRIBE_ENUM(RotateType, RotateTo, RotateBy)

struct SimpleAnimationMove {
  std::string name;
  engine::Ref<engine::GameObject> objToAnimate;
  engine::Vector3 moveValue{};
  MoveType moveType = MoveType::MoveTo;
  engine::EaseCurve curve;
  bool useLocalPosition = false;
  float dur = 0.0f;
  float startDelay = 0.0f;

  // The step object's local position with useLocalPosition, else its world position.
  engine::Vector3 returnCorrectPositionForWorldOrLocal() const;
};
BOOST_DESCRIBE_STRUCT(SimpleAnimationMove, (),
                      (name, objToAnimate, moveValue, moveType, curve, useLocalPosition, dur, startDelay))

struct SimpleAnimationScale {
  std::string name;
  engine::Ref<engine::GameObject> objToAnimate;
  engine::Vector3 scaleValue{1.0f, 1.0f, 1.0f};
  ScaleType scaleType = ScaleType::ScaleTo;
  engine::EaseCurve curve;
  float dur = 0.0f;
  float startDelay = 0.0f;
};
BOOST_DESCRIBE_STRUCT(SimpleAnimationScale, (), (name, objToAnimate, scaleValue, scaleType, curve, dur, startDelay))

struct SimpleAnimationRotate {
  std::string name;
  engine::Ref<engine::GameObject> objToAnimate;
  engine::Vector3 rotateValue{};
  RotateType rotateType = RotateType::RotateTo;
  engine::EaseCurve curve;
  float dur = 0.0f;
  float startDelay = 0.0f;
};
BOOST_DESCRIBE_STRUCT(SimpleAnimationRotate, (), (name, objToAnimate, rotateValue, rotateType, curve, dur, startDelay))

class SimpleAnimationSequence : public engine::Component {
 public:
  std::vector<SimpleAnimationMove> moveAnimations;
  bool loopMoveAnimations = false;
  bool doMoveOnEnable = false;
  engine::Vector3 previousMoveValue{};
  int loopCountMove = 0;
  float delayBeforeLoopMove = 0.0f;

  std::vector<SimpleAnimationScale> scaleAnimations;
  bool loopScaleAnimations = false;
  bool doScaleOnEnable = false;
  engine::Vector3 previousScaleValue{};
  int loopCountScale = 0;
  float delayBeforeLoopScale = 0.0f;

  std::vector<SimpleAnimationRotate> rotateAnimations;
  bool loopRotateAnimations = false;
  bool doRotateOnEnable = false;
  engine::Vector3 previousRotateValue{};
  int loopCountRotate = 0;
  float delayBeforeLoopRotate = 0.0f;

  bool returnToInitialState = false;
  engine::Vector3 initialPosition{};
  engine::Vector3 initialRotation{};
  engine::Vector3 initialScale{};
  // Set while any list plays: a list that does not loop is refused meanwhile.
  bool playingAnimations = false;

  void PlayMoveAnimations();
  void PlayScaleAnimations();
  void PlayRotateAnimations();
  void PlayAllAnimationsNow();

  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine Finish(float seconds);
  engine::Routine LoopMove();
  engine::Routine LoopScale();
  engine::Routine LoopRotate();
};

}  // namespace SimpleAnimation
