/*
 * Plays one clip, shared by all players, through an audio source on the player's own object. The
 * source's volume is the state that ties the calls together: Awake remembers its initial value,
 * Stop fades it towards 0 and Play puts it back. At most one fade is kept, and each new fade or
 * hard stop kills the one before it. Without an audio source the calls do nothing.
 */
#include "Scripts/UI/Money/MoneySoundPlayer.h"

#include <cmath>
#include <vector>

#include "Platform/Scene/SceneObject.h"
#include "Platform/Tweening/Tweens.h"
#include "Scripts/UI/Popups/Obsolete/PopupSettings.h"

namespace UI::Money {

namespace {

// A handful of coins landing: bright metallic clinks, each a few detuned partials decaying fast.
std::shared_ptr<Platform::Audio::AudioClip> MakeJingle() {
    constexpr int rate = 44100;
    constexpr float length = 0.9f;
    std::vector<float> samples(static_cast<std::size_t>(rate * length), 0.f);
    const float onsets[] = {0.00f, 0.07f, 0.13f, 0.22f, 0.29f, 0.38f, 0.47f, 0.58f};
    // Read with the same index as the onsets, so both arrays must keep the same length.
    const float pitch[] = {1.00f, 1.12f, 0.94f, 1.06f, 1.18f, 0.98f, 1.09f, 1.03f};
    for (std::size_t k = 0; k < std::size(onsets); ++k) {
        // The highest partial is 2900 * 1.18 * 2.71, about 9274 Hz, well below half the sample
        // rate, above which a tone would alias.
        const float base = 2900.f * pitch[k];
        const float partials[] = {1.0f, 1.48f, 2.03f, 2.71f};
        const float gains[] = {0.5f, 0.3f, 0.18f, 0.1f};
        // Seconds become a sample index: an onset of 0.07 gives 3087.
        auto start = static_cast<std::size_t>(onsets[k] * rate);
        for (std::size_t i = start; i < samples.size(); ++i) {
            float t = static_cast<float>(i - start) / rate;
            float envelope = std::exp(-t * 28.f) * std::min(1.f, t * 2000.f);
            if (envelope < 1e-4f) break;
            float v = 0;
            for (int p = 0; p < 4; ++p)
                v += gains[p] * std::sin(6.2831853f * base * partials[p] * t);
            samples[i] += v * envelope * 0.35f;
        }
    }
    return Platform::Audio::AudioClip::FromSamples(std::move(samples), rate);
}

bool VolumeOn() { return Popups::HasFlag(Popups::PopupSettings::Settings().Value(), Popups::Setting::Volume); }

} // namespace

const std::shared_ptr<Platform::Audio::AudioClip>& MoneySoundPlayer::Jingle() {
    static const std::shared_ptr<Platform::Audio::AudioClip> clip = MakeJingle();
    return clip;
}

MoneySoundPlayer& MoneySoundPlayer::Create(Platform::SceneObject& parent) {
    auto& object = parent.CreateChild("MoneySound");
    auto& source = object.AddComponent<Platform::Audio::AudioSource>();
    source.clip = Jingle();
    // Set before the player is added, because Awake takes the volume it finds as the default, here
    // 0.8.
    source.volume = 0.8f;
    return object.AddComponent<MoneySoundPlayer>();
}

void MoneySoundPlayer::Awake() {
    _audioSource = Platform::RefOf(GameObject().GetComponent<Platform::Audio::AudioSource>());
    if (auto* source = _audioSource.Get()) _defaultVolume = source->volume;
}

void MoneySoundPlayer::Play() {
    auto* source = _audioSource.Get();
    // The setting is read at each call, so switching it off affects the next Play and not a clip
    // already running.
    if (!source || !VolumeOn()) return;
    if (fade) fade->Kill();
    // An earlier Stop may have left the volume at 0 or part of the way there, and HardStop does
    // not restore it.
    source->volume = _defaultVolume;
    source->Play();
}

void MoneySoundPlayer::Stop() {
    auto* source = _audioSource.Get();
    if (!source) return;
    if (fade) fade->Kill();
    // The fade starts from the volume of the moment, so a second Stop carries on from where the
    // first had got to.
    fade = Platform::Tweening::To([source] { return source->volume; }, [source](float v) { source->volume = v; }, 0.f,
                                  _fadeOutDuration);
    fade->SetTarget(this, Life());
}

void MoneySoundPlayer::HardStop() {
    if (fade) fade->Kill();
    if (auto* source = _audioSource.Get()) source->Stop();
}

} // namespace UI::Money
