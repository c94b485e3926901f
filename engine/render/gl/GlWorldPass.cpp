/*
 * Draws a frame's world: batches of model copies lit by the sun, ambient light and a few point
 * lights, with an optional shadow map, then the particles. Draw gathers the copies' matrices and
 * tints into one buffer, sorts the batches, has CastShadows render depth from the sun, sets the
 * light uniforms and runs DrawBatches for the screen. DrawBatches serves both passes and relies on
 * the order, offsets and buffer that Draw has just prepared. Models are uploaded the first time
 * they are drawn, tagged with this pass's id. An OpenGL context must be current throughout,
 * destruction included.
 */
#include "engine/render/gl/GlWorldPass.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat4x4.hpp>

#include "engine/core/Log.h"
#include "engine/render/Model.h"
#include "engine/render/WorldFrame.h"
#include "engine/render/gl/GlParticlePass.h"
#include "engine/render/gl/GlShaderProgram.h"

namespace engine::gl {

namespace {

// The same 16 stands in uPalette[16] in the vertex shader and in the 16-bit mask on the emissive
// bits, so they must change together. A vertex's slot has to lie in 0 to 15.
constexpr int kMaxSlots = 16;
constexpr int kInstanceFloats = 20;  // a 4 x 4 matrix, then the tint

// The lit shaders, made in four versions by two switches: WAVES (moving water, whose normal changes
// across a face) and SHADOWS (the sun's shadow map looked up per pixel). Without waves every face of a
// model or of the ground has one normal and one colour, so its light is worked out once per corner
// and passed on flat: the rasteriser then interpolates nothing but the shadow map's position.
const char* const kVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in float aSlot;
layout(location = 3) in mat4 aModel;
layout(location = 7) in vec4 aTint;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
uniform vec4 uPalette[16];
uniform float uTime;
uniform vec3 uSunDirection;
uniform vec3 uSunColour;
uniform vec3 uAmbient;
// Bit i: palette slot i glows. The point lights: position and reach, colour.
uniform int uEmissive;
uniform int uPointCount;
uniform vec4 uPointPlace[4];
uniform vec3 uPointColour[4];
#if WAVES
out vec3 vNormal;
out vec4 vColour;
#else
// The face's colour under the ambient light, and what the sun adds where it reaches.
flat out vec3 vAmbientPart;
flat out vec3 vSunPart;
flat out float vAlpha;
#endif
#if SHADOWS
out vec4 vLightPosition;
#endif
void main() {
  vec4 world = aModel * vec4(aPosition, 1.0);
  vec4 colour = uPalette[int(aSlot + 0.5)] * aTint;
#if WAVES
  // Moving water: two crossing swells lift the surface and tip its normal.
  float a = world.x * 0.35 + uTime * 1.3;
  float b = world.z * 0.28 - uTime * 1.1;
  world.y += 0.18 * sin(a) + 0.14 * sin(b);
  vNormal = normalize(vec3(-0.18 * 0.35 * cos(a), 1.0, -0.14 * 0.28 * cos(b)));
  vColour = colour;
#else
  vec3 n = normalize(mat3(aModel) * aNormal);
  float diffuse = max(dot(n, -uSunDirection), 0.0);
  vec3 near = vec3(0.0);
  for (int i = 0; i < uPointCount; ++i) {
    vec3 d = uPointPlace[i].xyz - world.xyz;
    float fade = max(1.0 - length(d) / uPointPlace[i].w, 0.0);
    near += uPointColour[i] * (fade * fade * max(dot(n, normalize(d + vec3(0.0, 1e-4, 0.0))), 0.0));
  }
  int slot = int(aSlot + 0.5);
  bool glows = ((uEmissive >> slot) & 1) != 0;
  vAmbientPart = glows ? colour.rgb : colour.rgb * (uAmbient + near);
  vSunPart = glows ? vec3(0.0) : colour.rgb * uSunColour * diffuse;
  vAlpha = colour.a;
#endif
#if SHADOWS
  vLightPosition = uLightViewProjection * world;
#endif
  gl_Position = uViewProjection * world;
}
)";

// The shadow scales only the sun's part, so a shaded face keeps its ambient and point light.
// Pixels outside the sun's box count as fully lit. Taking 0.0015 off the depth keeps a surface
// from shadowing itself. The waves version takes neither point lights nor glowing slots into
// account.
const char* const kFragmentShader = R"(
#if WAVES
in vec3 vNormal;
in vec4 vColour;
#else
flat in vec3 vAmbientPart;
flat in vec3 vSunPart;
flat in float vAlpha;
#endif
#if SHADOWS
in vec4 vLightPosition;
uniform sampler2DShadow uShadowMap;
#endif
uniform vec3 uSunDirection;
uniform vec3 uSunColour;
uniform vec3 uAmbient;
out vec4 fragColour;
void main() {
#if WAVES
  vec3 n = normalize(vNormal);
  float diffuse = max(dot(n, -uSunDirection), 0.0);
  vec3 ambientPart = vColour.rgb * uAmbient;
  vec3 sunPart = vColour.rgb * uSunColour * diffuse;
  float alpha = vColour.a;
#else
  vec3 ambientPart = vAmbientPart;
  vec3 sunPart = vSunPart;
  float alpha = vAlpha;
#endif
  float lit = 1.0;
#if SHADOWS
  vec3 p = vLightPosition.xyz / vLightPosition.w * 0.5 + 0.5;
  if (p.x > 0.0 && p.x < 1.0 && p.y > 0.0 && p.y < 1.0 && p.z < 1.0)
    lit = texture(uShadowMap, vec3(p.xy, p.z - 0.0015));
#endif
  fragColour = vec4(ambientPart + sunPart * lit, alpha);
}
)";

// Positions and matrices sit at the same locations, 0 and 3, as in the lit shader, so one vertex
// array serves both passes.
const char* const kDepthVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in mat4 aModel;
uniform mat4 uLightViewProjection;
void main() { gl_Position = uLightViewProjection * aModel * vec4(aPosition, 1.0); }
)";

// Depth is written without any fragment output, and the shadow framebuffer has no colour to write
// to.
const char* const kDepthFragmentShader = R"(
void main() {}
)";

// The model's corners in a buffer of their own, with a vertex array that reads the frame's instance
// buffer for the per-copy attributes (re-pointed for each batch).
void Upload(const Model& model, unsigned int maker) {
  unsigned int vao = 0;
  unsigned int vbo = 0;
  glGenVertexArrays(1, &vao);
  glGenBuffers(1, &vbo);
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(model.vertices.size() * sizeof(ModelVertex)),
               model.vertices.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ModelVertex),
                        reinterpret_cast<void*>(offsetof(ModelVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(ModelVertex),
                        reinterpret_cast<void*>(offsetof(ModelVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, sizeof(ModelVertex),
                        reinterpret_cast<void*>(offsetof(ModelVertex, slot)));
  // Locations 3 to 6 are the matrix's four columns and 7 is the tint. A divisor of 1 moves them on
  // once per copy instead of once per corner. DrawBatches must set their pointers before the first
  // draw.
  for (int i = 3; i <= 7; ++i) {
    glEnableVertexAttribArray(i);
    glVertexAttribDivisor(i, 1);
  }
  glBindVertexArray(0);
  // The maker's id lets DrawBatches tell its own objects from those of another pass. The model's
  // buffer is still bound to GL_ARRAY_BUFFER on return.
  model.gpu.Set({vao, vbo, maker});
}

// The sun's view: an orthographic box along the light that holds what the camera sees nearby.
glm::mat4 SunViewProjection(const WorldFrame& frame) {
  // Takes the corners of OpenGL's -1 to 1 clip cube back into the world, which gives the eight
  // corners of the camera's view; the division by w undoes the perspective.
  const glm::mat4 inverse = glm::inverse(frame.projection * frame.view);
  glm::vec3 centre(0.0f);
  glm::vec3 corners[8];
  int n = 0;
  for (float x : {-1.0f, 1.0f})
    for (float y : {-1.0f, 1.0f})
      for (float z : {-1.0f, 1.0f}) {
        glm::vec4 c = inverse * glm::vec4(x, y, z, 1.0f);
        c /= c.w;
        glm::vec3 p(c);
        // Shadows fade beyond 250 m: keep the box to what is near enough to matter.
        const glm::vec3 along = p - frame.eye;
        if (glm::length(along) > 250.0f) p = frame.eye + glm::normalize(along) * 250.0f;
        corners[n++] = p;
        centre += p;
      }
  centre /= 8.0f;
  const glm::vec3 direction = glm::normalize(frame.sunDirection);
  // lookAt breaks down when the up vector runs along the view direction, so a nearly vertical sun
  // uses z as up.
  const glm::vec3 up = std::abs(direction.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  const glm::mat4 view = glm::lookAt(centre - direction * 300.0f, centre, up);
  glm::vec3 lo(1e9f);
  glm::vec3 hi(-1e9f);
  for (const glm::vec3& p : corners) {
    const glm::vec3 q(view * glm::vec4(p, 1.0f));
    lo = glm::min(lo, q);
    hi = glm::max(hi, q);
  }
  // The view looks down its negative z, hence the signs. The near side moves 200 towards the sun
  // to catch casters outside the camera's view, and the far side gets 50 more. Corners with z from
  // -400 to -200 give near 0 and far 450.
  return glm::ortho(lo.x, hi.x, lo.y, hi.y, -hi.z - 200.0f, -lo.z + 50.0f) * view;
}

}  // namespace

GlWorldPass::GlWorldPass() {
  // Ids start at 1 and differ between passes, so a mesh made by one pass is not taken for
  // another's.
  static unsigned int passes = 0;
  id_ = ++passes;
  // The indices equal the values of the switches, which is how Draw and DrawBatches pick a
  // program.
  for (int waves = 0; waves < 2; ++waves)
    for (int shadows = 0; shadows < 2; ++shadows)
      litPrograms_[waves][shadows] =
          GlShaderProgram::Link("world", kVertexShader, kFragmentShader,
               "#define WAVES " + std::to_string(waves) + "\n#define SHADOWS " + std::to_string(shadows) + "\n");
  depthProgram_ = GlShaderProgram::Link("world", kDepthVertexShader, kDepthFragmentShader);
  glGenBuffers(1, &instances_);
  particles_ = std::make_unique<GlParticlePass>();
}

GlWorldPass::~GlWorldPass() {
  for (const auto& byShadows : litPrograms_)
    for (const unsigned int program : byShadows) glDeleteProgram(program);
  glDeleteProgram(depthProgram_);
  glDeleteBuffers(1, &instances_);
  // Shadow maps are made on demand, so their names may still be 0 here.
  for (const ShadowMap& map : shadowMaps_) {
    if (map.texture) glDeleteTextures(1, &map.texture);
    if (map.framebuffer) glDeleteFramebuffers(1, &map.framebuffer);
  }
}

// Gives the map storage of the wanted size, keeping its texture and framebuffer names across a
// change. Nothing happens when the size already fits.
void GlWorldPass::EnsureShadowMap(ShadowMap& map, int resolution) {
  if (resolution == map.resolution) return;
  if (!map.framebuffer) glGenFramebuffers(1, &map.framebuffer);
  if (!map.texture) glGenTextures(1, &map.texture);
  glBindTexture(GL_TEXTURE_2D, map.texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, resolution, resolution, 0, GL_DEPTH_COMPONENT,
               GL_FLOAT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Comparison mode is what sampler2DShadow needs: a lookup returns how much of the spot is at or
  // nearer than the stored depth. With linear filtering the results of neighbouring texels are
  // blended, which softens the edge.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glBindFramebuffer(GL_FRAMEBUFFER, map.framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, map.texture, 0);
  // There is no colour attachment, so drawing and reading colour must be off for the framebuffer
  // to be complete.
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  map.resolution = resolution;
  // New storage holds no depths yet; 0 keeps CastShadows from handing this map out as the previous
  // frame's.
  map.frame = 0;
}

// Two maps take turns. This draws into one and returns the other if that was drawn exactly one
// frame earlier for the same camera and resolution; otherwise it returns the new one. In frame 8 a
// map from frame 7 serves, one from frame 6 does not. The caller must use the returned map's own
// sunView, since it may be a frame old.
const GlWorldPass::ShadowMap& GlWorldPass::CastShadows(const WorldFrame& frame, unsigned long frameNumber) {
  ShadowMap& drawn = shadowMaps_[nextShadowMap_];
  const ShadowMap& before = shadowMaps_[1 - nextShadowMap_];
  nextShadowMap_ = 1 - nextShadowMap_;
  EnsureShadowMap(drawn, frame.shadowResolution);
  drawn.sunView = SunViewProjection(frame);
  drawn.camera = frame.camera;
  drawn.frame = frameNumber;
  glBindFramebuffer(GL_FRAMEBUFFER, drawn.framebuffer);
  glViewport(0, 0, drawn.resolution, drawn.resolution);
  glClear(GL_DEPTH_BUFFER_BIT);
  glUseProgram(depthProgram_);
  glUniformMatrix4fv(glGetUniformLocation(depthProgram_, "uLightViewProjection"), 1, GL_FALSE,
                     glm::value_ptr(drawn.sunView));
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes the stored depths away from the sun, more so on slanted faces, which together with the
  // shader's bias prevents self-shadowing.
  glPolygonOffset(2.0f, 4.0f);
  DrawBatches(frame, true);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  const bool beforeServes = before.frame != 0 && before.frame + 1 == frameNumber &&
                            before.camera == frame.camera && before.resolution == drawn.resolution;
  return beforeServes ? before : drawn;
}

// Makes one instanced draw per batch, in the sequence of order_. For the screen pass Draw must
// already have set the frame's uniforms in the lit programs; here only palette and glow are set,
// as they differ by batch.
void GlWorldPass::DrawBatches(const WorldFrame& frame, bool shadowPass) {
  const bool shadows = frame.shadowResolution > 0;
  unsigned int program = 0;
  int paletteAt = -1;
  int emissiveAt = -1;
  glBindBuffer(GL_ARRAY_BUFFER, instances_);
  for (const std::size_t b : order_) {
    const InstanceBatch& batch = frame.batches[b];
    if (!batch.model || batch.matrices.empty() || batch.model->vertices.empty()) continue;
    // Water and the ground only receive shadows: casting them would double the ground's vertex work for
    // the little relief the map has.
    if (shadowPass && (batch.water || batch.ground)) continue;
    // Vertex array names mean nothing outside the context that made them, so a mesh from another
    // pass is uploaded again.
    if (!batch.model->gpu.made() || batch.model->gpu.maker() != id_) {
      Upload(*batch.model, id_);
      // glVertexAttribPointer records whichever buffer is bound at the time, and Upload has left
      // the model's bound.
      glBindBuffer(GL_ARRAY_BUFFER, instances_);
    }
    glBindVertexArray(batch.model->gpu.vertexArray());
    // Offsets are kept in floats and turned into bytes here. If the first batch has 3 copies, the
    // second starts at 60 floats, or 240 bytes. Within a copy's 80 bytes the columns lie 16 apart
    // and the tint begins at 64.
    const std::size_t offset = batchStart_[b] * sizeof(float);
    for (int column = 0; column < 4; ++column)
      glVertexAttribPointer(3 + column, 4, GL_FLOAT, GL_FALSE, kInstanceFloats * sizeof(float),
                            reinterpret_cast<void*>(offset + column * 4 * sizeof(float)));
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, kInstanceFloats * sizeof(float),
                          reinterpret_cast<void*>(offset + 16 * sizeof(float)));
    // The flags index as 0 or 1. Water gets the moving version only while the frame has waves on;
    // otherwise it is lit like the ground.
    const unsigned int wanted = shadowPass ? depthProgram_ : litPrograms_[batch.water && frame.waves][shadows];
    if (wanted != program) {
      program = wanted;
      glUseProgram(program);
      // Locations belong to one program, so they are looked up again after a switch. The depth
      // program has neither uniform, and the shadow pass sets neither.
      paletteAt = glGetUniformLocation(program, "uPalette");
      emissiveAt = glGetUniformLocation(program, "uEmissive");
    }
    if (!shadowPass) {
      float palette[kMaxSlots * 4];
      for (int i = 0; i < kMaxSlots; ++i) {
        // Slots the batch gives no colour for become light grey, and colours past the sixteenth
        // are ignored.
        const Color c =
            i < static_cast<int>(batch.palette.size()) ? batch.palette[i] : Color{0.8f, 0.8f, 0.8f, 1.0f};
        palette[i * 4 + 0] = c.r;
        palette[i * 4 + 1] = c.g;
        palette[i * 4 + 2] = c.b;
        palette[i * 4 + 3] = c.a;
      }
      glUniform4fv(paletteAt, kMaxSlots, palette);
      glUniform1i(emissiveAt, static_cast<int>(batch.emissive & 0xffffu));
    }
    glDrawArraysInstanced(GL_TRIANGLES, 0, static_cast<GLsizei>(batch.model->vertices.size()),
                          static_cast<GLsizei>(batch.matrices.size()));
  }
  glBindVertexArray(0);
}

void GlWorldPass::Draw(const WorldFrame& frame, int screenWidth, int screenHeight, bool screenUncleared,
                       unsigned long frameNumber) {
  // The meshes of models gone since the last frame (a map's ground and water when another loads).
  for (const GpuMeshHandle::Objects& gone : GpuMeshHandle::TakeRetired()) {
    if (gone.maker != id_) continue;
    glDeleteVertexArrays(1, &gone.vertexArray);
    glDeleteBuffers(1, &gone.vertexBuffer);
  }
  // Every copy's matrix and tint, for every batch, in one upload.
  upload_.clear();
  batchStart_.clear();
  for (const InstanceBatch& batch : frame.batches) {
    // Batches without copies get an entry too, so that the same index works in frame.batches and
    // batchStart_.
    batchStart_.push_back(upload_.size());
    for (std::size_t i = 0; i < batch.matrices.size(); ++i) {
      const float* m = glm::value_ptr(batch.matrices[i]);
      upload_.insert(upload_.end(), m, m + 16);
      // A copy without a tint gets white, which leaves the palette's colours as they are.
      const Color tint = i < batch.tints.size() ? batch.tints[i] : Color::white();
      upload_.insert(upload_.end(), {tint.r, tint.g, tint.b, tint.a});
    }
  }
  glBindBuffer(GL_ARRAY_BUFFER, instances_);
  // The buffer gets new storage each time, so the driver need not wait for earlier draws that
  // still read the old contents.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(upload_.size() * sizeof(float)), upload_.data(),
               GL_STREAM_DRAW);
  // The models first, then the ground, then the water: the depth test turns away the ground and water
  // behind the models before their light is worked out (most of the rasteriser's work is the ground's
  // large triangles).
  order_.clear();
  // Stage 0 takes models, 1 ground and 2 water; a batch marked as both counts as water. Within a
  // stage the frame's own order is kept.
  for (int stage = 0; stage < 3; ++stage)
    for (std::size_t b = 0; b < frame.batches.size(); ++b)
      if (stage == (frame.batches[b].water ? 2 : frame.batches[b].ground ? 1 : 0)) order_.push_back(b);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDisable(GL_BLEND);
  // Every model and the ground are closed or seen from one side only, so the faces turned away are
  // never drawn: half the triangles leave before the rasteriser. The world's space is left-handed
  // (z ahead of the camera), so a face turned towards the eye winds clockwise on screen.
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);

  const bool shadows = frame.shadowResolution > 0;
  // This must come before the viewport and the clears below, because it changes the framebuffer
  // binding and the viewport and leaves the default framebuffer bound.
  const ShadowMap* lookup = shadows ? &CastShadows(frame, frameNumber) : nullptr;
  const glm::mat4 sun = lookup ? lookup->sunView : glm::mat4(1.0f);

  const Rect& v = frame.viewport;
  // A viewport without a width or height takes the screen's.
  glViewport(static_cast<int>(v.x), static_cast<int>(v.y),
             static_cast<int>(v.width > 0 ? v.width : screenWidth),
             static_cast<int>(v.height > 0 ? v.height : screenHeight));
  glClearDepth(1.0);
  // A frame that asks for no sky keeps what earlier passes drew, unless nothing has cleared the
  // screen yet, in which case it starts from black. Depth is cleared either way, so earlier passes
  // cannot hide this one. glClear is not limited to the viewport.
  if (frame.clearColour || screenUncleared) {
    const Color c = frame.clearColour ? frame.sky : Color{0.0f, 0.0f, 0.0f, 1.0f};
    glClearColor(c.r, c.g, c.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else {
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  // The frame's light and views, in the two versions this frame draws with (with and without waves).
  const glm::mat4 viewProjection = frame.projection * frame.view;
  // The direction must not be zero, since it cannot be normalised.
  const glm::vec3 direction = glm::normalize(frame.sunDirection);
  for (const auto& byShadows : litPrograms_) {
    const unsigned int program = byShadows[shadows];
    // Uniform values stay with their program, so both versions are filled. A version that lacks
    // one of these uniforms reports location -1, which OpenGL ignores.
    glUseProgram(program);
    glUniformMatrix4fv(glGetUniformLocation(program, "uViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(viewProjection));
    glUniformMatrix4fv(glGetUniformLocation(program, "uLightViewProjection"), 1, GL_FALSE, glm::value_ptr(sun));
    glUniform3f(glGetUniformLocation(program, "uSunDirection"), direction.x, direction.y, direction.z);
    glUniform3f(glGetUniformLocation(program, "uSunColour"), frame.sunColour.r * frame.sunIntensity,
                frame.sunColour.g * frame.sunIntensity, frame.sunColour.b * frame.sunIntensity);
    // Lit surfaces take half the ambient light.
    glUniform3f(glGetUniformLocation(program, "uAmbient"), 0.5f * frame.ambient.r, 0.5f * frame.ambient.g,
                0.5f * frame.ambient.b);
    glUniform1f(glGetUniformLocation(program, "uTime"), frame.time);
    // Room for four lights, matching the shader's arrays, so maxPointLights must not exceed 4.
    float places[16] = {};
    float colours[12] = {};
    const int count = static_cast<int>(std::min(frame.pointLights.size(), WorldFrame::maxPointLights));
    for (int i = 0; i < count; ++i) {
      const PointLightInstance& p = frame.pointLights[static_cast<std::size_t>(i)];
      places[i * 4 + 0] = p.position.x;
      places[i * 4 + 1] = p.position.y;
      places[i * 4 + 2] = p.position.z;
      // The shader divides the distance by the reach, so it must not be 0. At half the reach the
      // light fades to 0.5 squared, a quarter.
      places[i * 4 + 3] = std::max(p.range, 1e-3f);
      colours[i * 3 + 0] = p.colour.r;
      colours[i * 3 + 1] = p.colour.g;
      colours[i * 3 + 2] = p.colour.b;
    }
    glUniform1i(glGetUniformLocation(program, "uPointCount"), count);
    glUniform4fv(glGetUniformLocation(program, "uPointPlace"), 4, places);
    glUniform3fv(glGetUniformLocation(program, "uPointColour"), 4, colours);
    glUniform1i(glGetUniformLocation(program, "uShadowMap"), 0);
  }
  glActiveTexture(GL_TEXTURE0);
  // CastShadows may have bound another texture while making a map, so the one to look up is bound
  // only now, on the unit uShadowMap was given.
  glBindTexture(GL_TEXTURE_2D, lookup ? lookup->texture : 0);
  DrawBatches(frame, false);
  glUseProgram(0);
  // Culling ends before the particles, while the depth test stays on so that the world can hide
  // them. The lines after them put back OpenGL's usual winding and the full-screen viewport for
  // whatever is drawn next.
  glDisable(GL_CULL_FACE);
  particles_->Draw(frame);
  glFrontFace(GL_CCW);
  glDisable(GL_DEPTH_TEST);
  glViewport(0, 0, screenWidth, screenHeight);
}

}  // namespace engine::gl
