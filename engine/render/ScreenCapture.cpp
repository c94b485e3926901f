#include "engine/render/ScreenCapture.h"

#include "engine/core/Log.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Renderer.h"

namespace engine {

void ScreenCapture::CaptureScreenshot(const std::string& path) {
  if (FrameRenderer* frames = FrameRenderer::Current()) {
    frames->renderer().CaptureScreenshot(path);
    return;
  }
  Log::Info("screenshot {} skipped: a screenshot needs a window", path);
}

}  // namespace engine
