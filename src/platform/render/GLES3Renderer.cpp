// [SECTION] shaders  [SECTION] resources  [SECTION] frame  [SECTION] scene  [SECTION] overlay
#include "platform/render/GLES3Renderer.h"

#include "platform/core/Log.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace Engine {

namespace {

// ---- [SECTION] shaders -----------------------------------------------------------------

// Every program below is built in variants, its #if blocks fixed by defines: a software
// rasteriser runs both sides of every branch for each pixel, so a texture, a fog mode or a
// lighting path a draw does not use must not be in its program at all.

// Fog by the view's mode (FOG_MODE 0 off, 1 linear, 2 exp, 3 exp squared), per pixel.
const char* kFogFn = R"(
uniform vec4 uFogColor;
uniform vec4 uFogParams;  // mode, density, start, end
uniform vec3 uCameraPos;
float FogVisible(vec3 worldPos) {
#if FOG_MODE == 0
    return 1.0;
#elif FOG_MODE == 1
    float d = distance(worldPos, uCameraPos);
    return clamp((uFogParams.w - d) / max(uFogParams.w - uFogParams.z, 1e-4), 0.0, 1.0);
#elif FOG_MODE == 2
    return clamp(exp(-uFogParams.y * distance(worldPos, uCameraPos)), 0.0, 1.0);
#else
    vec3 d = worldPos - uCameraPos;
    return clamp(exp(-uFogParams.y * uFogParams.y * dot(d, d)), 0.0, 1.0);
#endif
}
)";

// Lit meshes: diffuse light from one sun plus ambient, worked out per vertex (the scene's
// surfaces are flat or gently curved, and a pixel then only multiplies).
const char* kLitVS = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
uniform mat4 uViewProj;
uniform vec4 uUVTransform;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec3 vWorldPos;
out vec3 vLight;
out vec2 vUV;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 wp = model * vec4(aPos, 1.0);
    vWorldPos = wp.xyz;
#if LIT
    // Inverse transpose keeps normals right under non-uniform scale.
    vec3 n = normalize(transpose(inverse(mat3(model))) * aNormal);
    vLight = uAmbient + uLightColor * max(dot(n, -uLightDir), 0.0);
#else
    vLight = vec3(1.0);
#endif
    vUV = aUV * uUVTransform.xy + uUVTransform.zw;
    gl_Position = uViewProj * wp;
}
)";

const char* kLitFS = R"(
in vec3 vWorldPos;
in vec3 vLight;
in vec2 vUV;
uniform vec4 uColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
#if TEXTURED
    vec4 base = uColor * texture(uTex, vUV);
#else
    vec4 base = uColor;
#endif
    fragColor = vec4(mix(uFogColor.rgb, base.rgb * vLight, FogVisible(vWorldPos)), base.a);
}
)";

// The sky: one triangle over the screen just inside the far plane. The view ray is affine
// across the screen, so it is found per vertex and only normalised per pixel.
const char* kSkyVS = R"(
uniform mat4 uInvViewProj;
uniform vec3 uCameraPos;
out vec3 vDir;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vec4 far = uInvViewProj * vec4(p, 1.0, 1.0);
    vDir = far.xyz / far.w - uCameraPos;
    // Just inside the far plane (exactly on it gets clipped by rounding): drawn only where
    // nothing else is.
    gl_Position = vec4(p, 0.99999, 1.0);
}
)";

const char* kSkyFS = R"(
in vec3 vDir;
uniform vec4 uTop;
uniform vec4 uBottom;
uniform float uInvExponent;
uniform samplerCube uCubeTex;
out vec4 fragColor;
void main() {
#if CUBE
    fragColor = vec4(texture(uCubeTex, vDir).rgb, 1.0);
#else
    float t = pow(clamp(normalize(vDir).y, 0.0, 1.0), uInvExponent);
    fragColor = vec4(mix(uBottom.rgb, uTop.rgb, t), 1.0);
#endif
}
)";

// Billboards and ribbons: world-space vertices built on the CPU. MODE 0 flat colour,
// 1 textured, 2 a soft round dot; ADDITIVE light.
const char* kFxVS = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec3 vWorldPos;
out vec2 vUV;
out vec4 vColor;
void main() {
    vWorldPos = aPos;
    vUV = aUV;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

const char* kFxFS = R"(
in vec3 vWorldPos;
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
    vec4 c = vColor;
#if MODE == 1
    c *= texture(uTex, vUV);
#elif MODE == 2
    c.a *= 1.0 - smoothstep(0.55, 1.0, length(vUV * 2.0 - 1.0));
#endif
    float f = FogVisible(vWorldPos);
#if ADDITIVE
    // Additive light fades out in fog instead of turning fog-coloured.
    fragColor = vec4(c.rgb * c.a * f, 0.0);
#else
    fragColor = vec4(mix(uFogColor.rgb, c.rgb, f), c.a);
#endif
}
)";

const char* kUiVS = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUV;
out vec4 vColor;
void main() {
    vUV = aUV;
    vColor = aColor;
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kUiFS = R"(
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTex;
uniform int uAlphaTex;
out vec4 fragColor;
void main() {
    vec4 t = texture(uTex, vUV);
    if (uAlphaTex == 1) t = vec4(1.0, 1.0, 1.0, t.a);
    fragColor = vColor * t;
}
)";

// The small scene over the whole viewport: one quad, one filtered fetch per pixel.
const char* kStretchVS = R"(
out vec2 vUV;
void main() {
    vec2 p = vec2((gl_VertexID & 1) == 1 ? 1.0 : -1.0, gl_VertexID >= 2 ? 1.0 : -1.0);
    vUV = p * 0.5 + 0.5;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

const char* kStretchFS = R"(
in vec2 vUV;
uniform sampler2D uTex;
out vec4 fragColor;
void main() { fragColor = texture(uTex, vUV); }
)";

GLuint Compile(GLenum type, const std::string& src, const char* what, std::string& error) {
    GLuint s = glCreateShader(type);
    const char* p = src.c_str();
    glShaderSource(s, 1, &p, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        error = std::string(what) + (type == GL_VERTEX_SHADER ? " vertex" : " fragment") + " shader: " + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

struct Program {
    GLuint id = 0;
    std::uint64_t scene = 0;  // the scene whose camera, light and fog it was last given
    std::unordered_map<std::string, GLint> locs;
    GLint operator[](const char* name) {
        auto it = locs.find(name);
        if (it != locs.end()) return it->second;
        GLint l = glGetUniformLocation(id, name);
        locs.emplace(name, l);
        return l;
    }
};

bool Link(Program& prog, const std::string& header, const char* vs, const std::string& fs, const char* what, std::string& error) {
    GLuint v = Compile(GL_VERTEX_SHADER, header + vs, what, error);
    if (!v) return false;
    GLuint f = Compile(GL_FRAGMENT_SHADER, header + fs, what, error);
    if (!f) {
        glDeleteShader(v);
        return false;
    }
    prog.id = glCreateProgram();
    glAttachShader(prog.id, v);
    glAttachShader(prog.id, f);
    glLinkProgram(prog.id);
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(prog.id, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(prog.id, sizeof log, nullptr, log);
        error = std::string(what) + " program: " + log;
        return false;
    }
    return true;
}

// One program's variants, built the first time a draw needs them.
struct Variants {
    const char* what = "";
    const char* vs = "";
    std::string fs;
    std::unordered_map<std::string, Program> built;  // by their defines
    std::vector<std::string> failed;

    // Null when the variant does not build: the reason goes to `error` if given, else to
    // the log (once), and the draws needing it are skipped.
    Program* Get(const std::string& header, const std::string& defines, std::string* errorOut = nullptr) {
        auto it = built.find(defines);
        if (it != built.end()) return &it->second;
        if (std::find(failed.begin(), failed.end(), defines) != failed.end()) return nullptr;
        Program p;
        std::string error;
        if (!Link(p, header + defines, vs, fs, what, error)) {
            if (p.id) glDeleteProgram(p.id);
            failed.push_back(defines);
            if (errorOut) *errorOut = error;
            else Log::System(LogLevel::Error, std::string(what) + " shader variant (" + defines + ") failed; its draws are skipped: " + error);
            return nullptr;
        }
        // Samplers sit on fixed units: 0 for 2D textures, 1 for the sky cube.
        glUseProgram(p.id);
        glUniform1i(p["uTex"], 0);
        glUniform1i(p["uCubeTex"], 1);
        return &built.emplace(defines, std::move(p)).first->second;
    }
    void Free() {
        for (auto& [k, p] : built) glDeleteProgram(p.id);
        built.clear();
    }
};

std::string Define(const char* name, int value) { return std::string("#define ") + name + " " + std::to_string(value) + "\n"; }

struct FxVertex {
    float x, y, z;
    float u, v;
    std::uint8_t r, g, b, a;
};

std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

// Resources unused this many frames are freed (their owner is likely gone).
constexpr std::uint64_t kEvictAfterFrames = 300;

}  // namespace

// ---- [SECTION] resources ---------------------------------------------------------------

struct GLES3Renderer::State {
    std::string header;  // the GLSL version line and precisions
    Variants lit, sky, fx;
    Program ui, stretch;
    std::uint64_t sceneSerial = 0;  // one per DrawScene, to tell programs their uniforms are stale
    GLuint instanceVbo = 0, fxVao = 0, fxVbo = 0, uiVao = 0, uiVbo = 0, uiIbo = 0, skyVao = 0;
    GLuint whiteTex = 0;
    GLint maxTexture = 2048;
    // Mesa's threaded software rasteriser (llvmpipe) now and then showed torn frames in
    // the window path (tiles of a frame missing); waiting for the last frame before the
    // next one begins keeps every frame whole. Hardware drivers keep their overlap.
    bool finishBetweenFrames = false;
    // The game's size, and the scene's own target at the render scale's share of it:
    // cameras draw there, and the frame is composed straight into the window's letterbox
    // (the scene stretched in, the interface over it at the window's own resolution), so
    // a frame pays for one full-size pass besides the interface.
    int width = 0, height = 0;
    GLuint sceneFbo = 0, sceneColorTex = 0, sceneDepthRb = 0;
    int sceneWidth = 0, sceneHeight = 0;
    // Cameras that draw after the interface (a 3D picture inside a screen) draw into a
    // second target of the scene's size, cleared to transparent, composed over the
    // interface. Made on first use.
    GLuint lateFbo = 0, lateColorTex = 0, lateDepthRb = 0;
    int lateWidth = 0, lateHeight = 0;
    bool lateUsed = false;
    bool frameReady = false;
    std::uint64_t frame = 0;
    int windowWidth = 0, windowHeight = 0;  // as the last EndFrame left the window
    // The frame at the game's size, composed the same way but only when someone reads it
    // (screenshots): the scene target and the interface's lists are kept until the next
    // frame begins. Made on first use; colour only.
    GLuint fbo = 0, colorRb = 0;
    std::uint64_t composedFrame = 0;  // the frame fbo holds (0: none)
    // The interface of the frame, with its textures already resolved to GPU names.
    struct OverlayCmd { GLuint texture = 0; bool alphaTexture = false; std::uint32_t firstIndex = 0, indexCount = 0; };
    struct OverlayList {
        std::vector<Vertex2D> vertices;
        std::vector<std::uint32_t> indices;
        std::vector<OverlayCmd> commands;
    };
    std::vector<OverlayList> overlays;  // storage reused frame to frame
    std::size_t overlayCount = 0;

    struct GpuMesh { GLuint vao = 0, vbo = 0, ibo = 0; GLsizei count = 0; std::uint64_t version = 0, lastUsed = 0; };
    struct GpuTex { GLuint tex = 0; std::uint64_t version = 0, lastUsed = 0; bool cube = false; };
    std::unordered_map<std::uint64_t, GpuMesh> meshes;
    std::unordered_map<const Image*, GpuTex> textures;
    std::unordered_map<const Material*, GpuTex> cubes;  // sky cubes, keyed by their material
    std::vector<std::string> reportedImages;            // an image's error is logged once
    std::vector<float> instanceData;
    std::vector<FxVertex> fxVerts;

    void ReportOnce(const std::string& key, const std::string& message) {
        if (std::find(reportedImages.begin(), reportedImages.end(), key) != reportedImages.end()) return;
        reportedImages.push_back(key);
        Log::System(LogLevel::Error, message);
    }

    bool ImageUsable(const Image* img) {
        if (!img || img->Empty()) return false;
        const std::string label = img->name.empty() ? "(unnamed image)" : img->name;
        if (img->Pixels().size() < static_cast<std::size_t>(img->width) * img->height * 4) {
            ReportOnce(label + "#size", "Texture '" + label + "': pixel data shorter than " + std::to_string(img->width) + "x" +
                                            std::to_string(img->height) + " RGBA; drawn untextured");
            return false;
        }
        if (img->width > maxTexture || img->height > maxTexture) {
            ReportOnce(label + "#max", "Texture '" + label + "' is " + std::to_string(img->width) + "x" + std::to_string(img->height) +
                                           ", above the GPU limit of " + std::to_string(maxTexture) + "; drawn untextured");
            return false;
        }
        return true;
    }

    GLuint Texture(const Image* img) {
        if (!ImageUsable(img)) return whiteTex;
        GpuTex& t = textures[img];
        if (!t.tex) glGenTextures(1, &t.tex);
        glBindTexture(GL_TEXTURE_2D, t.tex);
        if (t.version != img->version) {
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img->width, img->height, 0, GL_RGBA, GL_UNSIGNED_BYTE, img->Pixels().data());
            const GLint filter = img->filterLinear ? GL_LINEAR : GL_NEAREST;
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            t.version = img->version;
        }
        t.lastUsed = frame;
        return t.tex;
    }

    GLuint CubeTexture(const Material* m) {
        for (const Image* face : m->skyCube)
            if (!ImageUsable(face) || face->width != face->height || face->width != m->skyCube[0]->width) {
                ReportOnce(m->name + "#cube", "Sky '" + m->name + "': a cube needs six square images of one size; drawn as a gradient");
                return 0;
            }
        GpuTex& t = cubes[m];
        std::uint64_t version = 0;
        for (const Image* face : m->skyCube) version = version * 31 + face->version + reinterpret_cast<std::uintptr_t>(face);
        if (!t.tex) glGenTextures(1, &t.tex);
        glBindTexture(GL_TEXTURE_CUBE_MAP, t.tex);
        if (t.version != version) {
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            for (int i = 0; i < 6; ++i) {
                const Image* f = m->skyCube[static_cast<std::size_t>(i)];
                glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + static_cast<GLenum>(i), 0, GL_RGBA8, f->width, f->height, 0, GL_RGBA,
                             GL_UNSIGNED_BYTE, f->Pixels().data());
            }
            glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);
            t.version = version;
        }
        t.lastUsed = frame;
        t.cube = true;
        return t.tex;
    }

    GpuMesh& MeshBuffers(const Mesh* mesh) {
        GpuMesh& g = meshes[mesh->id()];
        if (!g.vao) {
            glGenVertexArrays(1, &g.vao);
            glGenBuffers(1, &g.vbo);
            glGenBuffers(1, &g.ibo);
            glBindVertexArray(g.vao);
            glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
            glEnableVertexAttribArray(0);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, position)));
            glEnableVertexAttribArray(1);
            glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
            glEnableVertexAttribArray(2);
            glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
            // Per-instance model matrix, one column per attribute, from the shared instance buffer.
            glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
            for (GLuint i = 0; i < 4; ++i) {
                glEnableVertexAttribArray(3 + i);
                glVertexAttribPointer(3 + i, 4, GL_FLOAT, GL_FALSE, 64, reinterpret_cast<void*>(static_cast<std::uintptr_t>(i * 16)));
                glVertexAttribDivisor(3 + i, 1);
            }
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
            glBindVertexArray(0);
        }
        if (g.version != mesh->version()) {
            glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->vertices.size() * sizeof(MeshVertex)), mesh->vertices.data(), GL_STATIC_DRAW);
            glBindVertexArray(g.vao);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(std::uint32_t)), mesh->indices.data(), GL_STATIC_DRAW);
            glBindVertexArray(0);
            g.count = static_cast<GLsizei>(mesh->indices.size());
            g.version = mesh->version();
        }
        g.lastUsed = frame;
        return g;
    }

    void Evict() {
        for (auto it = meshes.begin(); it != meshes.end();) {
            if (frame - it->second.lastUsed > kEvictAfterFrames) {
                glDeleteVertexArrays(1, &it->second.vao);
                glDeleteBuffers(1, &it->second.vbo);
                glDeleteBuffers(1, &it->second.ibo);
                it = meshes.erase(it);
            } else ++it;
        }
        for (auto* map : {&textures})
            for (auto it = map->begin(); it != map->end();) {
                if (frame - it->second.lastUsed > kEvictAfterFrames) {
                    glDeleteTextures(1, &it->second.tex);
                    it = map->erase(it);
                } else ++it;
            }
        for (auto it = cubes.begin(); it != cubes.end();) {
            if (frame - it->second.lastUsed > kEvictAfterFrames) {
                glDeleteTextures(1, &it->second.tex);
                it = cubes.erase(it);
            } else ++it;
        }
    }

    // The game-size picture for reading back, sized to the game.
    void EnsureComposedTarget() {
        GLint w = 0, h = 0;
        if (fbo) {
            glBindRenderbuffer(GL_RENDERBUFFER, colorRb);
            glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_WIDTH, &w);
            glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_HEIGHT, &h);
            if (w == width && h == height) return;
        } else {
            glGenFramebuffers(1, &fbo);
            glGenRenderbuffers(1, &colorRb);
        }
        glBindRenderbuffer(GL_RENDERBUFFER, colorRb);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorRb);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            Log::System(LogLevel::Error, "Render target " + std::to_string(width) + "x" + std::to_string(height) + " is incomplete");
    }

    void EnsureSceneTarget(int w, int h) { EnsureTarget(sceneFbo, sceneColorTex, sceneDepthRb, sceneWidth, sceneHeight, w, h); }
    void EnsureLateTarget() { EnsureTarget(lateFbo, lateColorTex, lateDepthRb, lateWidth, lateHeight, sceneWidth, sceneHeight); }

    static void EnsureTarget(GLuint& targetFbo, GLuint& colorTex, GLuint& depthRb, int& targetWidth, int& targetHeight, int w,
                             int h) {
        if (targetFbo && w == targetWidth && h == targetHeight) return;
        if (!targetFbo) {
            glGenFramebuffers(1, &targetFbo);
            glGenTextures(1, &colorTex);
            glGenRenderbuffers(1, &depthRb);
        }
        // A texture, not a renderbuffer: a small scene is stretched by drawing it (see Compose).
        glBindTexture(GL_TEXTURE_2D, colorTex);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindRenderbuffer(GL_RENDERBUFFER, depthRb);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
        glBindFramebuffer(GL_FRAMEBUFFER, targetFbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTex, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthRb);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            Log::System(LogLevel::Error, "Scene target " + std::to_string(w) + "x" + std::to_string(h) + " is incomplete");
        targetWidth = w;
        targetHeight = h;
    }

    // A rectangle of the game's pixels in the scene target's pixels.
    ScreenRect ToScene(const ScreenRect& r) const {
        if (sceneWidth == width && sceneHeight == height) return r;
        const float sx = static_cast<float>(sceneWidth) / static_cast<float>(width);
        const float sy = static_cast<float>(sceneHeight) / static_cast<float>(height);
        const int x0 = static_cast<int>(std::lround(r.x * sx)), y0 = static_cast<int>(std::lround(r.y * sy));
        const int x1 = static_cast<int>(std::lround((r.x + r.width) * sx)), y1 = static_cast<int>(std::lround((r.y + r.height) * sy));
        return {x0, y0, std::max(1, x1 - x0), std::max(1, y1 - y0)};
    }

    // The frame into `target` (0: the window) over `rect`: the scene stretched in, then the
    // interface on top, mapped from the game's pixels onto the rectangle. Returns the draw
    // calls made.
    int Compose(GLuint target, const ScreenRect& rect) {
        glDisable(GL_SCISSOR_TEST);
        if (rect.width == sceneWidth && rect.height == sceneHeight) {
            // Pixel for pixel: a plain copy.
            glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFbo);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
            glBlitFramebuffer(0, 0, sceneWidth, sceneHeight, rect.x, rect.y, rect.x + rect.width, rect.y + rect.height,
                              GL_COLOR_BUFFER_BIT, GL_NEAREST);
            glBindFramebuffer(GL_FRAMEBUFFER, target);
        } else {
            // Stretched by a quad that samples the scene: a software rasteriser's own scaling
            // blit costs more per pixel than this simplest of shaders. Even so, on llvmpipe
            // the bilinear fetch over the full window costs about as much as the small scene.
            glBindFramebuffer(GL_FRAMEBUFFER, target);
            glViewport(rect.x, rect.y, rect.width, rect.height);
            glDisable(GL_DEPTH_TEST);
            glDisable(GL_CULL_FACE);
            glDisable(GL_BLEND);
            glDepthMask(GL_FALSE);
            glUseProgram(stretch.id);
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, sceneColorTex);
            glBindVertexArray(skyVao);
            glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
            glDepthMask(GL_TRUE);
            glEnable(GL_DEPTH_TEST);
        }
        int calls = overlayCount == 0 ? 0 : DrawInterface(rect);
        if (lateUsed) {
            // Premultiplied over the interface: the late target was cleared to transparent.
            glBindFramebuffer(GL_FRAMEBUFFER, target);
            glViewport(rect.x, rect.y, rect.width, rect.height);
            glDisable(GL_DEPTH_TEST);
            glDisable(GL_CULL_FACE);
            glEnable(GL_BLEND);
            glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
            glUseProgram(stretch.id);
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, lateColorTex);
            glBindVertexArray(skyVao);
            glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
            glEnable(GL_DEPTH_TEST);
            glBindVertexArray(0);
            ++calls;
        }
        return calls;
    }

    // The interface's kept lists over rect of the bound target. Returns the draw calls.
    int DrawInterface(const ScreenRect& rect) {
        int calls = 0;
        glViewport(rect.x, rect.y, rect.width, rect.height);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glUseProgram(ui.id);
        glUniform2f(ui["uScreen"], static_cast<float>(width), static_cast<float>(height));
        glBindVertexArray(uiVao);
        glActiveTexture(GL_TEXTURE0);
        for (std::size_t n = 0; n < overlayCount; ++n) {
            const OverlayList& list = overlays[n];
            glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(Vertex2D)), list.vertices.data(),
                         GL_STREAM_DRAW);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIbo);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices.size() * sizeof(std::uint32_t)),
                         list.indices.data(), GL_STREAM_DRAW);
            for (const OverlayCmd& c : list.commands) {
                glBindTexture(GL_TEXTURE_2D, c.texture);
                glUniform1i(ui["uAlphaTex"], c.alphaTexture ? 1 : 0);
                glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(c.indexCount), GL_UNSIGNED_INT,
                               reinterpret_cast<void*>(static_cast<std::uintptr_t>(c.firstIndex) * sizeof(std::uint32_t)));
                ++calls;
            }
        }
        glDisable(GL_BLEND);
        glEnable(GL_DEPTH_TEST);
        glBindVertexArray(0);
        return calls;
    }

    // The last frame at the game's size into fbo, once per frame however often it is read.
    void ComposeForReading() {
        if (composedFrame == frame) return;
        EnsureComposedTarget();
        Compose(fbo, {0, 0, width, height});
        composedFrame = frame;
        // Back to what EndFrame leaves: the window bound, its whole area the viewport.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, windowWidth, windowHeight);
    }

    static int FogModeOf(const SceneView& v) { return v.fog.enabled ? static_cast<int>(v.fog.mode) : 0; }

    // Binds a variant and, the first time in this scene, gives it the scene's camera, sun
    // and fog. Null when the variant could not be built.
    Program* Use(Variants& kind, const std::string& defines, const SceneView& v, const Matrix4x4& viewProj) {
        Program* p = kind.Get(header, defines);
        if (!p) return nullptr;
        glUseProgram(p->id);
        if (p->scene == sceneSerial) return p;
        p->scene = sceneSerial;
        Program& q = *p;
        glUniformMatrix4fv(q["uViewProj"], 1, GL_FALSE, &viewProj[0][0]);
        glUniform4f(q["uFogColor"], v.fog.color.r, v.fog.color.g, v.fog.color.b, v.fog.color.a);
        glUniform4f(q["uFogParams"], static_cast<float>(FogModeOf(v)), v.fog.density, v.fog.start, v.fog.end);
        glUniform3f(q["uCameraPos"], v.cameraPosition.x, v.cameraPosition.y, v.cameraPosition.z);
        const Vector3 lightDir = glm::normalize(v.lightDirection);
        const float li = v.hasLight ? v.lightIntensity : 0.f;
        glUniform3f(q["uLightDir"], lightDir.x, lightDir.y, lightDir.z);
        glUniform3f(q["uLightColor"], v.lightColor.r * li, v.lightColor.g * li, v.lightColor.b * li);
        glUniform3f(q["uAmbient"], v.ambient.r, v.ambient.g, v.ambient.b);
        return p;
    }

    void DrawFx(GLenum mode) {
        if (fxVerts.empty()) return;
        glBindVertexArray(fxVao);
        glBindBuffer(GL_ARRAY_BUFFER, fxVbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(fxVerts.size() * sizeof(FxVertex)), fxVerts.data(), GL_STREAM_DRAW);
        glDrawArrays(mode, 0, static_cast<GLsizei>(fxVerts.size()));
    }
};

GLES3Renderer::GLES3Renderer() : s_(std::make_unique<State>()) {}

GLES3Renderer::~GLES3Renderer() {
    State& s = *s_;
    for (auto& [id, g] : s.meshes) {
        glDeleteVertexArrays(1, &g.vao);
        glDeleteBuffers(1, &g.vbo);
        glDeleteBuffers(1, &g.ibo);
    }
    for (auto& [img, t] : s.textures) glDeleteTextures(1, &t.tex);
    for (auto& [m, t] : s.cubes) glDeleteTextures(1, &t.tex);
    for (Variants* v : {&s.lit, &s.sky, &s.fx}) v->Free();
    for (Program* p : {&s.ui, &s.stretch}) if (p->id) glDeleteProgram(p->id);
    GLuint buffers[] = {s.instanceVbo, s.fxVbo, s.uiVbo, s.uiIbo};
    glDeleteBuffers(4, buffers);
    GLuint vaos[] = {s.fxVao, s.uiVao, s.skyVao};
    glDeleteVertexArrays(3, vaos);
    glDeleteTextures(1, &s.whiteTex);
    if (s.fbo) {
        glDeleteFramebuffers(1, &s.fbo);
        glDeleteRenderbuffers(1, &s.colorRb);
    }
    if (s.sceneFbo) {
        glDeleteFramebuffers(1, &s.sceneFbo);
        glDeleteTextures(1, &s.sceneColorTex);
        glDeleteRenderbuffers(1, &s.sceneDepthRb);
    }
    if (s.lateFbo) {
        glDeleteFramebuffers(1, &s.lateFbo);
        glDeleteTextures(1, &s.lateColorTex);
        glDeleteRenderbuffers(1, &s.lateDepthRb);
    }
}

std::unique_ptr<GLES3Renderer> GLES3Renderer::Create(bool es, std::string& error) {
    std::unique_ptr<GLES3Renderer> r(new GLES3Renderer());
    State& s = *r->s_;
    s.header = es ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n";
    s.lit = {"Lit", kLitVS, std::string(kFogFn) + kLitFS, {}, {}};
    s.sky = {"Sky", kSkyVS, kSkyFS, {}, {}};
    s.fx = {"Billboard", kFxVS, std::string(kFogFn) + kFxFS, {}, {}};
    // The fullest variant of each must build here, so a context that cannot run them is
    // refused up front; the others are built when first drawn.
    struct First { Variants* kind; std::string defines; };
    for (const First& f : {First{&s.lit, Define("TEXTURED", 1) + Define("LIT", 1) + Define("FOG_MODE", 3)},
                           First{&s.sky, Define("CUBE", 1)}, First{&s.sky, Define("CUBE", 0)},
                           First{&s.fx, Define("MODE", 1) + Define("ADDITIVE", 0) + Define("FOG_MODE", 3)}})
        if (!f.kind->Get(s.header, f.defines, &error)) return nullptr;
    if (!Link(s.ui, s.header, kUiVS, kUiFS, "Overlay", error)) return nullptr;
    if (!Link(s.stretch, s.header, kStretchVS, kStretchFS, "Stretch", error)) return nullptr;

    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &s.maxTexture);
    if (const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER))) {
        const std::string renderer = name;
        s.finishBetweenFrames = renderer.find("llvmpipe") != std::string::npos || renderer.find("softpipe") != std::string::npos;
    }
    glGenBuffers(1, &s.instanceVbo);
    glGenVertexArrays(1, &s.skyVao);

    glGenVertexArrays(1, &s.fxVao);
    glGenBuffers(1, &s.fxVbo);
    glBindVertexArray(s.fxVao);
    glBindBuffer(GL_ARRAY_BUFFER, s.fxVbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(FxVertex), reinterpret_cast<void*>(offsetof(FxVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(FxVertex), reinterpret_cast<void*>(offsetof(FxVertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(FxVertex), reinterpret_cast<void*>(offsetof(FxVertex, r)));

    glGenVertexArrays(1, &s.uiVao);
    glGenBuffers(1, &s.uiVbo);
    glGenBuffers(1, &s.uiIbo);
    glBindVertexArray(s.uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, s.uiVbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex2D), reinterpret_cast<void*>(offsetof(Vertex2D, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex2D), reinterpret_cast<void*>(offsetof(Vertex2D, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex2D), reinterpret_cast<void*>(offsetof(Vertex2D, r)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.uiIbo);
    glBindVertexArray(0);

    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &s.whiteTex);
    glBindTexture(GL_TEXTURE_2D, s.whiteTex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    for (Program* p : {&s.ui, &s.stretch}) {
        glUseProgram(p->id);
        glUniform1i((*p)["uTex"], 0);
    }
    glUseProgram(0);

    if (GLenum e = glGetError(); e != GL_NO_ERROR) {
        error = "GL error " + std::to_string(e) + " while setting up the renderer";
        return nullptr;
    }
    return r;
}

void GLES3Renderer::ForgetImage(const Image* image) {
    auto it = s_->textures.find(image);
    if (it == s_->textures.end()) return;
    // The last frame may still be read back and may show this texture: keep its picture.
    if (s_->frameReady) s_->ComposeForReading();
    glDeleteTextures(1, &it->second.tex);
    s_->textures.erase(it);
}

std::size_t GLES3Renderer::cachedTextureCount() const { return s_->textures.size(); }
std::size_t GLES3Renderer::cachedMeshCount() const { return s_->meshes.size(); }

// ---- [SECTION] frame -------------------------------------------------------------------

void GLES3Renderer::BeginFrame(int width, int height) {
    State& s = *s_;
    if (s.finishBetweenFrames) glFinish();
    ++s.frame;
    const std::uint64_t frames = stats_.frames + 1;
    stats_ = {};
    stats_.frames = frames;
    s.frameReady = false;
    s.overlayCount = 0;
    s.lateUsed = false;
    s.width = std::max(width, 1);
    s.height = std::max(height, 1);
    const float scale = Screen::renderScale();
    const int sw = std::max(1, static_cast<int>(std::lround(static_cast<float>(s.width) * scale)));
    const int sh = std::max(1, static_cast<int>(std::lround(static_cast<float>(s.height) * scale)));
    s.EnsureSceneTarget(std::min(sw, s.width), std::min(sh, s.height));
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClearDepthf(1.f);
    glBindFramebuffer(GL_FRAMEBUFFER, s.sceneFbo);
    glViewport(0, 0, s.sceneWidth, s.sceneHeight);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GLES3Renderer::EndFrame(const ScreenRect& vp, int windowWidth, int windowHeight) {
    State& s = *s_;
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    const bool bars = vp.x > 0 || vp.y > 0 || vp.x + vp.width < windowWidth || vp.y + vp.height < windowHeight;
    if (bars) {
        glViewport(0, 0, windowWidth, windowHeight);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);  // the letterbox bars
    }
    stats_.drawCalls += s.Compose(0, vp);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, windowWidth, windowHeight);
    glBindVertexArray(0);
    glUseProgram(0);
    s.windowWidth = windowWidth;
    s.windowHeight = windowHeight;
    s.frameReady = true;
    if (s.frame % 60 == 0) s.Evict();
}

void GLES3Renderer::Finish() { glFinish(); }

bool GLES3Renderer::ReadPixels(Image& out, std::string& error) {
    State& s = *s_;
    if (!s.frameReady) {
        error = "no frame has been drawn yet";
        return false;
    }
    s.ComposeForReading();
    out.Resize(s.width, s.height);
    out.name = "screenshot";
    glBindFramebuffer(GL_READ_FRAMEBUFFER, s.fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, s.width, s.height, GL_RGBA, GL_UNSIGNED_BYTE, out.rgba.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    if (GLenum e = glGetError(); e != GL_NO_ERROR) {
        error = "glReadPixels failed with GL error " + std::to_string(e);
        return false;
    }
    return true;
}

bool GLES3Renderer::ReadWindow(Image& out, std::string& error) {
    State& s = *s_;
    if (!s.frameReady) {
        error = "no frame has been drawn yet";
        return false;
    }
    out.Resize(s.windowWidth, s.windowHeight);
    out.name = "window";
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, s.windowWidth, s.windowHeight, GL_RGBA, GL_UNSIGNED_BYTE, out.rgba.data());
    if (GLenum e = glGetError(); e != GL_NO_ERROR) {
        error = "glReadPixels of the window failed with GL error " + std::to_string(e);
        return false;
    }
    return true;
}

// ---- [SECTION] scene -------------------------------------------------------------------

void GLES3Renderer::DrawScene(const SceneView& v) {
    State& s = *s_;
    ++stats_.scenes;
    // Every camera draws into the scene target and the interface goes over all of them,
    // except a camera drawn after the interface: that one goes to the late target.
    if (s.overlayCount > 0) {
        s.EnsureLateTarget();
        glBindFramebuffer(GL_FRAMEBUFFER, s.lateFbo);
        if (!s.lateUsed) {
            glDisable(GL_SCISSOR_TEST);
            glViewport(0, 0, s.lateWidth, s.lateHeight);
            glDepthMask(GL_TRUE);
            glClearColor(0, 0, 0, 0);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            s.lateUsed = true;
        }
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, s.sceneFbo);
    }
    const ScreenRect rect = s.ToScene(v.pixelRect);
    glViewport(rect.x, rect.y, rect.width, rect.height);
    glScissor(rect.x, rect.y, rect.width, rect.height);
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    switch (v.clearFlags) {
        case CameraClearFlags::Skybox:
        case CameraClearFlags::SolidColor:
            glClearColor(v.backgroundColor.r, v.backgroundColor.g, v.backgroundColor.b, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Depth: glClear(GL_DEPTH_BUFFER_BIT); break;
        case CameraClearFlags::Nothing: break;
    }
    const Matrix4x4 viewProj = v.projection * v.view;

    // Opaque: consecutive draws of one mesh and material become one instanced call.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // The view matrix mirrors Z (engine +Z forward to GL -Z), which flips apparent winding.
    glFrontFace(GL_CW);
    glActiveTexture(GL_TEXTURE0);
    ++s.sceneSerial;
    const std::string fog = Define("FOG_MODE", State::FogModeOf(v));

    auto drawBatch = [&](const std::vector<MeshDraw>& list, std::size_t begin, std::size_t end) {
        const MeshDraw& first = list[begin];
        const Material& m = *first.material;
        const GLuint tex = s.Texture(m.mainTexture);
        const bool textured = tex != s.whiteTex;
        Program* p = s.Use(s.lit, Define("TEXTURED", textured) + Define("LIT", m.shader != MaterialShader::Unlit) + fog, v, viewProj);
        if (!p) return;
        const auto& g = s.MeshBuffers(first.mesh);
        glUniform4f((*p)["uColor"], m.color.r, m.color.g, m.color.b, m.color.a);
        if (textured) {
            glUniform4f((*p)["uUVTransform"], m.mainTextureScale.x, m.mainTextureScale.y, m.mainTextureOffset.x, m.mainTextureOffset.y);
            glBindTexture(GL_TEXTURE_2D, tex);
        }
        s.instanceData.resize((end - begin) * 16);
        for (std::size_t i = begin; i < end; ++i) std::memcpy(&s.instanceData[(i - begin) * 16], &list[i].model[0][0], 64);
        glBindBuffer(GL_ARRAY_BUFFER, s.instanceVbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(s.instanceData.size() * sizeof(float)), s.instanceData.data(), GL_STREAM_DRAW);
        glBindVertexArray(g.vao);
        glDrawElementsInstanced(GL_TRIANGLES, g.count, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(end - begin));
        ++stats_.drawCalls;
        stats_.meshDraws += static_cast<int>(end - begin);
        stats_.triangles += static_cast<int>((end - begin) * first.mesh->triangleCount());
    };
    for (std::size_t i = 0; i < v.opaque.size();) {
        std::size_t j = i + 1;
        while (j < v.opaque.size() && v.opaque[j].mesh == v.opaque[i].mesh && v.opaque[j].material == v.opaque[i].material) ++j;
        drawBatch(v.opaque, i, j);
        i = j;
    }

    // Ribbons: camera-facing strips, two vertices per point.
    glDisable(GL_CULL_FACE);
    if (!v.lines.empty()) {
        Program* p = s.Use(s.fx, Define("MODE", 0) + Define("ADDITIVE", 0) + fog, v, viewProj);
        for (const LineStripDraw& l : v.lines) {
            if (!p) break;
            const auto& pts = *l.points;
            s.fxVerts.clear();
            const std::uint8_t cr = ToByte(l.color.r), cg = ToByte(l.color.g), cb = ToByte(l.color.b), ca = ToByte(l.color.a);
            for (std::size_t i = 0; i < pts.size(); ++i) {
                const Vector3 prev = pts[i > 0 ? i - 1 : i], next = pts[i + 1 < pts.size() ? i + 1 : i];
                Vector3 tangent = next - prev;
                if (glm::dot(tangent, tangent) < 1e-12f) tangent = v.cameraRight;
                Vector3 side = glm::cross(tangent, pts[i] - v.cameraPosition);
                if (glm::dot(side, side) < 1e-12f) side = v.cameraUp;
                side = glm::normalize(side) * (l.width * 0.5f);
                const float t = static_cast<float>(i) / static_cast<float>(pts.size() - 1);
                const Vector3 a = pts[i] - side, b = pts[i] + side;
                s.fxVerts.push_back({a.x, a.y, a.z, 0, t, cr, cg, cb, ca});
                s.fxVerts.push_back({b.x, b.y, b.z, 1, t, cr, cg, cb, ca});
            }
            const bool blend = ca < 255;
            if (blend) {
                glEnable(GL_BLEND);
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            } else glDisable(GL_BLEND);
            s.DrawFx(GL_TRIANGLE_STRIP);
            ++stats_.lineStrips;
            ++stats_.drawCalls;
        }
        glDisable(GL_BLEND);
    }

    // Sky after opaque geometry, on the far plane: only uncovered pixels pay for it.
    if (v.sky) {
        const Material& sky = *v.sky;
        const GLuint cube = sky.shader == MaterialShader::SkyCube ? s.CubeTexture(&sky) : 0;
        if (Program* p = s.sky.Get(s.header, Define("CUBE", cube != 0))) {
            Program& q = *p;
            glUseProgram(q.id);
            const Matrix4x4 inv = glm::inverse(viewProj);
            glUniformMatrix4fv(q["uInvViewProj"], 1, GL_FALSE, &inv[0][0]);
            glUniform3f(q["uCameraPos"], v.cameraPosition.x, v.cameraPosition.y, v.cameraPosition.z);
            glActiveTexture(GL_TEXTURE1);
            glBindTexture(GL_TEXTURE_CUBE_MAP, cube);
            glActiveTexture(GL_TEXTURE0);
            // A lit or unlit material as sky: its colour fills the background evenly.
            const Color top = sky.IsSky() ? sky.skyTop : sky.color, bottom = sky.IsSky() ? sky.skyBottom : sky.color;
            glUniform4f(q["uTop"], top.r, top.g, top.b, 1);
            glUniform4f(q["uBottom"], bottom.r, bottom.g, bottom.b, 1);
            glUniform1f(q["uInvExponent"], 1.f / std::max(sky.skyExponent, 0.01f));
            glDepthFunc(GL_LEQUAL);
            glDepthMask(GL_FALSE);
            glBindVertexArray(s.skyVao);
            glDrawArrays(GL_TRIANGLES, 0, 3);
            ++stats_.drawCalls;
            glDepthMask(GL_TRUE);
            glDepthFunc(GL_LESS);
        }
    }

    // Transparent meshes, far to near, one at a time.
    if (!v.transparent.empty()) {
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        glEnable(GL_CULL_FACE);
        for (std::size_t i = 0; i < v.transparent.size(); ++i) drawBatch(v.transparent, i, i + 1);
        glDisable(GL_CULL_FACE);
    }

    // Billboards: quads spanned by the camera's right and up, rotated about the view axis.
    if (!v.billboards.empty()) {
        glEnable(GL_BLEND);
        glDepthMask(GL_FALSE);
        for (const BillboardDraw& b : v.billboards) {
            const bool additive = b.blend == BillboardBlend::Additive;
            const GLuint tex = b.texture ? s.Texture(b.texture) : s.whiteTex;
            Program* p = s.Use(s.fx, Define("MODE", b.texture && tex != s.whiteTex ? 1 : 2) + Define("ADDITIVE", additive) + fog, v, viewProj);
            if (!p) continue;
            s.fxVerts.clear();
            for (const Billboard& q : *b.billboards) {
                const float rad = glm::radians(q.rotation);
                const float c = std::cos(rad), sn = std::sin(rad);
                const Vector3 side = (v.cameraRight * c + v.cameraUp * sn) * (q.size * 0.5f);
                const Vector3 u = (v.cameraUp * c - v.cameraRight * sn) * (q.size * 0.5f);
                const std::uint8_t cr = ToByte(q.color.r), cg = ToByte(q.color.g), cb = ToByte(q.color.b), ca = ToByte(q.color.a);
                const Vector3 corner[4] = {q.position - side - u, q.position + side - u, q.position + side + u, q.position - side + u};
                const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
                for (int k : {0, 1, 2, 0, 2, 3})
                    s.fxVerts.push_back({corner[k].x, corner[k].y, corner[k].z, uv[k][0], uv[k][1], cr, cg, cb, ca});
            }
            if (additive) glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
            else glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            glBindTexture(GL_TEXTURE_2D, tex);
            s.DrawFx(GL_TRIANGLES);
            stats_.billboards += static_cast<int>(b.billboards->size());
            ++stats_.drawCalls;
        }
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
}

// ---- [SECTION] overlay -----------------------------------------------------------------

void GLES3Renderer::DrawOverlay(const DrawList2D& list) {
    State& s = *s_;
    if (list.Empty() || list.vertices.empty()) return;
    ++stats_.overlayLists;
    // Kept, not drawn: the frame is composed in EndFrame, the scene first.
    if (s.overlayCount == s.overlays.size()) s.overlays.emplace_back();
    State::OverlayList& kept = s.overlays[s.overlayCount++];
    kept.vertices.assign(list.vertices.begin(), list.vertices.end());
    kept.indices.assign(list.indices.begin(), list.indices.end());
    kept.commands.clear();
    const auto vertexCount = static_cast<std::uint32_t>(list.vertices.size());
    for (const DrawCmd2D& c : list.commands) {
        // A command reaching past the list is a bug upstream; skip it rather than read garbage.
        if (c.indexCount == 0 || static_cast<std::size_t>(c.firstIndex) + c.indexCount > list.indices.size()) continue;
        bool inRange = true;
        for (std::uint32_t i = c.firstIndex; i < c.firstIndex + c.indexCount && inRange; ++i) inRange = list.indices[i] < vertexCount;
        if (!inRange) continue;
        kept.commands.push_back({s.Texture(c.texture), c.alphaTexture && c.texture, c.firstIndex, c.indexCount});
        stats_.overlayTriangles += static_cast<int>(c.indexCount / 3);
    }
}

}  // namespace Engine
