#pragma once
// Small, deterministic building blocks for the game's effect sounds: oscillators,
// noise, envelopes and filters over float buffers at 44.1 kHz.
#include <cmath>
#include <cstdint>
#include <vector>

namespace Sounds {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

using Buffer = std::vector<float>;

inline Buffer Silence(double seconds) { return Buffer(static_cast<std::size_t>(seconds * kRate), 0.f); }
inline double TimeOf(std::size_t i) { return static_cast<double>(i) / kRate; }

// xorshift: the same noise on every machine and every build.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1u) {}
    float Next() {  // -1..1
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_ / 2147483647.5 - 1.0);
    }
    float Uniform(float lo, float hi) { return lo + (hi - lo) * (Next() * 0.5f + 0.5f); }

private:
    std::uint32_t state_;
};

// Phase accumulator, so frequency can glide without phase jumps.
class Oscillator {
public:
    double Advance(double frequency) {
        const double p = phase_;
        phase_ += frequency / kRate;
        phase_ -= std::floor(phase_);
        return p;
    }
    float Sine(double frequency) { return static_cast<float>(std::sin(2 * kPi * Advance(frequency))); }
    // Band-limited by construction: only harmonics below a fifth of the sample rate.
    float Additive(double frequency, const std::vector<float>& harmonics) {
        const double p = Advance(frequency);
        double out = 0;
        for (std::size_t h = 0; h < harmonics.size(); ++h) {
            const double f = frequency * static_cast<double>(h + 1);
            if (f > kRate / 5.0) break;
            out += harmonics[h] * std::sin(2 * kPi * p * static_cast<double>(h + 1));
        }
        return static_cast<float>(out);
    }
    float Saw(double frequency, int partials) {
        std::vector<float> h(static_cast<std::size_t>(partials));
        for (int k = 0; k < partials; ++k) h[static_cast<std::size_t>(k)] = (k % 2 ? -1.f : 1.f) / static_cast<float>(k + 1) * 0.6f;
        return Additive(frequency, h);
    }

private:
    double phase_ = 0;
};

// Smooth rise over `attack` seconds then exponential fall with time constant `decay`.
inline float Pluck(double t, double attack, double decay) {
    if (t < 0) return 0.f;
    const double rise = t < attack ? std::sin(0.5 * kPi * t / attack) : 1.0;
    return static_cast<float>(rise * std::exp(-(t > attack ? t - attack : 0) / decay));
}

// Attack, hold at sustain until `release` starts, then fade to zero over `releaseTime`.
inline float Held(double t, double attack, double release, double releaseTime) {
    if (t < 0) return 0.f;
    double a = t < attack ? std::sin(0.5 * kPi * t / attack) : 1.0;
    if (t > release) a *= std::max(0.0, 1.0 - (t - release) / releaseTime);
    return static_cast<float>(a * a);
}

class OnePoleLowPass {
public:
    float Process(float x, double cutoff) {
        const double a = 1.0 - std::exp(-2 * kPi * cutoff / kRate);
        y_ += static_cast<float>(a) * (x - y_);
        return y_;
    }

private:
    float y_ = 0;
};

class OnePoleHighPass {
public:
    float Process(float x, double cutoff) { return x - lp_.Process(x, cutoff); }

private:
    OnePoleLowPass lp_;
};

// Chamberlin state-variable filter; stable for the cutoffs used here (below 6 kHz).
class BandPass {
public:
    float Process(float x, double cutoff, double q) {
        const double f = 2 * std::sin(kPi * std::min(cutoff, 6000.0) / kRate);
        low_ += static_cast<float>(f) * band_;
        const float high = x - low_ - static_cast<float>(1.0 / q) * band_;
        band_ += static_cast<float>(f) * high;
        return band_;
    }

private:
    float low_ = 0, band_ = 0;
};

inline void MixInto(Buffer& dst, const Buffer& src, double at = 0, float gain = 1.f) {
    const auto offset = static_cast<std::size_t>(at * kRate);
    for (std::size_t i = 0; i < src.size() && offset + i < dst.size(); ++i) dst[offset + i] += gain * src[i];
}

// Removes DC, fades the very ends (no clicks at start and stop) and normalises the peak.
inline void Finish(Buffer& b, float peak = 0.89f) {
    OnePoleHighPass dc;
    for (float& s : b) s = dc.Process(s, 20.0);
    const std::size_t fadeIn = kRate * 3 / 1000, fadeOut = kRate * 12 / 1000;
    for (std::size_t i = 0; i < b.size(); ++i) {
        double g = 1;
        if (i < fadeIn) g = static_cast<double>(i) / fadeIn;
        if (b.size() - i <= fadeOut) g = std::min(g, static_cast<double>(b.size() - 1 - i) / fadeOut);
        b[i] = static_cast<float>(b[i] * g);
    }
    float max = 0;
    for (float s : b) max = std::max(max, std::fabs(s));
    if (max > 0) for (float& s : b) s *= peak / max;
}

inline double NoteHz(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

}  // namespace Sounds
