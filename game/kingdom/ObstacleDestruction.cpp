#include "game/kingdom/ObstacleDestruction.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/navigation/NavObstacle.h"
#include "engine/physics/Collider.h"

THORNVALE_COMPONENT(ObstacleDestruction);

void ObstacleDestruction::OnTriggerEnter(engine::Collider* other) {
  if (!other || !other->CompareTag("Object_Obstacle")) return;
  if (auto* obstacle = other->GetComponent<engine::NavObstacle>()) obstacle->SetEnabled(false);
  other->gameObject()->SetActive(false);
}
