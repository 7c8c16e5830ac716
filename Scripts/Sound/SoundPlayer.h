#pragma once
// The card table's sound effects: a random clip of one kind on an audio source whose volume follows the
// Volume setting; and the links from table events to it.
#include <memory>
#include <optional>
#include <vector>

#include "Common/System/Event.h"
#include "Common/System/TypeName.h"
#include "Platform/Audio/Audio.h"
#include "Platform/Scene/Component.h"

namespace Sound {

class SoundPlayer final : public Platform::Component {
public:
    enum class SoundType { Throw = 0, Freed = 1, Sent = 2 };

    using Clips = std::vector<std::shared_ptr<Platform::Audio::AudioClip>>;
    Clips throws, freed, sent;

    // One clip of that kind, chosen uniformly, played once over whatever plays. An empty list plays nothing.
    void Play(SoundType soundType);

protected:
    void Start() override;

private:
    Platform::Audio::AudioSource& Source();

    Platform::Audio::AudioSource* source = nullptr;
    System::Subscription settings;
    bool warnedEmpty = false;
};

class SoundManager final : public Platform::Component {
public:
    void PlayThrow();
    void PlayFreed();
    void PlayDeckSent();

protected:
    void Start() override;

private:
    SoundPlayer& Player();

    SoundPlayer* _soundPlayer = nullptr;
    System::Subscription deckSent;
};

} // namespace Sound

ZUZEZ_TYPE_NAME(Sound::SoundPlayer, "Sound.SoundPlayer");
ZUZEZ_TYPE_NAME(Sound::SoundManager, "Sound.SoundManager");
