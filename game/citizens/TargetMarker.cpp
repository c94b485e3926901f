/*
 * Marks the attack target with the front object of the pool's front entry, and asks the pool for a
 * copy only when that object is absent or inactive. Both ways end in Track, which places the
 * marker and sets its follower. The object is looked up anew through First on each call, so no
 * pointer to it is held between calls.
 */
#include "game/citizens/TargetMarker.h"

#include "engine/core/FollowGameObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "game/assets/PoolingSystem.h"
#include "game/citizens/Character.h"

namespace {

void Track(engine::GameObject& marker, Character& target) {
  marker.transform()->SetPosition(target.transform()->position());
  if (auto* follow = marker.GetComponent<engine::FollowGameObject>()) follow->SetObjectToFollow(target.gameObject());
}

}  // namespace

engine::GameObject* TargetMarker::First() const {
  const PoolingSystem* attack = pool.get();
  if (!attack || attack->pooledItems.empty() || attack->pooledItems.front().empty()) return nullptr;
  return attack->pooledItems.front().front().get();
}

bool TargetMarker::Shown() const {
  const engine::GameObject* first = First();
  return first && first->activeSelf();
}

void TargetMarker::Follow(Character& target) {
  if (Shown()) {
    Track(*First(), target);
    return;
  }
  PoolingSystem* attack = pool.get();
  if (!attack) return;
  // The pool may call back later, so the target goes along as a Ref and is tested again before
  // Track.
  engine::Ref<Character> followed(&target);
  attack->InstantiateAPS("TargetParticles", target.transform()->position(), engine::Quaternion::identity(),
                         [followed](engine::GameObject* marker) {
                           if (marker && followed) Track(*marker, *followed.get());
                         });
}

void TargetMarker::Hide() {
  if (engine::GameObject* first = First(); first && first->activeSelf()) first->SetActive(false);
}
