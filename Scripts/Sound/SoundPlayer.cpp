/*
 * Turns table events into one-shot sounds: a SoundManager method names the kind, and the
 * SoundPlayer on the same object picks a clip and hands it to its audio source. Both find their
 * partner at first use and keep the pointer, so a call before Start works too.
 */
#include "Scripts/Sound/SoundPlayer.h"

#include "Platform/Core/Random.h"
#include "Platform/Log/Debug.h"
#include "Platform/Scene/SceneObject.h"
#include "Scripts/Screens/Canvas/Gameplay/DeckView.h"
#include "Scripts/UI/Popups/Obsolete/PopupSettings.h"
#include "ZuzezCore/Data/OutOfRange.h"

namespace Sound {

Platform::Audio::AudioSource& SoundPlayer::Source() {
    if (!source) source = GameObject().GetComponent<Platform::Audio::AudioSource>();
    if (!source) throw System::NullReferenceException("AudioSource is null on " + GameObject().Name());
    return *source;
}

void SoundPlayer::Start() {
    auto& audio = Source();
    // The settings callback holds a Ref and tests it on each call, so a source that is gone is
    // skipped.
    auto self = Platform::RefOf(&audio);
    settings = Popups::PopupSettings::Settings().Subscribe([self](const Popups::Setting& value) {
        if (auto* s = self.Get()) s->volume = Popups::HasFlag(value, Popups::Setting::Volume) ? 1.f : 0.f;
    });
}

void SoundPlayer::Play(SoundType soundType) {
    const Clips* clips = nullptr;
    switch (soundType) {
    case SoundType::Throw:
        clips = &throws;
        break;
    case SoundType::Freed:
        clips = &freed;
        break;
    case SoundType::Sent:
        clips = &sent;
        break;
    }
    // Still null only for a value outside the enum, such as a cast 3.
    if (!clips) ZuzezCore::Data::ThrowOutOfRange("soundType");
    if (clips->empty()) {
        // One flag serves all kinds: after a warning for empty throws, an empty sent list stays
        // silent.
        if (!warnedEmpty) Platform::Debug::LogWarning("SoundPlayer has no clips of a kind it was asked to play");
        warnedEmpty = true;
        return;
    }
    // The index is used unchecked, so the upper end must stay excluded: three clips allow 0 to 2.
    int index = Platform::Random::Range(0, static_cast<int>(clips->size()));
    Source().PlayOneShot((*clips)[static_cast<std::size_t>(index)]);
}

SoundPlayer& SoundManager::Player() {
    if (!_soundPlayer) _soundPlayer = GameObject().GetComponent<SoundPlayer>();
    if (!_soundPlayer) throw System::NullReferenceException("SoundPlayer is null on " + GameObject().Name());
    return *_soundPlayer;
}

void SoundManager::Start() {
    // Looked up here so that a missing SoundPlayer fails at start and not at the first sound.
    Player();
    deckSent = Gameplay::DeckView::Sent().Subscribe([this] { PlayDeckSent(); });
}

void SoundManager::PlayThrow() { Player().Play(SoundPlayer::SoundType::Throw); }
void SoundManager::PlayFreed() { Player().Play(SoundPlayer::SoundType::Freed); }
void SoundManager::PlayDeckSent() { Player().Play(SoundPlayer::SoundType::Sent); }

} // namespace Sound
