#include "engine/ui/RadarSystem.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/RadarElement.h"

namespace engine {

THORNVALE_COMPONENT(RadarSystem, radarZoom);

namespace {
Ref<RadarSystem>& CurrentRadar() {
  static Ref<RadarSystem> radar;
  return radar;
}
std::vector<Ref<RadarElement>>& InPlay() {
  static std::vector<Ref<RadarElement>> elements;
  return elements;
}
}  // namespace

void RadarSystem::Awake() { CurrentRadar() = this; }

RadarSystem* RadarSystem::Current() { return CurrentRadar().get(); }

const std::vector<Ref<RadarElement>>& RadarSystem::Elements() { return InPlay(); }

void RadarSystem::Join(RadarElement* element) {
  auto& elements = InPlay();
  // Those of a scene that is gone are dropped as new ones come.
  std::erase_if(elements, [](const Ref<RadarElement>& listed) { return !listed; });
  elements.emplace_back(element);
}

void RadarSystem::Leave(RadarElement* element) {
  auto& elements = InPlay();
  // Markers come and go often; the last one in is the likeliest to leave first.
  const auto at = std::find_if(elements.rbegin(), elements.rend(),
                               [element](const Ref<RadarElement>& listed) { return listed.get() == element; });
  if (at != elements.rend()) elements.erase(std::next(at).base());
}

}  // namespace engine
