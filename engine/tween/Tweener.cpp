/*
 * Keeps the sequences of one object and advances them by the frame's game time. Killing only marks
 * a sequence, as finishing does; Update removes the marked ones after its loop, so callbacks may
 * call Play or Kill while it runs.
 */
#include "engine/tween/Tweener.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

THORNVALE_COMPONENT(Tweener);

Tweener* Tweener::Of(GameObject* object) {
  if (auto* existing = object->GetComponent<Tweener>()) return existing;
  return object->AddComponent<Tweener>();
}

int Tweener::Play(TweenSequence sequence) {
  const int id = nextId_++;
  // Held by pointer so that the entry Update is working on stays put when a callback's Play makes
  // the vector grow.
  playing_.push_back(std::make_unique<Playing>(Playing{id, std::move(sequence)}));
  return id;
}

void Tweener::Kill(int id) {
  // Marked entries already count as not playing in IsPlaying and playingCount, even before they
  // are erased.
  for (auto& p : playing_)
    if (p->id == id) p->killed = true;
}

void Tweener::KillAll() {
  for (auto& p : playing_) p->killed = true;
}

void Tweener::KillAllOf(GameObject* object) {
  if (!object) return;
  if (auto* tweener = object->GetComponent<Tweener>()) tweener->KillAll();
}

bool Tweener::IsPlaying(int id) const {
  return std::any_of(playing_.begin(), playing_.end(),
                     [id](const auto& p) { return p->id == id && !p->killed; });
}

int Tweener::playingCount() const {
  return static_cast<int>(
      std::count_if(playing_.begin(), playing_.end(), [](const auto& p) { return !p->killed; }));
}

void Tweener::Update() {
  const double seconds = Time::deltaTime();
  // By index, and only those playing when the frame began: a callback may start or kill sequences.
  const std::size_t count = playing_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Playing& p = *playing_[i];
    if (!p.killed && p.sequence.Advance(seconds)) p.killed = true;
  }
  std::erase_if(playing_, [](const auto& p) { return p->killed; });
}

}  // namespace engine
