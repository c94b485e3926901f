/*
 * Plays the strike afresh on each enabling: sound and light begin at once, then a coroutine times
 * the light's end and the object's own deactivation.
 */
#include "game/interface/Lightning.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/WaitForSeconds.h"

THORNVALE_COMPONENT(Lightning, boltSeconds, flashSeconds, flash, thunder);

void Lightning::OnEnable() {
  if (auto* sound = gameObject()->GetComponent<engine::AudioSource>()) sound->PlayOneShot(thunder);
  if (flash) flash->SetEnabled(true);
  StartCoroutine(Strike());
}

engine::Routine Lightning::Strike() {
  co_await engine::WaitForSeconds{flashSeconds};
  if (flash) flash->SetEnabled(false);
  // What is left of the bolt's time: 0.3 - 0.15 = 0.15 s with the defaults.
  co_await engine::WaitForSeconds{boltSeconds - flashSeconds};
  gameObject()->SetActive(false);
}
