#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/data/tables/ItemText.h"
#include "game/data/tables/Language.h"
#include "game/localisation/Languages_Supported.h"
#include "game/localisation/TextCache.h"
#include "game/localisation/TextEnums2.h"
#include "game/localisation/Text_Enums.h"

class DataManager;
class GameController;
namespace engine {
class Toggle;
}

// The current language and every text lookup. One per scene: in a game scene beside the UI
// controller (the hub's `textManager`), in the title scene on the title menu, where it owns the five
// language toggles.
//
// The language lives in three places: here (for lookups), in the preference "CurrentLanguage"
// (device-wide, read first) and in the `Language` column of the save slot's options row.
class TextManager : public engine::Component {
 public:
  // What listens to `newLanguage`: no arguments, no result.
  using LanguageChange = std::function<void()>;

  // The data manager whose options row holds the language and whose game data answers lookups.
  engine::Ref<DataManager> DM;
  // "English" .. "Italian" once chosen (or a code such as "SPA" read from a stored row); empty until
  // the start-up choice, and labels wait while it is.
  std::string Language;
  Languages_Supported actualLanguage = Languages_Supported::English;
  // Raised one frame after every language change. Shared by every text manager and outliving
  // scenes: labels add themselves when enabled and remove themselves when disabled.
  static engine::Event<> newLanguage;
  // Raised with the new language right after `newLanguage`: the options menu beside this text manager
  // (the UI controller) listens, so the text manager needs to know nothing of it.
  engine::Event<std::string> languageChanged{"TextManager.languageChanged"};
  // The title menu's language toggles (in a game scene the options menu's belong to the UI
  // controller). With no `EnglishToogle` this text manager has no toggles of its own.
  engine::Ref<engine::Toggle> EnglishToogle;
  engine::Ref<engine::Toggle> SpanishToogle;
  engine::Ref<engine::Toggle> PortugueseToogle;
  engine::Ref<engine::Toggle> FrenchToogle;
  engine::Ref<engine::Toggle> ItalianToogle;
  // True while code ticks language toggles: the five language operations then do nothing, so the
  // ticks are not taken for the player's choice.
  bool toggleSettingChange = false;
  // The row of the last key lookup, and the text it gave.
  SQL::Tablas::Language lang;
  std::string retstring;
  // The last result of FormatText.
  std::string formatedText;

  // Takes the scene's data manager, when it wakes or when the hub hands it over.
  void Awake() override;
  void TakeHub(const GameController& hub);
  void Start() override;

  // The player picked a language (the toggle's new state is not consulted): the options row is
  // written at once, the preference in the same frame, and `newLanguage` is raised in the next.
  void English(bool b);
  void Spanish(bool b);
  void Portuguese(bool b);
  void French(bool b);
  void Italian(bool b);

  // The current language's text of the row whose Id is the key. A key without a row throws (naming
  // the key) and nothing falls back. While `Language` names no language, the previous lookup's text
  // comes back (the empty text before the first). Each key's row is read from the game data once;
  // later lookups of it give the same row from memory.
  std::string GetTextFromEnum(Text_Enums ID);
  std::string GetTextFromEnum(TextEnums2 ID);
  std::string GetTextFromString(const std::string& ID);
  // Reads every text whose key begins with `prefix` at once, so that their first look-ups cost no query
  // (the citizens' names before the offers draw them); a failure is logged, and each is read when asked.
  void ReadTextsStartingWith(const std::string& prefix);
  // The column of a row read earlier, by `actualLanguage`.
  std::string LanguageSelection(const SQL::Tablas::Language& l) const;
  // The column of an item text row for a language name or code. Item texts have no Italian column:
  // Italian, like any text that names no language, gives the empty text.
  static std::string ItemTextSelection(const SQL::Tablas::ItemText& row, const std::string& language);
  // Every "$" becomes a line break ("\r\n"); the result is also kept in `formatedText`.
  std::string FormatText(const std::string& incomingText);
  // `s` when it names a member of Text_Enums, else of TextEnums2; nothing otherwise.
  std::optional<std::string> GetTextEnumFromString(const std::string& s) const;
  Languages_Supported GetActualLanguage() const { return actualLanguage; }
  // Sets `Language` to the name of `ls` (nothing for a value outside the five); nothing is stored or
  // announced.
  void ChangeTextsLanguage(Languages_Supported ls);
  // Ticks this text manager's toggle for `l` and clears the other four; nothing without toggles.
  void ChangeLanguageIcons(const std::string& l);

  // What ChangeLanguageIcons and the options menu (UIController.ChangeLanguage) both do with their
  // five toggles (English .. Italian order; unset ones skipped): with `toggleSettingChange` raised,
  // ticks the one of `l` (the empty text reads as "English") and clears the others, in that order;
  // a text that names none of the five changes no toggle.
  void TickLanguageToggles(const std::array<engine::Toggle*, languagesSupportedCount>& toggles,
                           std::string l);

  // The scene's text manager: the hub's in a game scene, the single one found by type in the title
  // scene; nullptr when there is none.
  static TextManager* OfScene();
  // The labels' wait before their first text: takes the scene's text manager into `tm` and resumes, one
  // frame at a time, once there is one and it has chosen a language.
  static engine::Routine WaitForChosenLanguage(engine::Ref<TextManager>& tm);

 private:
  engine::Routine ChooseLanguage();
  engine::Routine AnnounceLanguage();
  void SwitchTo(Languages_Supported chosen);
  DataManager* SceneDataManager() const;
  std::string Lookup(std::string_view key);

  // Rows already read: a label tree rewritten on a language change asks for the same keys again.
  TextCache rowsRead;
};
