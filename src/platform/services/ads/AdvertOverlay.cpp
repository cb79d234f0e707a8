/*
 * Builds two full-screen pages out of UI objects, the advert card and the debugger's text page,
 * and passes button presses on to the local network. The overlay keeps no advert state of its own:
 * the network calls Show, Refresh and Hide, and a press goes back to it through CloseAdvert or
 * ClickAdvert. Both pages share the canvas on the overlay's own object, which is enabled while
 * either page is up. The host component at the end drives the network's Tick, which in turn
 * refreshes the card.
 */
#include "platform/services/ads/AdvertOverlay.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/services/ads/LocalAdNetwork.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <cmath>
#include <string>

namespace Engine {
namespace {
using UiImage = UI::Image;
using UI::RectTransform;
using UI::Text;
using UI::TextAnchor;

// Splits 0xRRGGBB into channels from 0 to 1: 0xff8a3d gives 255/255 = 1, 138/255 = 0.54 and 61/255
// = 0.24. Alpha is passed separately.
constexpr Color Rgb(unsigned hex, float a = 1.f) {
    return {((hex >> 16) & 0xff) / 255.f, ((hex >> 8) & 0xff) / 255.f, (hex & 0xff) / 255.f, a};
}

// Anchors are fractions of the parent, (0, 0) at the bottom left. Where the two anchors differ,
// size is added to the span between them; where they are equal, it is the whole size.
struct Box {
    Vector2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f};
    Vector2 size{0, 0}, position{0, 0};
};

// Reuses a RectTransform the new object already has and adds one only if there is none.
GameObject* Rect(const char* name, Transform* parent, const Box& b) {
    GameObject* go = World::Current().CreateObject(name, parent);
    auto* rt = go->GetComponent<RectTransform>();
    if (!rt) rt = go->AddComponent<RectTransform>();
    rt->SetAnchors(b.anchorMin, b.anchorMax);
    rt->SetSizeDelta(b.size);
    rt->SetAnchoredPosition(b.position);
    return go;
}

// Touches are off by default, so decoration never takes a press; the backdrops and buttons ask for
// them.
UiImage* Fill(GameObject* go, Color c, UiImage::Shape shape = UiImage::Shape::Rectangle, float radius = 0, bool raycast = false) {
    auto* img = go->AddComponent<UiImage>();
    img->SetColor(c);
    img->SetShape(shape);
    img->SetCornerRadius(radius);
    img->SetRaycastTarget(raycast);
    return img;
}

// Text takes no touches, so a label lying over a button does not get in the way of its press.
Text* Label(GameObject* go, const std::string& s, int size, Color c, TextAnchor align = TextAnchor::MiddleCenter) {
    auto* t = go->AddComponent<Text>();
    t->SetText(s);
    t->SetFontSize(size);
    t->SetColor(c);
    t->SetAlignment(align);
    t->SetRaycastTarget(false);
    return t;
}

// Anchored to the parent's corners with nothing added, so it covers the parent exactly.
const Box kWhole{{0, 0}, {1, 1}, {0, 0}, {0, 0}};

// Null when another implementation is installed; callers must check.
LocalAdNetwork* Network() { return dynamic_cast<LocalAdNetwork*>(&AdNetwork::Current()); }
}  // namespace

void AdvertOverlay::Awake() { Build(); }

void AdvertOverlay::Build() {
    // Awake and Show both come through here. The guard keeps a second call from creating another
    // card and adding the listeners again.
    if (root_) return;
    Transform* t = transform();
    root_ = Rect("Advert", t, kWhole);
    // The backdrop catches every touch, so nothing of the game under it can be pressed.
    Fill(root_, Rgb(0x101a33), UiImage::Shape::Rectangle, 0, true);
    Transform* r = root_->transform();

    // Two soft bands behind the card give the page some depth.
    Fill(Rect("Glow Top", r, {{0, 0.55f}, {1, 1}, {0, 0}, {0, 0}}), Rgb(0x17254a));
    Fill(Rect("Glow Ring", r, {{0.5f, 0.5f}, {0.5f, 0.5f}, {640, 640}, {0, 190}}), Rgb(0x26407a), UiImage::Shape::Circle);

    GameObject* badge = Rect("Ad Badge", r, {{0.5f, 1}, {0.5f, 1}, {210, 52}, {0, -160}});
    Fill(badge, Rgb(0x000000, 0.35f), UiImage::Shape::RoundedRectangle, 26);
    Label(Rect("Label", badge->transform(), kWhole), "Advertisement", 26, Rgb(0xc9d4ee));

    // Time left until the reward, at the top left, with a bar along the top edge.
    GameObject* chip = Rect("Countdown", r, {{0, 1}, {0, 1}, {250, 84}, {155, -72}});
    Fill(chip, Rgb(0x000000, 0.45f), UiImage::Shape::RoundedRectangle, 42);
    countdown_ = Label(Rect("Label", chip->transform(), kWhole), "", 34, Rgb(0xffffff));
    GameObject* track = Rect("Progress Track", r, {{0, 1}, {1, 1}, {0, 10}, {0, -5}});
    Fill(track, Rgb(0xffffff, 0.15f));
    // The bar covers its whole track, and the fill amount decides how much of it is drawn, so
    // progress never changes its size.
    progress_ = Fill(Rect("Progress", track->transform(), kWhole), Rgb(0xffc83d));
    progress_->SetFillMethod(UiImage::FillMethod::Horizontal);
    progress_->SetFillAmount(0);

    GameObject* close = Rect("Close", r, {{1, 1}, {1, 1}, {96, 96}, {-72, -72}});
    Fill(close, Rgb(0x000000, 0.45f), UiImage::Shape::Circle, 0, true);
    close_ = close->AddComponent<UI::Button>();
    close_->onClick.AddListener(this, &AdvertOverlay::OnCloseButtonClick, "OnCloseButtonClick");
    Label(Rect("Label", close->transform(), kWhole), "×", 60, Rgb(0xffffff));

    // The advertised game: an icon of a gear in a flower pot, its name and a pitch.
    GameObject* icon = Rect("Icon", r, {{0.5f, 0.5f}, {0.5f, 0.5f}, {300, 300}, {0, 260}});
    Fill(icon, Rgb(0xff8a3d), UiImage::Shape::RoundedRectangle, 70);
    Transform* it = icon->transform();
    Fill(Rect("Gear", it, {{0.5f, 0.5f}, {0.5f, 0.5f}, {170, 170}, {0, 30}}), Rgb(0xffe7c2), UiImage::Shape::Circle);
    for (int i = 0; i < 8; ++i) {
        // Eight teeth, 45 degrees apart, on a circle of radius 92 around the gear's centre at (0,
        // 30). For i = 2 the angle is 90 degrees and the tooth sits at (0, 122). The gear's own
        // radius is 85, so the teeth straddle its rim.
        const float a = static_cast<float>(i) * 3.14159265f / 4.f;
        Fill(Rect("Tooth", it, {{0.5f, 0.5f}, {0.5f, 0.5f}, {40, 40}, {std::cos(a) * 92, 30 + std::sin(a) * 92}}),
             Rgb(0xffe7c2), UiImage::Shape::RoundedRectangle, 8);
    }
    Fill(Rect("Hub", it, {{0.5f, 0.5f}, {0.5f, 0.5f}, {70, 70}, {0, 30}}), Rgb(0xff8a3d), UiImage::Shape::Circle);
    Fill(Rect("Pot", it, {{0.5f, 0.5f}, {0.5f, 0.5f}, {190, 70}, {0, -95}}), Rgb(0x5a2d12), UiImage::Shape::RoundedRectangle, 18);

    Label(Rect("Title", r, {{0.5f, 0.5f}, {0.5f, 0.5f}, {640, 110}, {0, 30}}), "Bolt Garden", 80, Rgb(0xffffff));
    Label(Rect("Pitch", r, {{0.5f, 0.5f}, {0.5f, 0.5f}, {600, 110}, {0, -70}}),
          "Grow a garden of gears and springs. Free to play!", 36, Rgb(0xc9d4ee));
    Label(Rect("Rating", r, {{0.5f, 0.5f}, {0.5f, 0.5f}, {600, 60}, {0, -150}}), "★★★★★  4.8  ·  1M+ players", 34,
          Rgb(0xffc83d));

    GameObject* install = Rect("Install", r, {{0.5f, 0}, {0.5f, 0}, {560, 140}, {0, 210}});
    Fill(install, Rgb(0x33c45a), UiImage::Shape::RoundedRectangle, 70, true);
    install_ = install->AddComponent<UI::Button>();
    install_->onClick.AddListener(this, &AdvertOverlay::OnInstallButtonClick, "OnInstallButtonClick");
    installLabel_ = Label(Rect("Label", install->transform(), kWhole), "Install now", 56, Rgb(0xffffff));
    Label(Rect("Store Line", r, {{0.5f, 0}, {0.5f, 0}, {600, 50}, {0, 100}}), "Free · In-app purchases", 28, Rgb(0x8593b5));
}

// Made on the first ShowDebugger rather than in Awake, and left inactive until its text has been
// set.
void AdvertOverlay::BuildDebugger() {
    if (debugger_) return;
    debugger_ = Rect("Mediation Debugger", transform(), kWhole);
    Fill(debugger_, Rgb(0xf2f4f8), UiImage::Shape::Rectangle, 0, true);
    Transform* d = debugger_->transform();
    GameObject* bar = Rect("Title Bar", d, {{0, 1}, {1, 1}, {0, 140}, {0, -70}});
    Fill(bar, Rgb(0x1b2540));
    Label(Rect("Title", bar->transform(), {{0, 0}, {1, 1}, {-200, 0}, {-60, 0}}), "Mediation Debugger", 44, Rgb(0xffffff),
          TextAnchor::MiddleLeft);
    GameObject* close = Rect("Close", bar->transform(), {{1, 0.5f}, {1, 0.5f}, {96, 96}, {-70, 0}});
    Fill(close, Rgb(0xffffff, 0.15f), UiImage::Shape::Circle, 0, true);
    close->AddComponent<UI::Button>()->onClick.AddListener(this, &AdvertOverlay::OnCloseDebuggerButtonClick, "OnCloseDebuggerButtonClick");
    Label(Rect("Label", close->transform(), kWhole), "×", 56, Rgb(0xffffff));
    // The negative size shrinks the stretched area by 40 at each side and 110 at top and bottom.
    // Moving it down 70 then leaves 180 above, which clears the 140 high title bar, and 40 below.
    GameObject* body = Rect("Body", d, {{0, 0}, {1, 1}, {-80, -220}, {0, -70}});
    debuggerText_ = Label(body, "", 30, Rgb(0x2a3550), TextAnchor::UpperLeft);
    debugger_->SetActive(false);
}

// Must follow each change to either page's active state. Closing one page leaves the canvas on if
// the other is still up.
void AdvertOverlay::UpdateCanvas() {
    const bool up = (root_ && root_->activeSelf()) || IsDebuggerShown();
    if (auto* canvas = gameObject()->GetComponent<UI::Canvas>()) canvas->SetEnabled(up);
}

void AdvertOverlay::Show(const std::string&) {
    // Makes the card if Awake has not done so yet; root_ is used right after.
    Build();
    root_->SetActive(true);
    // Clears what the previous advert left: the bar returns to 0 and the button to "Install now".
    // The network's next Tick brings the real times.
    Refresh(0, 1, false, false);
    UpdateCanvas();
}

void AdvertOverlay::Hide() {
    if (root_) root_->SetActive(false);
    UpdateCanvas();
}

void AdvertOverlay::ShowDebugger(const std::vector<std::string>& lines) {
    BuildDebugger();
    std::string text;
    for (const auto& l : lines) text += l + "\n";
    // Replaces the old text, so calling this again while the page is open updates it.
    debuggerText_->SetText(text);
    debugger_->SetActive(true);
    // Above the advert when both are up.
    debugger_->transform()->SetAsLastSibling();
    UpdateCanvas();
}

void AdvertOverlay::OnCloseDebuggerButtonClick() {
    if (debugger_) debugger_->SetActive(false);
    UpdateCanvas();
}

bool AdvertOverlay::IsDebuggerShown() const { return debugger_ && debugger_->activeSelf(); }

void AdvertOverlay::Refresh(float elapsed, float total, bool rewarded, bool clicked) {
    // Build sets the countdown, the bar and the install label together, so this one check covers
    // the three.
    if (!countdown_) return;
    if (rewarded) {
        countdown_->SetText("Reward earned");
    } else {
        // Rounds up, so a started second still counts: 5 s in total with 3.2 elapsed leaves 1.8
        // and reads 2. The max stops it going below 0.
        const int left = static_cast<int>(std::ceil(std::max(0.f, total - elapsed)));
        countdown_->SetText("Reward in " + std::to_string(left));
    }
    // A total of 0 counts as finished and avoids the division.
    progress_->SetFillAmount(total > 0 ? elapsed / total : 1.f);
    installLabel_->SetText(clicked ? "Opening store…" : "Install now");
}

void AdvertOverlay::OnCloseButtonClick() {
    // CloseAdvert calls back into Hide, so the card is not hidden here.
    if (auto* n = Network()) n->CloseAdvert();
}

void AdvertOverlay::OnInstallButtonClick() {
    // The advert stays up after this; the label changes with the next Refresh.
    if (auto* n = Network()) n->ClickAdvert();
}

void AdNetworkHost::Update() {
    auto* n = Network();
    // Only the current network's own host may tick it. A host left over from a network that was
    // shut down no longer matches, so it cannot run the new network's clock as well.
    if (n && n->OverlayObject() == gameObject()) n->Tick(Time::unscaledDeltaTime());
}

}  // namespace Engine
