/*
 * Hides a building's meshes and raises a flat scaffold over its footprint frame by frame, then
 * shows the building as complete and switches the scaffold off. StartGrow launches the one
 * routine, which reads its times from the target's BuildingStats after a frame's wait, so the
 * target must be set by then.
 */
#include "game/kingdom/Grow.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/NextFrame.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/TextGraphic.h"
#include "game/kingdom/BuildingStats.h"

THORNVALE_COMPONENT(Grow, target, ConstructionTime, finalYscale, timeToBuild, timeLeft, targetCollider,
                    timeSaveinterval);

void Grow::OnEnable() {
  timeToBuild = 0;
  ConstructionTime = 0.0f;
  finalYscale = 0.0f;
}

void Grow::StartGrow() { StartCoroutine(GrowRoutine()); }

engine::Routine Grow::GrowRoutine() {
  co_await engine::NextFrame{};
  BuildingStats* stats = target ? target->GetComponent<BuildingStats>() : nullptr;
  if (!stats) {
    engine::Log::Error("The scaffold on {} has no building to grow over", name());
    co_return;
  }
  ConstructionTime = stats->constructionTime;
  timeToBuild = stats->buildTimeLeft;
  targetCollider = nullptr;
  // The box with the longest size diagonal gives the footprint: (4, 3, 4) wins over (5, 1, 1).
  for (engine::BoxCollider* box : target->GetComponents<engine::BoxCollider>())
    if (!targetCollider || box->size.magnitude() > targetCollider->size.magnitude()) targetCollider = box;
  // Remembers just the renderers switched off here, so those already disabled stay hidden at the
  // end.
  std::vector<engine::Ref<engine::MeshRenderer>> hidden;
  for (engine::MeshRenderer* r : target->GetComponentsInChildren<engine::MeshRenderer>(true))
    if (r->enabled()) {
      r->SetEnabled(false);
      hidden.emplace_back(r);
    }
  const engine::Vector3 size = targetCollider ? targetCollider->size : engine::Vector3::one();
  finalYscale = size.y;
  transform()->SetPosition(target->transform()->position());
  transform()->SetRotation(target->transform()->localRotation());
  transform()->SetLocalScale({size.x, 0.001f, size.z});
  // Without a construction time there is nothing to grow: the building is done at once.
  if (ConstructionTime <= 0.0f) timeToBuild = 0;
  while (timeToBuild > 0) {
    --timeToBuild;
    ++timeSaveinterval;
    engine::Vector3 scale = transform()->localScale();
    // With a height of 6 and a ConstructionTime of 300, each frame adds 0.02.
    scale.y += finalYscale / ConstructionTime;
    transform()->SetLocalScale(scale);
    if (timeSaveinterval == 30) {
      stats->buildTimeLeft -= 30;
      timeSaveinterval = 0;
    }
    co_await engine::NextFrame{};
  }
  // Frames have passed since the first lookup, so the building is fetched again before it is
  // marked complete.
  if (target && (stats = target->GetComponent<BuildingStats>())) {
    stats->underConstruction = false;
    stats->buildTimeLeft = 0;
  }
  for (const auto& r : hidden)
    if (r) r->SetEnabled(true);
  gameObject()->SetActive(false);
}
