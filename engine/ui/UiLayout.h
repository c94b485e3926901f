#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

// Places a shipped UI layout (a file of the ui folder, in the scene file format with one root
// object) under its own object when it wakes, so scenes and templates share one description of a
// menu. The layout's nodes then wake like any other object made at that moment.
class UiLayout : public Component {
 public:
  // The layout's file name in the ui folder ("TitleMenu.json").
  std::string layout;

  void Awake() override;
  // The layout's root once placed, or nullptr.
  GameObject* placed() const { return root.get(); }

  // Where layouts are read from: the folder set here, else $THORNVALE_SHARE_DIR/ui, else the "ui"
  // folder beside the folder of the active scene's file.
  static void SetFolder(std::string folder);
  static std::string Folder();

 private:
  Ref<GameObject> root;
};

}  // namespace engine
