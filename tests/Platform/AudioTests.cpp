/*
 * Checks an AudioSource with the audio system closed, when playing does nothing, and opened on
 * SDL's dummy driver, which needs no sound hardware. The fixture closes the system after each
 * test, so an open device is not carried into the next one.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "Common/System/Exception.h"
#include "Platform/Audio/Audio.h"
#include "TestSupport/EngineFixture.h"

using namespace Platform::Audio;

namespace {

class AudioTests : public TestSupport::EngineFixture {
protected:
    ~AudioTests() override { AudioSystem::Close(); }
    AudioSource& Source() { return root->CreateChild("Sound").AddComponent<AudioSource>(); }
};

TEST_F(AudioTests, WithoutADeviceEverythingIsSilentAndHarmless) {
    AudioSystem::Close();
    auto& source = Source();
    source.clip = AudioClip::Tone(880, 0.25f);
    EXPECT_NEAR(source.clip->Length(), 0.25f, 1e-3);
    source.Play();
    source.PlayOneShot(source.clip);
    EXPECT_FALSE(source.IsPlaying());
    source.Stop();
    EXPECT_THROW(AudioClip::Load(data.File("missing.wav")), System::IOException);
    EXPECT_THROW(AudioClip::FromSamples({0.f}, 0), System::ArgumentOutOfRangeException);
}

TEST_F(AudioTests, ADeviceFromTheDummyDriverPlaysAndStops) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // SDL picks its driver when audio is initialised, so the variable has to be set first.
    ASSERT_TRUE(AudioSystem::Open());
    auto& source = Source();
    // Two seconds outlasts the two frames, so it is Stop that ends the sound.
    source.clip = AudioClip::Tone(440, 2.0f);
    source.volume = 0.3f;
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    StepFrames(2);
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    source.Play();
    Engine().GetScene().Destroy(source.GameObject()); // stops with its object
    StepFrames(1);
    ::unsetenv("SDL_AUDIODRIVER");
}

} // namespace
