#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/tween/Ease.h"
#include "engine/tween/EaseCurve.h"

namespace engine {

class RectTransform;
class Transform;

// Steps played one after the other on a value of one to four floats (a local height, a position, a
// scale, a rectangle's size): moves to a target over some seconds along an ease or a keyframed curve,
// waits, and callbacks. Built fluently, then handed to a Tweener, which plays it on game time:
//
//   Tweener::Of(building)->Play(
//       TweenSequence::LocalHeight(building->transform()).To(3, 0.2f, Ease::OutCircular).To(0,
//       0.2f).Call(done));
//
// A move starts from the value as it is when the move begins; a move to a transform reads the
// transform's position then. A step may move another object's value (`Channel`), so one sequence
// can animate several objects in turn. Time left over when a step ends goes to the next, so steps
// keep their times however the frames fall; a callback comes in the frame whose game time reaches its
// place in the sequence. `Loops` repeats the whole sequence: Restart puts every moved value back where
// the first pass found it and plays again; Yoyo plays it backwards, then forwards, and so on.
class TweenSequence {
 public:
  using Value = std::array<float, 4>;
  using Getter = std::function<float()>;
  using Setter = std::function<void(float)>;
  enum class LoopType { Restart, Yoyo };
  static constexpr int Endless = -1;

  // A value to move: how many floats it has, and how to read and write them.
  struct Channel {
    int size = 1;
    std::function<Value()> get;
    std::function<void(const Value&)> set;

    static Channel Float(Getter get, Setter set);
    static Channel LocalHeight(Transform* transform);
    static Channel Position(Transform* transform);
    static Channel LocalPosition(Transform* transform);
    static Channel LocalScale(Transform* transform);
    // Local Euler angles in degrees, moved angle by angle (no wrapping).
    static Channel LocalEulerAngles(Transform* transform);
    // The rectangle's size (sizeDelta) and its pivot's place on the screen.
    static Channel RectSize(RectTransform* rect);
    static Channel RectPosition(RectTransform* rect);
  };

  explicit TweenSequence(Channel channel);
  TweenSequence(Getter get, Setter set);
  TweenSequence(TweenSequence&&) noexcept;
  TweenSequence& operator=(TweenSequence&&) noexcept;
  ~TweenSequence();

  static TweenSequence LocalHeight(Transform* transform) { return TweenSequence(Channel::LocalHeight(transform)); }
  static TweenSequence Position(Transform* transform) { return TweenSequence(Channel::Position(transform)); }
  static TweenSequence LocalPosition(Transform* transform) {
    return TweenSequence(Channel::LocalPosition(transform));
  }
  static TweenSequence LocalScale(Transform* transform) { return TweenSequence(Channel::LocalScale(transform)); }
  static TweenSequence LocalEulerAngles(Transform* transform) {
    return TweenSequence(Channel::LocalEulerAngles(transform));
  }
  static TweenSequence RectSize(RectTransform* rect) { return TweenSequence(Channel::RectSize(rect)); }
  static TweenSequence RectPosition(RectTransform* rect) { return TweenSequence(Channel::RectPosition(rect)); }
  // A sequence whose steps each name their own channel.
  static TweenSequence Empty();

  // Each adds a step; on a temporary they hand the sequence on, so a chain can be played as it stands.
  TweenSequence& To(float target, float seconds, Ease ease = Ease::Linear) & { return Move(Of(target), seconds, ease); }
  TweenSequence& To(Vector2 target, float seconds, Ease ease = Ease::Linear) & { return Move(Of(target), seconds, ease); }
  TweenSequence& To(Vector3 target, float seconds, Ease ease = Ease::Linear) & { return Move(Of(target), seconds, ease); }
  // To the transform's world position as it is when the step begins.
  TweenSequence& ToPositionOf(const Transform* target, float seconds, Ease ease = Ease::Linear) &;
  TweenSequence&& ToPositionOf(const Transform* target, float seconds, Ease ease = Ease::Linear) && {
    return std::move(ToPositionOf(target, seconds, ease));
  }
  // A move along a keyframed curve instead of an ease.
  TweenSequence& To(Vector3 target, float seconds, std::shared_ptr<const EaseCurve> curve) &;
  // A move of another channel.
  TweenSequence& To(Channel channel, Vector3 target, float seconds, Ease ease = Ease::Linear) &;
  TweenSequence& To(Channel channel, Vector3 target, float seconds, std::shared_ptr<const EaseCurve> curve) &;
  TweenSequence& Wait(float seconds) &;
  TweenSequence& Call(std::function<void()> callback) &;
  // Plays the whole sequence `count` times in all (Endless: for ever).
  TweenSequence& Loops(int count, LoopType type) &;

  template <class... A>
  TweenSequence&& To(A&&... a) && {
    return std::move(To(std::forward<A>(a)...));
  }
  TweenSequence&& Wait(float seconds) && { return std::move(Wait(seconds)); }
  TweenSequence&& Call(std::function<void()> callback) && { return std::move(Call(std::move(callback))); }
  TweenSequence&& Loops(int count, LoopType type) && { return std::move(Loops(count, type)); }

  // Plays `seconds` more of the sequence; true once every step (and every loop) is done.
  bool Advance(double seconds);
  bool finished() const { return finished_; }
  // Seconds played so far.
  double elapsed() const { return elapsed_; }
  // One pass's length in seconds.
  double duration() const;
  // Passes completed.
  int passes() const { return passes_; }

 private:
  struct Step {
    enum class Kind { Move, Wait, Call } kind;
    Value target{};
    std::function<Value()> targetOf;  // read when the step begins, instead of `target`
    double seconds = 0;
    Ease ease = Ease::Linear;
    std::shared_ptr<const EaseCurve> curve;
    std::function<void()> callback;
    std::shared_ptr<Channel> channel;  // the sequence's own when empty
    // The value the first pass found when the step began (for loops).
    Value firstFrom{};
    bool seen = false;
  };
  struct Active;

  static Value Of(float v) { return {v, 0, 0, 0}; }
  static Value Of(Vector2 v) { return {v.x, v.y, 0, 0}; }
  static Value Of(Vector3 v) { return {v.x, v.y, v.z, 0}; }
  TweenSequence& Move(const Value& target, float seconds, Ease ease);
  Channel& ChannelOf(Step& step) { return step.channel ? *step.channel : *channel_; }
  void Begin(std::size_t index);
  // The step to play at position `i` of the current pass (backwards on a yoyo's odd passes).
  std::size_t StepAt(std::size_t i) const;
  bool NextPass();

  std::shared_ptr<Channel> channel_;
  std::vector<Step> steps_;
  std::unique_ptr<Active> active_;  // the move or wait under way
  std::size_t next_ = 0;            // the next step to begin in this pass
  double elapsed_ = 0;
  int loops_ = 1;
  LoopType loopType_ = LoopType::Restart;
  int passes_ = 0;
  bool finished_ = false;
};

}  // namespace engine
