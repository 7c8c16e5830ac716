/*
 * Plays clips through SDL_mixer and stays silent while no device is open. A clip starts as a path
 * or as samples, and Impl::Get turns it into a mixer chunk when it is first played on an open
 * device. A source remembers the channel and chunk of its last Play, which is how Stop, IsPlaying
 * and Update find that sound again. One-shots are started and then let go.
 */
#include "Platform/Audio/Audio.h"
#include "Platform/Audio/AudioPlays.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "Common/System/Exception.h"
#include "Platform/Log/Debug.h"

namespace Platform::Audio {

namespace {
struct State {
    bool open = false;
    // Set after a failed open, so that repeated attempts log the missing device once.
    bool tried = false;
};
State& S() {
    static State s;
    return s;
}
} // namespace

struct AudioClip::Impl {
    std::string path;
    std::vector<float> samples;
    int rate = 0;
    Mix_Chunk* chunk = nullptr;
    std::vector<Uint8> converted; // owned storage of a chunk made from samples
    bool failed = false;

    ~Impl() {
        // Runs before the members are destroyed, so the chunk goes while the bytes in `converted`
        // that it may point at still exist. After Close the mixer is gone and must not be called.
        if (chunk && S().open) Mix_FreeChunk(chunk);
    }

    Mix_Chunk* Get() {
        // A closed device returns without setting `failed`, so the clip can still be prepared once
        // the device opens.
        if (chunk || failed || !S().open) return chunk;
        if (!path.empty()) {
            chunk = Mix_LoadWAV(path.c_str());
        } else {
            int freq = 0, channels = 0;
            Uint16 format = 0;
            // Samples are converted to the format the device really has, which may differ from the
            // one asked for in Open.
            Mix_QuerySpec(&freq, &format, &channels);
            SDL_AudioCVT cvt;
            if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, 1, rate, format, static_cast<Uint8>(channels), freq) >= 0) {
                std::size_t bytes = samples.size() * sizeof(float);
                // SDL converts in place and the data can grow on the way, so the buffer must hold
                // the input times `len_mult`.
                converted.assign(bytes * static_cast<std::size_t>(std::max(1, cvt.len_mult)), 0);
                std::memcpy(converted.data(), samples.data(), bytes);
                cvt.buf = converted.data();
                cvt.len = static_cast<int>(bytes);
                // The mixer does not copy raw data: the chunk points into `converted`, which must
                // not be resized or freed while the chunk is in use.
                if (SDL_ConvertAudio(&cvt) == 0)
                    chunk = Mix_QuickLoad_RAW(converted.data(), static_cast<Uint32>(cvt.len_cvt));
            }
        }
        if (!chunk) {
            // Remembered so that a clip that cannot be prepared warns once and is not tried again
            // at each play.
            failed = true;
            Debug::LogWarning(std::string("Cannot play a sound: ") + Mix_GetError());
        }
        return chunk;
    }
};

bool AudioSystem::Open() {
    State& s = S();
    if (s.open) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (!s.tried) Debug::Log(std::string("No audio device, the game is silent: ") + SDL_GetError());
        s.tried = true;
        return false;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        if (!s.tried) Debug::Log(std::string("No audio device, the game is silent: ") + Mix_GetError());
        s.tried = true;
        // Balances the SDL_InitSubSystem above, since SDL counts these calls.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // At most 32 sounds at once; when all channels are busy, a new one is not played.
    Mix_AllocateChannels(32);
    s.open = true;
    return true;
}

bool AudioSystem::Available() noexcept { return S().open; }

void AudioSystem::Close() {
    State& s = S();
    if (!s.open) return;
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // A zero mask means that no other SDL subsystem is in use, so SDL as a whole can be shut down.
    if (SDL_WasInit(0) == 0) SDL_Quit();
    s.open = false;
}

AudioClip::AudioClip(std::unique_ptr<Impl> impl) : impl(std::move(impl)) {}
AudioClip::~AudioClip() = default;

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path) {
    std::error_code ec;
    // Only the file's presence is checked here; a file that cannot be decoded shows up as a
    // warning at first play.
    if (!std::filesystem::is_regular_file(path, ec)) throw System::IOException("Cannot read the sound " + path);
    auto impl = std::make_unique<Impl>();
    impl->path = path;
    return std::make_shared<AudioClip>(std::move(impl));
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::vector<float> samples, int sampleRate) {
    if (sampleRate <= 0) throw System::ArgumentOutOfRangeException("The sample rate must be positive.");
    auto impl = std::make_unique<Impl>();
    for (auto& v : samples)
        v = std::clamp(v, -1.f, 1.f);
    impl->samples = std::move(samples);
    impl->rate = sampleRate;
    return std::make_shared<AudioClip>(std::move(impl));
}

std::shared_ptr<AudioClip> AudioClip::Tone(float frequency, float seconds, float volume) {
    const int rate = 44100;
    int n = std::max(1, static_cast<int>(seconds * rate));
    std::vector<float> s(static_cast<std::size_t>(n));
    // The fade is 10 ms or a quarter of the tone, whichever is shorter. A tone of 0.1 s has 4410
    // samples and fades over min(1102, 441) = 441 at each end, which avoids a click.
    int fade = std::max(1, std::min(n / 4, rate / 100));
    for (int i = 0; i < n; ++i) {
        float env = std::min({1.f, static_cast<float>(i) / fade, static_cast<float>(n - 1 - i) / fade});
        s[static_cast<std::size_t>(i)] = volume * env * std::sin(2 * 3.14159265f * frequency * i / rate);
    }
    return FromSamples(std::move(s), rate);
}

float AudioClip::Length() const noexcept {
    if (impl->rate > 0) return static_cast<float>(impl->samples.size()) / impl->rate;
    if (impl->chunk && S().open) {
        int freq = 0, channels = 0;
        Uint16 format = 0;
        Mix_QuerySpec(&freq, &format, &channels);
        // Bytes of one sample across all channels: 16-bit stereo gives 4, so 176400 bytes at 44100
        // Hz last 1 second.
        int bytes = SDL_AUDIO_BITSIZE(format) / 8 * std::max(1, channels);
        return freq > 0 && bytes > 0 ? static_cast<float>(impl->chunk->alen) / bytes / freq : 0.f;
    }
    return 0;
}

namespace {
// Maps 0..1 to the mixer's 0..128 with rounding; values outside are clamped, so 1.5 also gives
// 128.
int Volume(float v) { return static_cast<int>(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME + 0.5f); }
} // namespace

void AudioSource::Play() {
    // Replaces this source's earlier sound instead of layering over it.
    Stop();
    if (clip) AudioPlays::Played().Raise({this, clip.get(), volume, false, loop});
    if (!clip || !AudioSystem::Available()) return;
    Mix_Chunk* chunk = clip->Internal().Get();
    if (!chunk) return;
    // The first -1 takes any free channel; the loop count is -1 for endless and 0 for a single
    // pass.
    channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) return;
    playing = chunk;
    Mix_Volume(channel, Volume(volume));
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& shot, float volumeScale) {
    if (shot) AudioPlays::Played().Raise({this, shot.get(), volume * volumeScale, true, false});
    if (!shot || !AudioSystem::Available()) return;
    if (Mix_Chunk* chunk = shot->Internal().Get()) {
        // The channel is not stored, so Stop does not end a one-shot and later changes of `volume`
        // do not reach it.
        int c = Mix_PlayChannel(-1, chunk, 0);
        if (c >= 0) Mix_Volume(c, Volume(volume * volumeScale));
    }
}

bool AudioSource::IsPlaying() const {
    // The mixer reuses channels once a sound has ended, so the chunk is compared too; otherwise
    // another source's sound could pass for this one.
    return channel >= 0 && AudioSystem::Available() && Mix_Playing(channel) && Mix_GetChunk(channel) == playing;
}

void AudioSource::Stop() {
    if (IsPlaying()) Mix_HaltChannel(channel);
    channel = -1;
    playing = nullptr;
}

void AudioSource::Update() {
    if (IsPlaying()) Mix_Volume(channel, Volume(volume));
}

} // namespace Platform::Audio
