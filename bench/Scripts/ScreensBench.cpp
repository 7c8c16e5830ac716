// The screen frame's per-frame costs: an idle frame with every screen and popup of this layer built must
// allocate nothing and rasterise no text once warm; opening and closing a popup makes no new scene object.
#include <benchmark/benchmark.h>

#include <memory>

#include "Framework/Nodes/NodeBehaviour.h"
#include "Platform/Core/Engine.h"
#include "Platform/Desktop/UiBackend.h"
#include "Platform/Rendering/Fonts.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/DefaultControls.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Scripts/Components/Pulsing/GlowBurst/GlowBurstPulsingComponent.h"
#include "Scripts/Components/Pulsing/ScalePulsingComponent.h"
#include "Scripts/Miscs/Tinting.h"
#include "Scripts/Screens/Canvas/Menu/MenuCanvas.h"
#include "Scripts/Screens/Canvas/NoInternetConnectionCanvas.h"
#include "Scripts/Screens/Canvas/PopUpController.h"
#include "Scripts/Screens/ScreenSwitcher.h"
#include "Scripts/Tools/MainThreadDispatcher.h"
#include "Scripts/UI/Popups/BasePopup.h"
#include "Scripts/UI/Popups/NotifyPopup.h"
#include "Scripts/UI/Popups/Obsolete/PopupSettings.h"
#include "Scripts/UI/Popups/PopupLook.h"
#include "bench/Support/CountingAllocator.h"

namespace {

using namespace Platform;
namespace DC = Platform::UI::DefaultControls;
namespace Look = ::UI::Popups::PopupLook;

// An empty node that serves as the parent the screen switcher is attached to.
class BenchRoot final : public Tolvix::Framework::Nodes::NodeBehaviour<> {};

// Every screen and popup of the layer, built and started.
struct Scene {
    Engine engine;
    ::UI::Popups::BasePopup* popup = nullptr;

    Scene() {
        // The backend's size equals the reference resolution set on the next line, so the canvas
        // is laid out at a scale of one to one.
        engine.SetBackend(std::make_shared<Desktop::HeadlessBackend>(1920, 1080));
        Platform::UI::Canvas::SetReferenceResolution({1920, 1080});
        auto& main = engine.GetScene().CreateObject("Main");
        main.AddComponent<MainThreadDispatcher>();
        auto& root = main.AddComponent<BenchRoot>();
        auto& canvas = DC::CreateCanvas(engine.GetScene(), "Canvas").GameObject();

        auto& screens = DC::CreateRect(canvas, "Screens", {}, {1920, 1080});
        auto& menu = DC::CreateRect(screens, "Menu", {}, {1920, 1080});
        DC::CreateImage(menu, "Felt", Look::Color::FromRgba8(22, 92, 58)).GameObject().GetRectTransform()->Stretch();
        auto& play = Look::Button(menu, "Play", "Играть", {0, 0}, {420, 120});
        // The pulse is started here, so the warm-up frames run it too and its first-use work is
        // over before anything is measured.
        play.GameObject().AddComponent<Components::Pulsing::ScalePulsingComponent>().StartPulse();
        menu.AddComponent<::Canvas::MenuCanvas>();
        Screens::Canvas::NoInternetConnectionCanvas::Build(screens);

        auto& holder = DC::CreateRect(canvas, "Popup", {}, {1920, 1080});
        // The backdrop is made before the panel under the same holder and is handed to the popup
        // below, which keeps a reference to it.
        auto& zone = Look::Backdrop(holder);
        auto& panel = Look::Panel(holder, "Panel", {900, 560});
        Look::Title(panel, "Ежедневная награда");
        Look::Button(panel, "Take", "Забрать", {0, -180}, {360, 100});
        popup =
            &panel.AddComponent<::UI::Popups::BasePopup>(::UI::Popups::BasePopup::Params{0.5f, true, {}, RefOf(&zone)});

        Popups::NotifyPopup::Build(canvas);
        auto& settings = Popups::PopupSettings::Build(canvas);
        ::Canvas::PopUpController::Params slider;
        // The controller is given the settings popup alone; the reward popup above is opened
        // directly through the popup pointer.
        slider.controllerPopups = {RefOf<Popups::AbstractPopup>(&settings)};
        canvas.CreateChild("PopUpController").AddComponent<::Canvas::PopUpController>(slider);

        // Fully transparent and stretched over the canvas: it shows nothing yet is still part of
        // each frame.
        auto& tint = DC::CreateImage(canvas, "Tinting", Rendering::Color::Clear());
        tint.GameObject().GetRectTransform()->Stretch();
        tint.GameObject().AddComponent<Miscs::Tinting>();

        Components::Pulsing::GlowBurst::GlowBurstPulsingParams glow;
        // The explicit return type matters: without it the lambda would return the element by
        // value instead of a reference to the one built under parent.
        glow._glowBurstElementTemplate = [](SceneObject& parent) -> Components::Pulsing::GlowBurst::GlowBurstElement& {
            return Components::Pulsing::GlowBurst::GlowBurstPulsingComponent::DefaultElement(parent);
        };
        Look::Button(menu, "Online", "Онлайн", {0, -180}, {420, 120})
            .GameObject()
            .AddComponent<Components::Pulsing::GlowBurst::GlowBurstPulsingComponent>(glow);

        // Attached after the menu and the no-connection screen exist under screens, so the
        // switcher starts with both in place.
        screens.AddComponent<Screens::ScreenSwitcher>().AttachTo(
            &root, std::make_shared<const Screens::ScreenSwitcher::Context>());
        // Three frames pass between building the components and starting the glow, so they have
        // been through their first frames by then.
        for (int i = 0; i < 3; ++i)
            engine.Step(1.0 / 60);
        // The search starts at the menu, because the glow component sits on its Online button.
        menu.GetComponentInChildren<Components::Pulsing::GlowBurst::GlowBurstPulsingComponent>()->StartPulse();
        // Warm: every text rasterised, the glow cycle and the toast's queue grown.
        for (int i = 0; i < 400; ++i)
            engine.Step(1.0 / 60);
    }
};

// Measures frames in which nobody opens, closes or presses anything. Building the scene has
// already run 403 frames, so what is counted here recurs in steady running.
void IdleFrameWithEveryScreenAndPopupBuilt(benchmark::State& state) {
    Scene scene;
    // Both counters are read after the scene is built and warm; only their growth during the loop
    // is reported.
    long long before = BenchSupport::Allocations();
    auto rasterised = Rendering::Fonts::RasterizeCount();
    for (auto _ : state)
        scene.engine.Step(1.0 / 60);
    // Read before the counters' own entries are made.
    const long long made = BenchSupport::Allocations() - before;
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(made) / static_cast<double>(state.iterations()));
    // A total for the whole run, not per frame, so a single text rasterised again shows up as 1.
    state.counters["rasterised"] = static_cast<double>(Rendering::Fonts::RasterizeCount() - rasterised);
    // Gives the scale of the scene behind the frame time; it is not a difference, unlike the two
    // counters above.
    state.counters["objects"] = static_cast<double>(scene.engine.GetScene().ObjectCount());
}
BENCHMARK(IdleFrameWithEveryScreenAndPopupBuilt)->Unit(benchmark::kMicrosecond);

// One iteration: open the popup, let it grow, close it, let it shrink (62 frames).
void Cycle(Scene& scene) {
    // The task is detached because nothing here waits for its result: the steps below carry the
    // opening forward.
    scene.popup->Show({}).Detach();
    // 31 steps of 1/60 s are about 0.517 s, just over the 0.5 given in the popup's Params. The
    // same count follows Close, so the next cycle starts from a closed popup.
    for (int i = 0; i < 31; ++i)
        scene.engine.Step(1.0 / 60);
    scene.popup->Close();
    for (int i = 0; i < 31; ++i)
        scene.engine.Step(1.0 / 60);
}

// Measures a popup that has been opened before. The steps run the whole scene, so the time and
// allocations of a cycle include the other screens' frames too.
void OpenAndClosePopup(benchmark::State& state) {
    Scene scene;
    Cycle(scene); // a closed popup is never drawn: its texts are rasterised on its first opening
    // Taken after the first cycle, so objects that the first opening may add are not counted as
    // growth.
    auto objects = scene.engine.GetScene().ObjectCount();
    auto rasterised = Rendering::Fonts::RasterizeCount();
    long long before = BenchSupport::Allocations();
    for (auto _ : state)
        Cycle(scene);
    // Allocations are averaged over cycles of 62 frames each: 124 allocations in one cycle would
    // be two a frame. The sum is read before the counter's own entry is made.
    state.counters["allocs/cycle"] = benchmark::Counter(static_cast<double>(BenchSupport::Allocations() - before) /
                                                        static_cast<double>(state.iterations()));
    // A total over all cycles. It stays at zero only if closing leaves as many objects as there
    // were before opening, so a leak of one object per cycle grows with the iterations.
    state.counters["new objects"] = static_cast<double>(scene.engine.GetScene().ObjectCount() - objects);
    state.counters["rasterised"] = static_cast<double>(Rendering::Fonts::RasterizeCount() - rasterised);
}
// Shown in milliseconds because one iteration is 62 frames, not one.
BENCHMARK(OpenAndClosePopup)->Unit(benchmark::kMillisecond);

} // namespace
