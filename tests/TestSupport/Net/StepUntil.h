#pragma once
// Waiting for real I/O of a loopback peer: frames are stepped (virtual clock) until the condition holds,
// up to a generous number of frames. Nothing sleeps; the thread only yields between frames.
#include <functional>
#include <thread>

#include "Platform/Core/Engine.h"

namespace TestSupport::Net {

inline constexpr int GenerousFrames = 20'000'000;

inline bool StepUntil(Platform::Engine& engine, const std::function<bool()>& condition, int maxFrames = GenerousFrames,
                      double dt = 1.0 / 60.0) {
    for (int i = 0; i < maxFrames; ++i) {
        if (condition()) return true;
        engine.Step(dt);
        std::this_thread::yield();
    }
    return condition();
}

} // namespace TestSupport::Net
