#pragma once
#include <functional>

#include "Scripts/Screens/Canvas/Args/CanvasArgs.h"

namespace Screens::Canvas::Args {

// What the no-connection screen's back action does instead of going back; may be empty.
class NoInternetConnectionCanvasArgs final : public ::Canvas::Args::CanvasArgs {
public:
    explicit NoInternetConnectionCanvasArgs(std::function<void()> onBackButtonClicked)
        : OnBackButtonClicked(std::move(onBackButtonClicked)) {}
    ZUZEZ_CANVAS_ARGS_NAME("Screens.Canvas.Args.NoInternetConnectionCanvasArgs")

    const std::function<void()> OnBackButtonClicked;
};

} // namespace Screens::Canvas::Args

ZUZEZ_TYPE_NAME(Screens::Canvas::Args::NoInternetConnectionCanvasArgs,
                "Screens.Canvas.Args.NoInternetConnectionCanvasArgs");
