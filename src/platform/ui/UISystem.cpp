#include "platform/ui/UISystem.h"

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Font.h"
#include "platform/ui/Graphic.h"

#include <algorithm>
#include <cmath>

namespace Engine::UI {

namespace {
// The last world asked about and its system: components ask on every switch on and off,
// and the world's lookup compares type names. A system forgets itself here when it goes.
struct LastSystem {
    const World* world = nullptr;
    UISystem* system = nullptr;
};
LastSystem g_last;
}  // namespace

UISystem* SystemOf(const Component* c, bool create) {
    World* w = c ? c->world() : nullptr;
    if (!w) return nullptr;
    if (w == g_last.world) return g_last.system;
    UISystem* s = create ? &w->GetSystem<UISystem>() : w->FindSystem<UISystem>();
    if (s) g_last = {w, s};
    return s;
}

UISystem::UISystem() : events_(*this) {}
UISystem::~UISystem() {
    if (g_last.system == this) g_last = {};
}

// ---- registration ------------------------------------------------------------------------

void UISystem::Register(RectTransform* r) { nodes_[r->gameObject()].rect = r; LayoutStamp::Bump(); }
void UISystem::Register(CanvasGroup* g) { nodes_[g->gameObject()].group = g; LayoutStamp::Bump(); }
void UISystem::Register(Button* b) { nodes_[b->gameObject()].button = b; LayoutStamp::Bump(); }
void UISystem::Register(Canvas* c) { nodes_[c->gameObject()].canvas = c; LayoutStamp::Bump(); }
void UISystem::Register(Graphic* g) {
    Node& n = nodes_[g->gameObject()];
    if (!n.graphic) n.graphic = g;  // one graphic per object draws; a second one is ignored
    LayoutStamp::Bump();
}

void UISystem::Unregister(const Component* c) {
    LayoutStamp::Bump();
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

void UISystem::OnObjectDestroyed(GameObject* go) {
    if (nodes_.erase(go)) LayoutStamp::Bump();
}

void UISystem::OnSceneUnloaded() {
    events_.Reset();
    Input::NewScreen();
}

void UISystem::AddCanvas(Canvas* c) {
    if (std::find(canvases_.begin(), canvases_.end(), c) != canvases_.end()) return;
    LayoutStamp::Bump();
    c->enableSequence_ = ++enableCounter_;
    canvases_.push_back(c);
}

void UISystem::RemoveCanvas(Canvas* c) {
    LayoutStamp::Bump();
    canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), c), canvases_.end());
}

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
    if (LastLayoutHolds()) {
        // Nothing the walk would read has changed: only a canvas moved by someone else
        // goes back in place, as laying out would put it.
        for (Canvas* c : laidRoots_) c->KeepPlaced();
        ++layoutsKept_;
        return;
    }
    ++layoutsDone_;
    laidStamp_ = LayoutStamp::value();
    laidWidth_ = Screen::width();
    laidHeight_ = Screen::height();
    laidRootFlags_.clear();
    for (const Canvas* c : canvases_) laidRootFlags_.push_back(c->isActiveAndEnabled() && c->isRootCanvas());
    drawn_.clear();
    buttons_.clear();
    shapeCount_ = 0;
    laidRoots_ = SortedRootCanvases();
    for (Canvas* c : laidRoots_) LayoutCanvas(c);
}

bool UISystem::LastLayoutHolds() const {
    if (laidStamp_ != LayoutStamp::value() || laidWidth_ != Screen::width() || laidHeight_ != Screen::height()) return false;
    // The same canvases (the stamp says), each still a root or not: its parent chain or a
    // canvas above it may have changed.
    if (laidRootFlags_.size() != canvases_.size()) return false;
    for (std::size_t i = 0; i < canvases_.size(); ++i)
        if ((canvases_[i]->isActiveAndEnabled() && canvases_[i]->isRootCanvas()) != static_cast<bool>(laidRootFlags_[i]))
            return false;
    std::size_t at = 0;
    for (const Canvas* c : laidRoots_) {
        if (at >= shapeCount_ || shape_[at].transform != c->transform()) return false;
        at = shape_[at].end;
    }
    if (at != shapeCount_) return false;
    // Each object entered has the same children in the same order, each entered or passed
    // over as before; an entry's children follow it, each after its predecessor's subtree.
    // An entry is read only after its parent found it among its live children: a plain
    // object destroyed since leaves no trace in the stamp.
    for (std::size_t i = 0; i < shapeCount_; ++i) {
        const Shape& s = shape_[i];
        if (!s.entered) continue;
        // A rect is alive while the stamp holds (its going bumps it). A move through its
        // Transform is adopted by the layout, which may round it differently.
        if (s.rect) {
            const Vector3 lp = s.transform->localPosition();
            if (lp.x != s.rect->writtenLocal_.x || lp.y != s.rect->writtenLocal_.y) return false;
        }
        const std::vector<Transform*>& children = s.transform->children();
        if (children.size() != s.children) return false;
        std::size_t c = i + 1;
        for (const Transform* child : children) {
            const Shape& k = shape_[c];
            const GameObject* go = child->gameObject();
            if (k.transform != child || k.entered != (go->activeSelf() && !go->isDestroyPending())) return false;
            c = k.end;
        }
    }
    return true;
}

void UISystem::LayoutCanvas(Canvas* c) {
    c->ApplyRootTransform();
    Visit(c->gameObject(), c->canvasRect(), true, 1.f, true, true, c->scaleFactor());
}

void UISystem::Visit(GameObject* go, const Rect& parentRect, bool canvasRoot, float alpha, bool blocks, bool interactable,
                     float pixelScale) {
    const Node* n = NodeOf(go);
    const RectTransform* laid = nullptr;
    Rect own{};  // an object without a RectTransform gives its children a point at its origin
    if (n) {
        if (canvasRoot) {
            own = parentRect;
        } else if (n->rect) {
            n->rect->LayoutIn(parentRect);
            own = n->rect->ComputeRect(parentRect);
            laid = n->rect;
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
    const std::vector<Transform*>& children = go->transform()->children();
    const std::size_t at = AddShape({go->transform(), laid, children.size(), 0, true});
    for (Transform* t : children) {
        GameObject* child = t->gameObject();
        if (!child->activeSelf() || child->isDestroyPending()) {
            AddShape({t, nullptr, 0, shapeCount_ + 1, false});
            continue;
        }
        Visit(child, own, false, alpha, blocks, interactable, pixelScale);
    }
    shape_[at].end = shapeCount_;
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
