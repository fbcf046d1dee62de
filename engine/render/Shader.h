// A linked GLSL program with its uniform locations looked up once by name.
//
//   Shader s;
//   if (!s.Build(vertexSource, fragmentSource, error)) ...
//   s.Use();
//   glUniform1f(s.Uniform("uTime"), t);
#pragma once

#include <string>
#include <unordered_map>

#include "engine/render/Gl.h"

namespace engine::render {

class Shader {
public:
    Shader() = default;
    ~Shader();
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    // Compiles and links; on failure fills `error` with the driver's log.
    bool Build(const char* vertexSource, const char* fragmentSource, std::string& error);
    void Use() const { glUseProgram(program_); }
    // -1 when the program has no such active uniform.
    GLint Uniform(const char* name);

private:
    GLuint program_ = 0;
    std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace engine::render
