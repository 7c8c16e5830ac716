/*
 * Builds ready-made UI subtrees from scene objects and components, and returns the main component
 * of each for the caller to adjust. The factories that take a parent go through CreateRect, so the
 * object has its rect transform before other components are added; inner parts come from
 * CreateImage and CreateText, or are laid over their parent by Stretched. Toggles, sliders, input
 * fields and scroll views then store references to their parts, so replacing a part later means
 * setting the matching reference again. Sizes derived from the `size` argument are worked out
 * once, here.
 */
#include "Platform/UI/DefaultControls.h"

#include "Platform/UI/Button.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/InputField.h"
#include "Platform/UI/LayoutGroup.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/ScrollRect.h"
#include "Platform/UI/Slider.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/Toggle.h"

namespace Platform::UI::DefaultControls {

namespace {
// Adds the rect transform itself, so it is meant for objects made straight from CreateChild or
// CreateObject, not from CreateRect.
RectTransform& Stretched(SceneObject& o) {
    auto& rt = o.AddComponent<RectTransform>();
    rt.Stretch();
    return rt;
}
} // namespace

SceneObject& CreateRect(SceneObject& parent, std::string name, Vector2 position, Vector2 size) {
    SceneObject& o = parent.CreateChild(std::move(name));
    auto& rt = o.AddComponent<RectTransform>();
    rt.anchoredPosition = position;
    // This is the plain size only while the anchors coincide. Once a transform is stretched,
    // sizeDelta is added to the parent's size instead.
    rt.sizeDelta = size;
    return o;
}

Canvas& CreateCanvas(Scene& scene, std::string name, int sortingOrder) {
    SceneObject& o = scene.CreateObject(std::move(name));
    // A root has no parent object to be placed in, so the canvas is stretched rather than given a
    // position and size.
    Stretched(o);
    auto& canvas = o.AddComponent<Canvas>();
    canvas.sortingOrder = sortingOrder;
    return canvas;
}

Image& CreateImage(SceneObject& parent, std::string name, Rendering::Color color, Vector2 position, Vector2 size) {
    auto& image = CreateRect(parent, std::move(name), position, size).AddComponent<Image>();
    image.color = color;
    return image;
}

Text& CreateText(SceneObject& parent, std::string name, std::string text, int fontSize, Vector2 position,
                 Vector2 size) {
    auto& t = CreateRect(parent, std::move(name), position, size).AddComponent<Text>();
    t.text = std::move(text);
    t.fontSize = fontSize;
    return t;
}

Button& CreateButton(SceneObject& parent, std::string name, std::string label, Vector2 position, Vector2 size) {
    SceneObject& o = CreateRect(parent, std::move(name), position, size);
    auto& background = o.AddComponent<Image>();
    background.color = Rendering::Color::FromRgba8(70, 130, 200);
    auto& button = o.AddComponent<Button>();
    // The font size is 45 percent of the button's height with the fraction dropped: a height of 50
    // gives 22. Resizing the button later leaves it unchanged.
    auto& text = CreateText(o, "Label", std::move(label), static_cast<int>(size.y * 0.45f));
    // Replaces CreateText's default rectangle of 300 by 60, so the label takes its area from the
    // button.
    text.GameObject().GetRectTransform()->Stretch();
    return button;
}

Toggle& CreateToggle(SceneObject& parent, std::string name, Vector2 position, Vector2 size) {
    SceneObject& o = CreateRect(parent, std::move(name), position, size);
    o.AddComponent<Image>().color = Rendering::Color::White();
    auto& toggle = o.AddComponent<Toggle>();
    // The checkmark covers 60 percent of the box each way, so a box of 60 by 60 gets one of 36 by
    // 36.
    auto& check = CreateImage(o, "Checkmark", Rendering::Color::FromRgba8(40, 160, 60), {}, size * 0.6f);
    toggle.graphic = RefOf<Graphic>(&check);
    return toggle;
}

Slider& CreateSlider(SceneObject& parent, std::string name, Vector2 position, Vector2 size) {
    SceneObject& o = CreateRect(parent, std::move(name), position, size);
    auto& background = o.AddComponent<Image>();
    background.color = Rendering::Color::FromRgba8(90, 90, 100);
    auto& slider = o.AddComponent<Slider>();
    SceneObject& fillArea = o.CreateChild("Fill Area");
    Stretched(fillArea);
    auto& fill = CreateImage(fillArea, "Fill", Rendering::Color::FromRgba8(70, 130, 200));
    // Raycasts pass through the fill and reach the background image on the slider's own object.
    fill.raycastTarget = false;
    fill.GameObject().GetRectTransform()->Stretch();
    SceneObject& handleArea = o.CreateChild("Handle Slide Area");
    Stretched(handleArea);
    auto& handle = CreateImage(handleArea, "Handle", Rendering::Color::White(), {}, {size.y, size.y * 1.4f});
    auto* handleRect = handle.GameObject().GetRectTransform();
    // With the y anchors at 0 and 1, sizeDelta.y is added to the height of the slide area. For a
    // slider 40 high that is 40 + 16 = 56, the same 1.4 times the height that was passed to
    // CreateImage above.
    handleRect->anchorMin.y = 0;
    handleRect->anchorMax.y = 1;
    handleRect->sizeDelta = {size.y, size.y * 0.4f};
    slider.fillRect = RefOf(fill.GameObject().GetRectTransform());
    slider.handleRect = RefOf(handle.GameObject().GetRectTransform());
    slider.targetGraphic = RefOf<Graphic>(&handle);
    return slider;
}

InputField& CreateInputField(SceneObject& parent, std::string name, std::string placeholder, Vector2 position,
                             Vector2 size) {
    SceneObject& o = CreateRect(parent, std::move(name), position, size);
    o.AddComponent<Image>().color = Rendering::Color::White();
    auto& field = o.AddComponent<InputField>();
    int fontSize = static_cast<int>(size.y * 0.5f);
    auto& text = CreateText(o, "Text", "", fontSize);
    text.color = Rendering::Color::Black();
    text.alignment = TextAnchor::MiddleLeft;
    text.GameObject().GetRectTransform()->Stretch();
    // Relative to the stretched width, so the text is 20 units narrower than the field: 380 in a
    // field of 400. The placeholder below uses the same inset, which keeps both texts aligned.
    text.GameObject().GetRectTransform()->sizeDelta = {-20, 0};
    auto& hint = CreateText(o, "Placeholder", std::move(placeholder), fontSize);
    hint.color = Rendering::Color::FromRgba8(128, 128, 128);
    hint.alignment = TextAnchor::MiddleLeft;
    hint.GameObject().GetRectTransform()->Stretch();
    hint.GameObject().GetRectTransform()->sizeDelta = {-20, 0};
    field.textComponent = RefOf(&text);
    field.placeholder = RefOf<Graphic>(&hint);
    return field;
}

ScrollRect& CreateScrollView(SceneObject& parent, std::string name, Vector2 position, Vector2 size) {
    SceneObject& o = CreateRect(parent, std::move(name), position, size);
    o.AddComponent<Image>().color = Rendering::Color::FromRgba8(30, 30, 40);
    auto& scroll = o.AddComponent<ScrollRect>();
    SceneObject& viewport = o.CreateChild("Viewport");
    auto& viewRect = Stretched(viewport);
    viewport.AddComponent<RectMask2D>();
    SceneObject& content = viewport.CreateChild("Content");
    auto& contentRect = content.AddComponent<RectTransform>();
    // Both anchors lie on the viewport's top edge and span its width, and the pivot is at the top
    // too, so the content grows downwards when its height changes.
    contentRect.anchorMin = {0, 1};
    contentRect.anchorMax = {1, 1};
    contentRect.pivot = {0.5f, 1};
    // No extra width beyond the viewport's, and no height until a layout pass lets the fitter set
    // it from the children.
    contentRect.sizeDelta = {0, 0};
    auto& layout = content.AddComponent<VerticalLayoutGroup>();
    layout.childControlWidth = layout.childForceExpandWidth = true;
    auto& fitter = content.AddComponent<ContentSizeFitter>();
    fitter.verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    scroll.content = RefOf(&contentRect);
    scroll.viewport = RefOf(&viewRect);
    scroll.horizontal = false;
    return scroll;
}

} // namespace Platform::UI::DefaultControls
