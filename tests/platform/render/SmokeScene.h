/*
 * Fills a caller's world with a fixed scene whose positions, colours and rectangles are kept as
 * members, so a test can look for each item in the frame it reads back. Nothing is random, which
 * lets two frames of an unchanged scene match byte for byte. Build sets the global render
 * settings, creates the objects, then bakes the label and records the interface quads; a component
 * in the world submits that list in each LateUpdate. Components, sky and quads are given the
 * addresses of the scene's own members, so the scene must stay in place and outlive its use by the
 * world.
 */
#pragma once
// The rendered test scene, shared by the smoke test and the frame-rate benchmark: lit boxes
// in fog under a gradient sky, a rope strip, particles, and a UI panel with an image, a
// button and the text "关卡 12" drawn through a hand-filled draw list.
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/BillboardRenderer.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList2D.h"
#include "platform/render/Light.h"
#include "platform/render/LineStripRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_truetype.h>
#pragma GCC diagnostic pop

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace QuilloTest {

// Pixels with the origin at the bottom left: x, y is the lower-left corner and y grows upwards.
struct PixelRect { int x = 0, y = 0, w = 0, h = 0; };

// Bakes one line of UTF-8 text into a coverage image (alpha only, white), the way a glyph
// atlas would hold it. Returns false when the font cannot be read.
// The renderer is tested alone here; tests/platform/app_rendered draws the same label
// through the interface's own text.
inline bool BakeText(const std::string& fontPath, const std::string& utf8, float pixelHeight, Engine::Image& out) {
    // The output image is not written until the font has parsed, so a failed bake leaves it as it
    // was.
    std::FILE* f = std::fopen(fontPath.c_str(), "rb");
    if (!f) return false;
    std::vector<unsigned char> data;
    unsigned char buf[65536];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) data.insert(data.end(), buf, buf + n);
    std::fclose(f);
    stbtt_fontinfo font;
    const int offset = stbtt_GetFontOffsetForIndex(data.data(), 0);
    // The font info points into the file bytes rather than copying them, so the buffer has to live
    // until the last glyph is drawn. Index 0 picks the first face when the file is a collection.
    if (offset < 0 || !stbtt_InitFont(&font, data.data(), offset)) return false;
    std::vector<int> cps;
    for (std::size_t i = 0; i < utf8.size();) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        int cp, len;
        // The lead byte gives the sequence length and the top bits of the code point. For "关",
        // bytes E5 85 B3: E5 >> 4 is 14, so three bytes, starting from 5.
        if (c < 0x80) { cp = c; len = 1; }
        else if ((c >> 5) == 6) { cp = c & 0x1f; len = 2; }
        else if ((c >> 4) == 14) { cp = c & 0x0f; len = 3; }
        else { cp = c & 0x07; len = 4; }
        // Each continuation byte adds six bits: 5, then 5 * 64 + 5 = 325, then 325 * 64 + 51 =
        // 20851, which is U+5173. The size check keeps a sequence cut off at the end of the string
        // from reading past it.
        for (int k = 1; k < len && i + static_cast<std::size_t>(k) < utf8.size(); ++k) cp = (cp << 6) | (utf8[i + static_cast<std::size_t>(k)] & 0x3f);
        cps.push_back(cp);
        i += static_cast<std::size_t>(len);
    }
    const float scale = stbtt_ScaleForPixelHeight(&font, pixelHeight);
    int ascent, descent, gap;
    stbtt_GetFontVMetrics(&font, &ascent, &descent, &gap);
    float width = 0;
    for (int cp : cps) {
        int adv, lsb;
        stbtt_GetCodepointHMetrics(&font, cp, &adv, &lsb);
        width += static_cast<float>(adv) * scale;
    }
    // The descent is negative, so the difference is the full line height. The two extra pixels
    // leave a one-pixel border around the text, which is why the pen starts at 1 and the baseline
    // is shifted by 1.
    const int w = static_cast<int>(std::ceil(width)) + 2, h = static_cast<int>(std::ceil((ascent - descent) * scale)) + 2;
    std::vector<unsigned char> cover(static_cast<std::size_t>(w) * h, 0);  // rows top to bottom
    float x = 1;
    const int baseline = static_cast<int>(std::lround(ascent * scale)) + 1;
    for (int cp : cps) {
        int adv, lsb, x0, y0, x1, y1;
        stbtt_GetCodepointHMetrics(&font, cp, &adv, &lsb);
        stbtt_GetCodepointBitmapBox(&font, cp, scale, scale, &x0, &y0, &x1, &y1);
        // The glyph box is relative to the baseline with y growing downwards, so y0 is negative
        // for a glyph that rises above it.
        const int px = static_cast<int>(std::lround(x)) + x0, py = baseline + y0;
        // The rasteriser writes straight into the buffer with no knowledge of its height, so a
        // glyph that would cross an edge is left out whole.
        if (px >= 0 && py >= 0 && px + (x1 - x0) <= w && py + (y1 - y0) <= h)
            stbtt_MakeCodepointBitmap(&font, &cover[static_cast<std::size_t>(py) * w + px], x1 - x0, y1 - y0, w, scale, scale, cp);
        x += static_cast<float>(adv) * scale;
    }
    out.Resize(w, h);
    out.name = "baked text '" + utf8 + "'";
    for (int yy = 0; yy < h; ++yy)
        for (int xx = 0; xx < w; ++xx) {
            // Coverage rows run top to bottom but image rows start at the bottom, so row 0 goes to
            // row h - 1. Without the flip the label would be upside down.
            std::uint8_t* p = &out.rgba[(static_cast<std::size_t>(h - 1 - yy) * w + xx) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = cover[static_cast<std::size_t>(yy) * w + xx];
        }
    return true;
}

// Adds one rectangle in a single colour, with texture coordinate (0, 0) at its lower-left corner
// to match the bottom-up image rows. Colour channels must lie in 0..1: they are rounded to bytes
// without clamping, so 0.12 gives 31 but 1.2 would wrap round to 50.
inline void Quad(Engine::DrawList2D& list, const Engine::Image* tex, bool alphaTex, PixelRect r, Engine::Color c) {
    auto b = [](float v) { return static_cast<std::uint8_t>(std::lround(v * 255)); };
    const float x0 = static_cast<float>(r.x), y0 = static_cast<float>(r.y), x1 = x0 + static_cast<float>(r.w), y1 = y0 + static_cast<float>(r.h);
    const Engine::Vertex2D q[4] = {{x0, y0, 0, 0, b(c.r), b(c.g), b(c.b), b(c.a)},
                                   {x1, y0, 1, 0, b(c.r), b(c.g), b(c.b), b(c.a)},
                                   {x1, y1, 1, 1, b(c.r), b(c.g), b(c.b), b(c.a)},
                                   {x0, y1, 0, 1, b(c.r), b(c.g), b(c.b), b(c.a)}};
    list.AddQuad(tex, alphaTex, q);
}

// Hands the scene's UI list to the renderer each frame, as the UI's canvas does.
class OverlaySubmitter : public Engine::Behaviour {
public:
    // Not owned. Must be set before the first LateUpdate, which dereferences it.
    const Engine::DrawList2D* list = nullptr;
    void LateUpdate() override { world()->GetSystem<Engine::RenderSystem>().SubmitOverlay(*list); }
};

struct SmokeScene {
    Engine::Material sky = Engine::Material::Gradient("Smoke Sky", {0.10f, 0.25f, 0.70f, 1}, {0.80f, 0.85f, 0.95f, 1});
    Engine::Material boxMat{"Box", {0.95f, 0.55f, 0.15f, 1}};
    Engine::Color fogColor{0.72f, 0.62f, 0.80f, 1};
    Engine::Image checker, text;
    bool textBaked = false;
    Engine::DrawList2D ui;
    // The panel spans 60..660 by 60..360 and encloses the image and the button. The label takes
    // just its position from textRect; its size comes from the baked image.
    PixelRect panel{60, 60, 600, 300}, image{90, 90, 240, 240}, button{380, 110, 250, 110}, textRect{380, 250, 250, 80};
    Engine::Color panelColor{0.12f, 0.16f, 0.22f, 1}, buttonColor{0.20f, 0.75f, 0.30f, 1};
    // Owned by the world and null until Build; they dangle once the world is gone.
    Engine::GameObject* nearBox = nullptr;
    Engine::GameObject* farBox = nullptr;
    Engine::Vector3 ropeMid{0}, particleCentre{0};

    // The render settings are global and outlast the world, so the caller resets them afterwards.
    // At least two boxes are needed for farBox to be set.
    void Build(Engine::World& world, int boxCount = 40) {
        using namespace Engine;
        RenderSettings::SetSkybox(&sky);
        RenderSettings::SetFog(true);
        RenderSettings::SetFogMode(FogMode::Linear);
        RenderSettings::SetFogColor(fogColor);
        RenderSettings::SetFogStartDistance(6);
        RenderSettings::SetFogEndDistance(60);
        RenderSettings::SetAmbientLight({0.35f, 0.35f, 0.4f, 1});

        GameObject* cam = world.CreateObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<Camera>()->farClipPlane = 200;
        cam->transform()->SetPosition({0, 4, -12});
        cam->transform()->LookAt({0, 1, 6});

        GameObject* sun = world.CreateObject("Sun");
        Light* light = sun->AddComponent<Light>();
        light->intensity = 1.0f;
        sun->transform()->SetEulerAngles({50, -30, 0});

        // Two columns of boxes running away from the camera, so fog grows with distance.
        const Mesh* box = Mesh::Builtin(PrimitiveType::Box);
        for (int i = 0; i < boxCount; ++i) {
            GameObject* go = world.CreateObject("Box " + std::to_string(i + 1));
            auto* mr = go->AddComponent<MeshRenderer>();
            mr->SetMesh(box);
            mr->SetSharedMaterial(&boxMat);
            const int row = i / 2;
            const float side = (i % 2 == 0) ? -2.2f : 2.2f;
            // The spacing shrinks as the count grows, keeping each row below z = 76 and inside the
            // far plane. With 40 boxes it is 80 / 21 = 3.81, so the last row, 19, sits at z =
            // 68.4: about 80 from the camera and past the fog's end at 60. The first row is 8
            // ahead in z, where fog has barely begun.
            go->transform()->SetPosition({side, 0.5f, -4.f + static_cast<float>(row) * (80.f / static_cast<float>(boxCount / 2 + 1))});
            go->transform()->SetEulerAngles({0, static_cast<float>(i * 17 % 45), 0});
            if (i == 0) nearBox = go;
            // With an even count this is the left box of the last row, in the same column as
            // nearBox.
            if (i == boxCount - 2) farBox = go;
        }

        // A sagging rope across the road, a few boxes in.
        GameObject* rope = world.CreateObject("Rope");
        auto* strip = rope->AddComponent<LineStripRenderer>();
        strip->width = 0.12f;
        strip->color = {0.85f, 0.1f, 0.1f, 1};
        const Vector3 a(-2.2f, 1.6f, 6.f), b(2.2f, 1.6f, 6.f);
        for (int i = 0; i <= 16; ++i) {
            const float t = static_cast<float>(i) / 16.f;
            // 4t(1 - t) is 0 at both ends and 1 in the middle, so the ends stay at height 1.6 and
            // the middle drops by 1.2 to 0.4.
            strip->points.push_back(glm::mix(a, b, t) + Vector3(0, -1.2f * 4 * t * (1 - t), 0));
        }
        // Seventeen points put one exactly at t = 0.5, index 8. Changing the segment count means
        // changing this index too.
        ropeMid = strip->points[8];

        // A puff of particles above the middle of the road.
        GameObject* fx = world.CreateObject("Particles");
        auto* bb = fx->AddComponent<BillboardRenderer>();
        particleCentre = {1.5f, 5.5f, 6.f};
        fx->transform()->SetPosition(particleCentre);
        for (int i = 0; i < 60; ++i) {
            // Turning by a fixed angle while the radius grows with the square root spreads the
            // particles evenly over a disc: the first is at the centre, the last about 1.15 out.
            const float ang = static_cast<float>(i) * 2.399f, r = 0.15f * std::sqrt(static_cast<float>(i));
            bb->billboards.push_back({particleCentre + Vector3(std::cos(ang) * r, std::sin(ang) * r, 0), 0.5f, {1.f, 0.9f, 0.2f, 0.9f},
                                      static_cast<float>(i * 13)});
        }

        // UI: a panel, an image with a texture, a button, the level label.
        checker.Resize(16, 16);
        checker.name = "checker";
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                std::uint8_t* p = &checker.rgba[static_cast<std::size_t>(y * 16 + x) * 4];
                // Squares are four texels wide: texel (0, 0) is on, (5, 0) is off. The green ramp
                // reaches 15 * 16 = 240, so it fits a byte.
                const bool on = ((x / 4) + (y / 4)) % 2 == 0;
                p[0] = on ? 240 : 30;
                p[1] = static_cast<std::uint8_t>(x * 16);
                p[2] = on ? 60 : 200;
                p[3] = 255;
            }
        // Each texel covers 15 by 15 pixels of the 240-pixel quad; nearest sampling keeps the
        // squares' edges hard.
        checker.filterLinear = false;
        // If the font cannot be read the scene is still built, just without the label, so a test
        // that needs the text checks textBaked first.
        textBaked = BakeText("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", "关卡 12", 64, text);
        ui.Clear();
        // The panel goes in first because the other quads have to be drawn over it.
        Quad(ui, nullptr, false, panel, panelColor);
        Quad(ui, &checker, false, image, Color::White());
        Quad(ui, nullptr, false, button, buttonColor);
        // Using the baked size maps one texel to one pixel, so the glyphs are not stretched.
        if (textBaked) Quad(ui, &text, true, {textRect.x, textRect.y, text.width, text.height}, Color::White());
        GameObject* canvas = world.CreateObject("Canvas");
        canvas->AddComponent<OverlaySubmitter>()->list = &ui;
    }
};

}  // namespace QuilloTest
