#include "engine/render/FrameRenderer.h"

#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {
FrameRenderer* current = nullptr;
}  // namespace

FrameRenderer::FrameRenderer(Engine& engine, Renderer& renderer) : engine_(engine), renderer_(renderer) {
  if (current) throw std::logic_error("a frame renderer already draws; destroy it before making another");
  current = this;
  hook_ = engine_.AddFrameHook(FramePhase::Render, [this] { RenderFrame(); });
}

FrameRenderer::~FrameRenderer() {
  if (Engine::CurrentOrNull() == &engine_) engine_.RemoveFrameHook(hook_);
  current = nullptr;
}

FrameRenderer* FrameRenderer::Current() { return current; }

void FrameRenderer::SetScreenSize(int width, int height) { Screen::SetResolution(width, height); }
int FrameRenderer::screenWidth() const { return Screen::width(); }
int FrameRenderer::screenHeight() const { return Screen::height(); }

EventToken FrameRenderer::AddOverlay(std::function<void(Renderer&)> draw) {
  return overlays_.Subscribe(std::move(draw));
}

void FrameRenderer::RemoveOverlay(EventToken token) { overlays_.Unsubscribe(token); }

void FrameRenderer::RenderFrame() {
  renderer_.BeginFrame(Screen::width(), Screen::height());
  overlays_.Invoke(renderer_);
  renderer_.EndFrame();
}

}  // namespace engine
