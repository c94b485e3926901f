/*
 * Falls back on its own object's scrollbar when none is assigned, and keeps it for later calls.
 */
#include "game/interface/ResetScrollbar.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Scrollbar.h"

THORNVALE_COMPONENT(ResetScrollbar, sr, inverted);

void ResetScrollbar::Reset() {
  if (!sr) sr = GetComponent<engine::Scrollbar>();
  if (sr) sr->value = inverted ? 1.0f : 0.0f;
}
