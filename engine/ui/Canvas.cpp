#include "engine/ui/Canvas.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/UiPath.h"

namespace engine {

THORNVALE_COMPONENT(Canvas);

GameObject* Canvas::FindNode(std::string_view path) const { return UiPath::Find(gameObject(), path); }

void Canvas::DescribeState(std::string& line) const { line += "canvas"; }

}  // namespace engine
