/*
 * Draws the leaderboard's sprites on first use and keeps them in function-local statics, so later
 * calls return a reference to the same pointer and draw nothing.
 */
#include "Features/UI/Popups/LeaderBoard/LeaderBoardPictures.h"

#include <algorithm>
#include <cmath>

#include "Platform/Rendering/Paint.h"

namespace Features::UI::Popups::LeaderBoard::Pictures {

namespace Paint = Platform::Rendering::Paint;
using Platform::Rendering::Color;
using Platform::Rendering::Sprite;
using Platform::Rendering::Texture;

namespace {

// A bright core two pixels high, fading out over the rest; the ends fade too so the stretched line tapers.
std::shared_ptr<Texture> DrawGlowLine() {
    constexpr int W = 256, H = 24;
    auto t = Texture::Create(W, H);
    const Color core = Color::FromRgba8(255, 236, 150), glow = Color::FromRgba8(255, 196, 40);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            // Distance from the middle in half heights: about 0.04 for rows 11 and 12, 0.125 for
            // rows 10 and 13, so the 0.12 test below picks exactly two rows.
            const float across = std::abs((static_cast<float>(y) + 0.5f) - H / 2.f) / (H / 2.f);
            // Rises from 0 at either end to 1 over 40 pixels: 0.5 at x = 20 and at x = 235.
            const float along = std::min(1.f, std::min(static_cast<float>(x), static_cast<float>(W - 1 - x)) / 40.f);
            // Falls from about 0.74 in the middle rows to nearly 0 at the top and bottom.
            const float halo = std::exp(-across * across * 9.f) * 0.75f;
            Paint::Blend(*t, x, y, glow, halo * along);
            if (across < 0.12f) Paint::Blend(*t, x, y, core, along);
        }
    return t;
}

} // namespace

const SpritePtr& RowBackground() {
    static const SpritePtr sprite = Paint::RoundedPanel(18, Color::FromRgba8(38, 50, 74), Color{1, 1, 1, 0.07f}, 2);
    return sprite;
}

const SpritePtr& PinnedRowBackground() {
    static const SpritePtr sprite =
        Paint::RoundedPanel(18, Color::FromRgba8(50, 62, 92), Color::FromRgba8(214, 178, 96), 3);
    return sprite;
}

const SpritePtr& GlowLine() {
    static const SpritePtr sprite = Sprite::Whole(DrawGlowLine());
    return sprite;
}

} // namespace Features::UI::Popups::LeaderBoard::Pictures
