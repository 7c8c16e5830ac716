#pragma once
// Plays a row of sprites on an image, by game time times its speed (a spinning coin, a glowing frame).
#include <memory>
#include <vector>

#include "Platform/Rendering/Sprite.h"
#include "Platform/Scene/Ref.h"
#include "Platform/UI/Image.h"

namespace Platform::UI {

class SpriteAnimation : public Component {
public:
    std::vector<std::shared_ptr<Rendering::Sprite>> frames;
    float framesPerSecond = 12;
    // Multiplies the frame rate; 0 holds the current frame.
    float speed = 1;
    bool loop = true;
    // The image on the same object when none is set.
    Ref<Image> target;

    int CurrentFrame() const noexcept { return current; }

protected:
    void Update() override;

private:
    double time = 0;
    int current = -1;
};

} // namespace Platform::UI
