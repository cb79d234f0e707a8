#include "game/tutorial/TutorialPanel.h"
#include "platform/assets/FieldReaders.h"
#include "framework/state/GameStateManager.h"
#include "game/tutorial/TutorialArt.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Screen.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>

namespace Quillo::Scripts::Game::Tutorial {

const Engine::FieldTable<TutorialPanel>& TutorialPanel::Fields() {
    using C = TutorialPanel;
    static const Engine::FieldTable<C> t{{"target", &C::target}, {"height", &C::height}};
    return t;
}

using Vantor::Scripts::Systems::State::GameState;
using Vantor::Scripts::Systems::State::GameStateManager;

void TutorialPanel::Awake() {
    board = transform()->Find(PanelBoard);
    hadTarget = static_cast<bool>(target);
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
    // Decided now, so a panel switched on over the menu is never drawn for a frame; a state
    // change hides or shows it at once, even mid-frame.
    ShowPicture(PictureShown());
    GameStateManager::OnGameStateChange.Add(this, &TutorialPanel::HandleGameStateChange);
}

void TutorialPanel::OnDisable() { GameStateManager::OnGameStateChange.Remove(this, &TutorialPanel::HandleGameStateChange); }

void TutorialPanel::HandleGameStateChange(GameState) { ShowPicture(PictureShown() && FitToScreen()); }

void TutorialPanel::Update() {
    Follow();
    // Before the tutorial manager turns the panel to the camera in its LateUpdate.
    ShowPicture(PictureShown() && FitToScreen());
    const float t = static_cast<float>(Engine::Time::time()) - shownAt;
    Animate(std::fmod(std::max(t, 0.f), TapPeriod) / TapPeriod);
}

bool TutorialPanel::PictureShown() const {
    if (GameStateManager::CurrentState() != GameState::Game) return false;
    if (!hadTarget) return true;
    const Engine::Transform* t = target.get();
    return t && t->gameObject()->activeInHierarchy() && !t->gameObject()->isDestroyPending();
}

void TutorialPanel::ShowPicture(bool show) {
    if (Engine::Transform* b = board.get(); b && b->gameObject()->activeSelf() != show) b->gameObject()->SetActive(show);
}

void TutorialPanel::Follow() {
    if (Engine::Transform* t = target.get()) transform()->SetPosition(t->position() + Engine::Vector3(0, height, 0));
}

bool TutorialPanel::FitToScreen() {
    const Engine::Camera* cam = Engine::Camera::main();
    if (!cam) return true;
    const Engine::Vector3 at = transform()->position();
    const Engine::Vector3 tip = cam->WorldToViewportPoint(at);
    // Right at the camera there is no sensible place or size for it.
    if (tip.z < MinDepth) return false;
    // The picture's natural share of the screen's height, measured along the camera's up.
    const Engine::Vector3 top = cam->WorldToViewportPoint(at + cam->transform()->up() * PictureHeight);
    const float natural = top.y - tip.y;
    if (natural <= 0) return false;
    const float share = std::clamp(natural, MinScreenShare, MaxScreenShare);
    transform()->SetLocalScale(Engine::Vector3(share / natural));
    // The hand stands above its fingertip: all of it stays under the HUD's band.
    const float highest = 1.f - HudBand - share;
    if (tip.y > highest) transform()->SetPosition(cam->ViewportToWorldPoint(Engine::Vector3(tip.x, highest, tip.z)));
    return true;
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
