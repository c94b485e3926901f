#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/tween/Ease.h"

namespace engine {

class Transform;

// Steps played one after the other on one float value (a local height, a scale, an alpha): moves to a
// target over some seconds along an ease, waits, and callbacks. Built fluently, then handed to a
// Tweener, which plays it on game time:
//
//   Tweener::Of(building)->Play(
//       TweenSequence::LocalHeight(building->transform()).To(3, 0.2f, Ease::OutCircular).To(0,
//       0.2f).Call(done));
//
// A move starts from the value as it is when the move begins. Time left over when a step ends goes to
// the next, so steps keep their times however the frames fall; a callback comes in the frame whose
// game time reaches its place in the sequence.
class TweenSequence {
 public:
  using Getter = std::function<float()>;
  using Setter = std::function<void(float)>;

  TweenSequence(Getter get, Setter set);
  TweenSequence(TweenSequence&&) noexcept;
  TweenSequence& operator=(TweenSequence&&) noexcept;
  ~TweenSequence();

  // The transform's local height (y of its local position).
  static TweenSequence LocalHeight(Transform* transform);

  // Each adds a step; on a temporary they hand the sequence on, so a chain can be played as it stands.
  TweenSequence& To(float target, float seconds, Ease ease = Ease::Linear) &;
  TweenSequence& Wait(float seconds) &;
  TweenSequence& Call(std::function<void()> callback) &;
  TweenSequence&& To(float target, float seconds, Ease ease = Ease::Linear) && {
    return std::move(To(target, seconds, ease));
  }
  TweenSequence&& Wait(float seconds) && { return std::move(Wait(seconds)); }
  TweenSequence&& Call(std::function<void()> callback) && { return std::move(Call(std::move(callback))); }

  // Plays `seconds` more of the sequence; true once every step is done.
  bool Advance(double seconds);
  bool finished() const { return next_ >= steps_.size() && !active_; }
  // Seconds played so far.
  double elapsed() const { return elapsed_; }
  // The whole sequence's length in seconds.
  double duration() const;

 private:
  struct Step {
    enum class Kind { Move, Wait, Call } kind;
    float target = 0;
    double seconds = 0;
    Ease ease = Ease::Linear;
    std::function<void()> callback;
  };
  struct Active;

  void Begin(const Step& step);

  Getter get_;
  Setter set_;
  std::vector<Step> steps_;
  std::unique_ptr<Active> active_;  // the move or wait under way
  std::size_t next_ = 0;            // the next step to begin
  double elapsed_ = 0;
};

}  // namespace engine
