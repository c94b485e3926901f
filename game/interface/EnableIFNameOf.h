#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/localisation/TextKeyFieldCodec.h"

namespace engine {
class RichText;
}
class TextManager;

// Shows `obj` while the label `search` holds the current language's text of `bt` (hides it otherwise;
// the reverse with `Negative_enabled`), checked one frame after it is shown so that a label written in
// the same frame is read with its new text. `Key` is the key list of `bt` (EnableIFName, EnableIFName_2).
template <class Key>
class EnableIFNameOf : public engine::Component {
 public:
  engine::Ref<engine::RichText> search;
  engine::Ref<engine::GameObject> obj;
  bool Negative_enabled = false;
  Key bt{};
  // Not used.
  std::string s;

  void Awake() override;
  void OnEnable() override;
  // The check itself: whether `obj` is shown now.
  void Check();

 private:
  engine::Routine CheckNextFrame();
  engine::Ref<TextManager> tm_;
};
