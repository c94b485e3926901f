/*
 * Hooks itself into an engine's render phase and there draws the world first and the overlays over
 * it, between one begin and one end of the renderer. A single static pointer records the instance
 * in use, set on construction and cleared on destruction.
 */
#include "engine/render/FrameRenderer.h"

#include <stdexcept>

#include "engine/core/Application.h"
#include "engine/core/CallbackGuard.h"
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/particles/ParticleWorld.h"
#include "engine/render/Renderer.h"
#include "engine/render/WorldCollector.h"

namespace engine {

namespace {
FrameRenderer* current = nullptr;
}  // namespace

FrameRenderer::FrameRenderer(Engine& engine, Renderer& renderer)
    : engine_(engine), renderer_(renderer), world_(std::make_unique<WorldCollector>()) {
  // Thrown before anything is registered, so the renderer already in use keeps its place and its
  // hook.
  if (current) throw std::logic_error("a frame renderer already draws; destroy it before making another");
  current = this;
  hook_ = engine_.AddFrameHook(FramePhase::Render, [this] { RenderFrame(); });
}

FrameRenderer::~FrameRenderer() {
  // The hook captures this object, so it must go while the engine lives on; an engine that is no
  // longer current is not touched.
  if (Engine::CurrentOrNull() == &engine_) engine_.RemoveFrameHook(hook_);
  current = nullptr;
}

FrameRenderer* FrameRenderer::Current() { return current; }

EventToken FrameRenderer::AddOverlay(std::function<void(Renderer&)> draw) {
  return overlays_.Subscribe(std::move(draw));
}

void FrameRenderer::RemoveOverlay(EventToken token) { overlays_.Unsubscribe(token); }

void FrameRenderer::RenderFrame() {
  // Comes before the fast-forward return, so particles keep stepping through frames that are not
  // drawn.
  if (ParticleWorld* particles = engine_.FindExtension<ParticleWorld>()) particles->StepFrame();
  if (Application::fastForwarding()) return;
  renderer_.BeginFrame(Screen::width(), Screen::height());
  // A failure in the world's drawing is logged and the frame still ends, so the next one can begin.
  CallbackGuard::Run("world drawing", [this] {
    for (const WorldFrame& frame : world_->Collect(Time::realtimeSinceStartup())) renderer_.DrawWorld(frame);
  });
  overlays_.Invoke(renderer_);
  renderer_.EndFrame();
}

}  // namespace engine
