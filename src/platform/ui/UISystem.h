#pragma once
// The UI's part of the frame. In Update it routes the pointer events of the frame (after
// the components' Update, so taps read by game code and UI clicks see the same input);
// in LateUpdate it lays out every canvas and, when rendering, builds the frame's draw list
// and raises drawListReady before any system renders. A layout keeps the last one's
// rectangles when nothing it reads has changed since (see LayoutStamp).
//
// The renderer hooks in with
//     Engine::UI::UISystem::drawListReady.Add(HandlerKey::Token(this, 0), [this](const DrawList2D& l) { ... });
// (the list stays valid until the next build) or reads world.GetSystem<UISystem>().drawList().
#include "platform/core/Event.h"
#include "platform/core/World.h"
#include "platform/render/DrawList2D.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiMesh.h"

#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine::UI {

class Button;
class Canvas;
class CanvasGroup;
class Graphic;

class UISystem final : public WorldSystem {
public:
    UISystem();
    ~UISystem() override;
    int Order() const override { return -50; }
    void Update() override;
    void LateUpdate() override;
    void OnObjectDestroyed(GameObject* go) override;
    // A new scene is a new picture: touches begun on the old one end there.
    void OnSceneUnloaded() override;

    // The current world's system, created on first use.
    static UISystem& Of(World& world) { return world.GetSystem<UISystem>(); }

    // ---- layout ----
    // Lays out every active canvas now (also done before every hit test and draw).
    void Layout();
    // How many layouts walked the canvases and how many found the last one still held
    // (for tests and benchmarks).
    std::uint64_t layoutsDone() const { return layoutsDone_; }
    std::uint64_t layoutsKept() const { return layoutsKept_; }

    // ---- drawing ----
    // Builds the draw list of every active canvas in sorting order.
    void BuildDrawList(DrawList2D& out);
    const DrawList2D& drawList() const { return drawList_; }
    // Build the draw list every frame even without rendering (screenshots, tests).
    bool alwaysBuildDrawList = false;
    static inline Event<const DrawList2D&> drawListReady;

    // ---- hit testing ----
    // The top-most raycast target under a screen point, or null.
    Graphic* Raycast(Vector2 screenPoint);
    bool IsPointerOverUI(Vector2 screenPoint) { return Raycast(screenPoint) != nullptr; }
    // At the primary pointer's position (Input::mousePosition).
    bool IsPointerOverUI();
    EventSystem& eventSystem() { return events_; }
    // Active buttons with a click listener of that name, bottom-most first.
    std::vector<Button*> FindButtonsByHandler(std::string_view handlerName);
    // A RectTransform's centre in screen pixels, after laying out.
    Vector2 ScreenCenterOf(RectTransform* rect);

    // ---- registration (by the UI components) ----
    void AddCanvas(Canvas* c);
    void RemoveCanvas(Canvas* c);
    void Register(RectTransform* r);
    void Register(Graphic* g);
    void Register(CanvasGroup* g);
    void Register(Button* b);
    void Register(Canvas* c);
    // Forgets a component of any of those kinds.
    void Unregister(const Component* c);
    RectTransform* RectOf(const GameObject* go) const;
    CanvasGroup* GroupOf(const GameObject* go) const;
    Canvas* CanvasOf(const GameObject* go) const;

private:
    struct Node {
        RectTransform* rect = nullptr;
        Graphic* graphic = nullptr;
        CanvasGroup* group = nullptr;
        Button* button = nullptr;
        Canvas* canvas = nullptr;
        bool Empty() const { return !rect && !graphic && !group && !button && !canvas; }
    };
    // One drawn graphic of the last layout, in drawing order.
    struct Drawn {
        Graphic* graphic;
        Rect rect;         // its local rectangle
        float alpha;       // canvas groups above
        float pixelScale;  // screen pixels per canvas unit
        bool hittable;     // raycast target, and no group above blocks
    };
    // One object the last layout looked at, in the order it looked (depth first, the
    // objects it passed over included), with what it found there.
    struct Shape {
        const Transform* transform;
        const RectTransform* rect;  // laid out here (null: none, or the canvas's own)
        std::size_t children;       // how many it had, when entered
        std::size_t end;            // the index past its subtree
        bool entered;               // active and not being destroyed
    };
    const Node* NodeOf(const GameObject* go) const;
    std::vector<Canvas*> SortedRootCanvases() const;
    void LayoutCanvas(Canvas* c);
    void Visit(GameObject* go, const Rect& parentRect, bool canvasRoot, float alpha, bool blocks, bool interactable,
               float pixelScale);
    // Whether laying out now would give what the last layout gave.
    bool LastLayoutHolds() const;
    // Appends to the walk's record (grown by hand: a call per object showed in profiles).
    std::size_t AddShape(const Shape& s) {
        if (shapeCount_ == shape_.size()) shape_.resize(shape_.size() * 2 + 64);
        shape_[shapeCount_] = s;
        return shapeCount_++;
    }
    void BuildFromLayout(DrawList2D& out);

    std::unordered_map<const GameObject*, Node> nodes_;
    std::vector<Canvas*> canvases_;
    std::vector<Drawn> drawn_;
    std::vector<Button*> buttons_;  // active buttons of the last layout, in drawing order
    // What the last layout read: the stamp and screen, each canvas's "active root" answer
    // (in canvases_ order), the root canvases in drawing order and the objects walked.
    std::uint64_t laidStamp_ = 0;
    int laidWidth_ = 0, laidHeight_ = 0;
    std::vector<char> laidRootFlags_;
    std::vector<Canvas*> laidRoots_;
    std::vector<Shape> shape_;  // the first shapeCount_ entries are the last layout's
    std::size_t shapeCount_ = 0;
    std::uint64_t layoutsDone_ = 0, layoutsKept_ = 0;
    long lastInputFrame_ = -1;
    DrawList2D drawList_;
    UiMesh mesh_;
    EventSystem events_;
    std::uint64_t enableCounter_ = 0;
};

// The system of the world the component lives in (null while the world is being torn down).
UISystem* SystemOf(const Component* c, bool create = true);

}  // namespace Engine::UI
