#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

// A games-service screen: its rows, one per achievement or leaderboard, copied from the layout's template
// row and named after what they show, so the same row is written again at each opening; and its close
// button.
class ServiceRows {
 public:
  // The panel's name (for the log), its rows' node, their template and its close button, by name.
  ServiceRows(std::string panel, std::string rowsNode, std::string templateNode, std::string closeButton)
      : panel_(std::move(panel)), rowsNode_(std::move(rowsNode)), templateNode_(std::move(templateNode)),
        closeButton_(std::move(closeButton)) {}

  // Binds the rows and wires the close button to `close`.
  void Bind(engine::GameObject* root, std::string_view layout, std::function<void()> close);
  // The row of that name, made the first time it is asked for; nullptr without a template.
  engine::GameObject* Row(const std::string& name);
  // Writes the label child `label` of a row.
  static void Write(engine::GameObject* row, std::string_view label, std::string_view text);
  int count() const;
  // A text key: the prefix, then the name upper-cased ("ACHIEVEMENT_" + "Goldenthrone": ACHIEVEMENT_GOLDENTHRONE).
  static std::string Key(std::string_view prefix, std::string_view name);

 private:
  std::string panel_, rowsNode_, templateNode_, closeButton_;
  engine::Ref<engine::GameObject> rows_;
  engine::Ref<engine::GameObject> template_;
};
