/*
 * Keeps the ambient light in one process-wide variable, a bluish grey until set.
 */
#include "engine/render/RenderSettings.h"

namespace engine {

namespace {
Color ambient{0.35f, 0.38f, 0.45f, 1.0f};
}  // namespace

Color RenderSettings::ambientLight() { return ambient; }

void RenderSettings::SetAmbientLight(const Color& colour) { ambient = colour; }

}  // namespace engine
