#include "Platform/Audio/AudioPlays.h"

namespace Platform::Audio {

System::Event<void(const PlayedClip&)>& AudioPlays::Played() {
    static System::Event<void(const PlayedClip&)> played;
    return played;
}

} // namespace Platform::Audio
