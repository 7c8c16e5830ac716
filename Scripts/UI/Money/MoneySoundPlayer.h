#pragma once
// The jingle of one coin flight; pooled by the money flow, faded out when it is returned.
#include <memory>

#include "Platform/Audio/Audio.h"
#include "Platform/Scene/Component.h"
#include "Platform/Tweening/Tween.h"

namespace UI::Money {

class MoneySoundPlayer final : public Platform::Component {
public:
    float _fadeOutDuration = 0.2f;

    // The sound template: an object with an audio source holding the coin jingle, under `parent`.
    static MoneySoundPlayer& Create(Platform::SceneObject& parent);
    // The jingle, synthesised once per process.
    static const std::shared_ptr<Platform::Audio::AudioClip>& Jingle();

    // Plays at the default volume when the settings' volume flag is on.
    void Play();
    // Fades the volume to 0; the clip itself plays on.
    void Stop();
    // Stops the clip at once.
    void HardStop();

    Platform::Audio::AudioSource* Source() const noexcept { return _audioSource.Get(); }

protected:
    void Awake() override;

private:
    float _defaultVolume = 1;
    Platform::Ref<Platform::Audio::AudioSource> _audioSource;
    std::shared_ptr<Platform::Tweening::Tween> fade;
};

} // namespace UI::Money
