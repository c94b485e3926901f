/*
 * Shows or hides an object according to whether a label contains a localised text. Awake finds the
 * text manager, and each enabling schedules Check for the next frame.
 */
#include "game/interface/EnableIFNameOf.h"

#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/NextFrame.h"
#include "engine/ui/RichText.h"
#include "game/foundation/GameController.h"
#include "game/localisation/TextManager.h"

template <class Key>
void EnableIFNameOf<Key>::Awake() {
  if (const GameController* hub = GameController::OfScene()) tm_ = hub->textManager;
  // Falls back to the scene's own manager when the hub is absent or has none.
  if (!tm_) tm_ = TextManager::OfScene();
}

template <class Key>
void EnableIFNameOf<Key>::OnEnable() {
  StartCoroutine("CheckNextFrame", CheckNextFrame());
}

template <class Key>
engine::Routine EnableIFNameOf<Key>::CheckNextFrame() {
  co_await engine::NextFrame{};
  Check();
}

template <class Key>
void EnableIFNameOf<Key>::Check() {
  if (!obj || !search || !tm_) {
    engine::Log::Error("'{}' {}: no {}; nothing shown or hidden", gameObject()->name(), typeName(),
                       !obj ? "object to show" : !search ? "label to read" : "text manager");
    return;
  }
  std::string key;
  // A failed key lookup is logged and leaves the object as it was.
  try {
    key = tm_->GetTextFromEnum(bt);
  } catch (const std::exception& error) {
    engine::Log::Error("'{}' {}: {}; nothing shown or hidden", gameObject()->name(), typeName(), error.what());
    return;
  }
  const bool found = search->GetText().find(key) != std::string::npos;
  // Found with Negative_enabled set gives false, so the object is hidden; not found then shows it.
  obj->SetActive(found != Negative_enabled);
}

// The bodies live in this source file, so each key type needs its instantiation here to link.
template class EnableIFNameOf<Text_Enums>;
template class EnableIFNameOf<TextEnums2>;
