#include "game/tutorial/TutorialPanel.h"
#include "platform/assets/FieldReaders.h"
#include "game/tutorial/TutorialArt.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>

namespace Quillo::Scripts::Game::Tutorial {

const Engine::FieldTable<TutorialPanel>& TutorialPanel::Fields() {
    using C = TutorialPanel;
    static const Engine::FieldTable<C> t{{"target", &C::target}, {"height", &C::height}};
    return t;
}

void TutorialPanel::Awake() {
    if (Engine::Transform* h = transform()->Find(std::string(PanelBoard) + "/" + PanelHand)) {
        hand = h;
        handRest = h->localPosition();
    }
    if (Engine::Transform* r = transform()->Find(std::string(PanelBoard) + "/" + PanelRing)) {
        ring = r;
        ringRest = r->localPosition();
        ringRenderer = r->gameObject()->GetComponent<Engine::MeshRenderer>();
    }
}

void TutorialPanel::OnEnable() {
    // Every showing starts with the hand up, about to tap.
    shownAt = static_cast<float>(Engine::Time::time());
    Follow();
    Animate(0);
}

void TutorialPanel::Update() {
    Follow();
    const float t = static_cast<float>(Engine::Time::time()) - shownAt;
    Animate(std::fmod(std::max(t, 0.f), TapPeriod) / TapPeriod);
}

void TutorialPanel::Follow() {
    if (Engine::Transform* t = target.get()) transform()->SetPosition(t->position() + Engine::Vector3(0, height, 0));
}

void TutorialPanel::Animate(float phase) {
    // 0-0.25 the hand comes down to tap, 0.25-0.6 it lifts again, then it waits; the ring
    // spreads and fades from the moment of the tap.
    constexpr float press = 0.25f, lift = 0.6f, travel = 0.16f;
    float dip = 0;
    if (phase < press) dip = std::sin(phase / press * 1.5707964f);
    else if (phase < lift) dip = std::cos((phase - press) / (lift - press) * 1.5707964f);
    if (Engine::Transform* h = hand.get()) {
        h->SetLocalPosition(handRest + Engine::Vector3(0, -travel * dip, 0));
        h->SetLocalScale(Engine::Vector3(1 - 0.06f * dip));
    }
    const float spread = phase < press ? 0 : std::min(1.f, (phase - press) / 0.6f);
    if (Engine::Transform* r = ring.get()) r->SetLocalScale(Engine::Vector3(0.45f + 0.9f * spread));
    if (Engine::MeshRenderer* rr = ringRenderer.get()) rr->materialInstance()->color.a = phase < press ? 0.f : 1.f - spread;
}

}  // namespace Quillo::Scripts::Game::Tutorial
