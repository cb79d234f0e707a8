/*
 * Makes the framework's component types known to the registry by name, so that data can refer to
 * them. Small accessor functions each build one table for a type, pairing text keys with pointers
 * to members, and the registration function attaches those tables and the methods that can be
 * reached by name. It does its work once per process, even though AppProcess asks for it at every
 * launch.
 */
#include "framework/composition/FrameworkComponents.h"
#include "framework/analytics/AppMetrica.h"
#include "framework/analytics/FacebookManager.h"
#include "framework/advertising/AdvertisingAutomation.h"
#include "framework/audio/AudioClipField.h"
#include "framework/audio/ButtonAudioController.h"
#include "framework/audio/CustomAudioPitchController.h"
#include "framework/debugging/DebugHosts.h"
#include "framework/debugging/DebuggingManager.h"
#include "framework/fade/FadeGameManager.h"
#include "framework/fade/FadeLooks.h"
#include "framework/pooling/IPoolable.h"
#include "framework/screens/MainMenuScreen.h"
#include "framework/screens/UIManager.h"
#include "framework/state/GameState.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/drawing/AnimationEventBinding.h"
#include "platform/drawing/EngineComponents.h"
#include "platform/ui/UiFieldTypes.h"

namespace Vantor::Scripts::Systems::Core {
namespace {
using Engine::FieldTable;
using Engine::ComponentRegistry;

// The table is a local static, built on the first call and shared by reference afterwards, so
// MainMenuFields can use it whatever the order of calls.
const FieldTable<UI::UIScreen>& ScreenFields() {
    static const FieldTable<UI::UIScreen> t{{"state", &UI::UIScreen::state}};
    return t;
}
const FieldTable<UI::MainMenuScreen>& MainMenuFields() {
    // Starts from the screen's table and adds to it, so the main menu has two keys: state and
    // turnedOffVibrationIcons. A field added to ScreenFields reaches it too.
    static const FieldTable<UI::MainMenuScreen> t{ScreenFields(), {{"turnedOffVibrationIcons", &UI::MainMenuScreen::turnedOffVibrationIcons}}};
    return t;
}
const FieldTable<Audio::ButtonAudioController>& ButtonAudioFields() {
    // The string is what templates are matched against, so the member can be renamed on its own,
    // while a changed string no longer matches existing templates.
    static const FieldTable<Audio::ButtonAudioController> t{{"sfx", &Audio::ButtonAudioController::sfx}};
    return t;
}
const FieldTable<Audio::CustomAudioPitchController>& PitchFields() {
    using C = Audio::CustomAudioPitchController;
    // No range is checked here; a maxPitch below minPitch is handled by the controller's own
    // Clamp.
    static const FieldTable<C> t{{"audioSource", &C::audioSource},     {"audioClip", &C::audioClip},
                                 {"volume", &C::volume},               {"startPitch", &C::startPitch},
                                 {"minPitch", &C::minPitch},           {"maxPitch", &C::maxPitch},
                                 {"pitchIncrementStep", &C::pitchIncrementStep},
                                 {"pitchDecrementSpeed", &C::pitchDecrementSpeed}};
    return t;
}
const FieldTable<Fade::AlphaFade>& AlphaFields() {
    using C = Fade::AlphaFade;
    // Each entry holds a member pointer, not a value, so one table serves all AlphaFade objects.
    static const FieldTable<C> t{{"fadeImage", &C::fadeImage}, {"fadeDurationAnim", &C::fadeDurationAnim}, {"fadeEase", &C::fadeEase}};
    return t;
}
const FieldTable<Fade::CircleFade>& CircleFields() {
    using C = Fade::CircleFade;
    // The keys follow the members letter by letter, including circledEase, and data has to use the
    // same spelling.
    static const FieldTable<C> t{{"fadeImage", &C::fadeImage},           {"circleTransform", &C::circleTransform},
                                 {"circleTargetScale", &C::circleTargetScale}, {"fadeDurationAnim", &C::fadeDurationAnim},
                                 {"backgroundEase", &C::backgroundEase}, {"circledEase", &C::circledEase},
                                 {"softMask", &C::softMask}};
    return t;
}
const FieldTable<Fade::DiagonalFade>& DiagonalFields() {
    using C = Fade::DiagonalFade;
    // The two squares and their images are separate keys, not lists, so data names each one on its
    // own.
    static const FieldTable<C> t{{"fadeSquare1", &C::fadeSquare1},       {"fadeSquare2", &C::fadeSquare2},
                                 {"fadeImage1", &C::fadeImage1},         {"fadeImage2", &C::fadeImage2},
                                 {"fadeDurationAnim", &C::fadeDurationAnim}, {"backgroundEase", &C::backgroundEase},
                                 {"diagonalEase", &C::diagonalEase}};
    return t;
}
const FieldTable<Analytics::AppMetrica>& AppMetricaFields() {
    using C = Analytics::AppMetrica;
    // These keys start with a capital, unlike those of the other tables here, because they follow
    // the member names.
    static const FieldTable<C> t{{"ApiKey", &C::ApiKey},
                                 {"SessionTimeoutSec", &C::SessionTimeoutSec},
                                 {"StatisticsSending", &C::StatisticsSending}};
    return t;
}
const FieldTable<Debugging::FpsCounterHost>& FpsFields() {
    static const FieldTable<Debugging::FpsCounterHost> t{{"operationMode", &Debugging::FpsCounterHost::operationMode}};
    return t;
}
}  // namespace

void RegisterFrameworkComponents() {
    // The initialiser of a local static runs once, on the first call, and C++ makes other threads
    // wait for it. Later calls fall straight through, so a relaunch does not register the names
    // again. The returned true only gives the static a value.
    static const bool once = [] {
        Engine::RegisterEngineComponents();
        Engine::BindAnimationEventsToRegistry();
        ComponentRegistry::Register<UI::UIScreen>("UIScreen").WithFields(ScreenFields());
        ComponentRegistry::Register<UI::UIManager>("UIManager");
        // The game has its own main menu under the plain name.
        ComponentRegistry::Register<UI::MainMenuScreen>("FrameworkMainMenuScreen")
            .WithFields(MainMenuFields())
            .Method("OnPlayButtonClick", &UI::MainMenuScreen::OnPlayButtonClick)
            .Method("OnToggleVibrationButtonClick", &UI::MainMenuScreen::OnToggleVibrationButtonClick);
        // Registering the method makes PlaySfx reachable by name, besides the click handler the
        // component adds in Awake.
        ComponentRegistry::Register<Audio::ButtonAudioController>("ButtonAudioController")
            .WithFields(ButtonAudioFields())
            .Method("PlaySfx", &Audio::ButtonAudioController::PlaySfx);
        ComponentRegistry::Register<Audio::CustomAudioPitchController>("CustomAudioPitchController")
            .WithFields(PitchFields())
            .Method("PlayEffect", &Audio::CustomAudioPitchController::PlayEffect);
        ComponentRegistry::Register<Fade::FadeGameManagerBehaviour>("FadeGameManagerBehaviour");
        ComponentRegistry::Register<Fade::AlphaFade>("AlphaFade").WithFields(AlphaFields());
        ComponentRegistry::Register<Fade::CircleFade>("CircleFade").WithFields(CircleFields());
        ComponentRegistry::Register<Fade::DiagonalFade>("DiagonalFade").WithFields(DiagonalFields());
        ComponentRegistry::Register<Pooling::PoolableComponentContainer>("PoolableComponentContainer");
        ComponentRegistry::Register<Debugging::DebugConsoleHost>("DebugConsoleHost");
        ComponentRegistry::Register<Debugging::FpsCounterHost>("FpsCounterHost").WithFields(FpsFields());
        // This type has no field table, yet EnableConsole can still be reached by name.
        ComponentRegistry::Register<Debugging::DebuggingManagerBehaviour>("DebuggingManagerBehaviour")
            .Method("EnableConsole", &Debugging::DebuggingManagerBehaviour::EnableConsole);
        ComponentRegistry::Register<Analytics::AppMetrica>("AppMetrica").WithFields(AppMetricaFields());
        ComponentRegistry::Register<Analytics::FacebookManagerBehaviour>("FacebookManagerBehaviour");
        // Kept inside the guarded block, so a relaunch does not repeat the advertising
        // registration from here either.
        Advertising::RegisterAdvertisingComponents();
        return true;
    }();
    (void)once;
}

}  // namespace Vantor::Scripts::Systems::Core
