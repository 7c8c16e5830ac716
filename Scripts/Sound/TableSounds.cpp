/*
 * Computes the table's clips as float samples at one shared rate. Slap and Swish send seeded noise
 * through a two-state filter and shape it with an envelope; Bell adds decaying sines to a buffer
 * its caller has sized. The public functions keep their clips in local statics, so the first call
 * does the synthesis and later calls return the same objects.
 */
#include "Scripts/Sound/TableSounds.h"

#include <cmath>
#include <cstdint>

namespace Sound::TableSounds {

namespace {

constexpr int Rate = 22050;
constexpr float Pi = 3.14159265f;

// Deterministic white noise.
struct Noise {
    std::uint32_t state;
    float Next() {
        // A linear congruential step; the unsigned overflow is intended and wraps modulo 2^32.
        state = state * 1664525u + 1013904223u;
        // The lowest bits of such a generator repeat quickly, so 15 higher ones are used: 0 maps
        // to -1 and 32767 to 1.
        return static_cast<float>((state >> 9) & 0x7FFF) / 16383.5f - 1.f;
    }
};

// Band-limited noise burst with a fast attack and exponential decay: a card meeting the cloth.
std::vector<float> Slap(std::uint32_t seed, float seconds, float decay, float brightness, float thump) {
    Noise noise{seed};
    auto n = static_cast<std::size_t>(seconds * Rate);
    std::vector<float> out(n);
    float low = 0, band = 0;
    for (std::size_t i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / Rate;
        // The attack rises over 2 ms, about 44 samples, which avoids a click at the start. A decay
        // of 38 brings the level to 1/e in about 26 ms.
        float env = std::min(1.f, t / 0.002f) * std::exp(-t * decay);
        // A state-variable filter: brightness moves its centre.
        float x = noise.Next();
        float f = 2 * std::sin(Pi * brightness / Rate);
        // The order matters: low uses the previous sample's band, high the new low, and band the
        // new high.
        low += f * band;
        float high = x - low - 0.5f * band;
        band += f * high;
        // A 95 Hz thump that decays by its own 60 and again through env: with decay 38 that makes
        // 98 per second, 1/e in about 10 ms.
        float body = thump * std::sin(2 * Pi * 95 * t) * std::exp(-t * 60);
        out[i] = (0.8f * band + 0.2f * high) * env * 0.7f + body * env;
    }
    return out;
}

// Noise whose filter sweeps from `from` to `to` Hz: a slide or a sweep.
std::vector<float> Swish(std::uint32_t seed, float seconds, float from, float to, float volume) {
    Noise noise{seed};
    auto n = static_cast<std::size_t>(seconds * Rate);
    std::vector<float> out(n);
    float low = 0, band = 0;
    for (std::size_t i = 0; i < n; ++i) {
        float k = static_cast<float>(i) / static_cast<float>(n);
        // The half sine ends at k = 1/1.2, about 0.83; the clamp keeps it from going negative, so
        // the last sixth is practically silent.
        float env = std::sin(Pi * std::min(1.f, k * 1.2f)) * (1 - k * 0.5f);
        // Recomputed for each sample because the centre moves: from 3800 to 1500 Hz it is 2650 at
        // the middle.
        float f = 2 * std::sin(Pi * (from + (to - from) * k) / Rate);
        low += f * band;
        float high = noise.Next() - low - 0.7f * band;
        band += f * high;
        out[i] = band * env * volume;
    }
    return out;
}

// Adds to what `out` holds, so notes can overlap, and rings to the buffer's end; a start beyond
// the end adds nothing. The upper partials are not whole multiples and fade sooner, which gives
// the bell its colour.
void Bell(std::vector<float>& out, float start, float frequency, float volume) {
    auto first = static_cast<std::size_t>(start * Rate);
    for (std::size_t i = first; i < out.size(); ++i) {
        float t = static_cast<float>(i - first) / Rate;
        float env = std::min(1.f, t / 0.004f) * std::exp(-t * 4.5f);
        out[i] +=
            volume * env *
            (std::sin(2 * Pi * frequency * t) + 0.35f * std::sin(2 * Pi * frequency * 2.76f * t) * std::exp(-t * 6) +
             0.2f * std::sin(2 * Pi * frequency * 5.4f * t) * std::exp(-t * 10));
    }
}

} // namespace

const std::vector<ClipPtr>& Throws() {
    static const std::vector<ClipPtr> clips{
        Platform::Audio::AudioClip::FromSamples(Slap(11, 0.16f, 38, 2400, 0.35f), Rate),
        Platform::Audio::AudioClip::FromSamples(Slap(23, 0.14f, 44, 3100, 0.25f), Rate),
        Platform::Audio::AudioClip::FromSamples(Slap(37, 0.18f, 34, 1900, 0.45f), Rate),
    };
    return clips;
}

const ClipPtr& Deal() {
    static const ClipPtr clip = Platform::Audio::AudioClip::FromSamples(Swish(5, 0.20f, 3800, 1500, 0.6f), Rate);
    return clip;
}

const ClipPtr& Freed() {
    static const ClipPtr clip = Platform::Audio::AudioClip::FromSamples(Swish(9, 0.45f, 900, 4200, 0.5f), Rate);
    return clip;
}

const ClipPtr& Chime() {
    static const ClipPtr clip = [] {
        std::vector<float> out(static_cast<std::size_t>(0.9f * Rate));
        Bell(out, 0, 880, 0.28f);
        // Enters while the first note still sounds at about half its level.
        Bell(out, 0.16f, 1318.5f, 0.24f);
        return Platform::Audio::AudioClip::FromSamples(std::move(out), Rate);
    }();
    return clip;
}

} // namespace Sound::TableSounds
