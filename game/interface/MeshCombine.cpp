/*
 * Gathers the models with their placements, merges them, and then switches off the objects they
 * came from. With nothing to merge it logs an error and leaves the objects as they were.
 */
#include "game/interface/MeshCombine.h"

#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/MergedModel.h"
#include "engine/render/MeshRenderer.h"

THORNVALE_COMPONENT(MeshCombine);

void MeshCombine::Start() {
  const engine::Matrix4x4 toOwn = transform()->worldToLocalMatrix();
  std::vector<engine::MergedModel::Part> parts;
  std::vector<engine::Ref<engine::GameObject>> holders;
  std::string palette;
  auto* own = gameObject()->GetComponent<engine::MeshRenderer>();
  // This object's own palette comes first; if it is empty, the first one found among the merged
  // parts is used for the whole.
  if (own) palette = own->palette;
  for (engine::MeshRenderer* renderer : gameObject()->GetComponentsInChildren<engine::MeshRenderer>()) {
    const engine::Model* model = renderer->ResolvedModel();
    // A renderer without a model adds no part, and its object is not hidden on its account.
    if (!model) continue;
    // The part as it stands in the world, in the space of the object that draws the whole.
    parts.push_back({model, toOwn * renderer->transform()->localToWorldMatrix()});
    holders.emplace_back(renderer->gameObject());
    if (palette.empty()) palette = renderer->palette;
  }
  if (parts.empty()) {
    engine::Log::Error("'{}' MeshCombine: no model below it; nothing merged", gameObject()->name());
    return;
  }
  if (!own) own = gameObject()->AddComponent<engine::MeshRenderer>();
  own->palette = palette;
  own->SetModel(engine::MergedModel::Merge(gameObject()->name() + " (merged)", parts));
  for (const engine::Ref<engine::GameObject>& holder : holders)
    if (holder) holder->SetActive(false);
  // When this object's own renderer supplied a part, the loop above switched it off too, and the
  // merged model would not be seen.
  gameObject()->SetActive(true);
}
