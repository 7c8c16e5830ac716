#pragma once
// How the menu, the lobbies and the search screen look: the felt background, the header bar, big buttons,
// option toggles and labels. Panels and buttons come from the popups' look, so screens and popups match.
#include <memory>
#include <string>

#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Slider.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/Toggle.h"
#include "Scripts/UI/Popups/PopupLook.h"

namespace Screens::Canvas::ScreenLook {

using Platform::Rendering::Color;

inline constexpr Color Gold = Color::FromRgba8(255, 214, 96);
inline constexpr Color Online = Color::FromRgba8(46, 150, 88);
inline constexpr Color Offline = Color::FromRgba8(58, 110, 190);
inline constexpr Color Amber = Color::FromRgba8(210, 136, 36);

using UI::Popups::PopupLook::Box;

// The shared parts' geometry on the 1920x1080 canvas, each part's from its parent's centre.
struct Layout {
    // The header bar held to the top edge, its gold edge along its bottom and the title in its middle.
    static constexpr float headerHeight = 140;
    static constexpr Box headerEdge{{0, -70}, {1920, 3}};
    static constexpr Box headerTitle{{0, 0}, {900, 100}};
    static constexpr int headerTitleFont = 58;
    static constexpr Box backButton{{-790, 0}, {260, 90}};

    static constexpr int bigButtonFont = 54;
    static constexpr int bigButtonHintFont = 28;
    // With a hint the label moves up and the hint sits below it, by these shares of the button's height.
    static constexpr float bigButtonLabelRise = 0.12f, bigButtonHintDrop = 0.24f;
    static constexpr float bigButtonHintInset = 40, bigButtonHintHeight = 40;

    // A pill's label, as a share of its height.
    static constexpr float choiceFontShare = 0.42f;

    // A check box row: the box at the left, the label right of it.
    static constexpr Platform::Vector2 checkRow{520, 80};
    static constexpr Box checkBox{{-220, 0}, {72, 72}};
    static constexpr int checkBoxRadius = 16;
    static constexpr int checkMarkFont = 52;
    static constexpr Box checkLabel{{50, 0}, {420, 80}};
    static constexpr int checkLabelFont = 38;

    // The row of table sizes.
    static constexpr Platform::Vector2 tableSizes{900, 110};
    static constexpr Platform::Vector2 tableSizePill{220, 100};
    static constexpr float tableSizesSpacing = 40;

    // The coin handle against the slider's height.
    static constexpr Platform::Vector2 coinHandleShare{2.2f, 1.2f};
};

// The screen's root: a full-screen rect with the felt background. Builders hide it once it is complete (the
// components are made on an active object, so they are set up at once).
Platform::SceneObject& Screen(Platform::SceneObject& parent, std::string name);
// The bar across the top with the screen's title in the middle.
Platform::SceneObject& Header(Platform::SceneObject& screen, const std::string& title);
// The back-to-menu button at the header's left.
Platform::UI::Button& BackButton(Platform::SceneObject& header, const std::string& label);
// A large rounded button with a bold label and a smaller line under it.
Platform::UI::Button& BigButton(Platform::SceneObject& parent, std::string name, const std::string& label,
                                const std::string& hint, Platform::Vector2 position, Platform::Vector2 size,
                                Color color);
using UI::Popups::PopupLook::Row;
// A caption in the body colour.
Platform::UI::Text& Label(Platform::SceneObject& parent, const std::string& text, int fontSize,
                          Platform::Vector2 position, Platform::Vector2 size,
                          Platform::UI::TextAnchor alignment = Platform::UI::TextAnchor::MiddleCenter);
// A pill that lights up while on, with its label inside.
Platform::UI::Toggle& ChoiceToggle(Platform::SceneObject& parent, std::string name, const std::string& label,
                                   Platform::Vector2 position, Platform::Vector2 size);
// A check box with its label on the right.
Platform::UI::Toggle& CheckToggle(Platform::SceneObject& parent, std::string name, const std::string& label,
                                  Platform::Vector2 position);
// The table sizes 2, 3 and 4 as a row of pills in a toggle group, each with its PlayerToggle; 2 is on.
Platform::UI::ToggleGroup& TableSizes(Platform::SceneObject& parent, Platform::Vector2 position);
// A slider with a rounded track, a gold fill and a coin as its handle.
Platform::UI::Slider& CoinSlider(Platform::SceneObject& parent, std::string name, Platform::Vector2 position,
                                 Platform::Vector2 size);

} // namespace Screens::Canvas::ScreenLook
