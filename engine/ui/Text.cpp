/*
 * Describes a label by its quoted text, so a line break in it cannot split the line.
 */
#include "engine/ui/Text.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/UiDump.h"

namespace engine {

THORNVALE_COMPONENT(Text, text, fontSize, color, bold, alignment, raycastTarget);

void Text::DescribeState(std::string& line) const { line += "text=" + UiDump::Quote(text); }

}  // namespace engine
