/*
 * Draws the rounded pictures of the popups and builds their standard parts from scene objects.
 * Panels and buttons get their look from Rounded, which puts a stretchable sprite on an image,
 * while RoundedRect and SoftSpot paint textures pixel-exact and keep them in static maps, so equal
 * arguments give the same shared sprite. The part builders return the object they made, and wiring
 * up clicks is left to the caller.
 */
#include "Scripts/UI/Popups/PopupLook.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "Platform/Rendering/Paint.h"
#include "Platform/Tweening/Tweens.h"
#include "Platform/UI/DefaultControls.h"
#include "Platform/UI/LayoutGroup.h"
#include "Platform/UI/RectTransform.h"

namespace UI::Popups::PopupLook {

namespace DC = Platform::UI::DefaultControls;
using Platform::Rendering::Pixel;
using Platform::Rendering::Sprite;
using Platform::Rendering::Texture;

namespace {

std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

// Puts red in the top byte and alpha in the lowest, so opaque red is 0xFF0000FF. Each byte is
// widened before its shift, because a byte promotes to a signed int and a large one shifted by 24
// would reach the sign bit. Colours that round to the same bytes pack to the same number.
std::uint32_t Packed(Color c) {
    return static_cast<std::uint32_t>(Byte(c.r)) << 24 | static_cast<std::uint32_t>(Byte(c.g)) << 16 |
           static_cast<std::uint32_t>(Byte(c.b)) << 8 | Byte(c.a);
}

// Fades the backdrop in each time it is shown, so that the dim grows with the opening popup.
class FadeInOnEnable final : public Platform::Component {
public:
    FadeInOnEnable(Platform::UI::Image& image, float duration) : image(Platform::RefOf(&image)), duration(duration) {}

protected:
    // The first enable takes the image's alpha as the target, and later ones reuse it, because a
    // popup closed in mid-fade leaves a smaller alpha in the image. The running tween is killed
    // before the alpha is set to 0, so that two fades do not write to the same colour. With
    // BackdropColor the alpha goes from 0 to 0.55.
    void OnEnable() override {
        auto* target = image.Get();
        if (!target) return;
        if (alpha < 0) alpha = target->color.a;
        Platform::Tweening::Kill(*target);
        target->color.a = 0;
        Platform::Tweening::Fade(*target, alpha, duration);
    }

private:
    Platform::Ref<Platform::UI::Image> image;
    float duration;
    // Negative means that the target has not been read yet; no real alpha is below 0.
    float alpha = -1;
};

} // namespace

// The fill and the edge are painted into the sprite, so the image colour is set to white: any
// other tint would shift both of them. The sliced type stretches the middle and leaves the corners
// at their radius.
void Rounded(Platform::UI::Image& image, float radius, Color fill, Color edge, float edgeWidth) {
    image.color = Color::White();
    image.sprite = Platform::Rendering::Paint::RoundedPanel(radius, fill, edge, edgeWidth);
    image.type = Platform::UI::Image::Type::Sliced;
}

std::shared_ptr<Sprite> RoundedRect(int width, int height, int radius, Color fill, Color edge, int edgeWidth) {
    using Key = std::tuple<int, int, int, std::uint32_t, std::uint32_t, int>;
    // Lives until the program ends and holds a strong reference to each sprite, so a picture is
    // never painted twice, and never released either.
    static std::map<Key, std::shared_ptr<Sprite>> made;
    Key key{width, height, radius, Packed(fill), Packed(edge), edgeWidth};
    if (auto it = made.find(key); it != made.end()) return it->second;
    auto texture = Texture::Create(width, height);
    const float w = static_cast<float>(width), h = static_cast<float>(height), r = static_cast<float>(radius);
    const float e = static_cast<float>(edgeWidth);
    if (edgeWidth > 0) {
        Platform::Rendering::Paint::FillRoundedRect(*texture, 0, 0, w, h, r, edge);
        // The edge is what remains of the first, full shape around this smaller one. A 190 pixel
        // square with radius 95 and edge 5 gets an inner square of 180 at (5, 5) with radius 90,
        // which keeps the band equally wide round the corners. The max holds the radius at 0 when
        // the edge is thicker than the corner.
        Platform::Rendering::Paint::FillRoundedRect(*texture, e, e, w - 2 * e, h - 2 * e, std::max(r - e, 0.f), fill);
    } else {
        Platform::Rendering::Paint::FillRoundedRect(*texture, 0, 0, w, h, r, fill);
    }
    auto sprite = Sprite::Whole(std::move(texture));
    made.emplace(key, sprite);
    return sprite;
}

// The size is the whole key, because the spot is white and takes its colour from the image that
// shows it.
std::shared_ptr<Sprite> SoftSpot(int size) {
    static std::map<int, std::shared_ptr<Sprite>> made;
    if (auto it = made.find(size); it != made.end()) return it->second;
    auto texture = Texture::Create(size, size);
    const float half = static_cast<float>(size) / 2;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Measures from the pixel's centre, in units of half the size, which keeps the spot
            // symmetric: at size 4 the columns lie at -0.75, -0.25, 0.25 and 0.75.
            float dx = (static_cast<float>(x) + 0.5f - half) / half, dy = (static_cast<float>(y) + 0.5f - half) / half;
            // Falls from 1 at the centre to 0 at distance 1; the clamp clears the corners, which
            // lie farther out. Squaring softens the rim: halfway out t is 0.5 and the alpha byte
            // is 64.
            float t = std::clamp(1.f - std::sqrt(dx * dx + dy * dy), 0.f, 1.f);
            texture->SetPixel(x, y, Pixel{255, 255, 255, Byte(t * t)});
        }
    auto sprite = Sprite::Whole(std::move(texture));
    made.emplace(size, sprite);
    return sprite;
}

// The image is created with its final alpha, which FadeInOnEnable reads as its target, so the
// colour must be right before the first enable.
Features::UI::Generic::CloseZoneView& Backdrop(Platform::SceneObject& parent) {
    auto& image = DC::CreateImage(parent, "CloseZone", BackdropColor);
    image.GameObject().GetRectTransform()->Stretch();
    image.GameObject().AddComponent<FadeInOnEnable>(image, 0.25f);
    return image.GameObject().AddComponent<Features::UI::Generic::CloseZoneView>();
}

Platform::SceneObject& Panel(Platform::SceneObject& parent, std::string name, Platform::Vector2 size,
                             Platform::Vector2 position) {
    // The returned object is a bare rectangle; the shadow and the face are its children, and
    // content added later joins them as siblings. A 900x760 panel gets a 916x776 shadow.
    auto& panel = DC::CreateRect(parent, std::move(name), position, size);
    auto& shadow = DC::CreateImage(panel, "Shadow", Color::White(), Layout::shadowOffset,
                                   {size.x + Layout::shadowGrow, size.y + Layout::shadowGrow});
    Rounded(shadow, Layout::shadowRadius, Color{0, 0, 0, 0.45f});
    // The shadow sticks out past the face, and a touch on that rim should reach what lies behind
    // it.
    shadow.raycastTarget = false;
    auto& face = DC::CreateImage(panel, "Face", Color::White(), {}, size);
    Rounded(face, Layout::faceRadius, PanelFill, PanelEdge, Layout::faceEdge);
    return panel;
}

// The distance from the top is turned into an offset from the centre: on a panel 760 high with the
// default 70 the title sits at 380 - 70 = 310. The panel must already have its final size, as the
// title does not follow a later change.
Platform::UI::Text& Title(Platform::SceneObject& panel, std::string text, float fromTop) {
    float height = panel.GetRectTransform()->Size().y;
    auto& title = DC::CreateText(panel, "Title", std::move(text), Layout::titleFont, {0, height / 2 - fromTop},
                                 {panel.GetRectTransform()->Size().x - Layout::titleInset, Layout::titleHeight});
    title.fontStyle = Platform::Rendering::FontStyle::Bold;
    title.color = TitleColor;
    title.raycastTarget = false;
    return title;
}

Platform::UI::Text& Body(Platform::SceneObject& parent, std::string text, int fontSize, Platform::Vector2 position,
                         Platform::Vector2 size) {
    auto& body = DC::CreateText(parent, "Text", std::move(text), fontSize, position, size);
    body.color = BodyColor;
    body.wrap = true;
    body.raycastTarget = false;
    return body;
}

namespace {

// Shared by Row and Column; Group can be any component with childAlignment and spacing.
template <class Group>
Platform::SceneObject& Lined(Platform::SceneObject& parent, std::string name, const Box& box, float spacing,
                             Platform::UI::TextAnchor alignment) {
    auto& line = DC::CreateRect(parent, std::move(name), box.position, box.size);
    auto& layout = line.AddComponent<Group>();
    layout.childAlignment = alignment;
    layout.spacing = spacing;
    return line;
}

} // namespace

Platform::SceneObject& Row(Platform::SceneObject& parent, std::string name, const Box& box, float spacing,
                           Platform::UI::TextAnchor alignment) {
    return Lined<Platform::UI::HorizontalLayoutGroup>(parent, std::move(name), box, spacing, alignment);
}

Platform::SceneObject& Column(Platform::SceneObject& parent, std::string name, const Box& box, float spacing,
                              Platform::UI::TextAnchor alignment) {
    return Lined<Platform::UI::VerticalLayoutGroup>(parent, std::move(name), box, spacing, alignment);
}

Platform::UI::Button& Button(Platform::SceneObject& parent, std::string name, std::string label,
                             Platform::Vector2 position, Platform::Vector2 size, Color color) {
    auto& button = DC::CreateButton(parent, std::move(name), std::move(label), position, size);
    auto* image = button.GameObject().GetComponent<Platform::UI::Image>();
    // A radius of half the height makes the ends full half circles: a button 96 high gets 48. The
    // image is used unchecked, so CreateButton has to put one on the button's own object.
    Rounded(*image, size.y / 2, color, Color{1, 1, 1, 0.35f}, 3);
    // This label hides the parameter of the same name, whose text has already been moved into the
    // button.
    if (auto* label = button.GameObject().GetComponentInChildren<Platform::UI::Text>()) {
        label->fontStyle = Platform::Rendering::FontStyle::Bold;
        label->color = Color::White();
        label->raycastTarget = false;
    }
    return button;
}

// On a 900x760 panel the centre lands at (404, 334). The button is 72 by 72, so its radius of 36
// makes it a circle, with 10 units left to the panel's edges.
Platform::UI::Button& CloseCross(Platform::SceneObject& panel) {
    auto size = panel.GetRectTransform()->Size();
    auto& cross = Button(panel, "Close", "✕", {size.x / 2 - Layout::crossInset, size.y / 2 - Layout::crossInset},
                         Layout::cross, NeutralColor);
    return cross;
}

} // namespace UI::Popups::PopupLook
