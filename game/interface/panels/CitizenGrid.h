#pragma once

#include <functional>
#include <string>

#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}
class Character;

// A grid of small citizen panels (portrait as child 0, name as child 1, one button) drawn from a
// template and reused: a hidden panel of the grid is taken again before a new copy is made, and copies
// keep the template's name. Each panel remembers the id of its citizen; what a press does is looked up
// by that id when it comes, so a panel never acts on whoever took its citizen's place in a list.
class CitizenGrid {
 public:
  void Bind(engine::GameObject* grid, engine::GameObject* templatePanel);

  // A shown panel for the citizen; its button runs `press(id, panel)`.
  engine::GameObject* Add(const Character& citizen, std::function<void(int, engine::GameObject*)> press);
  // Every panel hidden.
  void Clear();
  int ShownCount() const;
  engine::GameObject* grid() const { return grid_.get(); }

 private:
  engine::Ref<engine::GameObject> grid_;
  engine::Ref<engine::GameObject> template_;
};
