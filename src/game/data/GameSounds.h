/*
 * Keeps the clips in static pointers and pairs each with its resource path in a single table. Code
 * that fills or clears them can walk All() instead of naming every clip, as Reset does, while
 * players read the named fields directly.
 */
#pragma once
// The game's sound clips, loaded once at launch by the progression (GameDataManager) and
// played by whatever needs them through AudioManager::PlaySfx(clip, 1). A clip that did
// not load is null, which plays nothing.
#include "platform/audio/AudioClip.h"

namespace Quillo::Scripts::Game::Data {

struct GameSounds {
    // Inline statics give the whole program one copy of each pointer without a source file to
    // define them.
    static inline Engine::AudioClipPtr BalloonAudio;
    static inline Engine::AudioClipPtr ButtonAudio;
    static inline Engine::AudioClipPtr FireworksAudio;
    static inline Engine::AudioClipPtr LevelCompleteAudio;
    static inline Engine::AudioClipPtr LevelFailAudio;
    static inline Engine::AudioClipPtr OpenSkinAudio;
    static inline Engine::AudioClipPtr RandomizerAudio;
    static inline Engine::AudioClipPtr RobotExplosionAudio;
    static inline Engine::AudioClipPtr ShootRopeAudio;
    static inline Engine::AudioClipPtr SkinButtonAudio;
    static inline Engine::AudioClipPtr LetsGoAudio;
    static inline Engine::AudioClipPtr RopeConnectAudio;
    static inline Engine::AudioClipPtr BossDamage;
    static inline Engine::AudioClipPtr ElectrocutingAudio;
    static inline Engine::AudioClipPtr TrampolineAudio;
    static inline Engine::AudioClipPtr MachineGunAudio;
    static inline Engine::AudioClipPtr CatapultAudio;
    static inline Engine::AudioClipPtr RobotCollision;

    // Every clip and its resource path, in load order.
    static constexpr int Count = 18;
    // Holds the address of the static pointer, not a copy of it, so assigning through clip changes
    // the field that players read.
    struct Entry {
        Engine::AudioClipPtr* clip;
        const char* path;
    };
    // Returns a reference to the array itself, which keeps its length in the type and lets a
    // range-for walk it.
    static const Entry (&All())[Count] {
        // A new clip needs its field, a row here and a higher Count together. Too many rows do not
        // compile, but too few leave zero-filled entries whose null clip Reset would dereference.
        static const Entry all[Count] = {
            {&BalloonAudio, "Sounds/KX_balloon"},
            {&ButtonAudio, "Sounds/KX_button"},
            {&FireworksAudio, "Sounds/KX_fireworks"},
            {&LevelCompleteAudio, "Sounds/KX_level_complete"},
            {&LevelFailAudio, "Sounds/KX_level_fail"},
            {&OpenSkinAudio, "Sounds/KX_new skin_open"},
            {&RandomizerAudio, "Sounds/KX_randomizer"},
            {&RobotExplosionAudio, "Sounds/KX_robot_explosion"},
            {&ShootRopeAudio, "Sounds/KX_shoot_rope"},
            {&SkinButtonAudio, "Sounds/KX_skin_button"},
            {&LetsGoAudio, "Sounds/KX_Lets_Go "},
            {&RopeConnectAudio, "Sounds/KX_rope_connect"},
            {&BossDamage, "Sounds/KX_boss damage"},
            {&ElectrocutingAudio, "Sounds/KX_electrocuting"},
            {&TrampolineAudio, "Sounds/KX_trampoline"},
            {&MachineGunAudio, "Sounds/KX_machine gun"},
            {&CatapultAudio, "Sounds/KX_catapult"},
            {&RobotCollision, "Sounds/KX_robot_collision"},
        };
        return all;
    }

    // Leaves every clip null, the same state as one that did not load. The table is untouched, so
    // the pointers can be filled again through it.
    static void Reset() {
        for (const Entry& e : All()) e.clip->reset();
    }
};

}  // namespace Quillo::Scripts::Game::Data
