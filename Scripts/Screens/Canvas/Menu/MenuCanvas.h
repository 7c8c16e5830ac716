#pragma once
// The main menu: the first screen shown and the hub of the app. The device back key here quits the app,
// however deep the history.
#include "Scripts/Screens/Canvas/AbstractCanvas.h"

namespace Canvas {

class MenuCanvas : public AbstractCanvas {
public:
    ZUZEZ_CONTEXTFUL_NAME("Canvas.MenuCanvas")

    void Init() override {}
    void OnActivate(const ArgsPtr&) override {}
    void OnDisactivate() override {}
    void Back() override;
};

} // namespace Canvas

ZUZEZ_TYPE_NAME(Canvas::MenuCanvas, "Canvas.MenuCanvas");
