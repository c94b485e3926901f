/*
 * Keeps one screen size per engine, stored as an engine extension rather than a global, so each
 * engine has its own. Reads go through Size() and fall back to the headless size when it finds
 * nothing.
 */
#include "engine/core/Screen.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr int kHeadlessWidth = 1280;
constexpr int kHeadlessHeight = 720;

struct ScreenSize {
  explicit ScreenSize(Engine&) {}
  int width = kHeadlessWidth;
  int height = kHeadlessHeight;
};

const ScreenSize* Size() {
  Engine* engine = Engine::CurrentOrNull();
  return engine ? engine->FindExtension<ScreenSize>() : nullptr;
}
}  // namespace

int Screen::width() {
  const ScreenSize* size = Size();
  return size ? size->width : kHeadlessWidth;
}

int Screen::height() {
  const ScreenSize* size = Size();
  return size ? size->height : kHeadlessHeight;
}

void Screen::SetResolution(int width, int height) {
  // Tested before the engine lookup, so a bad size is logged even when no engine exists.
  if (width < 1 || height < 1) {
    Log::Error("Screen size {} x {} refused: both sides must be at least one pixel", width, height);
    return;
  }
  Engine* engine = Engine::CurrentOrNull();
  if (!engine) return;
  ScreenSize& size = engine->Extension<ScreenSize>();
  size.width = width;
  size.height = height;
}

}  // namespace engine
