#include "Scripts/Factories/BotAvatars.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace BotAvatars {

namespace {

using Platform::Rendering::Pixel;

struct Look {
    Pixel ground;
    Pixel skin;
    Pixel hair;
    Pixel shirt;
    bool longHair;
};

constexpr std::array<Pixel, 8> Grounds{{{74, 144, 226, 255},
                                        {229, 115, 115, 255},
                                        {102, 187, 106, 255},
                                        {255, 183, 77, 255},
                                        {149, 117, 205, 255},
                                        {77, 182, 172, 255},
                                        {240, 98, 146, 255},
                                        {121, 134, 203, 255}}};
constexpr std::array<Pixel, 4> Skins{
    {{255, 224, 189, 255}, {241, 194, 155, 255}, {224, 172, 130, 255}, {198, 140, 98, 255}}};
constexpr std::array<Pixel, 5> Hairs{
    {{60, 40, 30, 255}, {120, 72, 40, 255}, {200, 160, 90, 255}, {30, 30, 35, 255}, {170, 80, 40, 255}}};
constexpr std::array<Pixel, 6> Shirts{{{38, 50, 56, 255},
                                       {245, 245, 245, 255},
                                       {183, 28, 28, 255},
                                       {13, 71, 161, 255},
                                       {27, 94, 32, 255},
                                       {74, 20, 140, 255}}};

// The bot at name position p has the id -(p + 1) and so shows picture p + 1 (of one per name); the names
// go man, woman, man, ...: the even pictures are the women's, with long hair.
Look LookOf(int index) {
    auto i = static_cast<unsigned>(index);
    return {Grounds[i % Grounds.size()], Skins[(i / 2) % Skins.size()], Hairs[(i * 3 + 1) % Hairs.size()],
            Shirts[(i * 5 + 2) % Shirts.size()], i % 2 == 0};
}

Pixel Mix(Pixel a, Pixel b, float t) {
    auto m = [t](std::uint8_t x, std::uint8_t y) {
        return static_cast<std::uint8_t>(std::lround(x + (static_cast<float>(y) - x) * t));
    };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

// Coverage of a disc at a pixel, with a one-pixel soft edge.
float Disc(float x, float y, float cx, float cy, float r) {
    float d = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy));
    return std::clamp(r - d + 0.5f, 0.0f, 1.0f);
}
float Ellipse(float x, float y, float cx, float cy, float rx, float ry) {
    float dx = (x - cx) / rx, dy = (y - cy) / ry;
    float d = std::sqrt(dx * dx + dy * dy);
    return std::clamp((1 - d) * std::min(rx, ry) + 0.5f, 0.0f, 1.0f);
}

} // namespace

std::shared_ptr<Platform::Rendering::Texture> Draw(int index) {
    const Look look = LookOf(index);
    auto texture = Platform::Rendering::Texture::Create(Size, Size);
    const float c = Size / 2.0f;
    for (int py = 0; py < Size; ++py) {
        for (int px = 0; px < Size; ++px) {
            const float x = px + 0.5f, y = py + 0.5f;
            const float round = Disc(x, y, c, c, c - 1);
            if (round <= 0) continue;
            // A soft light from the top-left on the ground.
            Pixel p =
                Mix(look.ground, Pixel{255, 255, 255, 255}, std::clamp(0.25f - (x + y) / (4.0f * Size), 0.0f, 0.25f));
            // Shoulders.
            p = Mix(p, look.shirt, Ellipse(x, y, c, Size * 1.02f, Size * 0.42f, Size * 0.30f));
            // Neck.
            p = Mix(p, Mix(look.skin, Pixel{0, 0, 0, 255}, 0.12f),
                    Ellipse(x, y, c, Size * 0.70f, Size * 0.09f, Size * 0.10f));
            // Long hair falls behind the head.
            // It frames the face and falls to the shoulders at the sides; under the chin it would read as a beard.
            if (look.longHair && !(y > Size * 0.58f && std::abs(x - c) < Size * 0.16f))
                p = Mix(p, look.hair, Ellipse(x, y, c, Size * 0.50f, Size * 0.25f, Size * 0.28f));
            // Head.
            p = Mix(p, look.skin, Ellipse(x, y, c, Size * 0.45f, Size * 0.19f, Size * 0.22f));
            // Hair on top.
            float hair = Ellipse(x, y, c, Size * 0.33f, Size * 0.21f, Size * 0.13f);
            if (y > Size * 0.36f) hair = 0;
            p = Mix(p, look.hair, hair);
            // Eyes and smile.
            const Pixel dark{40, 30, 30, 255};
            p = Mix(p, dark, Disc(x, y, c - Size * 0.07f, Size * 0.45f, Size * 0.022f));
            p = Mix(p, dark, Disc(x, y, c + Size * 0.07f, Size * 0.45f, Size * 0.022f));
            const float smile = Ellipse(x, y, c, Size * 0.53f, Size * 0.07f, Size * 0.035f);
            if (y > Size * 0.53f) p = Mix(p, Pixel{170, 60, 60, 255}, smile);
            p.a = static_cast<std::uint8_t>(std::lround(255 * round));
            texture->SetPixel(px, py, p);
        }
    }
    texture->Touch();
    return texture;
}

std::vector<std::shared_ptr<Platform::Rendering::Sprite>> DrawSet(int count) {
    std::vector<std::shared_ptr<Platform::Rendering::Sprite>> set;
    for (int i = 0; i < count; ++i)
        set.push_back(Platform::Rendering::Sprite::Whole(Draw(i)));
    return set;
}

} // namespace BotAvatars
