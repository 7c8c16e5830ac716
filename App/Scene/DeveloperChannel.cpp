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
#include "Scripts/Screens/Canvas/AbstractCanvas.h"
#include "Scripts/Screens/ScreenSwitcher.h"
#include "Scripts/UI/Popups/Obsolete/PopupSettings.h"

namespace App {

namespace {

nlohmann::ordered_json Point(Platform::Vector2 canvas) {
    const float height = Platform::UI::Canvas::ScreenHeight();
    return {{"x", static_cast<int>(canvas.x)}, {"y", static_cast<int>(height - canvas.y)}};
}

// A button a click at its centre would reach: the topmost graphic there belongs to it.
bool Reachable(Platform::UI::Button& button) {
    auto* hit = Platform::UI::CanvasRenderer::Raycast(button.GameObject().WorldPosition());
    for (auto* o = hit ? &hit->GameObject() : nullptr; o; o = o->Parent())
        if (o == &button.GameObject()) return true;
    return false;
}

std::string Label(const Platform::UI::Button& button) {
    auto* text = button.GameObject().GetComponentInChildren<Platform::UI::Text>();
    return text ? text->text : std::string();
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
    auto buttons = nlohmann::ordered_json::array();
    for (auto* root : scene.Roots())
        for (auto* button : root->GetComponentsInChildren<Platform::UI::Button>())
            if (button->IsInteractable() && Reachable(*button)) {
                auto entry = Point(button->GameObject().WorldPosition());
                entry["name"] = button->GameObject().Name();
                entry["label"] = Label(*button);
                buttons.push_back(entry);
            }
    state["buttons"] = buttons;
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
