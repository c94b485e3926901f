#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Toggle;
}

// The HUD and menu hub.
// For now its language toggles and a record of the HUD calls it is given; the HUD itself comes with
// its subsystem.
class UIController : public engine::Component {
 public:
  // HUD calls of the kingdom. Until the HUD is built each call is only kept, in order, in hudCalls
  // ("AdviseToUser(text)", "SetCastleNewLevel(2, 3500)", ...), for the game's checks to read.
  void AdviseToUser(const std::string& text);
  void ActivateResourcesTexts();
  void InmediateChangeResourcesTexts();
  void SetCastleNewLevel(int castleLevel, int newUpgradeCost);
  void InitializeCastleMenu();
  // Red for 32 or below, yellow from 34 to 65, green from 67 to 100 (label: the statistics label's name).
  void ChangeTextColor(std::string_view label, int value);
  void UpdateResourceBoost(int boost);
  void UpdateRSB_Timer(int minutes);
  std::vector<std::string> hudCalls;

  // The options menu's language toggles.
  engine::Ref<engine::Toggle> EnglishToogle;
  engine::Ref<engine::Toggle> SpanishToogle;
  engine::Ref<engine::Toggle> PortugueseToogle;
  engine::Ref<engine::Toggle> FrenchToogle;
  engine::Ref<engine::Toggle> ItalianToogle;
  // Ticks the options menu's toggle of the language `l` (a name; the empty text reads as "English")
  // and clears the other four, with the text manager on this object told that code is ticking them.
  void ChangeLanguage(const std::string& l);
};
