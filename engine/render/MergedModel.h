#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Matrix4x4.h"

namespace engine {

class Model;

// Many models made one: each part's corners placed by its own matrix, its colour slots joined by name
// (a slot two parts share is one slot of the whole), so one renderer draws them all in one batch.
class MergedModel {
 public:
  struct Part {
    const Model* model = nullptr;
    // From the part's space into the merged model's.
    Matrix4x4 placement;
  };

  // The merged model under `name` (parts without a model are left out; no far version).
  static std::shared_ptr<Model> Merge(const std::string& name, const std::vector<Part>& parts);
};

}  // namespace engine
