/*
 * Repeats one change of the particle system's rate from a named coroutine that lives from enabling
 * to disabling. The wait comes first, so each enabling leaves the rate as it was for a full
 * minute.
 */
#include "game/interface/RainRandomizer.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/NextFrame.h"
#include "engine/core/Random.h"
#include "game/foundation/DelayController.h"

THORNVALE_COMPONENT(RainRandomizer);

void RainRandomizer::Awake() { emissionModule = gameObject()->GetComponent<engine::ParticleSystem>(); }

void RainRandomizer::OnEnable() { StartCoroutine("Randomize", Randomize()); }

void RainRandomizer::OnDisable() { StopCoroutine("Randomize"); }

engine::Routine RainRandomizer::Randomize() {
  co_await engine::NextFrame{};
  while (true) {
    co_await DelayController::Wait1Minute;
    if (engine::ParticleSystem* rain = emissionModule.get())
      rain->rateOverTime = {1000.0f, engine::Random::Range(10000.0f, 50000.0f)};
  }
}
