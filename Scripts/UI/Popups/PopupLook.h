#pragma once
// How the popups and the simple screens look: drawn panels, buttons and the dimmed backdrop, made once by
// code and shared. A popup's frame is put together from these by MakePopupFrame (PopupFrame.h) only.
#include <memory>
#include <string>

#include "Features/UI/Generic/CloseZoneView.h"
#include "Platform/Rendering/Color.h"
#include "Platform/Rendering/Sprite.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"

namespace UI::Popups::PopupLook {

using Platform::Rendering::Color;

// Where a part lies (its centre, from its parent's centre) and its size: a row of a screen's or popup's look
// table.
struct Box {
    Platform::Vector2 position, size;
};

// The shared parts' geometry on the 1920x1080 canvas.
struct Layout {
    // A panel's shadow: below and to the right of it, larger by `shadowGrow` each way.
    static constexpr Platform::Vector2 shadowOffset{8, -12};
    static constexpr float shadowGrow = 16, shadowRadius = 44, faceRadius = 36, faceEdge = 4;
    // The title across the panel's top, narrower than the panel by `titleInset`.
    static constexpr int titleFont = 52;
    static constexpr float titleInset = 160, titleHeight = 80;
    // The close cross, its centre this far in from the panel's top-right corner.
    static constexpr Platform::Vector2 cross{72, 72};
    static constexpr float crossInset = 46;
};

// The palette.
inline constexpr Color PanelFill = Color::FromRgba8(28, 36, 52);
inline constexpr Color PanelEdge = Color::FromRgba8(214, 178, 96);
inline constexpr Color TitleColor = Color::FromRgba8(246, 232, 196);
inline constexpr Color BodyColor = Color::FromRgba8(222, 226, 234);
inline constexpr Color ConfirmColor = Color::FromRgba8(46, 150, 88);
inline constexpr Color NeutralColor = Color::FromRgba8(72, 92, 128);
inline constexpr Color BackdropColor = Color{0, 0, 0, 0.55f};

// Makes `image` a rounded panel of its own size: a nine-slice picture shared by every image of the same look.
void Rounded(Platform::UI::Image& image, float radius, Color fill, Color edge = Color::Clear(), float edgeWidth = 0);
// A rounded rectangle drawn at `width` x `height` pixels, for a simple image of exactly that size; one picture
// per distinct set of arguments. Prefer Rounded, which stretches.
std::shared_ptr<Platform::Rendering::Sprite> RoundedRect(int width, int height, int radius, Color fill, Color edge,
                                                         int edgeWidth);
// A round spot fading from the centre out, white: tint it with the image colour.
std::shared_ptr<Platform::Rendering::Sprite> SoftSpot(int size);

// A full-screen dim behind a popup that closes it when touched.
Features::UI::Generic::CloseZoneView& Backdrop(Platform::SceneObject& parent);
// A panel of `size` with a shadow; its content goes under the returned object.
Platform::SceneObject& Panel(Platform::SceneObject& parent, std::string name, Platform::Vector2 size,
                             Platform::Vector2 position = {});
Platform::UI::Text& Title(Platform::SceneObject& panel, std::string text, float fromTop = 70);
Platform::UI::Text& Body(Platform::SceneObject& parent, std::string text, int fontSize, Platform::Vector2 position,
                         Platform::Vector2 size);
// A rect of `box` that lays its children out in a row (or a column), `spacing` apart, the whole centred or
// as `alignment` says: the children keep their sizes, their positions come from the layout.
Platform::SceneObject& Row(Platform::SceneObject& parent, std::string name, const Box& box, float spacing,
                           Platform::UI::TextAnchor alignment = Platform::UI::TextAnchor::MiddleCenter);
Platform::SceneObject& Column(Platform::SceneObject& parent, std::string name, const Box& box, float spacing,
                              Platform::UI::TextAnchor alignment = Platform::UI::TextAnchor::MiddleCenter);
// A rounded button with a bold label.
Platform::UI::Button& Button(Platform::SceneObject& parent, std::string name, std::string label,
                             Platform::Vector2 position, Platform::Vector2 size, Color color = ConfirmColor);
// The round close cross at the panel's top-right corner.
Platform::UI::Button& CloseCross(Platform::SceneObject& panel);

} // namespace UI::Popups::PopupLook
