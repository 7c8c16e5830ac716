#pragma once
// Sound through SDL_mixer. Where no audio device can be opened everything stays silent: sources play
// nothing and report that they are not playing. Clips are files or samples made by our own code.
#include <memory>
#include <string>
#include <vector>

#include "Platform/Scene/Component.h"

namespace Platform::Audio {

class AudioSystem {
public:
    // Opens the default device; false (and silence) when there is none. Safe to call again.
    static bool Open();
    static bool Available() noexcept;
    static void Close();
};

class AudioClip {
public:
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // WAV or OGG; throws IOException when the file is missing. Decoded when first played.
    static std::shared_ptr<AudioClip> Load(const std::string& path);
    // Mono samples in -1..1 at `sampleRate`.
    static std::shared_ptr<AudioClip> FromSamples(std::vector<float> samples, int sampleRate);
    // A short sine tone with a soft start and end, for clicks and coins.
    static std::shared_ptr<AudioClip> Tone(float frequency, float seconds, float volume = 0.5f);
    // Seconds; 0 for a file not yet decoded.
    float Length() const noexcept;

    struct Impl;
    Impl& Internal() const noexcept { return *impl; }
    explicit AudioClip(std::unique_ptr<Impl> impl);

private:
    std::unique_ptr<Impl> impl;
};

// Plays a clip at a volume (0..1, followed while playing); one-shots play beside it.
class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1;
    bool loop = false;

    void Play();
    void PlayOneShot(const std::shared_ptr<AudioClip>& shot, float volumeScale = 1);
    void Stop();
    bool IsPlaying() const;

protected:
    void Update() override;
    void OnDestroy() override { Stop(); }

private:
    int channel = -1;
    const void* playing = nullptr;
};

} // namespace Platform::Audio
