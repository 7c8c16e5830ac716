#pragma once
// A headless engine with the UI back end, one root canvas at 1920x1080, and pointer helpers.
#include <memory>

#include "Platform/Desktop/UiBackend.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/DefaultControls.h"
#include "Platform/UI/RectTransform.h"
#include "TestSupport/EngineFixture.h"

namespace TestSupport {

class UiFixture : public EngineFixture {
protected:
    UiFixture() { UseBackend(std::make_shared<Platform::Desktop::HeadlessBackend>()); }
    UiFixture(int width, int height) {
        UseBackend(std::make_shared<Platform::Desktop::HeadlessBackend>(width, height));
    }

    void UseBackend(std::shared_ptr<Platform::Desktop::HeadlessBackend> b) {
        backend = std::move(b);
        Engine().SetBackend(backend);
        Platform::UI::Canvas::SetReferenceResolution({1920, 1080});
        canvas = &Platform::UI::DefaultControls::CreateCanvas(Engine().GetScene(), "Canvas").GameObject();
    }

    // Places a UI component's object by its lower-left corner in canvas space.
    template <class G>
    static G& Place(G& g, float x, float y, float w, float h) {
        auto* rt = g.GameObject().GetRectTransform();
        rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
        rt->anchoredPosition = {x, y};
        rt->sizeDelta = {w, h};
        return g;
    }

    // Canvas space of a point given from the canvas centre.
    static Platform::Vector2 At(float x, float y) { return {960 + x, 540 + y}; }

    void Click(Platform::Vector2 p) {
        backend->PointerDown(p);
        backend->PointerUp(p);
        StepFrames(1);
    }
    // Press at `from`, move in `steps` equal steps to `to` (one frame each), release there.
    void Drag(Platform::Vector2 from, Platform::Vector2 to, int steps = 4) {
        backend->PointerDown(from);
        StepFrames(1);
        for (int i = 1; i <= steps; ++i) {
            backend->PointerMove(Platform::Vector2::Lerp(from, to, static_cast<float>(i) / steps));
            StepFrames(1);
        }
        backend->PointerUp(to);
        StepFrames(1);
    }

    std::shared_ptr<Platform::Desktop::HeadlessBackend> backend;
    Platform::SceneObject* canvas = nullptr;
};

} // namespace TestSupport
