/*
 * Plays a list of moves, waits and callbacks on values reached through getter and setter pairs.
 * The building calls append steps; Advance then spends each frame's seconds on them, creating an
 * Active record through Begin for a move or wait and dropping it when that step's time is up. When
 * a pass runs out of steps, NextPass decides whether another follows, and StepAt turns the
 * position in the pass into a step index. Looping rests on the value each move found when it first
 * began, which Begin stores in the step.
 */
#include "engine/tween/TweenSequence.h"

#include <algorithm>
#include <cmath>

#include <tweeny/tweeny.h>

#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Steps end within this much of their length: sums of frame steps are not exact.
constexpr double slack = 1e-6;

// How far along the ease a move is at `t` (0 to 1) of its time: 0 at the start, 1 at the end.
float Eased(Ease ease, float t) {
  using E = tweeny::easing;
  // Run from 0 to 1, an ease returns the share of the way covered, which Advance applies to all
  // four floats alike: InQuadratic at 0.5 gives 0.25.
  switch (ease) {
    case Ease::Linear: return E::linear.run(t, 0.0f, 1.0f);
    case Ease::InQuadratic: return E::quadraticIn.run(t, 0.0f, 1.0f);
    case Ease::OutQuadratic: return E::quadraticOut.run(t, 0.0f, 1.0f);
    case Ease::InOutQuadratic: return E::quadraticInOut.run(t, 0.0f, 1.0f);
    case Ease::InCubic: return E::cubicIn.run(t, 0.0f, 1.0f);
    case Ease::OutCubic: return E::cubicOut.run(t, 0.0f, 1.0f);
    case Ease::InOutCubic: return E::cubicInOut.run(t, 0.0f, 1.0f);
    case Ease::InSine: return E::sinusoidalIn.run(t, 0.0f, 1.0f);
    case Ease::OutSine: return E::sinusoidalOut.run(t, 0.0f, 1.0f);
    case Ease::InOutSine: return E::sinusoidalInOut.run(t, 0.0f, 1.0f);
    case Ease::InCircular: return E::circularIn.run(t, 0.0f, 1.0f);
    case Ease::OutCircular: return E::circularOut.run(t, 0.0f, 1.0f);
    case Ease::InOutCircular: return E::circularInOut.run(t, 0.0f, 1.0f);
    case Ease::OutBack: return E::backOut.run(t, 0.0f, 1.0f);
    case Ease::OutBounce: return E::bounceOut.run(t, 0.0f, 1.0f);
  }
  // Reached only by a value outside the enum, which then moves linearly.
  return t;
}

TweenSequence::Value Of3(const Vector3& v) { return {v.x, v.y, v.z, 0}; }
Vector3 To3(const TweenSequence::Value& v) { return {v[0], v[1], v[2]}; }

}  // namespace

// ---- Channels

TweenSequence::Channel TweenSequence::Channel::Float(Getter get, Setter set) {
  return {1, [get = std::move(get)] { return Value{get(), 0, 0, 0}; },
          [set = std::move(set)](const Value& v) { set(v[0]); }};
}

// Each write reads the position again and replaces y alone, so x and z changes made by others
// during the move survive.
TweenSequence::Channel TweenSequence::Channel::LocalHeight(Transform* transform) {
  return Float([transform] { return transform->localPosition().y; },
               [transform](float y) {
                 Vector3 at = transform->localPosition();
                 at.y = y;
                 transform->SetLocalPosition(at);
               });
}

TweenSequence::Channel TweenSequence::Channel::Position(Transform* transform) {
  return {3, [transform] { return Of3(transform->position()); },
          [transform](const Value& v) { transform->SetPosition(To3(v)); }};
}

TweenSequence::Channel TweenSequence::Channel::LocalPosition(Transform* transform) {
  return {3, [transform] { return Of3(transform->localPosition()); },
          [transform](const Value& v) { transform->SetLocalPosition(To3(v)); }};
}

TweenSequence::Channel TweenSequence::Channel::LocalScale(Transform* transform) {
  return {3, [transform] { return Of3(transform->localScale()); },
          [transform](const Value& v) { transform->SetLocalScale(To3(v)); }};
}

// The getter and setter share one record through the pointer, and copies of the channel share it
// too. If 370 was written and the transform reads back 10, the rotation is the same, so the next
// step starts from 370. Once something else has turned the object, the angles no longer match and
// the transform's own reading is used.
TweenSequence::Channel TweenSequence::Channel::LocalEulerAngles(Transform* transform) {
  // The angles written last, so that a move through several steps does not jump at a wrap.
  auto written = std::make_shared<std::pair<bool, Vector3>>(false, Vector3{});
  return {3,
          [transform, written] {
            const Vector3 now = transform->localEulerAngles();
            if (written->first &&
                Quaternion::Angle(Quaternion::Euler(written->second), Quaternion::Euler(now)) < 1e-3f)
              return Of3(written->second);
            return Of3(now);
          },
          [transform, written](const Value& v) {
            *written = {true, To3(v)};
            transform->SetLocalEulerAngles(To3(v));
          }};
}

TweenSequence::Channel TweenSequence::Channel::RectSize(RectTransform* rect) {
  return {2, [rect] { return Value{rect->sizeDelta.x, rect->sizeDelta.y, 0, 0}; },
          [rect](const Value& v) { rect->sizeDelta = {v[0], v[1]}; }};
}

TweenSequence::Channel TweenSequence::Channel::RectPosition(RectTransform* rect) {
  return {2, [rect] { return Of3(rect->position()); }, [rect](const Value& v) { rect->SetPosition({v[0], v[1], 0}); }};
}

// ---- Building

struct TweenSequence::Active {
  // What Advance needs for the step under way; `from` and `to` are fixed when it begins, so a
  // target that moves later is not followed.
  std::size_t step = 0;
  double seconds = 0;  // the step's length
  double played = 0;
  Value from{};
  Value to{};
  bool move = false;
};

TweenSequence::TweenSequence(Channel channel) : channel_(std::make_shared<Channel>(std::move(channel))) {}
TweenSequence::TweenSequence(Getter get, Setter set) : TweenSequence(Channel::Float(std::move(get), std::move(set))) {}
// The moves and the destructor are defaulted here because unique_ptr needs the complete Active to
// delete it, and the header only declares that type.
TweenSequence::TweenSequence(TweenSequence&&) noexcept = default;
TweenSequence& TweenSequence::operator=(TweenSequence&&) noexcept = default;
TweenSequence::~TweenSequence() = default;

// The channel reads zeros and ignores writes, so a move without a channel of its own changes
// nothing but still takes its time.
TweenSequence TweenSequence::Empty() {
  return TweenSequence(Channel{1, [] { return Value{}; }, [](const Value&) {}});
}

TweenSequence& TweenSequence::Move(const Value& target, float seconds, Ease ease) {
  Step step{Step::Kind::Move};
  step.target = target;
  // A negative length counts as zero; such a move writes its target in the same Advance that
  // begins it.
  step.seconds = std::max(0.0f, seconds);
  step.ease = ease;
  steps_.push_back(std::move(step));
  return *this;
}

TweenSequence& TweenSequence::ToPositionOf(const Transform* target, float seconds, Ease ease) & {
  Move({}, seconds, ease);
  // The transform is kept as a bare pointer and read when the step begins, so it must still exist
  // then.
  steps_.back().targetOf = [target] { return Of3(target->position()); };
  return *this;
}

TweenSequence& TweenSequence::To(Vector3 target, float seconds, std::shared_ptr<const EaseCurve> curve) & {
  Move(Of(target), seconds, Ease::Linear);
  // With a null curve the step falls back to the linear ease given above.
  steps_.back().curve = std::move(curve);
  return *this;
}

TweenSequence& TweenSequence::To(Channel channel, Vector3 target, float seconds, Ease ease) & {
  Move(Of(target), seconds, ease);
  steps_.back().channel = std::make_shared<Channel>(std::move(channel));
  return *this;
}

TweenSequence& TweenSequence::To(Channel channel, Vector3 target, float seconds,
                                 std::shared_ptr<const EaseCurve> curve) & {
  To(std::move(channel), target, seconds, Ease::Linear);
  steps_.back().curve = std::move(curve);
  return *this;
}

TweenSequence& TweenSequence::Wait(float seconds) & {
  Step step{Step::Kind::Wait};
  step.seconds = std::max(0.0f, seconds);
  steps_.push_back(std::move(step));
  return *this;
}

TweenSequence& TweenSequence::Call(std::function<void()> callback) & {
  Step step{Step::Kind::Call};
  step.callback = std::move(callback);
  steps_.push_back(std::move(step));
  return *this;
}

TweenSequence& TweenSequence::Loops(int count, LoopType type) & {
  // The count includes the first pass, so 0 and 1 both play the sequence once.
  loops_ = count;
  loopType_ = type;
  return *this;
}

double TweenSequence::duration() const {
  double total = 0;
  for (const auto& step : steps_) total += step.seconds;
  return total;
}

// ---- Playing

std::size_t TweenSequence::StepAt(std::size_t i) const {
  // On a backward pass over three steps, position 0 gives step 2 and position 2 gives step 0.
  const bool backwards = loopType_ == LoopType::Yoyo && passes_ % 2 == 1;
  return backwards ? steps_.size() - 1 - i : i;
}

void TweenSequence::Begin(std::size_t index) {
  Step& step = steps_[index];
  active_ = std::make_unique<Active>();
  active_->step = index;
  active_->seconds = step.seconds;
  if (step.kind != Step::Kind::Move) return;
  active_->move = true;
  Channel& channel = ChannelOf(step);
  active_->from = channel.get();
  // Kept from the first time only: later passes may begin elsewhere, but Restart and Yoyo must
  // return to the original value.
  if (!step.seen) {
    step.firstFrom = active_->from;
    step.seen = true;
  }
  // A height going 0 to 3 to 1 stores 0 and 3 as first values. The backward pass therefore moves
  // from 1 to 3, then from 3 to 0, and does not use the steps' targets.
  const bool backwards = loopType_ == LoopType::Yoyo && passes_ % 2 == 1;
  active_->to = backwards ? step.firstFrom : (step.targetOf ? step.targetOf() : step.target);
}

bool TweenSequence::NextPass() {
  ++passes_;
  if (loops_ != Endless && passes_ >= loops_) return false;
  if (steps_.empty() || duration() <= 0.0) return false;  // an endless pass of no length would never end
  next_ = 0;
  // Values are put back from the last step to the first. When several steps move the same value,
  // the earliest one's starting value is then written last and stays: with 0 to 3 to 1, first 3 is
  // written, then 0.
  if (loopType_ == LoopType::Restart)
    for (auto it = steps_.rbegin(); it != steps_.rend(); ++it)
      if (it->kind == Step::Kind::Move && it->seen) ChannelOf(*it).set(it->firstFrom);
  return true;
}

// Returns false with a step still under way, or true once finished; after that, further calls
// change nothing. One call may pass through several short steps and even several loops.
bool TweenSequence::Advance(double seconds) {
  if (finished_) return true;
  elapsed_ += seconds;
  double left = seconds;
  while (true) {
    if (!active_) {
      if (next_ >= steps_.size() && !NextPass()) {
        finished_ = true;
        return true;
      }
      // The position moves on before the step runs, so a callback that calls Advance on this
      // sequence does not run itself again.
      const std::size_t index = StepAt(next_++);
      Step& step = steps_[index];
      if (step.kind == Step::Kind::Call) {
        if (step.callback) step.callback();
        // Such a nested call may have finished the sequence.
        if (finished_) return true;
        continue;
      }
      Begin(index);
    }
    Active& active = *active_;
    Step& step = steps_[active.step];
    active.played += left;
    // Two frames of 0.1 add up to slightly less than 0.2f held as a double; the slack ends the
    // step there instead of one frame late.
    if (active.played + slack < active.seconds) {
      if (active.move) {
        const float t = static_cast<float>(active.played / active.seconds);
        const float f = step.curve ? step.curve->Evaluate(t) : Eased(step.ease, t);
        Value v{};
        // A share above 1 overshoots: from 0 to 10 with 1.1 gives 11.
        for (int i = 0; i < 4; ++i) v[i] = active.from[i] + (active.to[i] - active.from[i]) * f;
        ChannelOf(step).set(v);
      }
      return false;
    }
    // The step is done: its target exactly (its curve's end), and what is left of the frame to the next.
    if (active.move) {
      // A curve need not end at 1: one ending at 0 leaves the value where the move began.
      const float f = step.curve ? step.curve->Evaluate(1.0f) : 1.0f;
      Value v{};
      for (int i = 0; i < 4; ++i) v[i] = active.from[i] + (active.to[i] - active.from[i]) * f;
      ChannelOf(step).set(v);
    }
    // 0.25 seconds played of a 0.2 step hand 0.05 to the next. A step ended early by the slack
    // would give a negative rest, hence the floor at zero. This must be worked out before the
    // reset, which destroys `active`.
    left = std::max(0.0, active.played - active.seconds);
    active_.reset();
  }
}

}  // namespace engine
