// Dear ImGui's OpenGL 3 renderer, built here against libepoxy and restricted to the
// GL ES 3.0 subset, so it runs on the game's ES context (and on desktop 3.3 core).
// The prebuilt one in libimgui.a loads desktop GL through its own loader and calls
// glPolygonMode, which ES lacks. Without the backend's source it is used as a fallback.
#if __has_include("backends/imgui_impl_opengl3.cpp")
#include <epoxy/gl.h>
#undef GL_POLYGON_MODE        // keeps the backend from saving and restoring polygon mode
#define IMGUI_IMPL_OPENGL_ES3
#define __gles2_gl3_h_ 1      // epoxy already declares every ES 3.0 entry point
#include "backends/imgui_impl_opengl3.cpp"
#endif
