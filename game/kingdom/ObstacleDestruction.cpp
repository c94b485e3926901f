/*
 * Clears obstacles through a trigger that each enable opens for a limited time and a coroutine
 * closes again.
 */
#include "game/kingdom/ObstacleDestruction.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/WaitForSeconds.h"
#include "engine/navigation/NavObstacle.h"
#include "engine/physics/Collider.h"

THORNVALE_COMPONENT(ObstacleDestruction, searchSeconds);

void ObstacleDestruction::OnEnable() {
  // The previous search left the collider off, so a reused building has to switch it on again.
  if (auto* trigger = GetComponent<engine::Collider>()) trigger->SetEnabled(true);
  StartCoroutine(StopSearching());
}

engine::Routine ObstacleDestruction::StopSearching() {
  co_await engine::WaitForSeconds{searchSeconds};
  if (auto* trigger = GetComponent<engine::Collider>()) trigger->SetEnabled(false);
}

void ObstacleDestruction::OnTriggerEnter(engine::Collider* other) {
  // The trigger also meets other colliders; only tagged ones may be switched off.
  if (!other || !other->CompareTag("Object_Obstacle")) return;
  if (auto* obstacle = other->GetComponent<engine::NavObstacle>()) obstacle->SetEnabled(false);
  other->gameObject()->SetActive(false);
}
