#include "platform/ui/UISystem.h"

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Font.h"
#include "platform/ui/Graphic.h"

#include <algorithm>
#include <cmath>

namespace Engine::UI {

UISystem* SystemOf(const Component* c, bool create) {
    World* w = c ? c->world() : nullptr;
    if (!w) return nullptr;
    return create ? &w->GetSystem<UISystem>() : w->FindSystem<UISystem>();
}

UISystem::UISystem() : events_(*this) {}
UISystem::~UISystem() = default;

// ---- registration ------------------------------------------------------------------------

void UISystem::Register(RectTransform* r) { nodes_[r->gameObject()].rect = r; }
void UISystem::Register(CanvasGroup* g) { nodes_[g->gameObject()].group = g; }
void UISystem::Register(Button* b) { nodes_[b->gameObject()].button = b; }
void UISystem::Register(Canvas* c) { nodes_[c->gameObject()].canvas = c; }
void UISystem::Register(Graphic* g) {
    Node& n = nodes_[g->gameObject()];
    if (!n.graphic) n.graphic = g;  // one graphic per object draws; a second one is ignored
}

void UISystem::Unregister(const Component* c) {
    auto it = nodes_.find(c->gameObject());
    if (it == nodes_.end()) return;
    Node& n = it->second;
    if (n.rect == c) n.rect = nullptr;
    if (n.graphic == c) n.graphic = nullptr;
    if (n.group == c) n.group = nullptr;
    if (n.button == c) n.button = nullptr;
    if (n.canvas == c) n.canvas = nullptr;
    if (n.Empty()) nodes_.erase(it);
}

void UISystem::OnObjectDestroyed(GameObject* go) { nodes_.erase(go); }

void UISystem::OnSceneUnloaded() {
    events_.Reset();
    Input::NewScreen();
}

void UISystem::AddCanvas(Canvas* c) {
    if (std::find(canvases_.begin(), canvases_.end(), c) != canvases_.end()) return;
    c->enableSequence_ = ++enableCounter_;
    canvases_.push_back(c);
}

void UISystem::RemoveCanvas(Canvas* c) { canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), c), canvases_.end()); }

const UISystem::Node* UISystem::NodeOf(const GameObject* go) const {
    auto it = nodes_.find(go);
    return it == nodes_.end() ? nullptr : &it->second;
}

RectTransform* UISystem::RectOf(const GameObject* go) const { const Node* n = NodeOf(go); return n ? n->rect : nullptr; }
CanvasGroup* UISystem::GroupOf(const GameObject* go) const { const Node* n = NodeOf(go); return n ? n->group : nullptr; }
Canvas* UISystem::CanvasOf(const GameObject* go) const { const Node* n = NodeOf(go); return n ? n->canvas : nullptr; }

// ---- layout ------------------------------------------------------------------------------

std::vector<Canvas*> UISystem::SortedRootCanvases() const {
    std::vector<Canvas*> out;
    for (Canvas* c : canvases_)
        if (c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
    std::sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder() != b->sortingOrder()) return a->sortingOrder() < b->sortingOrder();
        return a->enableSequence() < b->enableSequence();
    });
    return out;
}

void UISystem::Layout() {
    drawn_.clear();
    buttons_.clear();
    for (Canvas* c : SortedRootCanvases()) LayoutCanvas(c);
}

void UISystem::LayoutCanvas(Canvas* c) {
    c->ApplyRootTransform();
    Visit(c->gameObject(), c->canvasRect(), true, 1.f, true, true, c->scaleFactor());
}

void UISystem::Visit(GameObject* go, const Rect& parentRect, bool canvasRoot, float alpha, bool blocks, bool interactable,
                     float pixelScale) {
    const Node* n = NodeOf(go);
    Rect own{};  // an object without a RectTransform gives its children a point at its origin
    if (n) {
        if (canvasRoot) {
            own = parentRect;
        } else if (n->rect) {
            n->rect->LayoutIn(parentRect);
            own = n->rect->ComputeRect(parentRect);
        }
        if (n->group && n->group->isActiveAndEnabled()) {
            alpha *= n->group->alpha();
            blocks = blocks && n->group->blocksRaycasts();
            interactable = interactable && n->group->interactable();
        }
        if (n->button && n->button->isActiveAndEnabled()) {
            n->button->ApplyTint(interactable);
            buttons_.push_back(n->button);
        }
        if (n->graphic && n->graphic->isActiveAndEnabled())
            drawn_.push_back({n->graphic, own, alpha, pixelScale, blocks && n->graphic->raycastTarget()});
    }
    for (Transform* t : go->transform()->children()) {
        GameObject* child = t->gameObject();
        if (!child->activeSelf() || child->isDestroyPending()) continue;
        Visit(child, own, false, alpha, blocks, interactable, pixelScale);
    }
}

// ---- drawing -----------------------------------------------------------------------------

namespace {
std::uint8_t ToByte(float v) {
    v = v < 0 ? 0 : v > 1 ? 1 : v;
    return static_cast<std::uint8_t>(std::lround(v * 255.f));
}
}  // namespace

void UISystem::BuildDrawList(DrawList2D& out) {
    Layout();
    BuildFromLayout(out);
}

void UISystem::BuildFromLayout(DrawList2D& out) {
    // Baking a glyph may fill the atlas and clear it, which moves glyphs baked earlier in
    // this list: build once more when that happens (the second pass finds room).
    for (int attempt = 0; attempt < 2; ++attempt) {
        const std::uint64_t atlasResets = Font::atlasResets();
        out.Clear();
        std::vector<Vertex2D> verts;
        for (const Drawn& d : drawn_) {
            mesh_.Clear();
            d.graphic->Populate(mesh_, d.rect, d.pixelScale, d.alpha);
            if (mesh_.indices.empty()) continue;
            const Matrix4x4& m = d.graphic->transform()->localToWorldMatrix();
            verts.resize(mesh_.vertices.size());
            for (std::size_t i = 0; i < verts.size(); ++i) {
                const UiVertex& v = mesh_.vertices[i];
                const Vector4 p = m * Vector4(v.position.x, v.position.y, 0, 1);
                verts[i] = {p.x, p.y, v.uv.x, v.uv.y, ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b), ToByte(v.color.a)};
            }
            for (const UiBatch& b : mesh_.batches)
                if (b.indexCount)
                    out.AddTriangles(b.texture, b.alphaTexture, verts.data(), verts.size(), mesh_.indices.data() + b.firstIndex, b.indexCount);
        }
        if (Font::atlasResets() == atlasResets) return;
    }
}

void UISystem::Update() {
    // Each input frame's pointer events are routed once, inside the world's frame.
    if (Input::frameNumber() == lastInputFrame_) return;
    lastInputFrame_ = Input::frameNumber();
    if (!Input::pointerEvents().empty()) events_.Process(Input::pointerEvents());
}

void UISystem::LateUpdate() {
    Layout();
    World* w = World::CurrentOrNull();
    if ((w && w->rendering()) || alwaysBuildDrawList) {
        BuildFromLayout(drawList_);
        drawListReady.Invoke(drawList_);
    }
}

// ---- hit testing -------------------------------------------------------------------------

Graphic* UISystem::Raycast(Vector2 screenPoint) {
    Layout();
    for (auto it = drawn_.rbegin(); it != drawn_.rend(); ++it) {
        if (!it->hittable) continue;
        Vector2 local;
        const Vector4 pad = it->graphic->raycastPadding();
        const Rect hit{it->rect.min + Vector2(pad.x, pad.y), it->rect.size - Vector2(pad.x + pad.z, pad.y + pad.w)};
        if (it->graphic->rectTransform()->ScreenToLocal(screenPoint, local) && hit.Contains(local)) return it->graphic;
    }
    return nullptr;
}

bool UISystem::IsPointerOverUI() {
    const Vector3 p = Input::mousePosition();
    return IsPointerOverUI(Vector2(p.x, p.y));
}

std::vector<Button*> UISystem::FindButtonsByHandler(std::string_view handlerName) {
    Layout();
    std::vector<Button*> out;
    for (Button* b : buttons_)
        if (b->onClick.HasListener(handlerName)) out.push_back(b);
    return out;
}

Vector2 UISystem::ScreenCenterOf(RectTransform* rect) {
    if (!rect) return {0, 0};
    Layout();
    return rect->ScreenCenter();
}

}  // namespace Engine::UI
