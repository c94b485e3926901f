/*
 * Draws a frame's particles as instanced quads that the vertex shader expands in view space, so
 * they face the camera without any work on the CPU. The constructor sets up the program, a fixed
 * quad and a vertex array; Draw then refills one shared instance buffer for each batch that has
 * particles. It needs a current OpenGL context throughout, and Draw puts blending, depth writes
 * and bindings back for the passes that follow.
 */
#include "engine/render/gl/GlParticlePass.h"

#include <epoxy/gl.h>

#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/WorldFrame.h"
#include "engine/render/gl/GlShaderProgram.h"

namespace engine::gl {

namespace {

// The corner offset is added after the view transform, which keeps the quad parallel to the
// screen. A streak uses only the velocity across the screen: with height 0.5 and speed 10 it is
// 0.5 + 10 * 0.08 = 1.3 long. Below 1e-4 the direction falls back to straight up, which avoids
// dividing by zero.
const char* const kVertexShader = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCentre;
layout(location = 2) in vec4 aVelocityHeight;
layout(location = 3) in vec4 aColour;
uniform mat4 uView;
uniform mat4 uProjection;
uniform int uStreaks;
uniform vec3 uLight;
out vec4 vColour;
out vec2 vCorner;
void main() {
  vec4 centre = uView * vec4(aCentre.xyz, 1.0);
  vec2 offset;
  if (uStreaks == 1) {
    vec3 v = mat3(uView) * aVelocityHeight.xyz;
    float speed = length(v.xy);
    vec2 along = speed > 1e-4 ? v.xy / speed : vec2(0.0, 1.0);
    vec2 side = vec2(-along.y, along.x);
    offset = side * aCorner.x * aCentre.w + along * aCorner.y * (aVelocityHeight.w + speed * 0.08);
  } else {
    offset = vec2(aCorner.x * aCentre.w, aCorner.y * aVelocityHeight.w);
  }
  centre.xy += offset;
  gl_Position = uProjection * centre;
  vColour = vec4(aColour.rgb * uLight, aColour.a);
  vCorner = aCorner;
}
)";

// Opacity is full up to 0.25 from the quad's centre and fades to nothing at 0.5, so the corners,
// about 0.71 away, are discarded. Additive colour is multiplied by alpha here because its blend
// function ignores alpha.
const char* const kFragmentShader = R"(
in vec4 vColour;
in vec2 vCorner;
uniform int uAdditive;
out vec4 fragColour;
void main() {
  // A soft round spot in the quad.
  float edge = 1.0 - smoothstep(0.25, 0.5, length(vCorner));
  float alpha = vColour.a * edge;
  if (alpha <= 0.003) discard;
  fragColour = uAdditive == 1 ? vec4(vColour.rgb * alpha, 1.0) : vec4(vColour.rgb, alpha);
}
)";

}  // namespace

GlParticlePass::GlParticlePass() {
  program_ = GlShaderProgram::Link("particle", kVertexShader, kFragmentShader);

  // Corners run in triangle strip order and span one unit, so the particle's sizes scale them
  // directly.
  const float corners[8] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};
  glGenVertexArrays(1, &vertexArray_);
  glGenBuffers(1, &quad_);
  glGenBuffers(1, &instances_);
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, quad_);
  glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
  glBindBuffer(GL_ARRAY_BUFFER, instances_);
  // A divisor of 1 advances these attributes once per particle instead of once per corner. Their
  // pointers are set in Draw.
  for (int i = 1; i <= 3; ++i) {
    glEnableVertexAttribArray(i);
    glVertexAttribDivisor(i, 1);
  }
  glBindVertexArray(0);
}

GlParticlePass::~GlParticlePass() {
  glDeleteProgram(program_);
  glDeleteBuffers(1, &quad_);
  glDeleteBuffers(1, &instances_);
  glDeleteVertexArrays(1, &vertexArray_);
}

void GlParticlePass::Draw(const WorldFrame& frame) {
  if (frame.particles.empty()) return;
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, instances_);
  glUseProgram(program_);
  glUniformMatrix4fv(glGetUniformLocation(program_, "uView"), 1, GL_FALSE, glm::value_ptr(frame.view));
  glUniformMatrix4fv(glGetUniformLocation(program_, "uProjection"), 1, GL_FALSE, glm::value_ptr(frame.projection));
  const int streaksAt = glGetUniformLocation(program_, "uStreaks");
  const int additiveAt = glGetUniformLocation(program_, "uAdditive");
  const int lightAt = glGetUniformLocation(program_, "uLight");
  // A billboard has no face to turn to the sun: it takes the ambient light and half the sun's.
  const float sun = 0.5f * frame.sunIntensity;
  // With ambient red 0.35, sun red 1 and intensity 1, this gives 0.175 + 0.5 = 0.675.
  const glm::vec3 lit(0.5f * frame.ambient.r + frame.sunColour.r * sun, 0.5f * frame.ambient.g + frame.sunColour.g * sun,
                      0.5f * frame.ambient.b + frame.sunColour.b * sun);

  glEnable(GL_DEPTH_TEST);
  // Particles are unsorted, so a depth write from a near one would hide those drawn later behind
  // it.
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  constexpr auto stride = static_cast<GLsizei>(sizeof(ParticleInstance));
  for (const ParticleBatch& batch : frame.particles) {
    const std::size_t count = batch.instances.size();
    if (count == 0) continue;
    // Each batch gets fresh storage, so draws already queued keep the data they were given.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(ParticleInstance)), batch.instances.data(),
                 GL_STREAM_DRAW);
    // The pointer records the buffer bound to GL_ARRAY_BUFFER at this moment, so instances_ must
    // still be bound.
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(ParticleInstance, centre)));
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(ParticleInstance, velocityHeight)));
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(ParticleInstance, colour)));
    glUniform1i(streaksAt, batch.streaks ? 1 : 0);
    glUniform1i(additiveAt, batch.additive ? 1 : 0);
    if (batch.additive) {
      // Adding gives the same sum in any order, so these batches lose nothing by being unsorted.
      glBlendFunc(GL_ONE, GL_ONE);
      glUniform3f(lightAt, 1.0f, 1.0f, 1.0f);
    } else {
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      glUniform3f(lightAt, lit.x, lit.y, lit.z);
    }
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(count));
  }
  glDisable(GL_BLEND);
  // Clearing the depth buffer obeys this mask too, so leaving it off would stop later depth clears
  // from working.
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
  glUseProgram(0);
}

}  // namespace engine::gl
