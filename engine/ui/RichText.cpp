/*
 * Writes the label's text to the state line with its markup left in.
 */
#include "engine/ui/RichText.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/UiDump.h"

namespace engine {

THORNVALE_COMPONENT(RichText, text, fontSize, color, bold, alignment, raycastTarget);

void RichText::DescribeState(std::string& line) const { line += "rich=" + UiDump::Quote(text); }

}  // namespace engine
