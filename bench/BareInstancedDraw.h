#pragma once

// bench_render's floor for a view: the same instanced geometry the world pass draws for the view's
// cameras (each batch's corners, each copy's matrix, the same instanced call a batch), drawn by the
// plainest GL program there is: the corner's position through the copy's matrix, one colour, the depth
// test and the culling of turned-away faces, and nothing else (no light, shadow, palette, water or
// particles). Made from the frames the world pass's collector gathers; Draw() draws them once on a screen of
// the size given (a view's empty viewport is the whole screen, as the world pass has it).

#include <epoxy/gl.h>

#include <cstddef>
#include <vector>

#include <glm/gtc/type_ptr.hpp>
#include <glm/mat4x4.hpp>

#include "engine/render/Model.h"
#include "engine/render/ModelVertex.h"
#include "engine/render/WorldFrame.h"
#include "engine/render/gl/GlShaderProgram.h"

namespace bench {

class BareInstancedDraw {
 public:
  explicit BareInstancedDraw(const std::vector<engine::WorldFrame>& frames) {
    program_ = engine::gl::GlShaderProgram::Link("the bench's bare shader", kVertex, kFragment);
    viewProjectionAt_ = glGetUniformLocation(program_, "uViewProjection");
    for (const engine::WorldFrame& frame : frames) {
      View view{frame.viewport, frame.projection * frame.view, {}};
      for (const engine::InstanceBatch& batch : frame.batches) {
        if (!batch.model || batch.matrices.empty() || batch.model->vertices.empty()) continue;
        view.batches.push_back(Upload(*batch.model, batch.matrices));
        vertices_ += batch.model->vertices.size() * batch.matrices.size();
      }
      views_.push_back(std::move(view));
    }
  }
  ~BareInstancedDraw() {
    for (const View& view : views_)
      for (const Batch& batch : view.batches) {
        glDeleteVertexArrays(1, &batch.vertexArray);
        glDeleteBuffers(1, &batch.corners);
        glDeleteBuffers(1, &batch.copies);
      }
    glDeleteProgram(program_);
  }
  BareInstancedDraw(const BareInstancedDraw&) = delete;
  BareInstancedDraw& operator=(const BareInstancedDraw&) = delete;

  // Corners sent to the GPU in one Draw, every copy's counted.
  std::size_t vertices() const { return vertices_; }
  std::size_t draws() const {
    std::size_t n = 0;
    for (const View& view : views_) n += view.batches.size();
    return n;
  }

  void Draw(int screenWidth, int screenHeight) const {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    glUseProgram(program_);
    bool first = true;
    for (const View& view : views_) {
      const engine::Rect& v = view.viewport;
      glViewport(static_cast<GLint>(v.x), static_cast<GLint>(v.y),
                 static_cast<GLsizei>(v.width > 0 ? v.width : static_cast<float>(screenWidth)),
                 static_cast<GLsizei>(v.height > 0 ? v.height : static_cast<float>(screenHeight)));
      glClearDepth(1.0);
      glClearColor(0.53f, 0.68f, 0.82f, 1.0f);
      glClear(first ? GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT : GL_DEPTH_BUFFER_BIT);
      first = false;
      glUniformMatrix4fv(viewProjectionAt_, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
      for (const Batch& batch : view.batches) {
        glBindVertexArray(batch.vertexArray);
        glDrawArraysInstanced(GL_TRIANGLES, 0, batch.cornerCount, batch.copyCount);
      }
    }
    // Left as the world pass leaves it, for whatever draws next.
    glBindVertexArray(0);
    glUseProgram(0);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glDisable(GL_DEPTH_TEST);
    glViewport(0, 0, screenWidth, screenHeight);
  }

 private:
  struct Batch {
    unsigned int vertexArray = 0, corners = 0, copies = 0;
    GLsizei cornerCount = 0, copyCount = 0;
  };
  struct View {
    engine::Rect viewport;
    glm::mat4 viewProjection;
    std::vector<Batch> batches;
  };

  static Batch Upload(const engine::Model& model, const std::vector<glm::mat4>& matrices) {
    Batch batch;
    batch.cornerCount = static_cast<GLsizei>(model.vertices.size());
    batch.copyCount = static_cast<GLsizei>(matrices.size());
    glGenVertexArrays(1, &batch.vertexArray);
    glGenBuffers(1, &batch.corners);
    glGenBuffers(1, &batch.copies);
    glBindVertexArray(batch.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, batch.corners);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(model.vertices.size() * sizeof(engine::ModelVertex)),
                 model.vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(engine::ModelVertex),
                          reinterpret_cast<void*>(offsetof(engine::ModelVertex, position)));
    glBindBuffer(GL_ARRAY_BUFFER, batch.copies);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(matrices.size() * sizeof(glm::mat4)), matrices.data(),
                 GL_STATIC_DRAW);
    for (int column = 0; column < 4; ++column) {
      glEnableVertexAttribArray(1 + column);
      glVertexAttribPointer(1 + column, 4, GL_FLOAT, GL_FALSE, sizeof(glm::mat4),
                            reinterpret_cast<void*>(column * sizeof(glm::vec4)));
      glVertexAttribDivisor(1 + column, 1);
    }
    glBindVertexArray(0);
    return batch;
  }

  static constexpr const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in mat4 aModel;
uniform mat4 uViewProjection;
void main() { gl_Position = uViewProjection * aModel * vec4(aPosition, 1.0); }
)";
  static constexpr const char* kFragment = R"(
out vec4 fragColour;
void main() { fragColour = vec4(0.6, 0.6, 0.6, 1.0); }
)";

  std::vector<View> views_;
  unsigned int program_ = 0;
  int viewProjectionAt_ = -1;
  std::size_t vertices_ = 0;
};

}  // namespace bench
