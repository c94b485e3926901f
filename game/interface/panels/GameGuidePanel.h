#pragma once

#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "game/interface/panels/PanelHub.h"

namespace engine {
class GameObject;
}  // namespace engine

// The game guide over the options menu: eight categories ("GameCategory" .. "MinimapCategory"), each
// a list of entries named by their title keys ("GG_GAME_DIFFICULTY_TITLE"), and the text section
// ("InfoSection") that shows the chosen entry's title and body. An entry's body key is its title key
// with "TITLE" read as "INFO_1". Bound by name to Options.json.
class GameGuidePanel {
 public:
  explicit GameGuidePanel(const PanelHub& hub) : hub_(hub) {}

  // `guide` is the "GameGuide" node; its category buttons ("GameCategoryButton" ..) show their
  // category, its entries fill the text section.
  void Bind(engine::GameObject* guide, std::string_view layout);

  // The guide shown on its first category, the text section with it.
  void Open();
  void ShowCategory(std::string_view category);

  // The entry's title and body into the text section found in its great-grandparent: the key of the
  // entry's LanguageApply (SetGameGuideTexts) or LanguageApply_2 (SetGameGuideTexts2). A body the
  // texts lack is logged and left empty.
  void SetGameGuideTexts(engine::GameObject* obj);
  void SetGameGuideTexts2(engine::GameObject* obj);

  static constexpr const char* categories[8] = {"GameCategory",      "ResourcesCategory",  "CitizensCategory",
                                                "BuildingsCategory", "EnemiesCategory",    "MountsCategory",
                                                "ConsumablesCategory", "MinimapCategory"};
  // The tint of the shown category's button (the others are white).
  static constexpr engine::Color chosenCategoryColor{1.0f, 0.78f, 0.3f, 1.0f};
  // "X_TITLE" -> "X_INFO_1".
  static std::string BodyKey(std::string titleKey);

  engine::Ref<engine::GameObject> guide;

 private:
  // `title` and `body` read from the key set of the entry's label.
  void Fill(engine::GameObject* obj, const std::string& titleKey, bool secondSet);

  const PanelHub& hub_;
};
