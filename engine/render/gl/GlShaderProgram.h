#pragma once

#include <string>
#include <string_view>

namespace engine::gl {

// The passes' shader programs: a vertex and a fragment shader compiled under one "#version 330 core"
// head (with `switches`, the #define lines that choose a version) and linked. A shader that does not
// compile or a program that does not link throws, naming the pass (`pass`, as in "a world shader").
class GlShaderProgram {
 public:
  static unsigned int Link(std::string_view pass, const char* vertex, const char* fragment,
                           const std::string& switches = {});
};

}  // namespace engine::gl
