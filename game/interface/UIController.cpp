#include "game/interface/UIController.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Toggle.h"
#include "game/localisation/TextManager.h"

void UIController::ChangeLanguage(const std::string& l) {
  TextManager* textManager = GetComponent<TextManager>();
  if (!textManager) return;
  textManager->TickLanguageToggles({EnglishToogle.get(), SpanishToogle.get(), PortugueseToogle.get(),
                                    FrenchToogle.get(), ItalianToogle.get()},
                                   l);
}

THORNVALE_COMPONENT(UIController, EnglishToogle, SpanishToogle, PortugueseToogle, FrenchToogle, ItalianToogle);
