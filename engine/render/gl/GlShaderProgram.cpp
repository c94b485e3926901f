/*
 * Builds a linked OpenGL program from two shader texts and turns a compile or link failure into an
 * exception that carries the driver's log.
 */
#include "engine/render/gl/GlShaderProgram.h"

#include <epoxy/gl.h>

#include <stdexcept>

namespace engine::gl {

namespace {

unsigned int Compile(std::string_view pass, GLenum kind, const std::string& source) {
  const unsigned int shader = glCreateShader(kind);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  int ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    // At most 1023 characters of the log and a closing null fit here; a longer log is cut.
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    glDeleteShader(shader);
    throw std::runtime_error("a " + std::string(pass) + " shader does not compile: " + log);
  }
  return shader;
}

}  // namespace

unsigned int GlShaderProgram::Link(std::string_view pass, const char* vertex, const char* fragment,
                                   const std::string& switches) {
  // GLSL wants #version ahead of any code, so the switches come after it, and both shaders see the
  // same ones.
  const std::string head = "#version 330 core\n" + switches;
  const unsigned int v = Compile(pass, GL_VERTEX_SHADER, head + vertex);
  const unsigned int f = Compile(pass, GL_FRAGMENT_SHADER, head + fragment);
  const unsigned int program = glCreateProgram();
  glAttachShader(program, v);
  glAttachShader(program, f);
  glLinkProgram(program);
  // Deleting only marks the shaders while they are attached: they go when the program itself is
  // deleted.
  glDeleteShader(v);
  glDeleteShader(f);
  int ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    glDeleteProgram(program);
    throw std::runtime_error("a " + std::string(pass) + " shader does not link: " + log);
  }
  return program;
}

}  // namespace engine::gl
