/*
 * Runs a named coroutine from start until the object is disabled, drawing a tip and then waiting.
 * Each draw turns a number into a text key, looks up its row and takes the column of the current
 * language. Without a text manager the loop never begins.
 */
#include "game/interface/LoadingTips.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/NextFrame.h"
#include "engine/core/Random.h"
#include "engine/core/WaitForSeconds.h"
#include "engine/ui/RichText.h"
#include "game/data/DataManager.h"
#include "game/localisation/LanguageColumns.h"
#include "game/localisation/Languages_Supported.h"
#include "game/localisation/TextManager.h"

THORNVALE_COMPONENT(LoadingTips, lastTip);

void LoadingTips::Start() {
  TipText = GetComponent<engine::RichText>();
  tm = engine::FindObjectOfType<TextManager>();
  StartCoroutine("LoadingTips", Rotation());
}

void LoadingTips::OnDisable() { StopCoroutine("LoadingTips"); }

engine::Routine LoadingTips::Rotation() {
  co_await engine::NextFrame{};
  while (tm) {
    LoadTip();
    co_await engine::WaitForSeconds{TipSeconds};
  }
}

void LoadingTips::LoadTip() {
  int tip = engine::Random::Range(1, 102);
  while (tip == lastTip) tip = engine::Random::Range(1, 105);
  // Stored before the lookup, so a tip whose text is missing still counts as the last one and the
  // old label stays for its whole turn.
  lastTip = tip;
  s = "LOADING_TIPS_" + std::to_string(tip);
  if (!tm || !TipText) return;
  const auto language = LanguageFromName(tm->Language);
  DataManager* data = tm->DM.get();
  if (!language || !data) return;
  try {
    const SQL::Tablas::Language row = data->GetText(s);
    // An empty row is thrown as an error so that it shares the report below with a failed lookup.
    if (row.Id.empty()) throw std::runtime_error("no text row");
    if (const std::string* text = LanguageColumns::Text(row, *language)) TipText->SetText(*text);
  } catch (const std::exception& error) {
    if (missingReported.insert(s).second)
      engine::Log::Warning("loading tips: {} has no text ({}); the tip shown stays", s, error.what());
  }
}
