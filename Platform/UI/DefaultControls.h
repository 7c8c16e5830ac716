#pragma once
// Factory functions that build the standard UI subtrees with sensible defaults; screens adjust the result.
// Every object gets a rect transform centred in its parent unless said otherwise.
#include <string>

#include "Platform/Rendering/Color.h"
#include "Platform/Scene/SceneObject.h"

namespace Platform::UI {

class RectTransform;
class Canvas;
class Image;
class Text;
class Button;
class Toggle;
class Slider;
class InputField;
class ScrollRect;

namespace DefaultControls {

// A child with a rect transform at `position` (from the parent's centre) of `size`.
SceneObject& CreateRect(SceneObject& parent, std::string name, Vector2 position = {}, Vector2 size = {100, 100});
// A root canvas covering the reference resolution.
Canvas& CreateCanvas(Scene& scene, std::string name, int sortingOrder = 0);
Image& CreateImage(SceneObject& parent, std::string name, Rendering::Color color, Vector2 position = {},
                   Vector2 size = {100, 100});
Text& CreateText(SceneObject& parent, std::string name, std::string text, int fontSize = 32, Vector2 position = {},
                 Vector2 size = {300, 60});
// A tinted panel with a centred label (the "Label" child).
Button& CreateButton(SceneObject& parent, std::string name, std::string label, Vector2 position = {},
                     Vector2 size = {240, 80});
// A box with a checkmark ("Checkmark") shown while on.
Toggle& CreateToggle(SceneObject& parent, std::string name, Vector2 position = {}, Vector2 size = {60, 60});
// Background, "Fill Area/Fill" and "Handle Slide Area/Handle", left to right.
Slider& CreateSlider(SceneObject& parent, std::string name, Vector2 position = {}, Vector2 size = {400, 40});
// A field with "Text" and "Placeholder" children.
InputField& CreateInputField(SceneObject& parent, std::string name, std::string placeholder = {}, Vector2 position = {},
                             Vector2 size = {400, 70});
// "Viewport" (clipping) with "Content" (a vertical layout sized to its children), scrolling vertically.
ScrollRect& CreateScrollView(SceneObject& parent, std::string name, Vector2 position = {}, Vector2 size = {400, 300});

} // namespace DefaultControls

} // namespace Platform::UI
