/*
 * Shows an outline in two ways that share actualbuilding: a steady one that stays until
 * HideOutline, and a pulse that a named coroutine animates and switches off itself. Starting
 * either one first stops a pulse still running, so two never drive a width at once.
 */
#include "game/interface/Outliner.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/NextFrame.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"

THORNVALE_COMPONENT(Outliner, outlineWidth);

namespace {
constexpr const char* pulseName = "OutlinePulse";
float Lerp(float a, float b, float t) { return a + (b - a) * t; }
}  // namespace

engine::Outline* Outliner::OutlineUnder(engine::GameObject* root) {
  return root ? root->GetComponentInChildren<engine::Outline>(true) : nullptr;
}

engine::GameObject* Outliner::GetMeshObject(engine::GameObject* root) {
  if (!root) return nullptr;
  // An inactive object is not returned itself, but the search still goes through its children.
  if (root->activeSelf() && root->GetComponent<engine::MeshRenderer>()) return root;
  engine::Transform* t = root->transform();
  for (int i = 0; i < t->childCount(); ++i)
    if (engine::GameObject* found = GetMeshObject(t->GetChild(i)->gameObject())) return found;
  return nullptr;
}

void Outliner::OutlineBuilding(engine::GameObject* building) {
  // Must come before actualbuilding is replaced, because it finds the outline to switch off
  // through the old value.
  HideOutline();
  actualbuilding = building;
  // A pulse left running would go on changing the width and switch an outline off at its end.
  StopCoroutine(pulseName);
  if (engine::Outline* outline = OutlineUnder(building)) {
    outline->width = static_cast<float>(outlineWidth);
    outline->needsUpdate = true;
    outline->SetEnabled(true);
  }
}

void Outliner::HideOutline() {
  if (!actualbuilding) return;
  if (engine::Outline* outline = OutlineUnder(actualbuilding.get())) outline->SetEnabled(false);
  actualbuilding.reset();
}

void Outliner::CitizenInBuilding(engine::GameObject* building) {
  StopCoroutine(pulseName);
  if (engine::GameObject* mesh = GetMeshObject(building); mesh && gameObject()->activeInHierarchy())
    StartCoroutine(pulseName, Pulse(mesh));
}

engine::Routine Outliner::Pulse(engine::Ref<engine::GameObject> mesh) {
  // Recorded so that HideOutline can also switch off the outline of a pulse.
  actualbuilding = mesh;
  engine::Ref<engine::Outline> outline = mesh ? mesh->GetComponent<engine::Outline>() : nullptr;
  if (!outline) co_return;
  outline->SetEnabled(true);
  outline->width = 0.0f;
  // Each step one frame; a building removed meanwhile ends the pulse.
  const auto step = [&](float target) {
    // Half the remaining gap each frame: from 0 towards 15 it goes 7.5, 11.25, 13.125 and so on,
    // passing 14.9 at the eighth step.
    outline->width = Lerp(outline->width, target, 0.5f);
    outline->needsUpdate = true;
  };
  for (int beat = 0; beat < 2; ++beat) {
    while (outline && outline->width <= 14.9f) {
      step(15.0f);
      co_await engine::NextFrame{};
    }
    while (outline && outline->width >= 3.0f) {
      // The target lies just under the loop's limit of 3.0. Halving the gap towards 3.0 itself
      // would only creep up to the limit, whereas 2.9 lets the width drop below it.
      step(2.9f);
      co_await engine::NextFrame{};
    }
  }
  while (outline && outline->width >= 0.1f) {
    step(0.0f);
    co_await engine::NextFrame{};
  }
  if (!outline) co_return;
  outline->SetEnabled(false);
  outline->width = 15.0f;
}
