// UI costs for a screen of 300 widgets: layout alone (one widget moving, and nothing
// changing, as most frames go), layout plus a hit test (what every pointer event pays),
// a full tap through the input path, and building the draw list.
#include "platform/input/Input.h"
#include "platform/ui/UI.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

using namespace Engine;
using UI::Button;
using UI::Canvas;
using UI::RectTransform;
using UI::Text;
using UI::TextAnchor;
using UI::UISystem;

// 30 panels of 10 widgets each (buttons with images, every third one with a label), laid
// out in a grid with mixed anchors, as a busy menu screen would be.
struct Screen300 {
    std::unique_ptr<World> world = std::make_unique<World>();
    UISystem* ui = nullptr;
    RectTransform* moving = nullptr;
    int clicks = 0;

    explicit Screen300(bool withText) {
        GameObject* canvasObject = world->CreateObject("Canvas");
        canvasObject->AddComponent<Canvas>();
        for (int p = 0; p < 30; ++p) {
            GameObject* panel = world->CreateObject("Panel " + std::to_string(p), canvasObject->transform());
            auto* pr = panel->AddComponent<RectTransform>();
            pr->SetAnchors({(p % 5) / 5.f, (p / 5) / 6.f}, {(p % 5 + 1) / 5.f, (p / 5 + 1) / 6.f});
            pr->SetSizeDelta({-4, -4});
            for (int i = 0; i < 9; ++i) {
                GameObject* w = world->CreateObject("Widget " + std::to_string(i), panel->transform());
                auto* r = w->AddComponent<RectTransform>();
                r->SetAnchors({(i % 3) / 3.f, (i / 3) / 3.f}, {(i % 3) / 3.f, (i / 3) / 3.f});
                r->SetPivot({0, 0});
                r->SetSizeDelta({40, 30});
                w->AddComponent<UI::Image>()->SetColor({0.2f, 0.5f, 0.9f, 1});
                auto* b = w->AddComponent<Button>();
                b->onClick.AddListener(HandlerKey::Token(this, 0), [this] { ++clicks; });
                if (withText && i % 3 == 0) {
                    GameObject* label = world->CreateObject("Label", w->transform());
                    auto* lr = label->AddComponent<RectTransform>();
                    lr->FillParent();
                    auto* t = label->AddComponent<Text>();
                    t->SetText(i == 0 ? "关卡 12" : "+220");
                    t->SetFontSize(16);
                    t->SetAlignment(TextAnchor::MiddleCenter);
                }
                if (!moving) moving = r;
            }
            // The tenth widget of each panel is a full-panel background behind the others.
            GameObject* bg = world->CreateObject("Background", panel->transform());
            bg->transform()->SetSiblingIndex(0);
            bg->AddComponent<RectTransform>()->FillParent();
            bg->AddComponent<UI::Image>()->SetShape(UI::Image::Shape::RoundedRectangle);
        }
        ui = &UISystem::Of(*world);
        ui->Layout();
    }
};

void BM_Layout300(benchmark::State& state) {
    Screen300 s(false);
    float x = 0;
    for (auto _ : state) {
        s.moving->SetAnchoredPosition({x, 0});  // something changes every frame, as under a tween
        x = x > 100 ? 0 : x + 1;
        s.ui->Layout();
    }
}
BENCHMARK(BM_Layout300)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_LayoutStill300(benchmark::State& state) {
    Screen300 s(false);
    for (auto _ : state) s.ui->Layout();
    state.counters["laid_out"] = static_cast<double>(s.ui->layoutsDone());
}
BENCHMARK(BM_LayoutStill300)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_LayoutAndHitTest300(benchmark::State& state) {
    Screen300 s(false);
    int hits = 0;
    float y = 0;
    for (auto _ : state) {
        // Bottom-left lands near the first drawn widgets, so the search runs almost the whole list.
        if (s.ui->Raycast({5.f + y, 5.f})) ++hits;
        y = y > 600 ? 0 : y + 7;
    }
    benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_LayoutAndHitTest300)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_TapThroughInput300(benchmark::State& state) {
    Screen300 s(false);
    const Vector2 p = s.ui->ScreenCenterOf(s.moving);
    for (auto _ : state) {
        Input::InjectPointerDown(p.x, p.y);
        Input::InjectPointerUp(p.x, p.y);
        for (int f = 0; f < 2; ++f) {
            Input::BeginFrame();
            s.world->Frame(1.0 / 60.0);
            Input::EndFrame();
        }
    }
    state.counters["clicks"] = s.clicks;
}
BENCHMARK(BM_TapThroughInput300)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_DrawList300WithText(benchmark::State& state) {
    Screen300 s(true);
    DrawList2D list;
    s.ui->BuildDrawList(list);  // bakes the glyphs once
    for (auto _ : state) {
        s.ui->BuildDrawList(list);
        benchmark::DoNotOptimize(list.indices.data());
    }
    state.counters["triangles"] = static_cast<double>(list.indices.size() / 3);
}
BENCHMARK(BM_DrawList300WithText)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
