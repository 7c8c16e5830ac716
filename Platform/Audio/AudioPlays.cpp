/*
 * Provides the event that announces clip starts, held in a service so that each engine has its own
 * listeners.
 */
#include "Platform/Audio/AudioPlays.h"

#include "Platform/Core/Engine.h"

namespace Platform::Audio {

namespace {
struct Plays {
    System::Event<void(const PlayedClip&)> played;
};
} // namespace

System::Event<void(const PlayedClip&)>& AudioPlays::Played() { return Engine::CurrentServiceOrShared<Plays>().played; }

} // namespace Platform::Audio
