#pragma once
// The frame every feature popup's standard scene starts from.
#include "Platform/Scene/SceneObject.h"
#include "Scripts/UI/Popups/BasePopup.h"

namespace Features::UI::Popups {

struct PopupScene {
    Platform::SceneObject& root;  // full-screen: the popup component goes here
    Platform::SceneObject& panel; // the content goes here

    // A dimmed screen that closes the popup when touched, and a titled panel of `size` with its close cross,
    // both wired into `params`.
    static PopupScene Create(Platform::SceneObject& parent, const char* name, Platform::Vector2 size,
                             const char* title, ::UI::Popups::BasePopup::Params& params);
};

} // namespace Features::UI::Popups
