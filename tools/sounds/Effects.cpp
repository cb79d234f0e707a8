/*
 * Synthesizes the game's sound effects from oscillators, filtered noise and decaying envelopes,
 * and lists them by resource name. Small instruments (bell, brass, thump, noise burst, clang) each
 * return a buffer, and the effects either layer these with MixInto, giving start time in seconds
 * and gain, or compute their samples directly. Oscillators and filters carry state from sample to
 * sample, so each continuous tone or noise layer has its own. Noise generators get fixed seeds, to
 * make renders repeatable. AllEffects pairs names with functions, so a sound is computed only when
 * its function is called.
 */
#include "Effects.h"

#include <algorithm>

namespace Sounds {
namespace {

// One bell-like note: a fundamental with a few soft, slightly stretched partials.
Buffer Bell(double hz, double seconds, double decay, float brightness = 0.35f) {
    Buffer b = Silence(seconds);
    Oscillator o1, o2, o3;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = TimeOf(i);
        const float env = Pluck(t, 0.004, decay);
        // The upper partials have shorter envelopes of their own on top of env, so the note starts
        // bright and ends nearly pure. For 660 Hz they lie at 1326.6 and 2626.8 Hz, slightly off
        // the true harmonics.
        b[i] = env * (o1.Sine(hz) + brightness * o2.Sine(hz * 2.01) * Pluck(t, 0.002, decay * 0.5) +
                      0.12f * o3.Sine(hz * 3.98) * Pluck(t, 0.002, decay * 0.25));
    }
    return b;
}

// A brass-like note: harmonics that open up with the attack, a touch of vibrato.
Buffer Brass(double hz, double seconds, double releaseAt) {
    Buffer b = Silence(seconds);
    Oscillator o, vib;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = TimeOf(i);
        const float env = Held(t, 0.03, releaseAt, 0.12);
        const float open = std::min(1.f, static_cast<float>(t / 0.08));
        std::vector<float> h(10);
        // Higher harmonics arrive later: 20 ms in, open is 0.25, so the third (k = 2) has a
        // quarter of its final 1/3 while the fundamental is already full.
        for (std::size_t k = 0; k < h.size(); ++k) h[k] = (1.f / static_cast<float>(k + 1)) * std::pow(open, static_cast<float>(k) * 0.5f);
        // Vibrato of 0.4 percent that grows over 0.3 s, so the short notes hardly waver.
        const double v = 1 + 0.004 * std::sin(2 * kPi * 5.5 * t) * std::min(1.0, t / 0.3);
        b[i] = env * o.Additive(hz * v, h);
    }
    return b;
}

// A short thump whose pitch drops: the body of hits and shots.
Buffer Thump(double fromHz, double toHz, double seconds, double decay) {
    Buffer b = Silence(seconds);
    Oscillator o;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = TimeOf(i);
        // The pitch falls twice as fast as the loudness, so the drop is heard before the sound
        // fades. From 240 to 110 Hz with a decay of 0.05, it is near 158 Hz after 25 ms.
        const double hz = toHz + (fromHz - toHz) * std::exp(-t / (decay * 0.5));
        b[i] = Pluck(t, 0.002, decay) * o.Sine(hz);
    }
    return b;
}

// Supplies the sharp attack of the hits; callers shape it through decay for length and cutoff for
// brightness.
Buffer NoiseBurst(std::uint32_t seed, double seconds, double decay, double cutoff) {
    Buffer b = Silence(seconds);
    Noise n(seed);
    OnePoleLowPass lp;
    for (std::size_t i = 0; i < b.size(); ++i) b[i] = Pluck(TimeOf(i), 0.001, decay) * lp.Process(n.Next(), cutoff);
    return b;
}

// Three layers that fade at different rates: the noise tick goes first, then the 1800 Hz tone, and
// the octave below lingers longest.
Buffer Button() {
    Buffer b = Silence(0.09);
    Oscillator a, c;
    Noise n(11);
    OnePoleHighPass hp;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = TimeOf(i);
        b[i] = Pluck(t, 0.001, 0.012) * a.Sine(1800) + 0.5f * Pluck(t, 0.001, 0.02) * c.Sine(900) +
               0.3f * Pluck(t, 0.0005, 0.003) * hp.Process(n.Next(), 2000);
    }
    return b;
}

// Two notes a fifth apart (990 / 660 = 1.5); the second enters at 50 ms while the first, 80 ms
// long, still sounds.
Buffer SkinButton() {
    Buffer b = Silence(0.16);
    MixInto(b, Bell(660, 0.08, 0.025, 0.2f), 0.0);
    MixInto(b, Bell(990, 0.1, 0.03, 0.2f), 0.05);
    return b;
}

Buffer Balloon() {
    Buffer b = Silence(0.3);
    MixInto(b, NoiseBurst(21, 0.2, 0.02, 4000));
    MixInto(b, Thump(240, 110, 0.25, 0.05), 0, 0.7f);
    return b;
}

Buffer ShootRope() {
    Buffer b = Silence(0.4);
    Noise n(31);
    BandPass bp;
    Oscillator zip;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = TimeOf(i), u = t / 0.4;
        // The filter opens slowly at first: 400 Hz at the start, 1050 halfway, 3000 at the end.
        const double cutoff = 400 + 2600 * u * u;
        // The factor 1.1 brings the swell back to zero at u = 0.91, about 0.36 s, so the sound
        // closes before its buffer does.
        const float env = static_cast<float>(std::pow(std::sin(kPi * std::min(1.0, u * 1.1)), 2));
        b[i] = env * (bp.Process(n.Next(), cutoff, 2.5) + 0.08f * zip.Sine(300 + 900 * u));
    }
    return b;
}

Buffer RopeConnect() {
    Buffer b = Silence(0.25);
    MixInto(b, Thump(215, 55, 0.25, 0.07));
    MixInto(b, Bell(320, 0.1, 0.03, 0.1f), 0, 0.35f);
    MixInto(b, NoiseBurst(41, 0.02, 0.004, 2000), 0, 0.5f);
    return b;
}

Buffer RobotExplosion() {
    Buffer b = Silence(1.3);
    Noise n(51), crackle(52);
    OnePoleLowPass lp, lp2;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = TimeOf(i);
        // The cutoff sinks from 3000 towards 200 Hz, turning the blast into a rumble; passing two
        // filters in a row makes the roll-off steeper.
        const double cutoff = 200 + 2800 * std::exp(-t / 0.25);
        float s = Pluck(t, 0.005, 0.35) * lp2.Process(lp.Process(n.Next(), cutoff), cutoff);
        // A rare high draw adds a click whose size comes from the next draw and shrinks to nothing
        // at 0.6 s.
        if (t < 0.6 && crackle.Next() > 0.995f) s += 0.6f * crackle.Next() * static_cast<float>(1 - t / 0.6);
        b[i] = 2.5f * s;
    }
    MixInto(b, Thump(60, 35, 1.0, 0.25), 0, 0.9f);
    MixInto(b, Bell(523, 1.0, 0.3, 0.6f), 0.01, 0.12f);
    return b;
}

// Inharmonic partials: the sound of struck metal.
Buffer Clang(double base, double seconds, double decay) {
    Buffer b = Silence(seconds);
    const double ratios[] = {1.0, 2.76, 5.40, 8.93};
    const float gains[] = {1.0f, 0.6f, 0.35f, 0.2f};
    // Higher partials die sooner, the fourth with a decay of 1 / 3.1 of the first. With a base of
    // 220 Hz the second lies at about 607 Hz, not at a multiple, which is what sounds metallic.
    for (int k = 0; k < 4; ++k) {
        Oscillator o;
        for (std::size_t i = 0; i < b.size(); ++i)
            b[i] += gains[k] * Pluck(TimeOf(i), 0.001, decay / (1 + k * 0.7)) * o.Sine(base * ratios[k]);
    }
    return b;
}

Buffer BossDamage() {
    Buffer b = Silence(0.55);
    MixInto(b, Clang(220, 0.55, 0.18));
    MixInto(b, Thump(140, 70, 0.3, 0.08), 0, 0.9f);
    MixInto(b, NoiseBurst(61, 0.05, 0.008, 5000), 0, 0.4f);
    return b;
}

// Same recipe as BossDamage but higher and much shorter in its ring (0.06 against 0.18), with the
// clang turned down so that the thump leads.
Buffer RobotCollision() {
    Buffer b = Silence(0.3);
    MixInto(b, Clang(310, 0.3, 0.06), 0, 0.6f);
    MixInto(b, Thump(150, 80, 0.2, 0.05));
    MixInto(b, NoiseBurst(71, 0.02, 0.005, 3000), 0, 0.4f);
    return b;
}

Buffer Electrocuting() {
    Buffer b = Silence(1.0);
    Noise n(81), jump(82);
    Oscillator buzz;
    OnePoleHighPass hp;
    double hz = 110, gate = 1;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = TimeOf(i);
        // Also true at sample 0, so the starting values of hz and gate are replaced at once.
        if (i % 1200 == 0) {  // every ~27 ms the arc jumps
            hz = 95 + 40 * (jump.Next() * 0.5 + 0.5);
            gate = 0.4 + 0.6 * (jump.Next() * 0.5 + 0.5);
        }
        // tanh flattens the sine's tops into a near square wave but keeps its edges rounded.
        const float square = std::tanh(4.f * buzz.Sine(hz));
        const float env = Held(t, 0.02, 0.85, 0.15);
        // A second noise draw switches the hiss between full and a fifth of its level, sample by
        // sample, which roughens it.
        b[i] = env * static_cast<float>(gate) * (0.5f * square + 0.5f * hp.Process(n.Next(), 3000) * (n.Next() > 0.3f ? 1.f : 0.2f));
    }
    return b;
}

Buffer Trampoline() {
    Buffer b = Silence(0.55);
    Oscillator o, h;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = TimeOf(i);
        const double vibrato = 25 * std::exp(-t / 0.2) * std::sin(2 * kPi * 12 * t);
        // The pitch springs up from 180 towards 430 Hz, reaching about 338 after 80 ms, with a 12
        // Hz wobble that dies away on top.
        const double hz = 180 + 250 * (1 - std::exp(-t / 0.08)) + vibrato;
        b[i] = Pluck(t, 0.004, 0.2) * (o.Sine(hz) + 0.25f * h.Sine(hz * 2));
    }
    return b;
}

Buffer MachineGun() {
    Buffer b = Silence(0.72);
    for (int shot = 0; shot < 7; ++shot) {
        const float gain = 1.f - 0.05f * static_cast<float>(shot % 3);
        // Shots are 90 ms apart and 80 ms long, so they do not overlap. A new seed per shot and a
        // gain cycling through 1, 0.95 and 0.9 keep them from sounding like one sample repeated.
        MixInto(b, NoiseBurst(91 + static_cast<std::uint32_t>(shot), 0.08, 0.015, 5000), shot * 0.09, gain);
        MixInto(b, Thump(150, 60, 0.08, 0.03), shot * 0.09, gain * 0.8f);
    }
    return b;
}

// Karplus-Strong string: the catapult's arm letting go.
Buffer Catapult() {
    Buffer b = Silence(0.62);
    // The length of the delay line sets the pitch: one trip round it is one period of about 98 Hz.
    const int period = static_cast<int>(kRate / 98.0);
    std::vector<float> line(static_cast<std::size_t>(period));
    Noise n(101);
    for (float& s : line) s = n.Next();
    // A softened excitation: a wooden arm, not a harpsichord.
    for (int pass = 0; pass < 4; ++pass)
        for (std::size_t j = 1; j < line.size(); ++j) line[j] = 0.5f * (line[j] + line[j - 1]);
    // The string waits 40 ms, so the knock mixed in at time 0 is heard first.
    const auto start = static_cast<std::size_t>(0.04 * kRate);
    for (std::size_t i = start, k = 0; i < b.size(); ++i, ++k) {
        const std::size_t j = k % line.size(), j1 = (k + 1) % line.size();
        const float out = line[j];
        // Each sample is played, then replaced by the damped average of itself and its neighbour.
        // Averaging wears down high frequencies first, so the tone mellows as it fades; a factor
        // of 1 or more would remove the steady loss.
        line[j] = 0.996f * 0.5f * (line[j] + line[j1]);
        b[i] = out * Pluck(TimeOf(i - start), 0.002, 0.3);
    }
    MixInto(b, Bell(700, 0.05, 0.01, 0.1f), 0, 0.5f);  // the wooden knock of the release
    Noise w(102);
    BandPass bp;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = TimeOf(i);
        // A whoosh that begins at 0.1 s, peaks at 0.35 and is back to zero at 0.6, just before the
        // buffer ends.
        if (t > 0.1) b[i] += 0.4f * static_cast<float>(std::sin(kPi * std::min(1.0, (t - 0.1) / 0.5))) * bp.Process(w.Next(), 900, 2);
    }
    return b;
}

Buffer Fireworks() {
    Buffer b = Silence(1.8);
    Oscillator whistle;
    Noise air(111);
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = TimeOf(i);
        // The rising whistle stops exactly where the burst and thump are mixed in below.
        if (t > 0.55) break;
        const double hz = 800 + 1200 * (t / 0.55);
        b[i] = 0.3f * Held(t, 0.05, 0.45, 0.1) * (whistle.Sine(hz) + 0.1f * air.Next());
    }
    MixInto(b, NoiseBurst(112, 0.8, 0.15, 2500), 0.55, 1.f);
    MixInto(b, Thump(90, 40, 0.6, 0.15), 0.55, 0.8f);
    Noise when(113);
    for (int k = 0; k < 40; ++k) {
        // The power bunches the crackles early: a draw of 0.5 lands at 1.05 s instead of 1.2. The
        // gain falls linearly with the time and reaches zero at 1.7 s.
        const double at = 0.7 + 1.0 * std::pow(when.Uniform(0, 1), 1.5);
        MixInto(b, NoiseBurst(200 + static_cast<std::uint32_t>(k), 0.03, 0.004, 6000), at, 0.35f * static_cast<float>(1.7 - at));
    }
    return b;
}

Buffer Randomizer() {
    Buffer b = Silence(0.95);
    double at = 0, gap = 0.04;
    for (int k = 0; k < 10; ++k) {
        MixInto(b, Bell(k % 2 ? 1800 : 2100, 0.04, 0.008, 0.1f), at, 0.6f);
        at += gap;
        // Gaps grow from 0.04 s by 13 percent each, so after ten ticks at is about 0.74 and the
        // final bell rings at 0.76.
        gap *= 1.13;  // the carousel slows down
    }
    MixInto(b, Bell(NoteHz(15), 0.35, 0.12), at + 0.02, 0.8f);
    return b;
}

Buffer NewSkinOpen() {
    Buffer b = Silence(1.1);
    // NoteHz counts semitones from A4, so 3 is C5 and 15 is C6; subtracting 12 lowers a note by an
    // octave.
    const int notes[] = {15, 19, 22, 27};  // C6 E6 G6 C7
    for (int k = 0; k < 4; ++k) MixInto(b, Bell(NoteHz(notes[k]), 0.9, 0.35), k * 0.06, 0.6f);
    Noise n(121);
    OnePoleHighPass hp;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = TimeOf(i);
        // High-passed hiss that swells and fades over one second, a shimmer behind the four
        // staggered notes.
        b[i] += 0.08f * static_cast<float>(std::sin(kPi * std::min(1.0, t / 1.0))) * hp.Process(n.Next(), 7000);
    }
    return b;
}

Buffer LevelComplete() {
    Buffer b = Silence(2.2);
    const int melody[] = {3, 7, 10, 15};  // C5 E5 G5 C6
    // Three quick bells lead up to 0.36 s, where the long top note and the brass chord enter
    // together.
    for (int k = 0; k < 3; ++k) MixInto(b, Bell(NoteHz(melody[k]), 0.5, 0.18), k * 0.12, 0.7f);
    MixInto(b, Bell(NoteHz(melody[3]), 1.8, 0.6), 0.36, 0.8f);
    for (int k : {3, 7, 10}) MixInto(b, Brass(NoteHz(k - 12), 1.7, 1.3), 0.36, 0.18f);
    return b;
}

// The "wah wah wah waaah" of a lost round: falling semitones on a muted horn, each note
// opening and closing like a plunger mute, the last one long and wobbling.
Buffer LevelFail() {
    Buffer b = Silence(2.1);
    const int notes[] = {-2, -3, -4, -5};  // G4 F#4 F4 E4
    const double starts[] = {0.0, 0.4, 0.8, 1.2};
    for (int k = 0; k < 4; ++k) {
        // Notes start 0.4 s apart but last 0.42, so neighbours overlap slightly; the last ends at
        // 1.2 + 0.9 = 2.1 s, the full buffer.
        const double len = k < 3 ? 0.42 : 0.9;
        Buffer note = Silence(len);
        Oscillator o;
        OnePoleLowPass lp, lp2;
        for (std::size_t i = 0; i < note.size(); ++i) {
            const double t = TimeOf(i);
            const double wobble = k == 3 ? 0.012 * std::sin(2 * kPi * 5 * t) * std::min(1.0, t / 0.2) : 0;
            const double bend = (k < 3 ? -0.01 : -0.03) * t / len;
            // One opening and closing of the mute: in the short notes it is widest at 0.175 s and
            // shut at 0.35. It drives both the loudness and the cutoff, which moves from 350 to
            // 1650 Hz and back.
            const double wah = std::sin(kPi * std::min(1.0, t / (k < 3 ? 0.35 : 0.6)));
            const float env = Held(t, 0.03, len - 0.12, 0.12) * static_cast<float>(0.55 + 0.45 * wah);
            // Sounds an octave below the notes listed above. The pitch also sags by 1 percent over
            // a short note and 3 over the last.
            const float raw = o.Saw(NoteHz(notes[k] - 12) * (1 + wobble + bend), 8);
            const double cutoff = 350 + 1300 * wah;
            note[i] = env * lp2.Process(lp.Process(raw, cutoff), cutoff * 1.5);
        }
        MixInto(b, note, starts[k]);
    }
    return b;
}

Buffer LetsGo() {
    Buffer b = Silence(1.7);
    MixInto(b, Brass(NoteHz(-2), 0.14, 0.09), 0.0, 0.8f);   // G4
    MixInto(b, Brass(NoteHz(-2), 0.14, 0.09), 0.15, 0.8f);  // G4
    // The chord lands as the second pickup note has ended; its C5 is the loudest voice, so it
    // carries the tune.
    for (int k : {3, 7, 10, -9}) MixInto(b, Brass(NoteHz(k), 1.35, 1.1), 0.3, k == 3 ? 0.8f : 0.45f);  // C major, C4 below
    MixInto(b, NoiseBurst(131, 0.3, 0.06, 6000), 0.3, 0.25f);  // a cymbal touch on the downbeat
    return b;
}

}  // namespace

const std::vector<Effect>& AllEffects() {
    // Built on the first call and kept for the rest of the program, so the returned reference
    // stays valid.
    static const std::vector<Effect> effects = {
        {"KX_balloon", Balloon},
        {"KX_button", Button},
        {"KX_fireworks", Fireworks},
        {"KX_level_complete", LevelComplete},
        {"KX_level_fail", LevelFail},
        {"KX_new skin_open", NewSkinOpen},
        {"KX_randomizer", Randomizer},
        {"KX_robot_explosion", RobotExplosion},
        {"KX_shoot_rope", ShootRope},
        {"KX_skin_button", SkinButton},
        {"KX_Lets_Go ", LetsGo},  // the trailing space is part of the resource name
        {"KX_rope_connect", RopeConnect},
        {"KX_boss damage", BossDamage},
        {"KX_electrocuting", Electrocuting},
        {"KX_trampoline", Trampoline},
        {"KX_machine gun", MachineGun},
        {"KX_catapult", Catapult},
        {"KX_robot_collision", RobotCollision},
    };
    return effects;
}

}  // namespace Sounds
