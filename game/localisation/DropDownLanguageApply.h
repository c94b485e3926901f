#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/localisation/Languages_Supported.h"

namespace engine {
class Dropdown;
}
class TextManager;

// The entries of a dropdown in the current language: each entry is a text key, and the whole list
// is rebuilt, in the keys' order, whenever the language changes. The texts are used as stored.
class DropDownLanguageApply : public engine::Component {
 public:
  // Scene data: the entries' text keys, in display order.
  std::vector<std::string> optionTexts;
  // The entries' current texts.
  std::vector<std::string> translatedOptions;
  Languages_Supported actualLanguage = Languages_Supported::English;
  engine::Ref<TextManager> tm;
  engine::Ref<engine::Dropdown> dropdown;
  bool hasStarted = false;

  ~DropDownLanguageApply() override;

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

  // Rebuilds the entries when the text manager's language differs from theirs (the chosen entry
  // stays chosen).
  void CheckText();
  // Translates every key and gives the entries to the dropdown. A key without a text is logged and the
  // dropdown keeps its entries; false then.
  bool AddOptions();

  engine::Routine SetVariables();

 private:
  engine::Dropdown* TheDropdown();
  bool Translate();
  void GiveEntries();
  void ClearPlaceholders();
  void StopListening();

  engine::EventToken listening = 0;
  bool placeholdersCleared = false;
};
