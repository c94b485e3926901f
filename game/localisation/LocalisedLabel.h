#pragma once

#include <exception>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/localisation/Languages_Supported.h"
#include "game/localisation/TextKeyFieldCodec.h"

namespace engine {
class RichText;
class TooltipTrigger;
}  // namespace engine
class TextManager;

// A label that writes its own text: it knows its text key, fetches the text in the current language
// once the text manager has chosen one, and rewrites it whenever the language changes. The text goes
// into the object's tooltip when it has a tooltip trigger, else into its rich-text label, else into
// its plain label. `Key` is the key list the label's key comes from (LanguageApply, LanguageApply_2).
template <class Key>
class LocalisedLabel : public engine::Component {
 public:
  // The language the text was last written in.
  Languages_Supported actualLanguage = Languages_Supported::English;
  // Scene data: the text key, and whether to write the text in upper case.
  Key ID_Text{};
  bool Upper = false;
  engine::Ref<engine::TooltipTrigger> tooltip;
  engine::Ref<engine::RichText> text;
  bool isTooltip = false;
  engine::Ref<TextManager> tm;
  // Whether the first set-up has finished.
  bool hasStarted = false;

  ~LocalisedLabel() override;

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

  // Rewrites the text when the text manager's language differs from the one it was written in.
  void CheckText();
  // Writes the text. A key without a text is logged (naming the label and the key) and the label
  // keeps what it showed; false then.
  bool UpdateText();
  // Takes the language number from the scene's text manager without rewriting the text.
  void GetActualLanguage();

  // The set-up, on the first enabling: one frame, then the text manager, then a wait while it has
  // not chosen a language, then the first text.
  engine::Routine SetVariables();

 private:
  void WriteLabel();
  void Report(const std::exception& error) const;
  void StopListening();

  engine::EventToken listening = 0;
};
