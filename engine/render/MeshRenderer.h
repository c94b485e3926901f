#pragma once

#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {

class Model;

// Draws one of content/models' models at its object's transform, painted with a palette and tinted.
// The frame renderer culls it against every enabled camera each frame: `isVisible` is what the last
// drawn frame found, and the events fire when that changes.
class MeshRenderer : public Component {
 public:
  // The model's name in content/models, and the palette's name in kinds.json.
  std::string model;
  std::string palette;
  // Multiplies every colour of the model (fades, highlights).
  Color color = Color::white();

  // Seen by at least one camera in the last frame drawn.
  bool isVisible() const { return visible_; }
  Event<>& becameVisible() { return becameVisible_; }
  Event<>& becameInvisible() { return becameInvisible_; }

  // The model, looked up in the shipped catalogue when first asked for (nullptr when unknown: logged once).
  const Model* ResolvedModel();
  // Draws a model built at run time (merged parts) instead of a named one; nullptr goes back to `model`.
  void SetModel(std::shared_ptr<const Model> built);

  // The frame renderer's report of this frame's culling.
  void SetVisible(bool visible);

  void OnDisable() override;

 private:
  bool visible_ = false;
  bool resolved_ = false;
  std::string resolvedName_;
  const Model* model_ = nullptr;
  std::shared_ptr<const Model> built_;
  Event<> becameVisible_{"became visible"};
  Event<> becameInvisible_{"became invisible"};
};

}  // namespace engine
