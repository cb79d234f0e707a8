#pragma once
// One hint panel of the lesson: a pointing hand that taps, with a ring pulsing from its
// fingertip. With a target it hovers `height` above it, so a panel over a walking robot
// goes along; without one it stays where the location placed it. Which way it faces, and
// which step shows it, is the tutorial manager's business.
//
// The picture is only drawn while the level is being played (not over the menu or the end
// screens), and goes when its target goes. It lives in the world, so a robot walking up to
// the camera would carry it across the screen: it is scaled to keep its on-screen height
// between MinScreenShare and MaxScreenShare and kept below the HUD's band; right at the
// camera it is not drawn.
#include "framework/state/GameState.h"
#include "platform/assets/Fields.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Engine {
class MeshRenderer;
class Transform;
}  // namespace Engine

namespace Quillo::Scripts::Game::Tutorial {

class TutorialPanel : public Engine::Behaviour {
public:
    const char* TypeName() const override { return "TutorialPanel"; }
    unsigned WantedFrameHooks() const override { return kUpdate; }
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void HandleGameStateChange(Vantor::Scripts::Systems::State::GameState state);

    // Editor-set.
    Engine::Ref<Engine::Transform> target;
    float height = 2.1f;  // a robot stands about 1.9 high

    // Seconds of one tap: the press, then the ring spreading while the hand lifts.
    static constexpr float TapPeriod = 1.1f;
    // The picture's height as a share of the screen's, and the top band it keeps out of.
    static constexpr float MinScreenShare = 0.06f, MaxScreenShare = 0.11f, HudBand = 0.15f;
    // World units the picture is tall at scale 1 (the hand quad).
    static constexpr float PictureHeight = 1.25f;
    // Nearer to the camera than this (a robot striking) the picture is not drawn.
    static constexpr float MinDepth = 0.6f;

    // Whether the picture is drawn (the panel may be on for its step and still hide it).
    bool PictureShown() const;

    static const Engine::FieldTable<TutorialPanel>& Fields();

private:
    void Follow();
    // Scales and places the picture for the camera; false when it cannot be shown sensibly.
    bool FitToScreen();
    void ShowPicture(bool show);
    void Animate(float phase);

    Engine::Ref<Engine::Transform> board;
    Engine::Ref<Engine::Transform> hand;
    Engine::Ref<Engine::Transform> ring;
    Engine::Ref<Engine::MeshRenderer> ringRenderer;
    Engine::Vector3 handRest{0}, ringRest{0};
    float shownAt = 0;
    bool hadTarget = false;  // a panel placed by hand never loses its target
};

}  // namespace Quillo::Scripts::Game::Tutorial
