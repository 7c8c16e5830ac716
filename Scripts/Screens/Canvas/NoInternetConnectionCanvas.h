#pragma once
// The screen shown when the game cannot reach the server. Its go-back button and the back key run the
// callback of the arguments it was last opened with, else go back one screen.
#include <memory>

#include "Platform/Scene/Ref.h"
#include "Platform/UI/Button.h"
#include "Scripts/Screens/Canvas/AbstractCanvas.h"
#include "Scripts/Screens/Canvas/Args/NoInternetConnectionCanvasArgs.h"

namespace Screens::Canvas {

class NoInternetConnectionCanvas final : public ::Canvas::AbstractCanvas {
public:
    struct Params {
        Platform::Ref<Platform::UI::Button> goBackButton;
    };

    NoInternetConnectionCanvas() = default;
    explicit NoInternetConnectionCanvas(Params params) : _goBackButton(params.goBackButton) {}

    ZUZEZ_CONTEXTFUL_NAME("Screens.Canvas.NoInternetConnectionCanvas")

    void Init() override;
    // Takes the arguments afresh on every visit: a visit without them forgets an earlier callback.
    void OnActivate(const ArgsPtr& args) override;
    void OnDisactivate() override {}
    void Back() override;

    // The screen's scene: a full-screen panel with its message and the go-back button, hidden.
    static NoInternetConnectionCanvas& Build(Platform::SceneObject& parent);

private:
    Platform::Ref<Platform::UI::Button> _goBackButton;
    std::shared_ptr<const Args::NoInternetConnectionCanvasArgs> _args;
    System::Subscription goBackClick;
};

} // namespace Screens::Canvas

ZUZEZ_TYPE_NAME(Screens::Canvas::NoInternetConnectionCanvas, "Screens.Canvas.NoInternetConnectionCanvas");
