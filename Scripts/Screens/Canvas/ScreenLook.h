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
