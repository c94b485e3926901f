#pragma once

#include <string>

#include "engine/core/Component.h"

// The privacy-policy button (`PrivacyPolicyButton`): opens the makers' page. The setting is an absolute
// http(s) address; left empty, the page that ships with the game (pages/privacy.html) opens. Either goes
// to the desktop's xdg-open as its one argument, never through a shell.
class Conections : public engine::Component {
 public:
  void OpenPrivacyPolicyURL();
  // The address that opens: the setting, or the shipped page.
  std::string PrivacyPolicyAddress() const;

  std::string PrivacyPolicyURL;
};
