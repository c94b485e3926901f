/*
 * Gives panels small helpers that accept a null node or label, so callers can pass unbound fields
 * without testing them first.
 */
#include "game/interface/panels/PanelShow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/TextGraphic.h"
#include "engine/core/Log.h"
#include "game/interface/panels/PanelBinder.h"
#include "game/localisation/TextManager.h"

void PanelShow::Set(engine::GameObject* node, bool shown) {
  if (node) node->SetActive(shown);
}

void PanelShow::Write(engine::TextGraphic* label, std::string_view text) {
  if (label) label->SetText(text);
}

engine::GameObject* PanelShow::Parent(engine::GameObject* node) {
  if (!node) return nullptr;
  engine::Transform* parent = node->transform()->parent();
  return parent ? parent->gameObject() : nullptr;
}

std::string PanelShow::TextOf(TextManager* texts, const std::string& key) {
  // With no text manager the key itself is shown.
  if (key.empty() || !texts) return key;
  try {
    return texts->GetTextFromString(key);
  } catch (const std::exception& e) {
    // A failed lookup must not break the panel being filled, so the exception stops here and the
    // key stands in for the text.
    engine::Log::Error("The text {} cannot be read: {}", key, e.what());
    return key;
  }
}

engine::GameObject* PanelShow::Find(engine::GameObject* root, std::string_view name) {
  return root ? PanelBinder::FindByName(root, name) : nullptr;
}
