/*
 * Builds the shared pieces of the full-screen canvases: the felt background, the header bar,
 * buttons, labels, toggles and the slider. Each function creates its objects under the parent it
 * is given and returns a reference to the new object or control, so the caller can adjust it or
 * wire it up. Sprites for the pills, boxes and slider are drawn for the requested size, while the
 * felt is drawn once and shared by the screens. Parts that are only decoration give up raycasts so
 * that they do not take clicks meant for the control around them.
 */
#include "Scripts/Screens/Canvas/ScreenLook.h"

#include <algorithm>
#include <cmath>

#include "Platform/Rendering/Texture.h"
#include "Platform/UI/DefaultControls.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Scripts/UI/Elements/PlayerToggle.h"
#include "Scripts/UI/Money/Coin.h"

namespace Screens::Canvas::ScreenLook {

namespace {

namespace Look = UI::Popups::PopupLook;
namespace Controls = Platform::UI::DefaultControls;

// The card-table felt: green, lighter in the middle, dark at the edges, with a fine weave.
std::shared_ptr<Platform::Rendering::Sprite> Felt() {
    // The static is initialised on the first call only, so the per-pixel loop runs once and later
    // screens get the same sprite.
    static const auto sprite = [] {
        constexpr int w = 480, h = 270;
        auto texture = Platform::Rendering::Texture::Create(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Offsets from the middle scaled to about -1..1 on both axes, so the shading is an
                // ellipse that follows the texture's shape instead of a circle.
                float dx = (x - w / 2.f) / (w / 2.f), dy = (y - h / 2.f) / (h / 2.f);
                float d = std::sqrt(dx * dx * 0.8f + dy * dy);
                // Brightness falls with the squared distance. The middle gets 1.05, the middle of
                // the left edge (d * d = 0.8) gets 0.61, and a corner (d * d = 1.8) would get 0.06
                // but is held at 0.35, so the corners never go black.
                float light = std::clamp(1.05f - 0.55f * d * d, 0.35f, 1.1f);
                // Two sets of diagonals: every fourth one is lightened, and every sixth one in the
                // other direction is darkened; where they cross, the sum is 0.005. Adding 400
                // keeps the left side of the remainder positive, since x - y goes down to -269.
                float weave = ((x + y) % 4 == 0 ? 0.025f : 0.f) + ((x - y + 400) % 6 == 0 ? -0.02f : 0.f);
                texture->SetPixel(x, y,
                                  {Color::ToByte((0.07f + weave) * light), Color::ToByte((0.36f + weave) * light),
                                   Color::ToByte((0.20f + weave) * light), 255});
            }
        texture->Touch();
        return Platform::Rendering::Sprite::Whole(texture);
    }();
    return sprite;
}

} // namespace

Platform::SceneObject& Screen(Platform::SceneObject& parent, std::string name) {
    auto& screen = Controls::CreateRect(parent, std::move(name));
    screen.GetRectTransform()->Stretch();
    // Created before anything the caller adds, so the felt comes first among the screen's children
    // and the rest is drawn over it.
    auto& felt = Controls::CreateImage(screen, "Background", Color::White());
    felt.sprite = Felt();
    felt.GameObject().GetRectTransform()->Stretch();
    return screen;
}

Platform::SceneObject& Header(Platform::SceneObject& screen, const std::string& title) {
    auto& bar = Controls::CreateImage(screen, "Header", Color{0.02f, 0.06f, 0.05f, 0.72f});
    bar.raycastTarget = false;
    // Held to the screen's top edge, however the screen is shortened (a banner below it).
    auto* rect = bar.GameObject().GetRectTransform();
    rect->SetAnchors({0, 1}, {1, 1});
    rect->pivot = {0.5f, 1};
    rect->anchoredPosition = {0, 0};
    // With the anchors spread across the parent's width, a zero x adds nothing to that width: the
    // bar is as wide as the screen, and only its height is fixed.
    rect->sizeDelta = {0, Layout::headerHeight};
    auto& line = Controls::CreateImage(bar.GameObject(), "Edge", Gold.WithAlpha(0.55f), Layout::headerEdge.position,
                                       Layout::headerEdge.size);
    line.raycastTarget = false;
    // An empty title creates no text object at all; the bar and its edge line remain.
    if (!title.empty()) {
        auto& text = Controls::CreateText(bar.GameObject(), "Title", title, Layout::headerTitleFont,
                                          Layout::headerTitle.position, Layout::headerTitle.size);
        text.fontStyle = Platform::Rendering::FontStyle::Bold;
        text.color = Look::TitleColor;
        text.raycastTarget = false;
    }
    return bar.GameObject();
}

Platform::UI::Button& BackButton(Platform::SceneObject& header, const std::string& label) {
    return Look::Button(header, "BackToMenu", label, Layout::backButton.position, Layout::backButton.size,
                        Look::NeutralColor);
}

Platform::UI::Button& BigButton(Platform::SceneObject& parent, std::string name, const std::string& label,
                                const std::string& hint, Platform::Vector2 position, Platform::Vector2 size,
                                Color color) {
    auto& button = Look::Button(parent, std::move(name), label, position, size, color);
    // The label was made inside Look::Button, so it has to be looked up before it can be enlarged.
    // If none is found, the button is still returned, with its hint if one was given.
    auto* text = button.GameObject().GetComponentInChildren<Platform::UI::Text>(true);
    if (text) {
        text->fontSize = Layout::bigButtonFont;
        // Only a button with a hint has its label raised; alone, the label keeps the place
        // Look::Button gave it. Both shifts are shares of the button's height, so the two lines
        // spread apart on taller buttons.
        if (!hint.empty()) text->GameObject().SetLocalPosition({0, size.y * Layout::bigButtonLabelRise});
    }
    if (!hint.empty()) {
        auto& small = Controls::CreateText(button.GameObject(), "Hint", hint, Layout::bigButtonHintFont,
                                           {0, -size.y * Layout::bigButtonHintDrop},
                                           {size.x - Layout::bigButtonHintInset, Layout::bigButtonHintHeight});
        small.color = Color{1, 1, 1, 0.8f};
        small.raycastTarget = false;
    }
    return button;
}

Platform::UI::Text& Label(Platform::SceneObject& parent, const std::string& text, int fontSize,
                          Platform::Vector2 position, Platform::Vector2 size, Platform::UI::TextAnchor alignment) {
    auto& label = Controls::CreateText(parent, "Label", text, fontSize, position, size);
    label.color = Look::BodyColor;
    label.alignment = alignment;
    label.raycastTarget = false;
    return label;
}

Platform::UI::Toggle& ChoiceToggle(Platform::SceneObject& parent, std::string name, const std::string& label,
                                   Platform::Vector2 position, Platform::Vector2 size) {
    auto& object = Controls::CreateRect(parent, std::move(name), position, size);
    int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
    auto& back = object.AddComponent<Platform::UI::Image>();
    // A corner radius of half the height makes the ends half circles: a 120 by 60 toggle gets a
    // radius of 30. The lit sprite below uses the same size and radius so that it covers this one
    // exactly.
    back.sprite = Look::RoundedRect(w, h, h / 2, Color::FromRgba8(20, 30, 44), Color{1, 1, 1, 0.25f}, 3);
    auto& toggle = object.AddComponent<Platform::UI::Toggle>();
    toggle.targetGraphic = Platform::RefOf<Platform::UI::Graphic>(&back);
    auto& lit = Controls::CreateImage(object, "Checkmark", Color::White(), {}, size);
    lit.sprite = Look::RoundedRect(w, h, h / 2, Look::ConfirmColor, Gold, 4);
    lit.raycastTarget = false;
    lit.SetEnabled(false); // the toggle shows it once it is on
    toggle.graphic = Platform::RefOf<Platform::UI::Graphic>(&lit);
    // Added after the lit pill, so the label stays readable on top of it when the toggle is on.
    auto& text =
        Controls::CreateText(object, "Text", label, static_cast<int>(size.y * Layout::choiceFontShare), {}, size);
    text.fontStyle = Platform::Rendering::FontStyle::Bold;
    text.raycastTarget = false;
    return toggle;
}

Platform::UI::Toggle& CheckToggle(Platform::SceneObject& parent, std::string name, const std::string& label,
                                  Platform::Vector2 position) {
    auto& object = Controls::CreateRect(parent, std::move(name), position, Layout::checkRow);
    auto& box = Controls::CreateImage(object, "Box", Color::White(), Layout::checkBox.position, Layout::checkBox.size);
    const int side = static_cast<int>(Layout::checkBox.size.x);
    box.sprite = Look::RoundedRect(side, side, Layout::checkBoxRadius, Color::FromRgba8(20, 30, 44), Gold, 3);
    auto& toggle = object.AddComponent<Platform::UI::Toggle>();
    toggle.targetGraphic = Platform::RefOf<Platform::UI::Graphic>(&box);
    auto& check =
        Controls::CreateText(box.GameObject(), "Checkmark", "✔", Layout::checkMarkFont, {}, Layout::checkBox.size);
    check.color = Gold;
    check.raycastTarget = false;
    check.SetEnabled(false); // the toggle shows it once it is on
    toggle.graphic = Platform::RefOf<Platform::UI::Graphic>(&check);
    // The whole row takes the click.
    auto& hit = object.AddComponent<Platform::UI::Image>();
    // Fully transparent, this image is there only to give the row an area that receives the
    // pointer; the box remains the target graphic. The label can lie over it because Label turns
    // its own raycasts off.
    hit.color = Color::Clear();
    Label(object, label, Layout::checkLabelFont, Layout::checkLabel.position, Layout::checkLabel.size,
          Platform::UI::TextAnchor::MiddleLeft);
    return toggle;
}

Platform::UI::ToggleGroup& TableSizes(Platform::SceneObject& parent, Platform::Vector2 position) {
    auto& group = Row(parent, "PlayerCount", {position, Layout::tableSizes}, Layout::tableSizesSpacing)
                      .AddComponent<Platform::UI::ToggleGroup>();
    // Table sizes run from 2 to 4 players; the upper end matches the four seats the search screen
    // builds, so raising it needs more seats there.
    for (int count = 2; count <= 4; ++count) {
        auto& toggle = ChoiceToggle(group.GameObject(), "Players" + std::to_string(count), std::to_string(count), {},
                                    Layout::tableSizePill);
        toggle.GameObject().AddComponent<PlayerToggle>(count);
        toggle.SetGroup(&group);
        // Exactly one pill, the one for two players, starts on. Listeners are not told of this
        // preset, so code that needs the first choice must read it from the toggles.
        toggle.SetIsOnWithoutNotify(count == 2);
    }
    return group;
}

Platform::UI::Slider& CoinSlider(Platform::SceneObject& parent, std::string name, Platform::Vector2 position,
                                 Platform::Vector2 size) {
    auto& slider = Controls::CreateSlider(parent, std::move(name), position, size);
    int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
    auto* track = slider.GameObject().GetComponent<Platform::UI::Image>();
    // White leaves the sprite's own colours untinted; the fill and the handle are reset for the
    // same reason.
    track->color = Color::White();
    track->sprite = Look::RoundedRect(w, h, h / 2, Color::FromRgba8(14, 22, 32), Color{1, 1, 1, 0.25f}, 2);
    // The fill and the handle are optional parts of a slider: one that is absent is skipped and
    // the rest is still styled.
    if (auto* fill = slider.fillRect.Get())
        if (auto* image = fill->GameObject().GetComponent<Platform::UI::Image>()) {
            image->color = Color::White();
            image->sprite = Look::RoundedRect(w, h, h / 2, Amber, Gold, 2);
        }
    if (auto* handle = slider.handleRect.Get()) {
        // The handle is sized from the slider's height alone, so a longer slider does not get a
        // bigger coin.
        handle->sizeDelta = Platform::Vector2::Scale({size.y, size.y}, Layout::coinHandleShare);
        if (auto* image = handle->GameObject().GetComponent<Platform::UI::Image>()) {
            image->color = Color::White();
            image->sprite = UI::Money::Coin::SpinFrames().front();
            // Keeps the coin round even if the handle's rectangle is not square.
            image->preserveAspect = true;
        }
    }
    return slider;
}

} // namespace Screens::Canvas::ScreenLook
