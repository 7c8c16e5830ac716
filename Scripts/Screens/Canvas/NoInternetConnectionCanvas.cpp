#include "Scripts/Screens/Canvas/NoInternetConnectionCanvas.h"

#include <string>

#include "Framework/Context/IContextful.h"
#include "Platform/Log/Debug.h"
#include "Platform/UI/DefaultControls.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Scripts/UI/Popups/PopupLook.h"

namespace Screens::Canvas {

namespace {
// The screen's texts.
namespace Texts {
constexpr const char* Title = "Нет подключения";
constexpr const char* Message =
    "Не удаётся связаться с сервером.\nПроверьте подключение к интернету\nи попробуйте ещё раз.";
constexpr const char* GoBack = "Назад";
} // namespace Texts
} // namespace

NoInternetConnectionCanvas& NoInternetConnectionCanvas::Build(Platform::SceneObject& parent) {
    namespace Look = UI::Popups::PopupLook;
    auto& screen = Platform::UI::DefaultControls::CreateRect(parent, "NoInternetConnectionCanvas");
    screen.GetRectTransform()->Stretch();
    auto& background =
        Platform::UI::DefaultControls::CreateImage(screen, "Background", Look::Color::FromRgba8(16, 44, 32));
    background.GameObject().GetRectTransform()->Stretch();
    auto& panel = Look::Panel(screen, "Panel", {900, 560});
    Look::Title(panel, Texts::Title);
    // A broken-signal mark: three bars, the last one faded.
    for (int i = 0; i < 3; ++i) {
        float h = 30.f + 22.f * static_cast<float>(i);
        auto& bar = Platform::UI::DefaultControls::CreateImage(
            panel, "SignalBar", Look::Color::White(), {-40.f + 40.f * static_cast<float>(i), 85.f + h / 2}, {26, h});
        Look::Rounded(bar, 8, i < 2 ? Look::TitleColor : Look::Color{1, 1, 1, 0.18f});
        bar.raycastTarget = false;
    }
    Look::Body(panel, Texts::Message, 34, {0, -20}, {800, 170});
    auto& button = Look::Button(panel, "GoBack", Texts::GoBack, {0, -195}, {340, 96});
    auto& canvas = screen.AddComponent<NoInternetConnectionCanvas>(Params{Platform::RefOf(&button)});
    screen.SetActive(false);
    return canvas;
}

void NoInternetConnectionCanvas::Init() {
    if (auto* button = _goBackButton.Get()) goBackClick = button->OnClick().Subscribe([this] { Back(); });
}

void NoInternetConnectionCanvas::OnActivate(const ArgsPtr& args) {
    std::string text = "Activate NoInternet connection canvas with args ";
    if (args) text += Tolvix::Framework::Context::ShortTypeName(args->FullTypeName());
    Platform::Debug::Log(text);
    _args = std::dynamic_pointer_cast<const Args::NoInternetConnectionCanvasArgs>(args);
}

void NoInternetConnectionCanvas::Back() {
    if (_args && _args->OnBackButtonClicked) {
        // Held while it runs: the callback switches screens, which may replace the arguments.
        auto args = _args;
        args->OnBackButtonClicked();
        return;
    }
    AbstractCanvas::Back();
}

} // namespace Screens::Canvas
