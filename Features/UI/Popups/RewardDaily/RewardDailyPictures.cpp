/*
 * Paints the daily-reward artwork into textures with plain shape calls and wraps it as sprites.
 * Both chests go through the same box routine: the caller picks the picture's height and the box's
 * top edge, then adds its own lid, lock, glow or coins around it. Shapes are laid back to front,
 * so the order of the calls decides what hides what, and y grows downwards. The public functions
 * each keep their sprite in a local static, which makes the first call pay for the drawing.
 */
#include "Features/UI/Popups/RewardDaily/RewardDailyPictures.h"

#include <array>
#include <cmath>

#include "Platform/Rendering/Paint.h"

namespace Features::UI::Popups::RewardDaily::Pictures {

namespace Paint = Platform::Rendering::Paint;
using Platform::Rendering::Color;
using Platform::Rendering::Sprite;
using Platform::Rendering::Texture;

namespace {

constexpr Color Wood = Color::FromRgba8(150, 88, 40);
constexpr Color WoodDark = Color::FromRgba8(110, 60, 26);
constexpr Color WoodLight = Color::FromRgba8(186, 120, 62);
constexpr Color Gold = Color::FromRgba8(232, 184, 66);
constexpr Color GoldDark = Color::FromRgba8(170, 118, 30);
constexpr Color GoldLight = Color::FromRgba8(255, 232, 140);
constexpr Color Inside = Color::FromRgba8(58, 30, 14);

// Layers a dark disc, a slightly smaller gold face, a thin ring and a highlight up and to the
// left. For r = 9 the face has radius 7.5, the ring 5.5 and the highlight 2.52. The ring needs r
// above 3.5; the smallest coin drawn here has 8.
void Coin(Texture& t, float x, float y, float r) {
    Paint::FillCircle(t, x, y, r, GoldDark);
    Paint::FillCircle(t, x, y, r - 1.5f, Gold);
    Paint::StrokeCircle(t, x, y, r - 3.5f, 1.2f, GoldDark);
    Paint::FillCircle(t, x - r * 0.3f, y - r * 0.35f, r * 0.28f, GoldLight);
}

// The chest's box, its top edge at `top`, down to the picture's bottom.
void Box(Texture& t, float top) {
    // Taken from the texture, so one routine fits both pictures: the closed chest gets a body 78 -
    // 34 - 2 = 42 pixels tall, the opened one 90 - 48 - 2 = 40.
    const float w = static_cast<float>(t.Width()), h = static_cast<float>(t.Height());
    Paint::FillRoundedRect(t, 4, top, w - 8, h - top - 2, 8, WoodDark);
    Paint::FillRoundedRect(t, 7, top + 3, w - 14, h - top - 8, 6, Wood);
    // Plank seams. With the top at 34 and a height of 78 they fall at y = 48 and 60; 72 is already
    // past the limit of 70.
    for (float y = top + 14; y < h - 8; y += 12)
        Paint::FillRect(t, 8, y, w - 16, 2, WoodDark);
    Paint::FillRect(t, 4, top, w - 8, 6, Gold);
    Paint::FillRect(t, 4, top + 5, w - 8, 1.5f, GoldDark);
    // On a 96-pixel picture the bands start at 16 and 68 and are 12 wide, which leaves 16 pixels
    // outside each of them. They come after the rim so that they run across it.
    for (float x : {16.f, w - 28.f}) {
        Paint::FillRect(t, x, top, 12, h - top - 2, GoldDark);
        Paint::FillRect(t, x + 1.5f, top, 9, h - top - 3, Gold);
    }
}

std::shared_ptr<Texture> DrawClosed() {
    auto t = Texture::Create(96, 78);
    const float w = 96;
    // The box goes first because the lid, from y = 6 to 40, overlaps its top six pixels and hides
    // its gold rim.
    Box(*t, 34);
    // The lid: a rounded top with the same bands.
    Paint::FillRoundedRect(*t, 2, 6, w - 4, 34, 14, WoodDark);
    Paint::FillRoundedRect(*t, 5, 9, w - 10, 28, 11, Wood);
    Paint::FillRoundedRect(*t, 10, 11, w - 20, 8, 4, WoodLight);
    for (float x : {16.f, w - 28.f}) {
        Paint::FillRect(*t, x, 6, 12, 34, GoldDark);
        Paint::FillRect(*t, x + 1.5f, 7, 9, 32, Gold);
    }
    // Puts back the rim that the lid has just covered, at the same height but two pixels wider on
    // each side to match the lid.
    Paint::FillRect(*t, 2, 34, w - 4, 6, Gold);
    // The lock.
    Paint::FillRoundedRect(*t, w / 2 - 10, 30, 20, 24, 5, GoldDark);
    Paint::FillRoundedRect(*t, w / 2 - 8, 32, 16, 20, 4, Gold);
    Paint::FillCircle(*t, w / 2, 40, 3.2f, Inside);
    Paint::FillRect(*t, w / 2 - 1.2f, 40, 2.4f, 7, Inside);
    return t;
}

std::shared_ptr<Texture> DrawOpened() {
    auto t = Texture::Create(96, 90);
    const float w = 96;
    // A warm glow from the coins.
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 96; ++x) {
            // Distance from the glow's centre (48, 44), scaled so that 1 is the edge of an ellipse
            // 46 wide and 40 high to each side. The strength falls off with the square: 0.55 in
            // the centre, 0.25 * 0.55 = 0.1375 halfway out. Rows from 60 down can be skipped
            // because the box is painted over the glow there.
            float dx = (static_cast<float>(x) - w / 2) / 46.f, dy = (static_cast<float>(y) - 44.f) / 40.f;
            float d = std::sqrt(dx * dx + dy * dy);
            if (d < 1) Paint::Blend(*t, x, y, Color{1, 0.86f, 0.4f, 1}, (1 - d) * (1 - d) * 0.55f);
        }
    // The lid thrown back: its inside seen from the front.
    Paint::FillRoundedRect(*t, 6, 4, w - 12, 34, 10, WoodDark);
    Paint::FillRoundedRect(*t, 10, 8, w - 20, 26, 7, Inside);
    Paint::FillRect(*t, 6, 4, w - 12, 5, Gold);
    // Coins heaped up over the rim.
    Paint::FillRoundedRect(*t, 8, 38, w - 16, 14, 6, Inside);
    // Centre x, centre y and radius of each coin; later entries lie on top of earlier ones.
    const float coins[][3] = {{24, 44, 9}, {40, 40, 10}, {56, 42, 10}, {72, 45, 9},
                              {32, 36, 8}, {50, 33, 9},  {64, 37, 8},  {46, 46, 9}};
    for (const auto& c : coins)
        Coin(*t, c[0], c[1], c[2]);
    // Must follow the coins: a coin at y = 44 with radius 9 reaches down to 53, and the box
    // starting at 48 cuts it off so that it seems to sit inside.
    Box(*t, 48);
    // A few sparkles.
    for (const auto& s : {std::array<float, 2>{20, 20}, {78, 16}, {60, 10}}) {
        Paint::FillRect(*t, s[0] - 4, s[1] - 0.75f, 8, 1.5f, GoldLight);
        Paint::FillRect(*t, s[0] - 0.75f, s[1] - 4, 1.5f, 8, GoldLight);
    }
    return t;
}

} // namespace

const SpritePtr& ClosedChest() {
    // C++ initialises a local static once even if first calls race, and the returned reference
    // stays good between calls.
    static const SpritePtr sprite = Sprite::Whole(DrawClosed());
    return sprite;
}

const SpritePtr& OpenedChest() {
    static const SpritePtr sprite = Sprite::Whole(DrawOpened());
    return sprite;
}

const SpritePtr& ClaimButton() {
    static const SpritePtr sprite = Paint::RoundedPanel(40, Color::FromRgba8(255, 200, 58), GoldLight, 3);
    return sprite;
}

const SpritePtr& ClaimedButton() {
    // Uses the same 40 and 3 as the unclaimed button, so swapping the two sprites on one button
    // changes just the colours.
    static const SpritePtr sprite =
        Paint::RoundedPanel(40, Color::FromRgba8(52, 120, 80), Color::FromRgba8(128, 196, 150), 3);
    return sprite;
}

const SpritePtr& TileBackground() {
    static const SpritePtr sprite = Paint::RoundedPanel(20, Color::FromRgba8(40, 52, 76), Color{1, 1, 1, 0.08f}, 2);
    return sprite;
}

} // namespace Features::UI::Popups::RewardDaily::Pictures
