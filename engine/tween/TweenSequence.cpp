#include "engine/tween/TweenSequence.h"

#include <cmath>
#include <cstdint>
#include <optional>

#include <tweeny/tweeny.h>

#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"

namespace engine {

namespace {

// Steps end within this much of their length: sums of frame steps are not exact.
constexpr double slack = 1e-6;

tweeny::tween<float> Curve(float from, float to, std::uint32_t milliseconds, Ease ease) {
  auto tween = tweeny::from(from).to(to).during(milliseconds);
  switch (ease) {
    case Ease::Linear:
      tween.via(tweeny::easing::linear);
      break;
    case Ease::InQuadratic:
      tween.via(tweeny::easing::quadraticIn);
      break;
    case Ease::OutQuadratic:
      tween.via(tweeny::easing::quadraticOut);
      break;
    case Ease::InOutQuadratic:
      tween.via(tweeny::easing::quadraticInOut);
      break;
    case Ease::InCubic:
      tween.via(tweeny::easing::cubicIn);
      break;
    case Ease::OutCubic:
      tween.via(tweeny::easing::cubicOut);
      break;
    case Ease::InOutCubic:
      tween.via(tweeny::easing::cubicInOut);
      break;
    case Ease::InSine:
      tween.via(tweeny::easing::sinusoidalIn);
      break;
    case Ease::OutSine:
      tween.via(tweeny::easing::sinusoidalOut);
      break;
    case Ease::InOutSine:
      tween.via(tweeny::easing::sinusoidalInOut);
      break;
    case Ease::InCircular:
      tween.via(tweeny::easing::circularIn);
      break;
    case Ease::OutCircular:
      tween.via(tweeny::easing::circularOut);
      break;
    case Ease::InOutCircular:
      tween.via(tweeny::easing::circularInOut);
      break;
    case Ease::OutBack:
      tween.via(tweeny::easing::backOut);
      break;
    case Ease::OutBounce:
      tween.via(tweeny::easing::bounceOut);
      break;
  }
  return tween;
}

}  // namespace

struct TweenSequence::Active {
  double seconds = 0;  // the step's length
  double played = 0;
  float target = 0;
  std::optional<tweeny::tween<float>> curve;  // none for a wait
};

TweenSequence::TweenSequence(Getter get, Setter set) : get_(std::move(get)), set_(std::move(set)) {}
TweenSequence::TweenSequence(TweenSequence&&) noexcept = default;
TweenSequence& TweenSequence::operator=(TweenSequence&&) noexcept = default;
TweenSequence::~TweenSequence() = default;

TweenSequence TweenSequence::LocalHeight(Transform* transform) {
  return TweenSequence([transform] { return transform->localPosition().y; },
                       [transform](float y) {
                         Vector3 at = transform->localPosition();
                         at.y = y;
                         transform->SetLocalPosition(at);
                       });
}

TweenSequence& TweenSequence::To(float target, float seconds, Ease ease) & {
  steps_.push_back({Step::Kind::Move, target, std::max(0.0f, seconds), ease, {}});
  return *this;
}

TweenSequence& TweenSequence::Wait(float seconds) & {
  steps_.push_back({Step::Kind::Wait, 0, std::max(0.0f, seconds), Ease::Linear, {}});
  return *this;
}

TweenSequence& TweenSequence::Call(std::function<void()> callback) & {
  steps_.push_back({Step::Kind::Call, 0, 0, Ease::Linear, std::move(callback)});
  return *this;
}

double TweenSequence::duration() const {
  double total = 0;
  for (const auto& step : steps_) total += step.seconds;
  return total;
}

void TweenSequence::Begin(const Step& step) {
  active_ = std::make_unique<Active>();
  active_->seconds = step.seconds;
  active_->target = step.target;
  if (step.kind == Step::Kind::Move) {
    const auto milliseconds = static_cast<std::uint32_t>(std::lround(step.seconds * 1000.0));
    active_->curve = Curve(get_(), step.target, std::max<std::uint32_t>(1, milliseconds), step.ease);
  }
}

bool TweenSequence::Advance(double seconds) {
  elapsed_ += seconds;
  double left = seconds;
  while (true) {
    if (!active_) {
      if (next_ >= steps_.size()) return true;
      const Step& step = steps_[next_++];
      if (step.kind == Step::Kind::Call) {
        if (step.callback) step.callback();
        continue;
      }
      Begin(step);
    }
    Active& active = *active_;
    active.played += left;
    if (active.played + slack < active.seconds) {
      if (active.curve) {
        const auto at = static_cast<std::uint32_t>(std::lround(active.played * 1000.0));
        set_(active.curve->seek(std::min(at, active.curve->duration()), true));
      }
      return false;
    }
    // The step is done: its target exactly, and what is left of the frame to the next step.
    if (active.curve) set_(active.target);
    left = std::max(0.0, active.played - active.seconds);
    active_.reset();
  }
}

}  // namespace engine
