// Pictures drawn by our own code (Paint), nine-slice images, and what a zero scale does to drawing and
// hit-testing.
#include <gtest/gtest.h>

#include "Platform/Rendering/Paint.h"
#include "Platform/Rendering/Renderer.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "TestSupport/UiFixture.h"

using namespace Platform;
using namespace Platform::UI;
using Platform::Rendering::Color;
using Platform::Rendering::Pixel;
namespace DC = Platform::UI::DefaultControls;
namespace Paint = Platform::Rendering::Paint;

namespace {

// One canvas unit is one pixel of a 640x360 surface.
class DrawingTests : public TestSupport::UiFixture {
protected:
    DrawingTests() : UiFixture(640, 360) { Canvas::SetReferenceResolution({640, 360}); }
    // y counts up from the bottom, as in the canvas positions used below, so PixelAt(0, 0) reads
    // surface row 359.
    Pixel PixelAt(int x, int y) { return backend->Surface()->ReadPixel(x, 359 - y); }
    // The limits leave room for small blending and rounding differences.
    static bool IsRed(Pixel p) { return p.r > 200 && p.g < 60 && p.b < 60; }
    static bool IsBlue(Pixel p) { return p.b > 200 && p.r < 60 && p.g < 60; }
};

// 12x12: a red frame 4 pixels wide around a blue centre.
std::shared_ptr<Rendering::Sprite> FramedSprite() {
    // 12 pixels are a 4-pixel border, a 4-pixel centre and a 4-pixel border. The sprite's border
    // matches the painted frame, so the slice lines fall exactly where red meets blue.
    auto t = Rendering::Texture::Create(12, 12);
    Paint::FillRect(*t, 0, 0, 12, 12, Color::Red());
    Paint::FillRect(*t, 4, 4, 4, 4, Color::Blue());
    auto sprite = Rendering::Sprite::Whole(t);
    sprite->border = {4, 4, 4, 4};
    return sprite;
}

// The popup is created after the button and fills the surface, so at full scale it takes the
// click. The scale is set on the popup and not on the red cover, which shows that a child follows
// its parent's scale both in drawing and in hit-testing.
TEST_F(DrawingTests, AZeroScalePopupOverAButtonIsNeitherDrawnNorHit) {
    auto& button = DC::CreateButton(*canvas, "Button", "OK", {}, {240, 80});
    int clicks = 0;
    auto clicked = button.OnClick().Subscribe([&] { ++clicks; });
    auto& popup = DC::CreateRect(*canvas, "Popup", {}, {640, 360});
    auto& cover = DC::CreateImage(popup, "Cover", Color::Red(), {}, {640, 360});
    popup.GetTransform().localScale = {0, 0};
    Click({320, 180});
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(IsRed(PixelAt(320, 180)));
    // A zero scale has no inverse, so a screen point cannot be mapped back to one local point. The
    // answer has to be false even for the popup's very centre.
    EXPECT_FALSE(cover.GameObject().GetRectTransform()->ContainsWorldPoint({320, 180}));

    popup.GetTransform().localScale = {1, 0}; // flat in one direction is as flat
    Click({320, 180});
    EXPECT_EQ(clicks, 2);

    popup.GetTransform().localScale = {1, 1}; // open: it covers the button
    Click({320, 180});
    // Still 2: the open popup took this click.
    EXPECT_EQ(clicks, 2);
    EXPECT_TRUE(IsRed(PixelAt(320, 180)));
}

TEST_F(DrawingTests, ASlicedImageKeepsItsBorderWhateverItsSize) {
    auto sprite = FramedSprite();
    // Each strip starts at x = 20 and is 60 units high, so the rows 50, 150, 250 and 320 used
    // below cut through Narrow, Wide, Hollow and Squeezed.
    auto make = [&](const char* name, float y, float width) -> Image& {
        auto& image = Place(DC::CreateImage(*canvas, name, Color::White()), 20, y, width, 60);
        image.sprite = sprite;
        image.type = Image::Type::Sliced;
        image.pixelsPerUnitMultiplier = 0.25f; // a texture pixel is 4 units: the border is 16 units
        return image;
    };
    make("Narrow", 20, 100);
    make("Wide", 120, 560);
    auto& hollow = make("Hollow", 220, 200);
    hollow.fillCenter = false;
    // Two borders of 16 units need 32, but the strip is 20 wide and spans x 20 to 40, so the
    // borders have to shrink to fit.
    auto& squeezed = make("Squeezed", 290, 20); // narrower than its two borders
    (void)squeezed;
    auto& rounded = Place(DC::CreateImage(*canvas, "Rounded", Color::FromRgba8(250, 240, 200)), 300, 10, 320, 200);
    // The panel's white fill is multiplied by the image's colour, so its middle comes out as
    // exactly 250, 240, 200.
    rounded.sprite = Paint::RoundedPanel(30, Color::White(), Color::FromRgba8(90, 60, 20), 4);
    rounded.type = Image::Type::Sliced;
    StepFrames(1);
    for (int row : {50, 150}) {
        // Walks right from the left edge until the red ends. 20 + 16 = 36 for both the 100 and the
        // 560 wide image; plain stretching would make the narrow one's border about 33 units (100
        // * 4 / 12) and the wide one's about 187.
        int x = 20;
        while (IsRed(PixelAt(x, row)))
            ++x;
        EXPECT_EQ(x, 36) << row;
        EXPECT_TRUE(IsBlue(PixelAt(x + 1, row)));
    }
    EXPECT_TRUE(IsRed(PixelAt(21, 250)));
    EXPECT_FALSE(IsRed(PixelAt(120, 250)) || IsBlue(PixelAt(120, 250))); // the background shows through
    // x = 24 and x = 36 lie near the two ends of the squeezed strip, and both show border. x = 41,
    // checked last, is just past its right end, so the borders did not spill over.
    EXPECT_TRUE(IsRed(PixelAt(24, 320)) && IsRed(PixelAt(36, 320)));
    // The rounded panel keeps its 30-unit corners at 320x200: the corner is cut, the edge is outlined.
    EXPECT_EQ(PixelAt(302, 12), PixelAt(0, 0));
    // One unit above the panel's lower edge, inside the 4-unit outline.
    EXPECT_LT(PixelAt(460, 11).r, 120);
    EXPECT_EQ(PixelAt(460, 110), (Pixel{250, 240, 200, 255}));
    EXPECT_FALSE(IsRed(PixelAt(41, 320)) || IsBlue(PixelAt(41, 320)));
}

TEST(Paint, ShapesBlendWithSoftEdges) {
    auto t = Rendering::Texture::Create(40, 40);
    Paint::FillRoundedRect(*t, 0, 0, 40, 40, 10, Color::White());
    EXPECT_EQ(t->GetPixel(0, 0).a, 0);     // outside the corner's arc
    EXPECT_EQ(t->GetPixel(20, 20).a, 255); // inside
    EXPECT_EQ(t->GetPixel(0, 20).a, 255);  // on a straight edge
    // Half black over white is 255 * 0.5 = 127.5, rounded to 128; the pixel stays opaque.
    Paint::Blend(*t, 20, 20, Color::Black(), 0.5f);
    EXPECT_EQ(t->GetPixel(20, 20), (Pixel{128, 128, 128, 255}));
    Paint::Blend(*t, -1, 99, Color::Black()); // off the texture: ignored

    auto ring = Rendering::Texture::Create(40, 40);
    Paint::StrokeCircle(*ring, 20, 20, 20, 4, Color::Red());
    EXPECT_EQ(ring->GetPixel(20, 20).a, 0);
    // This pixel's centre is about 18.5 from the circle's centre, inside the stroke, while the
    // middle stays clear.
    EXPECT_EQ(ring->GetPixel(20, 1).a, 255);
    // The middle was fully transparent, so the disc's colour must arrive unmixed.
    Paint::FillCircle(*ring, 20, 20, 5, Color::Blue());
    EXPECT_EQ(ring->GetPixel(20, 20), (Pixel{0, 0, 255, 255}));
}

TEST(Paint, TextIsBlittedInItsInk) {
    if (!Rendering::Fonts::Available()) GTEST_SKIP() << "no DejaVu font installed";
    auto t = Rendering::Texture::Create(80, 40);
    Paint::BlitText(*t, "Ж♠", 30, Color::Red(), 40, 20);
    // Counts solid red pixels rather than comparing shapes, so small differences in how glyphs are
    // drawn do not matter.
    int ink = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 80; ++x)
            ink += t->GetPixel(x, y).a > 128 && t->GetPixel(x, y).r > 200 ? 1 : 0;
    EXPECT_GT(ink, 50);
}

TEST(Paint, ARegionCopyIsClampedToItsTexture) {
    auto t = Rendering::Texture::Create(10, 10);
    t->SetPixel(9, 9, {1, 2, 3, 4});
    t->SetPixel(5, 6, {9, 9, 9, 9});
    // From 5 to the edge at 10 leaves 5 pixels each way. Positions shift by the start: (9, 9)
    // becomes (4, 4) and (5, 6) becomes (0, 1).
    auto copy = Paint::CopyRegion(*t, 5, 5, 100, 100);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->Width(), 5);
    EXPECT_EQ(copy->Height(), 5);
    EXPECT_EQ(copy->GetPixel(4, 4), (Pixel{1, 2, 3, 4}));
    EXPECT_EQ(copy->GetPixel(0, 1), (Pixel{9, 9, 9, 9}));
    // Column 10 is past the last one, 9, so nothing is left to copy; a width of zero gives null in
    // the same way.
    EXPECT_EQ(Paint::CopyRegion(*t, 10, 0, 5, 5), nullptr);
    EXPECT_EQ(Paint::CopyRegion(*t, 0, 0, 0, 5), nullptr);
    // Columns -3 to 0 are asked for and only column 0 exists, so the width is 1.
    EXPECT_EQ(Paint::CopyRegion(*t, -3, -3, 4, 4)->Width(), 1);
}

TEST(Paint, ARoundedPanelIsMadeOncePerLookWithItsRadiusAsBorder) {
    // Compares pointers: the same arguments return the same sprite, so a caller that changes it
    // changes it for others too.
    auto a = Paint::RoundedPanel(12, Color::White(), Color::Black(), 2);
    EXPECT_EQ(a, Paint::RoundedPanel(12, Color::White(), Color::Black(), 2));
    EXPECT_NE(a, Paint::RoundedPanel(12, Color::White()));
    EXPECT_EQ(a->border, (Rendering::SpriteBorder{12, 12, 12, 12}));
    // Two 12-pixel corners and a 2-pixel middle to stretch: 12 * 2 + 2 = 26.
    EXPECT_EQ(a->texture->Width(), 26);
    EXPECT_EQ(a->texture->GetPixel(13, 0), (Pixel{0, 0, 0, 255}));
    EXPECT_EQ(a->texture->GetPixel(13, 13), (Pixel{255, 255, 255, 255}));
    EXPECT_THROW(Paint::RoundedPanel(0, Color::White()), System::ArgumentOutOfRangeException);
    // An outline as wide as the radius is refused, as is a radius of zero.
    EXPECT_THROW(Paint::RoundedPanel(4, Color::White(), Color::Black(), 4), System::ArgumentOutOfRangeException);
}

} // namespace
