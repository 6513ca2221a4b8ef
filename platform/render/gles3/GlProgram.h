#pragma once
// Small helpers over GLES 3 shader programs: compile, link, look uniforms up once.

#include <GLES3/gl3.h>

#include <string>

namespace gw::gles3 {

// Compiles and links; 0 with `error` naming the stage and the driver's log on failure.
GLuint BuildProgram(const char* name, const char* vertexSource, const char* fragmentSource,
                    std::string* error);

}  // namespace gw::gles3
