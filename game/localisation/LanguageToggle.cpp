/*
 * Listens to a toggle while enabled and passes each tick on to the text manager's operation for
 * the toggle's language. OnEnable() finds the toggle and subscribes, OnDisable() unsubscribes with
 * the stored token, and Changed() picks the operation.
 */
#include "game/localisation/LanguageToggle.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiPath.h"
#include "game/localisation/TextManager.h"

THORNVALE_COMPONENT(LanguageToggle, language);

void LanguageToggle::OnEnable() {
  toggle = GetComponent<engine::Toggle>();
  if (!toggle) {
    engine::Log::Error("LanguageToggle on '{}': the object has no toggle", engine::UiPath::Of(gameObject()));
    return;
  }
  listening = toggle->onValueChanged.Subscribe([this](bool isOn) { Changed(isOn); });
}

void LanguageToggle::OnDisable() {
  // The token is 0 when OnEnable() found no toggle, and then there is nothing to remove.
  if (toggle && listening != 0) toggle->onValueChanged.Unsubscribe(listening);
  listening = 0;
}

void LanguageToggle::Changed(bool isOn) {
  if (!isOn) return;
  // Looked up at each tick rather than stored, so a missing manager is reported only when the
  // toggle is ticked.
  TextManager* manager = TextManager::OfScene();
  if (!manager) {
    engine::Log::Error("LanguageToggle on '{}': the scene has no text manager",
                       engine::UiPath::Of(gameObject()));
    return;
  }
  switch (language) {
    case Languages_Supported::English:
      manager->English(isOn);
      break;
    case Languages_Supported::Spanish:
      manager->Spanish(isOn);
      break;
    case Languages_Supported::Portuguese:
      manager->Portuguese(isOn);
      break;
    case Languages_Supported::French:
      manager->French(isOn);
      break;
    case Languages_Supported::Italian:
      manager->Italian(isOn);
      break;
  }
}
