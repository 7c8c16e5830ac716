/*
 * Builds a full-screen object that starts inactive, holding a panel with a bar mark, a message and
 * one button, and hands that button to the screen's component. Init routes the button's click into
 * Back, so the button and any other caller of Back share one path. OnActivate stores the arguments
 * of the current visit, and Back reads them to choose between their callback and the base class's
 * step back.
 */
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

namespace {

namespace Look = UI::Popups::PopupLook;

// The screen's geometry on the 1920x1080 canvas, from the panel's centre.
struct Layout {
    static constexpr Platform::Vector2 panel{900, 560};
    // A broken-signal mark: bars standing on one line, each taller than the one before.
    static constexpr Look::Box signal{{0, 122}, {106, 74}};
    // The signal box is sized from these numbers: three bars and two gaps are 3 * 26 + 2 * 14 =
    // 106 wide, and the tallest bar is 30 + 2 * 22 = 74 high. Change them together with the box,
    // or the row no longer fits it.
    static constexpr float barWidth = 26, barSpacing = 14, barRadius = 8;
    static constexpr float firstBar = 30, barStep = 22;
    static constexpr Look::Box message{{0, -20}, {800, 170}};
    static constexpr int messageFont = 34;
    static constexpr Look::Box goBack{{0, -195}, {340, 96}};
};

} // namespace

NoInternetConnectionCanvas& NoInternetConnectionCanvas::Build(Platform::SceneObject& parent) {
    auto& screen = Platform::UI::DefaultControls::CreateRect(parent, "NoInternetConnectionCanvas");
    screen.GetRectTransform()->Stretch();
    auto& background =
        Platform::UI::DefaultControls::CreateImage(screen, "Background", Look::Color::FromRgba8(16, 44, 32));
    background.GameObject().GetRectTransform()->Stretch();
    auto& panel = Look::Panel(screen, "Panel", Layout::panel);
    Look::Title(panel, Texts::Title);
    // Three bars, the last one faded.
    auto& signal =
        Look::Row(panel, "Signal", Layout::signal, Layout::barSpacing, Platform::UI::TextAnchor::LowerCenter);
    for (int i = 0; i < 3; ++i) {
        float h = Layout::firstBar + Layout::barStep * static_cast<float>(i);
        auto& bar = Platform::UI::DefaultControls::CreateImage(signal, "SignalBar", Look::Color::White(), {},
                                                               {Layout::barWidth, h});
        Look::Rounded(bar, Layout::barRadius, i < 2 ? Look::TitleColor : Look::Color{1, 1, 1, 0.18f});
        bar.raycastTarget = false;
    }
    Look::Body(panel, Texts::Message, Layout::messageFont, Layout::message.position, Layout::message.size);
    auto& button = Look::Button(panel, "GoBack", Texts::GoBack, Layout::goBack.position, Layout::goBack.size);
    auto& canvas = screen.AddComponent<NoInternetConnectionCanvas>(Params{Platform::RefOf(&button)});
    screen.SetActive(false);
    return canvas;
}

void NoInternetConnectionCanvas::Init() {
    // The subscription is kept in a member because its handler captures this. Without a button
    // nothing is subscribed, and Back can still be called directly.
    if (auto* button = _goBackButton.Get()) goBackClick = button->OnClick().Subscribe([this] { Back(); });
}

void NoInternetConnectionCanvas::OnActivate(const ArgsPtr& args) {
    std::string text = "Activate NoInternet connection canvas with args ";
    if (args) text += Tolvix::Framework::Context::ShortTypeName(args->FullTypeName());
    Platform::Debug::Log(text);
    // Arguments that are null or of another type leave a null pointer here, so Back then takes the
    // base class's path instead of failing.
    _args = std::dynamic_pointer_cast<const Args::NoInternetConnectionCanvasArgs>(args);
}

void NoInternetConnectionCanvas::Back() {
    // The callback is optional too: arguments that carry an empty one are treated like no
    // arguments.
    if (_args && _args->OnBackButtonClicked) {
        // Held while it runs: the callback switches screens, which may replace the arguments.
        auto args = _args;
        args->OnBackButtonClicked();
        return;
    }
    AbstractCanvas::Back();
}

} // namespace Screens::Canvas
