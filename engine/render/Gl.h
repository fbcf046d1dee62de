// OpenGL 3.3 core declarations for the renderer's own sources (never included
// by game code). Mesa's libOpenGL exports every core entry point, so the
// prototypes are used directly.
#pragma once

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
