#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Platform/Rendering/CardPainter.h"
#include "Platform/Rendering/Fonts.h"
#include "Platform/Rendering/Paint.h"
#include "Platform/Rendering/Renderer.h"
#include "Platform/Tweening/Tweens.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"
#include "TestSupport/UiFixture.h"

using namespace Platform;
using namespace Platform::UI;
using Platform::Rendering::Color;
using Platform::Rendering::Pixel;
namespace DC = Platform::UI::DefaultControls;

namespace {

// 640x360 pixels for a 640x360 canvas: one canvas unit is one pixel, y flipped.
class RenderTests : public TestSupport::UiFixture {
protected:
    RenderTests() : UiFixture(640, 360) { Canvas::SetReferenceResolution({640, 360}); }
    Rendering::Renderer& Surface() { return *backend->Surface(); }
    // A pixel by canvas coordinates (y up).
    Pixel At(int x, int y) { return Surface().ReadPixel(x, 359 - y); }
    int CountBright(int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (At(x, y).r > 200 && At(x, y).g > 200) ++n;
        return n;
    }
};

TEST_F(RenderTests, ASmallSceneIsDrawnSavedAsPngAndReadBack) {
    ASSERT_TRUE(Rendering::Fonts::Available());
    auto& panel = Place(DC::CreateImage(*canvas, "Panel", Color::FromRgba8(200, 30, 30)), 10, 10, 300, 120);
    auto& text = Place(DC::CreateText(panel.GameObject(), "Hello", "Привет ♠♥♦♣", 40), 0, 0, 300, 120);
    text.color = Color::White();

    // Green upper-left and lower-right quarters, blue the others.
    auto checker = Rendering::Texture::Create(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            checker->SetPixel(x, y, (x < 2) == (y < 2) ? Pixel{0, 255, 0, 255} : Pixel{0, 0, 255, 255});
    auto& imageObject = canvas->CreateChild("Image");
    imageObject.AddComponent<RectTransform>();
    Place(imageObject.AddComponent<RawImage>(), 330, 10, 100, 100).texture = checker;

    auto& face = canvas->CreateChild("Face");
    face.AddComponent<RectTransform>();
    auto& faceImage = Place(face.AddComponent<RawImage>(), 450, 150, 100, 140);
    faceImage.texture = Rendering::CardPainter::Face("Д", "♥", Rendering::CardPainter::Red());
    auto& back = canvas->CreateChild("Back");
    back.AddComponent<RectTransform>();
    Place(back.AddComponent<RawImage>(), 330, 150, 100, 140).texture = Rendering::CardPainter::Back();
    StepFrames(1);

    EXPECT_EQ(At(20, 100), (Pixel{200, 30, 30, 255})) << "the panel";
    EXPECT_GT(CountBright(10, 10, 310, 130), 300) << "the letters";
    EXPECT_EQ(At(5, 5), (Pixel{0, 0, 0, 255})) << "the background";
    // Texture rows run down: the upper-left quarter (green) is drawn at the upper left.
    Pixel upperLeft = At(335, 105), lowerLeft = At(335, 15);
    EXPECT_GT(upperLeft.g, 200);
    EXPECT_GT(lowerLeft.b, 200);
    // The card face: white paper with red ink in the middle; the back: dark blue inside a white frame.
    Pixel paper = At(460, 280), ink = At(500, 220);
    EXPECT_GT(paper.r, 230);
    EXPECT_GT(paper.b, 230);
    EXPECT_GT(ink.r, 150);
    EXPECT_LT(ink.g, 90);
    Pixel navy = At(380, 220);
    EXPECT_LT(navy.r, 120);
    EXPECT_GT(navy.b, navy.r);
    EXPECT_EQ(At(451, 289), (Pixel{0, 0, 0, 255})) << "the face's rounded corner shows the background";

    std::string path = std::string(ZUZEZ_BUILD_DIR) + "/render-test.png";
    Surface().SavePng(path);
    auto loaded = Rendering::Texture::Load(path);
    ASSERT_EQ(loaded->Width(), 640);
    EXPECT_EQ(loaded->GetPixel(20, 359 - 100), (Pixel{200, 30, 30, 255}));
}

TEST_F(RenderTests, TextIsRasterisedOnlyWhenItChanges) {
    auto& text = Place(DC::CreateText(*canvas, "T", "Козырь", 30), 0, 0, 300, 60);
    StepFrames(1);
    auto before = Rendering::Fonts::RasterizeCount();
    text.color = Color::Red(); // colour is applied when drawing
    StepFrames(5);
    EXPECT_EQ(Rendering::Fonts::RasterizeCount(), before);
    text.text = "Бито";
    StepFrames(2);
    EXPECT_EQ(Rendering::Fonts::RasterizeCount(), before + 1);
}

TEST_F(RenderTests, MasksClipGroupsFadeAndHigherCanvasesCover) {
    auto& mask = Place(DC::CreateImage(*canvas, "Mask", Color::Clear()), 100, 100, 100, 100);
    mask.GameObject().AddComponent<RectMask2D>();
    Place(DC::CreateImage(mask.GameObject(), "Wide", Color::Green()), -100, 0, 300, 100);
    auto& faded = Place(DC::CreateImage(*canvas, "Faded", Color::White()), 300, 100, 50, 50);
    faded.GameObject().AddComponent<CanvasGroup>().alpha = 0.5f;
    auto& top = DC::CreateCanvas(Engine().GetScene(), "Top", 1);
    Place(DC::CreateImage(top.GameObject(), "Cover", Color::Blue()), 400, 100, 50, 50);
    Place(DC::CreateImage(*canvas, "Under", Color::Red()), 400, 100, 50, 50);
    StepFrames(1);
    EXPECT_EQ(At(150, 150).g, 255);
    EXPECT_EQ(At(50, 150), (Pixel{0, 0, 0, 255})) << "clipped away";
    EXPECT_NEAR(At(325, 125).r, 128, 2);
    EXPECT_EQ(At(425, 125), (Pixel{0, 0, 255, 255}));
}

TEST_F(RenderTests, ATextureDrawnAtASteadySmallerSizeKeepsOneScaledCopyThatLooksTheSame) {
    auto face = Rendering::CardPainter::Face("7", "♣", Rendering::CardPainter::Black());
    auto& o = canvas->CreateChild("Card");
    o.AddComponent<RectTransform>();
    Place(o.AddComponent<RawImage>(), 100, 100, 50, 70).texture = face;
    // An unchanged picture is not drawn again; here every frame is made to draw, as after an expose.
    auto redraw = [this](int frames) {
        for (int i = 0; i < frames; ++i) {
            Surface().Invalidate();
            StepFrames(1);
        }
    };
    redraw(1); // drawn scaled
    Pixel first = At(125, 135), corner = At(105, 165), paper = At(140, 135);
    auto uploads = Surface().Uploads(), copies = Surface().Copies();
    redraw(2);
    EXPECT_EQ(Surface().Copies(), copies) << "not yet: the size has not held for long";
    redraw(1); // the size held: a copy at that size is made
    EXPECT_EQ(Surface().Copies(), copies + 1);
    redraw(3);
    EXPECT_EQ(Surface().Copies(), copies + 1);
    EXPECT_EQ(Surface().Uploads(), uploads) << "the texture itself went up once, long ago";
    EXPECT_NEAR(At(125, 135).r, first.r, 8);
    EXPECT_NEAR(At(125, 135).g, first.g, 8);
    EXPECT_EQ(At(140, 135), paper);
    // The copy is box-filtered, the first frame only bilinear: the corner's small letter may differ a little.
    EXPECT_NEAR(At(105, 165).r, corner.r, 24);
    EXPECT_NEAR(At(105, 165).g, corner.g, 24);
    auto changed = Rendering::Texture::Create(200, 280);
    for (int y = 0; y < 280; ++y)
        for (int x = 0; x < 200; ++x)
            changed->SetPixel(x, y, {0, 0, 255, 255});
    o.GetComponent<RawImage>()->texture = changed;
    StepFrames(3);
    EXPECT_EQ(At(125, 135), (Pixel{0, 0, 255, 255}));
}

TEST_F(RenderTests, ATurnedPictureThatHoldsStillIsDrawnFromACopyThatLooksTheSame) {
    auto stripes = Rendering::Texture::Create(60, 40);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x)
            stripes->SetPixel(x, y, x % 10 < 5 ? Pixel{250, 40, 40, 255} : Pixel{20, 200, 90, 160});
    auto& o = canvas->CreateChild("Turned");
    o.AddComponent<RectTransform>();
    Place(o.AddComponent<RawImage>(), 200, 150, 60, 40).texture = stripes;
    o.SetLocalRotation(17);
    auto frame = [this] {
        Surface().Invalidate();
        StepFrames(1);
        std::vector<Pixel> pixels;
        for (int y = 100; y < 260; ++y)
            for (int x = 150; x < 330; ++x)
                pixels.push_back(At(x, y));
        return pixels;
    };
    const auto direct = frame();
    for (int i = 0; i < 3; ++i)
        frame(); // the copy is made
    EXPECT_EQ(frame(), direct);
}

// A copy goes once a frame redraws where it was drawn without drawing it there; one lying outside what a
// frame redraws may still be on the screen and stays.
TEST_F(RenderTests, ACopyGoesOnceAFrameRedrawsItsPlaceWithoutItAndStaysOutsideWhatIsRedrawn) {
    auto stripes = Rendering::Texture::Create(60, 40);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x)
            stripes->SetPixel(x, y, x % 10 < 5 ? Pixel{250, 40, 40, 255} : Pixel{20, 200, 90, 255});
    auto turned = [&](const char* name, float x) -> SceneObject& {
        auto& o = canvas->CreateChild(name);
        o.AddComponent<RectTransform>();
        Place(o.AddComponent<RawImage>(), x, 150, 60, 40).texture = stripes;
        o.SetLocalRotation(17);
        return o;
    };
    auto& gone = turned("Gone", 100);
    turned("Staying", 450.25f); // not a whole pixel from the other (nor from its step aside): a copy of its own
    auto& blinker = Place(DC::CreateImage(*canvas, "Blinker", Color::White()), 300, 300, 20, 20);
    auto wholeFrames = [&] {
        for (int i = 0; i < 5; ++i) {
            Surface().Invalidate();
            StepFrames(1);
        }
    };
    wholeFrames();
    const auto copies = Surface().Copies();
    blinker.color = Color::Red();
    StepFrames(1); // redraws only around the blinker, away from both
    wholeFrames();
    EXPECT_EQ(Surface().Copies(), copies) << "both copies stayed";
    // Half a pixel aside and back: a frame redraws around both places each time.
    gone.GetRectTransform()->anchoredPosition += Platform::Vector2{0.5f, 0};
    StepFrames(1);
    gone.GetRectTransform()->anchoredPosition -= Platform::Vector2{0.5f, 0};
    StepFrames(1);
    wholeFrames();
    EXPECT_EQ(Surface().Copies(), copies + 1) << "the hidden picture's copy went and was made again";
}

// A frame in which nothing visible changed presents nothing; a change of colour, activity, text, a running
// tween, a texture's pixels or an expose draws again.
TEST_F(RenderTests, OnlyAFrameThatChangedSomethingPresents) {
    auto& image = Place(DC::CreateImage(*canvas, "Box", Color::FromRgba8(200, 30, 30)), 10, 10, 40, 40);
    auto& text = Place(DC::CreateText(*canvas, "Label", "a", 20), 100, 10, 100, 40);
    auto texture = Rendering::Texture::Create(2, 2);
    auto& raw = canvas->CreateChild("Raw");
    raw.AddComponent<RectTransform>();
    Place(raw.AddComponent<RawImage>(), 300, 10, 20, 20).texture = texture;
    StepFrames(1);
    auto presents = Surface().Presents();
    auto expect = [&](std::uint64_t more, const char* what) {
        StepFrames(1);
        presents += more;
        EXPECT_EQ(Surface().Presents(), presents) << what;
    };
    expect(0, "nothing changed");
    expect(0, "still nothing");
    image.color = Color::White();
    expect(1, "colour");
    image.GameObject().SetActive(false);
    expect(1, "activity");
    text.text = "b";
    expect(1, "text");
    texture->SetPixel(0, 0, {1, 2, 3, 255});
    expect(1, "pixels");
    Surface().Invalidate();
    expect(1, "expose");
    Tweening::LocalMove(text.GameObject(), {200, 10}, 0.5f);
    expect(0, "a new tween starts where its target is");
    expect(1, "tween step");
    expect(1, "tween step");
    StepFrames(60);
    presents = Surface().Presents();
    expect(0, "the tween ended");
}

// A frame that changes a few graphics draws again only the rectangle around them, what was under and over
// them included: the picture is the one a whole frame draws, for upright, turned and scaled pictures alike,
// moving over pictures that hold still (drawn from their copies).
TEST_F(RenderTests, AFrameRedrawsAroundWhatChangedAndLooksLikeAWholeFrame) {
    Place(DC::CreateImage(*canvas, "Ground", Color::FromRgba8(30, 90, 60)), 0, 0, 640, 360);
    auto& box = Place(DC::CreateImage(*canvas, "Box", Color::FromRgba8(240, 240, 240)), 10, 10, 60, 60);
    Place(DC::CreateImage(*canvas, "Glass", Color{0.2f, 0.2f, 0.9f, 0.5f}), 40, 30, 120, 40);
    auto& label = Place(DC::CreateText(*canvas, "Label", "Ход", 30), 200, 20, 120, 50);
    auto card = [&](const char* name, Rendering::Color ink, float x, float y, float degrees,
                    float scale) -> SceneObject& {
        auto& o = canvas->CreateChild(name);
        o.AddComponent<RectTransform>();
        auto& image = Place(o.AddComponent<RawImage>(), x, y, 75, 105);
        image.texture = Rendering::CardPainter::Face("К", "♦", ink);
        image.color = Color{1, 1, 1, 0.9f}; // blended over what is under it
        o.SetLocalRotation(degrees);
        o.SetLocalScale({scale, scale});
        return o;
    };
    auto& still = card("Still", Rendering::CardPainter::Red(), 300, 150, -11, 1);
    auto& turning = card("Turning", Rendering::CardPainter::Black(), 420, 120, 7, 1);
    auto& growing = card("Growing", Rendering::CardPainter::Red(), 470, 160, 0, 1.2f);
    auto& crossing = card("Crossing", Rendering::CardPainter::Black(), 200, 160, 23, 0.8f);
    (void)still;
    auto picture = [&] {
        std::vector<std::uint32_t> out;
        for (int y = 0; y < 360; ++y)
            for (int x = 0; x < 640; ++x) {
                Pixel p = At(x, y);
                out.push_back(static_cast<std::uint32_t>(p.r) << 24 | p.g << 16 | p.b << 8 | p.a);
            }
        return out;
    };
    for (int i = 0; i < 6; ++i) { // what holds still is drawn from its copies by now
        Surface().Invalidate();
        StepFrames(1);
    }
    // Cards in flight: each frame turns, scales or moves each of them (so none is drawn from a copy), over and
    // under the still one.
    struct Change {
        const char* what;
        float turn, scale;
        Platform::Vector2 move;
    };
    const Change changes[] = {
        {"a small step", 4.5f, 1.05f, {61.3f, 7.7f}},
        {"a fraction of a degree, a pixel", 0.3f, 1.04f, {1, -1}},
        {"back over the still card", -9, 0.9f, {-80.6f, 3.1f}},
        {"a large step", 33, 1.3f, {40, 20}},
    };
    box.GameObject().GetRectTransform()->anchoredPosition += Platform::Vector2{90, 0}; // from under the glass
    label.color = Color::FromRgba8(220, 30, 30);
    for (const Change& change : changes) {
        turning.SetLocalRotation(turning.LocalRotation() + change.turn);
        growing.SetLocalScale(growing.LocalScale() * change.scale);
        crossing.GetRectTransform()->anchoredPosition += change.move;
        crossing.SetLocalRotation(crossing.LocalRotation() - change.turn);
        auto presents = Surface().Presents();
        StepFrames(1);
        EXPECT_EQ(Surface().Presents(), presents + 1) << change.what;
        const auto partial = picture();
        Surface().Invalidate();
        StepFrames(1);
        EXPECT_TRUE(partial == picture()) << change.what;
    }
    EXPECT_EQ(At(15, 15).g, 90) << "the box's old place shows the ground again";
}

// Graphics that come, go or change places among the others (a card lifted onto the drag layer, a glow
// switched on) are drawn again where they are and where they were, not the whole picture; the picture is the
// one a whole frame draws.
TEST_F(RenderTests, AFrameWhereGraphicsCameWentOrChangedPlacesRedrawsAroundThem) {
    Place(DC::CreateImage(*canvas, "Ground", Color::FromRgba8(30, 90, 60)), 0, 0, 640, 360);
    auto& hand = canvas->CreateChild("Hand");
    hand.AddComponent<RectTransform>().Stretch();
    auto& layer = canvas->CreateChild("Layer");
    layer.AddComponent<RectTransform>().Stretch();
    std::vector<SceneObject*> cards;
    for (int i = 0; i < 4; ++i) {
        auto& o = hand.CreateChild("Card");
        o.AddComponent<RectTransform>();
        auto& image = Place(o.AddComponent<RawImage>(), 60.f + i * 50, 100, 75, 105);
        image.texture = Rendering::CardPainter::Face("7", "♣", Rendering::CardPainter::Black());
        image.color = Color{1, 1, 1, 0.8f};
        o.SetLocalRotation(i * 6.f - 9);
        cards.push_back(&o);
    }
    auto& glow = Place(DC::CreateImage(*canvas, "Glow", Color{1, 0.85f, 0.25f, 0.6f}), 400, 200, 120, 90);
    glow.GameObject().SetActive(false);
    auto picture = [&] {
        std::vector<std::uint32_t> out;
        for (int y = 0; y < 360; ++y)
            for (int x = 0; x < 640; ++x) {
                Pixel p = At(x, y);
                out.push_back(static_cast<std::uint32_t>(p.r) << 24 | p.g << 16 | p.b << 8 | p.a);
            }
        return out;
    };
    for (int i = 0; i < 12; ++i) { // the cards held still long enough for their copies (a few a frame)
        Surface().Invalidate();
        StepFrames(1);
    }
    struct Step {
        const char* what;
        std::function<void()> change;
    };
    const Step steps[] = {
        {"a graphic came", [&] { glow.GameObject().SetActive(true); }},
        {"a graphic went", [&] { glow.GameObject().SetActive(false); }},
        {"the first card to the front", [&] { cards[0]->SetSiblingIndex(3); }},
        {"the front card to the back", [&] { cards[0]->SetSiblingIndex(0); }},
        {"two neighbours swapped", [&] { cards[2]->SetSiblingIndex(1); }},
        {"a card under others onto the layer above them", [&] { cards[2]->SetParent(&layer, true); }},
        {"it moves there as one came and one went",
         [&] {
             cards[2]->GetRectTransform()->anchoredPosition += Platform::Vector2{30, 40};
             glow.GameObject().SetActive(true);
             cards[1]->SetActive(false);
         }},
        {"back into the hand, first",
         [&] {
             cards[2]->SetParent(&hand, true);
             cards[2]->SetSiblingIndex(0);
         }},
    };
    for (const Step& step : steps) {
        step.change();
        const auto presents = Surface().Presents();
        StepFrames(1);
        EXPECT_EQ(Surface().Presents(), presents + 1) << step.what;
        EXPECT_GT(Surface().PresentedRegions(), 0) << step.what;
        const auto partial = picture();
        Surface().Invalidate();
        StepFrames(1);
        EXPECT_EQ(Surface().PresentedRegions(), 0) << step.what;
        EXPECT_TRUE(partial == picture()) << step.what;
    }
}

// A picture held still for a few frames is drawn from a copy, which differs a little from it drawn anew: when
// the copy comes in a frame that redraws only a region across part of the picture, the rest of it must not
// stay as drawn before.
TEST_F(RenderTests, ACopyMadeWhileOnlyPartOfItsPictureIsRedrawnShowsWhole) {
    Place(DC::CreateImage(*canvas, "Ground", Color::FromRgba8(30, 90, 60)), 0, 0, 640, 360);
    auto& o = canvas->CreateChild("Card");
    o.AddComponent<RectTransform>();
    auto& card = Place(o.AddComponent<RawImage>(), 200.3f, 100.6f, 75, 105);
    card.texture = Rendering::CardPainter::Face("7", "♣", Rendering::CardPainter::Black());
    o.SetLocalRotation(17);
    o.SetActive(false);
    auto& glow = Place(DC::CreateImage(*canvas, "Glow", Color{1, 0.85f, 0.25f, 0.6f}), 250, 90, 60, 40);
    for (int i = 0; i < 2; ++i) {
        Surface().Invalidate();
        StepFrames(1);
    }
    auto picture = [&] {
        std::vector<std::uint32_t> out;
        for (int y = 0; y < 360; ++y)
            for (int x = 0; x < 640; ++x) {
                Pixel p = At(x, y);
                out.push_back(static_cast<std::uint32_t>(p.r) << 24 | p.g << 16 | p.b << 8 | p.a);
            }
        return out;
    };
    o.SetActive(true);
    StepFrames(1);
    // The glow pulses over the card's corner: each frame redraws around it, the card in part.
    const auto copies = Surface().Copies();
    for (int i = 0; i < 8 && Surface().Copies() == copies; ++i) {
        glow.color.a = 0.5f + 0.05f * static_cast<float>(i % 2);
        StepFrames(1);
    }
    ASSERT_GT(Surface().Copies(), copies) << "the card held still long enough for its copy";
    const auto partial = picture();
    Surface().Invalidate();
    StepFrames(1);
    EXPECT_TRUE(partial == picture());
    glow.color.a = 0.7f;
    StepFrames(1);
    EXPECT_GT(Surface().PresentedRegions(), 0) << "once made, the frames around the glow are partial again";
}

TEST_F(RenderTests, TheCanvasKeepsItsAspectInAnyOutput) {
    auto wide = Rendering::Renderer::CreateSoftware(800, 360); // wider than 16:9
    wide->SetCanvasSize({640, 360});
    EXPECT_FLOAT_EQ(wide->Scale(), 1);
    EXPECT_EQ(wide->CanvasToPixel({0, 0}), (Vector2{80, 360}));
    EXPECT_EQ(wide->PixelToCanvas({80, 0}), (Vector2{0, 360}));
}

} // namespace

// Drawn at a scale that splits canvas units across pixels (640x360 pixels for a 960x540 canvas).
class SeamTests : public TestSupport::UiFixture {
protected:
    SeamTests() : UiFixture(640, 360) { Canvas::SetReferenceResolution({960, 540}); }
    Rendering::Renderer& Surface() { return *backend->Surface(); }
    void Redraw(int frames) {
        for (int i = 0; i < frames; ++i) {
            Surface().Invalidate();
            StepFrames(1);
        }
    }
};

TEST_F(SeamTests, ASlicedPanelShowsItsFillAcrossEveryCellEdgeBeforeAndAfterItIsComposed) {
    const Pixel fill{40, 120, 220, 255};
    auto& panel = Place(DC::CreateImage(*canvas, "Pill", Color::White()), 101.3f, 200.7f, 517.9f, 91.1f);
    panel.sprite = Rendering::Paint::RoundedPanel(40, Color::FromRgba8(fill.r, fill.g, fill.b));
    panel.type = Image::Type::Sliced;
    for (int frames : {1, 5}) { // the cells drawn one by one, then the picture composed once
        Redraw(frames);
        const int y = 359 - static_cast<int>((200.7f + 45) * 2 / 3);
        for (int x = static_cast<int>(101.3f * 2 / 3) + 30; x < static_cast<int>(619.2f * 2 / 3) - 30; ++x)
            ASSERT_EQ(Surface().ReadPixel(x, y), fill) << "x " << x << " after " << frames << " frames";
    }
}

TEST_F(SeamTests, TwoTrianglesOfARotatedQuadBlendEachPixelOnce) {
    auto& quad = Place(DC::CreateImage(*canvas, "Half", Color::White().WithAlpha(0.5f)), 300, 150, 300, 240);
    quad.GameObject().GetTransform().localRotation = 30;
    Redraw(1);
    int lit = 0;
    for (int y = 0; y < 360; ++y) {
        int first = -1, last = -1;
        for (int x = 0; x < 640; ++x) {
            Pixel p = Surface().ReadPixel(x, y);
            if (p.r == 0) continue;
            ASSERT_NEAR(p.r, 128, 1) << "drawn twice at " << x << ", " << y;
            if (first < 0) first = x;
            last = x;
            ++lit;
        }
        for (int x = first; first >= 0 && x <= last; ++x)
            ASSERT_NE(Surface().ReadPixel(x, y).r, 0) << "a hole at " << x << ", " << y;
    }
    EXPECT_NEAR(lit, 300 * 240 * 4 / 9, 300 * 240 * 4 / 9 / 50);
}

TEST(FrameRegion, AFrameLimitedToARegionRepaintsOnlyThereAndTheNextWholeFrameEverything) {
    auto out = Rendering::Renderer::CreateSoftware(64, 36);
    ASSERT_TRUE(out->KeepsPicture());
    out->SetCanvasSize({64, 36});
    const Vector2 all[4] = {{0, 0}, {0, 36}, {64, 36}, {64, 0}};
    out->Clear(Color::Black());
    out->DrawQuad(all, Color::Red());
    out->Present();
    const Rect region{10, 10, 20, 10};
    out->SetFrameRegion(&region);
    out->Clear(Color::Black()); // under the opaque blue: not drawn
    out->DrawQuad(all, Color::Blue());
    out->SetClip(nullptr); // stays inside the region
    out->DrawQuad(all, Color::Blue());
    out->Present();
    EXPECT_EQ(out->ReadPixel(20, 20), (Pixel{0, 0, 255, 255})) << "inside";
    EXPECT_EQ(out->ReadPixel(2, 2), (Pixel{255, 0, 0, 255})) << "outside keeps the last frame";
    EXPECT_EQ(out->ReadPixel(40, 30), (Pixel{255, 0, 0, 255}));
    out->Clear(Color::Black()); // the region went with the present
    out->Present();
    EXPECT_EQ(out->ReadPixel(2, 2), (Pixel{0, 0, 0, 255}));
}
