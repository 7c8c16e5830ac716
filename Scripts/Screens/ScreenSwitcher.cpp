/*
 * Keeps one of the screens under its object active and remembers the way back as a stack of screen
 * types. ApplyContext finds, wires and initialises the screens, then opens the first one; after
 * that the screens' own requests drive Switch, OnBack and OnClearStack. Switch and OnBack change
 * the stack before they call ActivateCanvas, so a screen being activated is already on top.
 */
#include "Scripts/Screens/ScreenSwitcher.h"

#include <string>

#include "Common/System/Exception.h"
#include "Platform/Input/Input.h"
#include "Platform/Log/Debug.h"
#include "Platform/Scene/SceneObject.h"
#include "Scripts/Screens/Canvas/Menu/MenuCanvas.h"

namespace Screens {

using ::Canvas::AbstractCanvas;
using ::Canvas::Args::CanvasArgsPtr;

ScreenSwitcher::ScreenSwitcher() : firstScreen(ScreenType::Of<::Canvas::MenuCanvas>()) {}

void ScreenSwitcher::ApplyContext(const std::shared_ptr<const Context>&) {
    auto& self = GameObject();
    // Screens below a switched-off child would not be found: switch every child on for the search.
    for (auto* child : self.Children())
        child->SetActive(true);
    auto found = self.GetComponentsInChildren<AbstractCanvas>();
    _canvases.clear();
    for (auto* canvas : found)
        _canvases.push_back(Platform::RefOf(canvas));
    for (auto* canvas : found)
        canvas->AttachTo(this, std::make_shared<const AbstractCanvas::Context>());
    for (auto* child : self.Children())
        child->SetActive(false);

    _stack.clear();
    _map.clear();
    subscriptions.clear();
    // The handlers and the map entry are in place before Init, so a request raised inside it
    // already reaches the switcher.
    for (auto& ref : _canvases) {
        AbstractCanvas* canvas = ref.Get();
        if (!canvas) continue;
        subscriptions.push_back(canvas->BackRequest().Subscribe([this] { OnBack(); }));
        subscriptions.push_back(canvas->ScreenRequested().Subscribe(
            [this](ScreenType type, const CanvasArgsPtr& args) { Switch(type, args); }));
        subscriptions.push_back(canvas->ClearStackRequest().Subscribe([this] { OnClearStack(); }));
        // Of two screens with the same type the later one is opened; both stay in _canvases and
        // get disactivated.
        _map.insert_or_assign(canvas->Type(), ref);
        canvas->Init();
    }
    Switch(firstScreen, nullptr);
}

void ScreenSwitcher::OnDispose() { subscriptions.clear(); }

AbstractCanvas& ScreenSwitcher::ScreenOf(ScreenType type) const {
    auto it = _map.find(type);
    AbstractCanvas* canvas = it == _map.end() ? nullptr : it->second.Get();
    if (!canvas)
        throw System::NullReferenceException("No screen of type " + std::string(type.FullName()) +
                                             " under the screen switcher");
    return *canvas;
}

void ScreenSwitcher::Switch(ScreenType type, CanvasArgsPtr args) {
    Platform::Debug::Log("Switch requested to canvas " + std::string(type.ShortName()));
    // Looked up before anything changes, so a wrong type leaves the stack and the screens as they were.
    ScreenOf(type);
    // Repeats are kept: menu, lobby, menu makes three entries, and going back retraces each.
    _stack.push_back(type);
    Platform::Debug::Log("Debug Pushed");
    ActivateCanvas(type, args);
}

void ScreenSwitcher::ActivateCanvas(ScreenType type, const CanvasArgsPtr& args) {
    Platform::Debug::Log("Try activate canvas " + std::string(type.ShortName()));
    AbstractCanvas& next = ScreenOf(type);
    // The next screen gets the call too, so switching to the screen already shown disactivates it
    // and activates it again.
    for (auto& ref : _canvases) {
        AbstractCanvas* canvas = ref.Get();
        if (!canvas) continue;
        const std::string name = canvas->GameObject().Name();
        Platform::Debug::Log("Try disactivate " + name);
        canvas->Disactivate();
        Platform::Debug::Log("Disactivated " + name);
    }
    // Set before Activate, because a request raised inside it runs at once and OnClearStack must
    // then keep the new screen.
    _currentScreen = Platform::RefOf(&next);
    next.Activate(args);
}

// From [menu, lobby] this leaves [menu] and reopens it with null arguments; those it was first
// opened with are not stored.
void ScreenSwitcher::OnBack() {
    if (_stack.size() < 2) {
        Platform::Debug::LogWarning("Back requested with no screen below the current one; staying");
        return;
    }
    _stack.pop_back();
    ActivateCanvas(_stack.back(), nullptr);
}

void ScreenSwitcher::OnClearStack() {
    _stack.clear();
    // [menu, lobby, gameplay] becomes [gameplay], so a back request right after this stays on the
    // screen.
    if (auto* current = _currentScreen.Get()) _stack.push_back(current->Type());
}

void ScreenSwitcher::Update() {
    if (!Platform::Input::GetKeyDown(Platform::KeyCode::Escape) || _stack.empty()) return;
    auto it = _map.find(_stack.back());
    if (it == _map.end()) return;
    if (auto* top = it->second.Get()) top->Back();
}

} // namespace Screens
