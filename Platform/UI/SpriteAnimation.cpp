/*
 * Adds up scaled frame time, turns it into a frame number and swaps the image's sprite when that
 * number changes.
 */
#include "Platform/UI/SpriteAnimation.h"

#include <cmath>

#include "Platform/Core/Engine.h"
#include "Platform/Scene/SceneObject.h"

namespace Platform::UI {

void SpriteAnimation::Update() {
    if (frames.empty()) return;
    if (!target)
        if (auto* image = GameObject().GetComponent<Image>()) target = RefOf(image);
    Image* image = target.Get();
    if (!image) return;
    Engine& engine = GameObject().GetScene().GetEngine();
    time += static_cast<double>(engine.DeltaTime()) * speed;
    int count = static_cast<int>(frames.size());
    // Time below zero, from a negative speed, holds the first frame.
    long long step = static_cast<long long>(std::floor(std::max(0.0, time) * framesPerSecond));
    // Frames at twice its own rate (in real time) show each sprite within half its time.
    if (speed != 0 && (loop || step < count - 1))
        engine.StayAwake(static_cast<int>(std::ceil(2 * framesPerSecond * std::abs(speed) * engine.TimeScale())));
    // At 12 frames per second, 0.5 s is step 6: with four frames that is frame 2 when looping,
    // otherwise the last, 3.
    int frame = loop ? static_cast<int>(step % count) : static_cast<int>(std::min<long long>(step, count - 1));
    // The index starts at -1, so the first frame is also assigned.
    if (frame == current) return;
    current = frame;
    image->sprite = frames[static_cast<std::size_t>(frame)];
}

} // namespace Platform::UI
