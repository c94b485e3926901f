/*
 * Settles which model to draw and reports changes of visibility; a model given to SetModel wins
 * over the named one.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/ModelCatalogue.h"

namespace engine {

THORNVALE_COMPONENT(MeshRenderer, model, palette, color);

const Model* MeshRenderer::ResolvedModel() {
  if (built_) return built_.get();
  // The name is kept with the answer, even a failed one, so only a new name causes another lookup.
  if (!resolved_ || resolvedName_ != model) {
    resolved_ = true;
    resolvedName_ = model;
    model_ = model.empty() ? nullptr : ModelCatalogue::Shipped().FindModel(model);
    if (!model_ && !model.empty())
      Log::Error("'{}' MeshRenderer: no model named '{}'; it draws nothing", gameObject()->name(), model);
  }
  return model_;
}

void MeshRenderer::SetModel(std::shared_ptr<const Model> built) { built_ = std::move(built); }

void MeshRenderer::SetVisible(bool visible) {
  if (visible == visible_) return;
  // Stored before the event, so a listener asking isVisible gets the new state.
  visible_ = visible;
  (visible ? becameVisible_ : becameInvisible_).Invoke();
}

void MeshRenderer::OnDisable() { SetVisible(false); }

}  // namespace engine
