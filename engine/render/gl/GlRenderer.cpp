#include "engine/render/gl/GlRenderer.h"

#include <backends/imgui_impl_opengl3.h>
#include <epoxy/gl.h>
#include <imgui.h>
#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/render/gl/FontAtlas.h"
#include "engine/render/gl/GlWorldPass.h"

namespace engine::gl {

namespace {

ImU32 ToImColor(const Color& c) {
  auto byte = [](float v) { return static_cast<unsigned>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return IM_COL32(byte(c.r), byte(c.g), byte(c.b), byte(c.a));
}

// Where a ray from the centre of `r` at `angle` (0 up, clockwise) leaves the rectangle, or the circle
// inscribed in it.
ImVec2 Edge(const ImVec2& min, const ImVec2& max, float angle, bool circle) {
  const ImVec2 c{(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f};
  const float hx = (max.x - min.x) * 0.5f;
  const float hy = (max.y - min.y) * 0.5f;
  const float dx = std::sin(angle);
  const float dy = -std::cos(angle);  // draw lists run y down
  if (circle) {
    const float r = std::min(hx, hy);
    return {c.x + dx * r, c.y + dy * r};
  }
  const float tx = std::abs(dx) > 1e-6f ? hx / std::abs(dx) : 1e9f;
  const float ty = std::abs(dy) > 1e-6f ? hy / std::abs(dy) : 1e9f;
  const float t = std::min(tx, ty);
  return {c.x + dx * t, c.y + dy * t};
}

}  // namespace

GlRenderer::GlRenderer(const std::string& fontFolder)
    : fonts_(std::make_unique<FontAtlas>(fontFolder.empty() ? FontAtlas::SystemFolder() : fontFolder)),
      world_(std::make_unique<GlWorldPass>()) {
  ImGuiContext* context = ImGui::CreateContext(&fonts_->atlas());
  context_ = context;
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  ImGui_ImplOpenGL3_Init("#version 330 core");
}

GlRenderer::~GlRenderer() {
  for (const auto& [path, texture] : textures_) glDeleteTextures(1, &texture);
  ImGui_ImplOpenGL3_Shutdown();
  ImGui::DestroyContext(static_cast<ImGuiContext*>(context_));
}

void GlRenderer::BeginFrame(int width, int height) {
  width_ = width;
  height_ = height;
  ++frames_;
  glViewport(0, 0, width, height);
  glDisable(GL_SCISSOR_TEST);
  // The screen is cleared once: by the first camera's pass (after its shadow map, so the screen's
  // pixels are touched once), or before the canvases when no camera draws.
  uncleared_ = true;
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
  io.DisplayFramebufferScale = ImVec2(1.0f, 1.0f);
  io.DeltaTime = 1.0f / 60.0f;
  io.MousePos = ImVec2(-FLT_MAX, -FLT_MAX);
  ImGui_ImplOpenGL3_NewFrame();
  ImGui::NewFrame();
  list_ = ImGui::GetBackgroundDrawList();
}

void GlRenderer::DrawWorld(const WorldFrame& frame) {
  world_->Draw(frame, width_, height_, uncleared_, frames_);
  uncleared_ = false;
  // The camera's picture goes to the rasteriser now, so it is drawn while the canvases are laid out:
  // a software rasteriser (Mesa's llvmpipe) starts on what it was given only once it is flushed.
  glFlush();
}

void GlRenderer::PushClipRect(const Rect& rect) {
  const float h = static_cast<float>(height_);
  list_->PushClipRect(ImVec2(rect.x, h - rect.yMax()), ImVec2(rect.xMax(), h - rect.y), true);
}

void GlRenderer::PopClipRect() { list_->PopClipRect(); }

void GlRenderer::DrawQuad(const Rect& rect, const Color& color) {
  const float h = static_cast<float>(height_);
  list_->AddRectFilled(ImVec2(rect.x, h - rect.yMax()), ImVec2(rect.xMax(), h - rect.y), ToImColor(color));
}

void GlRenderer::DrawImage(const Rect& rect, const ImageStyle& image) {
  const float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
  if (fill <= 0.0f || rect.width <= 0.0f || rect.height <= 0.0f) return;
  const float h = static_cast<float>(height_);
  const ImVec2 min(rect.x, h - rect.yMax());
  const ImVec2 max(rect.xMax(), h - rect.y);
  const ImU32 colour = ToImColor(image.color);
  const unsigned int texture = image.texturePath.empty() ? 0 : Texture(image.texturePath);
  const bool circle = image.shape == SpriteShape::Circle;

  if (image.fillMethod == FillMethod::Radial360 && fill < 1.0f) {
    // A pie from the top, clockwise (or back), as triangles from the centre.
    const ImVec2 c{(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f};
    const float sweep = fill * 2.0f * std::numbers::pi_v<float> * (image.fillClockwise ? 1.0f : -1.0f);
    const int steps = std::max(4, static_cast<int>(std::ceil(fill * 64.0f)));
    ImVec2 previous = Edge(min, max, 0.0f, circle);
    for (int i = 1; i <= steps; ++i) {
      const ImVec2 next = Edge(min, max, sweep * static_cast<float>(i) / static_cast<float>(steps), circle);
      list_->AddTriangleFilled(c, previous, next, colour);
      previous = next;
    }
    return;
  }

  // Edge fills keep the part of the picture from the fill's origin: a clip, then the whole shape. A
  // whole picture takes no clip, so it joins the draw call of the pictures and texts before it.
  ImVec2 keepMin = min;
  ImVec2 keepMax = max;
  const bool cut = fill < 1.0f;
  if (fill < 1.0f && image.fillMethod == FillMethod::Horizontal) {
    const float w = (max.x - min.x) * fill;
    if (image.fillOrigin == 0)
      keepMax.x = min.x + w;
    else
      keepMin.x = max.x - w;
  } else if (fill < 1.0f && image.fillMethod == FillMethod::Vertical) {
    const float hgt = (max.y - min.y) * fill;
    if (image.fillOrigin == 0)
      keepMin.y = max.y - hgt;  // from the bottom (draw lists run y down)
    else
      keepMax.y = min.y + hgt;
  }
  if (cut) list_->PushClipRect(keepMin, keepMax, true);
  if (texture)
    list_->AddImage(reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(texture)), min, max,
                    ImVec2(0, 0), ImVec2(1, 1), colour);
  else if (circle)
    list_->AddCircleFilled(ImVec2((min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f),
                           std::min(max.x - min.x, max.y - min.y) * 0.5f, colour, 48);
  else if (image.shape == SpriteShape::RoundedRectangle)
    list_->AddRectFilled(min, max, colour, image.cornerRadius);
  else
    list_->AddRectFilled(min, max, colour);
  if (cut) list_->PopClipRect();
}

void GlRenderer::DrawText(const Vector2& topLeft, std::string_view utf8, const TextStyle& style) {
  if (utf8.empty()) return;
  ImFont* font = fonts_->Pick(style.size, style.bold);
  list_->AddText(font, style.size, ImVec2(topLeft.x, static_cast<float>(height_) - topLeft.y),
                 ToImColor(style.color), utf8.data(), utf8.data() + utf8.size());
}

Vector2 GlRenderer::MeasureText(std::string_view utf8, const TextStyle& style) {
  if (utf8.empty()) return {0.0f, 0.0f};
  ImFont* font = fonts_->Pick(style.size, style.bold);
  const ImVec2 size = font->CalcTextSizeA(style.size, FLT_MAX, 0.0f, utf8.data(), utf8.data() + utf8.size());
  return {size.x, size.y};
}

void GlRenderer::EndFrame() {
  if (uncleared_) {
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    uncleared_ = false;
  }
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
  list_ = nullptr;
  if (screenshots_.empty()) return;
  const std::vector<unsigned char> pixels = ReadPixels();
  for (const std::string& path : screenshots_) {
    // Written beside, then renamed, so a reader never sees half a picture.
    const std::string temporary = path + ".tmp";
    std::error_code ignored;
    if (!stbi_write_png(temporary.c_str(), width_, height_, 3, pixels.data(), width_ * 3)) {
      Log::Error("screenshot {}: the picture could not be written", path);
      std::filesystem::remove(temporary, ignored);
      continue;
    }
    std::error_code failed;
    std::filesystem::rename(temporary, path, failed);
    if (failed) {
      Log::Error("screenshot {}: {}", path, failed.message());
      std::filesystem::remove(temporary, ignored);
    } else {
      Log::Info("screenshot {} ({} x {})", path, width_, height_);
    }
  }
  screenshots_.clear();
}

void GlRenderer::CaptureScreenshot(const std::string& path) { screenshots_.push_back(path); }

std::vector<unsigned char> GlRenderer::ReadPixels() const {
  std::vector<unsigned char> rows(static_cast<std::size_t>(width_) * height_ * 3);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, width_, height_, GL_RGB, GL_UNSIGNED_BYTE, rows.data());
  // OpenGL gives the bottom row first; pictures start at the top.
  std::vector<unsigned char> flipped(rows.size());
  const std::size_t stride = static_cast<std::size_t>(width_) * 3;
  for (int y = 0; y < height_; ++y)
    std::copy_n(rows.begin() + static_cast<std::ptrdiff_t>(y * stride), stride,
                flipped.begin() + static_cast<std::ptrdiff_t>((height_ - 1 - y) * stride));
  return flipped;
}

void GlRenderer::Finish() const { glFinish(); }

unsigned int GlRenderer::Texture(const std::string& path) {
  if (const auto found = textures_.find(path); found != textures_.end()) return found->second;
  int w = 0;
  int h = 0;
  int channels = 0;
  unsigned char* pixels = stbi_load(path.c_str(), &w, &h, &channels, 4);
  unsigned int texture = 0;
  if (!pixels) {
    Log::Error("picture {} cannot be read: {}; its image is drawn as a plain shape", path,
               stbi_failure_reason());
  } else {
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    stbi_image_free(pixels);
  }
  textures_[path] = texture;
  return texture;
}

}  // namespace engine::gl
