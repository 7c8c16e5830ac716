#include "App/Scene/DeveloperChannel.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "Platform/Core/Application.h"
#include "Platform/Core/Engine.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/CanvasRenderer.h"
#include "Platform/UI/Graphic.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/Toggle.h"
#include "Scripts/Screens/Canvas/AbstractCanvas.h"
#include "Scripts/Screens/ScreenSwitcher.h"
#include "Scripts/UI/Popups/Obsolete/PopupSettings.h"

namespace App {

namespace {

nlohmann::ordered_json Point(Platform::Vector2 canvas) {
    const float height = Platform::UI::Canvas::ScreenHeight();
    return {{"x", static_cast<int>(canvas.x)}, {"y", static_cast<int>(height - canvas.y)}};
}

// A control a click at its centre would reach: the topmost graphic there belongs to it.
bool Reachable(const Platform::Component& control) {
    auto* hit = Platform::UI::CanvasRenderer::Raycast(control.GameObject().WorldPosition());
    for (auto* o = hit ? &hit->GameObject() : nullptr; o; o = o->Parent())
        if (o == &control.GameObject()) return true;
    return false;
}

std::string Label(const Platform::Component& control) {
    auto* text = control.GameObject().GetComponentInChildren<Platform::UI::Text>();
    return text ? text->text : std::string();
}

// Every reachable control of type T, with its name, label and centre.
template <class T, class Extra>
nlohmann::ordered_json Controls(Platform::Scene& scene, Extra extra) {
    auto list = nlohmann::ordered_json::array();
    for (auto* root : scene.Roots())
        for (auto* control : root->GetComponentsInChildren<T>())
            if (control->IsInteractable() && Reachable(*control)) {
                auto entry = Point(control->GameObject().WorldPosition());
                entry["name"] = control->GameObject().Name();
                entry["label"] = Label(*control);
                extra(*control, entry);
                list.push_back(entry);
            }
    return list;
}

} // namespace

void DeveloperChannel::Start() {
    auto self = Platform::RefOf(this);
    Platform::Engine::Current().AddPoll([self, next = 0.0]() mutable {
        auto* channel = self.Get();
        if (!channel) return true;
        const double now = Platform::Engine::Current().RealTime();
        if (now >= next) {
            next = now + 0.25;
            channel->Write();
        }
        return false;
    });
}

std::string DeveloperChannel::Describe() {
    auto& scene = GameObject().GetScene();
    nlohmann::ordered_json state;
    auto* switcher = scene.FindComponent<Screens::ScreenSwitcher>(true);
    auto* current = switcher ? switcher->CurrentScreen() : nullptr;
    state["screen"] = current ? std::string(current->FullTypeName()) : std::string();
    state["buttons"] = Controls<Platform::UI::Button>(scene, [](auto&, auto&) {});
    state["toggles"] = Controls<Platform::UI::Toggle>(scene, [](auto& toggle, auto& entry) { entry["on"] = toggle.IsOn(); });
    state["settings"] = static_cast<int>(Popups::PopupSettings::Settings().Value());
    return state.dump();
}

void DeveloperChannel::Write() {
    const auto folder = Platform::Application::UserDataFolder();
    const auto file = std::filesystem::path(folder) / "dev-state.json";
    const auto temporary = std::filesystem::path(folder) / "dev-state.json.part";
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << Describe() << '\n';
    }
    std::error_code ec;
    std::filesystem::rename(temporary, file, ec);
}

} // namespace App
