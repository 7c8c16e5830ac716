#pragma once
// Every start of a clip, heard or not: headless runs are silent, so tests (and a debug overlay) observe what
// would have sounded here. Raised on the main thread before the mixer is asked, also without a device.
#include "Common/System/Event.h"

namespace Platform::Audio {

class AudioClip;
class AudioSource;

struct PlayedClip {
    const AudioSource* source = nullptr;
    const AudioClip* clip = nullptr;
    float volume = 1;     // the source's volume, times the one-shot's scale
    bool oneShot = false; // PlayOneShot, else Play
    bool loop = false;
    bool operator==(const PlayedClip&) const = default;
};

class AudioPlays {
public:
    // The running engine's plays (outside an engine, one list the process keeps).
    static System::Event<void(const PlayedClip&)>& Played();
};

// Counts the plays for as long as it lives.
class AudioPlayCounter {
public:
    AudioPlayCounter()
        : subscription(AudioPlays::Played().Subscribe([this](const PlayedClip& play) {
              ++count;
              last = play;
          })) {}
    AudioPlayCounter(const AudioPlayCounter&) = delete;
    AudioPlayCounter& operator=(const AudioPlayCounter&) = delete;

    int count = 0;
    PlayedClip last;

private:
    System::Subscription subscription;
};

} // namespace Platform::Audio
