/*
 * Turns the size of a box into half extents at start, then holds its own object's position within
 * them whenever KeepCameraInsideBounds is called.
 */
#include "game/interface/CameraBounds.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"

THORNVALE_COMPONENT(CameraBounds, Bounds, maxX, maxZ);

void CameraBounds::Start() {
  if (!Bounds) Bounds = engine::GameObject::Find("Bounds");
  const auto* box = Bounds ? Bounds->GetComponent<engine::BoxCollider>() : nullptr;
  if (!box) {
    engine::Log::Warning("camera bounds: no \"Bounds\" box on the map; the rig goes anywhere");
    return;
  }
  maxX = box->size.x * 0.5f;
  maxZ = box->size.z * 0.5f;
}

void CameraBounds::KeepCameraInsideBounds() {
  // A limit of zero or less switches off both axes; a negative one would also give std::clamp a
  // reversed range.
  if (maxX <= 0.0f || maxZ <= 0.0f) return;
  engine::Vector3 at = transform()->position();
  // The range is centred on the world origin: a box 200 wide gives maxX 100, so x 130 becomes 100.
  // Height is left alone.
  const engine::Vector3 clamped{std::clamp(at.x, -maxX, maxX), at.y, std::clamp(at.z, -maxZ, maxZ)};
  if (clamped != at) transform()->SetPosition(clamped);
}
