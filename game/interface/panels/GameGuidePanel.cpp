/*
 * Wires the guide's category tabs and list entries, and fills one shared text section with the
 * title and body of the pressed entry. Bind must run first, since Open and ShowCategory do nothing
 * until it has stored the guide node. A press on an entry leads through SetGameGuideTexts or
 * SetGameGuideTexts2 to Fill, which derives the body key from the title key and writes both
 * labels. Which of the two text key sets applies is settled per entry while binding.
 */
#include "game/interface/panels/GameGuidePanel.h"

#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextGraphic.h"
#include "engine/ui/UiPath.h"
#include "game/interface/panels/PanelBinder.h"
#include "game/interface/panels/PanelShow.h"
#include "game/localisation/LanguageApply.h"
#include "game/localisation/LanguageApply_2.h"
#include "game/localisation/TextManager.h"

namespace {

constexpr const char* titlePath = "InfoSection/Scroll View/Viewport/Content/InfoTitle";
constexpr const char* bodyPath = "InfoSection/Scroll View/Viewport/Content/InfoPanel";

// Gives null for a missing section, path or text component, so callers can pass on an unchecked
// section.
engine::TextGraphic* Label(engine::GameObject* within, const char* path) {
  engine::GameObject* node = within ? engine::UiPath::Find(within, path) : nullptr;
  return node ? node->GetComponent<engine::TextGraphic>() : nullptr;
}

}  // namespace

// The search resumes at + 6, just past the inserted "INFO_1", which is one character longer than
// "TITLE". For "GG_GAME_DIFFICULTY_TITLE" the match is at 19, the result is
// "GG_GAME_DIFFICULTY_INFO_1", and the next search from 25 finds nothing. A key without "TITLE"
// comes back unchanged.
std::string GameGuidePanel::BodyKey(std::string titleKey) {
  for (std::size_t at = titleKey.find("TITLE"); at != std::string::npos; at = titleKey.find("TITLE", at + 6))
    titleKey.replace(at, 5, "INFO_1");
  return titleKey;
}

void GameGuidePanel::Bind(engine::GameObject* root, std::string_view layout) {
  if (!root) return;
  guide = root;
  PanelBinder nodes(root, "GameGuidePanel", layout);
  for (const char* category : categories) {
    const std::string name = category;
    // The listener owns a copy of the name and captures this panel by address, so the panel must
    // outlive the buttons.
    nodes.Click(name + "Button", [this, name] { ShowCategory(name); });
    engine::GameObject* list = nodes.Find(name);
    if (!list) continue;
    // Every entry of the category: a press shows its texts, read from the key set of its label.
    for (engine::Button* entry : list->GetComponentsInChildren<engine::Button>(true)) {
      engine::Ref<engine::GameObject> node(entry->gameObject());
      // An entry with neither label component counts as first set; its press then ends in the
      // logged error of SetGameGuideTexts.
      const bool secondSet = entry->GetComponentInChildren<LanguageApply_2>(true) != nullptr;
      entry->onClick.AddListener([this, node, secondSet] {
        if (!node) return;
        if (secondSet)
          SetGameGuideTexts2(node.get());
        else
          SetGameGuideTexts(node.get());
      });
    }
  }
}

void GameGuidePanel::Open() {
  if (!guide) return;
  guide->SetActive(true);
  PanelShow::Set(PanelShow::Find(guide.get(), "InfoSection"), true);
  // Opening resets the category but writes no text, so the section keeps the last entry's title
  // and body.
  ShowCategory(categories[0]);
}

void GameGuidePanel::ShowCategory(std::string_view category) {
  if (!guide) return;
  for (const char* name : categories) {
    // The string_view makes this a comparison of characters, not of pointers. A name outside the
    // list hides all eight categories.
    PanelShow::Set(PanelShow::Find(guide.get(), name), name == category);
    // The chosen category's button stands out from the others.
    engine::GameObject* button = PanelShow::Find(guide.get(), std::string(name) + "Button");
    if (auto* image = button ? button->GetComponent<engine::Image>() : nullptr)
      image->color = name == category ? chosenCategoryColor : engine::Color{1.0f, 1.0f, 1.0f, 1.0f};
  }
}

void GameGuidePanel::SetGameGuideTexts(engine::GameObject* obj) {
  auto* label = obj ? obj->GetComponentInChildren<LanguageApply>(true) : nullptr;
  if (!label) {
    engine::Log::Error("game guide: the entry '{}' has no text key", obj ? engine::UiPath::Of(obj) : "");
    return;
  }
  // The label's id is turned back into its key name because BodyKey works on the name.
  Fill(obj, std::string(TextKeyName(label->ID_Text)), false);
}

void GameGuidePanel::SetGameGuideTexts2(engine::GameObject* obj) {
  auto* label = obj ? obj->GetComponentInChildren<LanguageApply_2>(true) : nullptr;
  if (!label) {
    engine::Log::Error("game guide: the entry '{}' has no text key", obj ? engine::UiPath::Of(obj) : "");
    return;
  }
  Fill(obj, std::string(TextKeyName(label->ID_Text)), true);
}

void GameGuidePanel::Fill(engine::GameObject* obj, const std::string& titleKey, bool secondSet) {
  engine::GameObject* section = PanelShow::Parent(PanelShow::Grandparent(obj));
  TextManager* texts = hub_.texts.get();
  // Yields an empty string for a missing manager, an unknown key or a failed read, so a title that
  // fails does not stop the body from being tried.
  auto text = [&](const std::string& key) -> std::string {
    if (!texts) return {};
    try {
      if (secondSet) {
        if (const auto id = TextEnums2FromName(key)) return texts->GetTextFromEnum(*id);
      } else if (const auto id = Text_EnumsFromName(key)) {
        return texts->GetTextFromEnum(*id);
      }
      engine::Log::Error("game guide: there is no text key {}", key);
    } catch (const std::exception& error) {
      engine::Log::Error("game guide: the text of {} could not be read: {}", key, error.what());
    }
    return {};
  };
  PanelShow::Write(Label(section, titlePath), text(titleKey));
  std::string body = text(BodyKey(titleKey));
  // Only the body passes through FormatText; the title is written as read.
  if (texts) body = texts->FormatText(body);
  PanelShow::Write(Label(section, bodyPath), body);
}
