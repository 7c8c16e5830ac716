/*
 * Draws a spinning coin in code and builds the coin objects that play it. The frames are painted
 * once, on first use, side by side in one sheet, and the sprites cut from it are shared by all
 * callers of SpinFrames. Create wires the image to its animation, and ApplyContext then gives each
 * coin a random speed, so that a group does not turn in step.
 */
#include "Scripts/UI/Money/Coin.h"

#include <algorithm>
#include <cmath>

#include "Platform/Core/Random.h"
#include "Platform/Rendering/Texture.h"
#include "Platform/UI/DefaultControls.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"

namespace UI::Money {

namespace {

constexpr int FrameSide = 64;
constexpr int FrameCount = 10;
// A coin's size on the 1920x1080 canvas.
constexpr Platform::Vector2 CoinSize{56, 56};

// Clamps before the cast, since highlights push values above 1: 1.2 gives 255, 0.5 gives 128.
std::uint8_t Channel(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }

// One frame of the turn: the face squeezed to `width` (1 face on, near 0 edge on), with a gold rim, an
// inner ring, a star in the middle and a soft highlight; edge-on frames show the milled edge.
void DrawFrame(Platform::Rendering::Texture& sheet, int frame, float width) {
    // 30.5 pixels, which leaves a margin so the soft edge stays out of the neighbouring frame.
    const float r = FrameSide * 0.5f - 1.5f;
    const float cx = frame * FrameSide + FrameSide * 0.5f, cy = FrameSide * 0.5f;
    // Keeps the edge-on coin about 8.5 pixels wide and the division by w away from zero.
    const float w = std::max(width, 0.14f);
    for (int y = 0; y < FrameSide; ++y)
        for (int x = 0; x < FrameSide; ++x) {
            float px = frame * FrameSide + x + 0.5f, py = y + 0.5f;
            // Dividing by w stretches the squeezed coin back to a circle, so all the tests below
            // work on a round face.
            float dx = (px - cx) / w, dy = py - cy;
            float d = std::sqrt(dx * dx + dy * dy);
            float edge = r - d;
            if (edge < -1) continue;
            // Fades the outline over one pixel: 0.5 outside the radius gives 0, on it 0.5, and 0.5
            // inside gives 1.
            float coverage = std::clamp(edge + 0.5f, 0.f, 1.f);
            float nx = dx / r, ny = dy / r;
            // Lit from the upper left.
            float light = 0.78f + 0.22f * (-nx * 0.6f - ny * 0.8f);
            float cr, cg, cb;
            if (d > r - 5) { // rim
                cr = 0.80f, cg = 0.55f, cb = 0.10f;
                light += 0.1f * std::sin(d * 1.3f);
            } else if (std::abs(d - (r - 11)) < 1.3f) { // inner ring
                cr = 0.84f, cg = 0.60f, cb = 0.12f;
            } else {
                cr = 1.0f, cg = 0.80f, cb = 0.22f;
                // A five-pointed star stamped in the middle.
                float a = std::atan2(ny, nx), rr = d / r;
                // The star's radius swings between 0.16 and 0.40 of the coin's, five times round;
                // the added quarter turn points one tip up.
                float star = 0.28f + 0.12f * std::cos(5 * (a + 1.5708f));
                if (rr < star) cr = 1.0f, cg = 0.90f, cb = 0.45f;
            }
            // Tests the real width, not the widened w. Only frame 5 passes, as frames 4 and 6 have
            // about 0.31.
            if (width < 0.3f) { // seen edge-on: the milled edge
                cr = 0.75f, cg = 0.52f, cb = 0.12f;
                light = 0.75f + 0.25f * std::sin(py * 0.9f);
            }
            // Strongest at the upper left, fading to nothing about 0.45 radii away.
            float gloss = std::max(0.f, 1 - std::hypot(nx + 0.35f, ny + 0.45f) * 2.2f) * 0.45f;
            sheet.SetPixel(frame * FrameSide + x, y,
                           {Channel(cr * light + gloss), Channel(cg * light + gloss),
                            Channel(cb * light + gloss * 0.6f), Channel(coverage)});
        }
}

} // namespace

const std::vector<std::shared_ptr<Platform::Rendering::Sprite>>& Coin::SpinFrames() {
    static const std::vector<std::shared_ptr<Platform::Rendering::Sprite>> frames = [] {
        auto sheet = Platform::Rendering::Texture::Create(FrameSide * FrameCount, FrameSide);
        std::vector<std::shared_ptr<Platform::Rendering::Sprite>> out;
        for (int i = 0; i < FrameCount; ++i) {
            // Ten frames, 18 degrees apart, cover half a turn: width is 1 at frame 0, 0 at frame 5
            // and 0.95 at frame 9, which leads smoothly back to frame 0.
            DrawFrame(*sheet, i, std::abs(std::cos(3.14159265f * i / FrameCount)));
            auto sprite = std::make_shared<Platform::Rendering::Sprite>();
            sprite->texture = sheet;
            sprite->region = {static_cast<float>(i * FrameSide), 0, FrameSide, FrameSide};
            out.push_back(std::move(sprite));
        }
        sheet->Touch();
        return out;
    }();
    return frames;
}

Coin& Coin::Create(Platform::SceneObject& parent) {
    auto& image =
        Platform::UI::DefaultControls::CreateImage(parent, "Coin", Platform::Rendering::Color::White(), {}, CoinSize);
    image.raycastTarget = false;
    image.sprite = SpinFrames().front();
    auto& object = image.GameObject();
    auto& animation = object.AddComponent<Platform::UI::SpriteAnimation>();
    animation.frames = SpinFrames();
    animation.framesPerSecond = 18;
    animation.target = Platform::RefOf(&image);
    auto& coin = object.AddComponent<Coin>();
    coin._animator = Platform::RefOf(&animation);
    return coin;
}

void Coin::ApplyContext(const std::shared_ptr<const Context>&) {
    // Does nothing for a coin without a live animator; Create is what sets it.
    if (auto* animator = _animator.Get()) animator->speed = Platform::Random::Range(_minRotateSpeed, _maxRotateSpeed);
}

} // namespace UI::Money
