// The screens and popups drawn at 1920x1080 into the software surface. With ZUZEZ_SCREENSHOT_DIR set the
// pictures are saved there to be looked at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "Platform/Rendering/Renderer.h"
#include "Platform/UI/DefaultControls.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Scripts/Screens/Canvas/NoInternetConnectionCanvas.h"
#include "Scripts/UI/Popups/BasePopup.h"
#include "Scripts/UI/Popups/NotifyPopup.h"
#include "Scripts/UI/Popups/Obsolete/PopupSettings.h"
#include "Scripts/UI/Popups/PopupLook.h"
#include "TestSupport/UiFixture.h"

namespace {

namespace DC = Platform::UI::DefaultControls;
namespace Look = UI::Popups::PopupLook;

// Lays a green felt and a Play button on a 1920x1080 canvas, so that a popup drawn later has a
// known background to cover or dim. The tests judge the result by reading single pixels back from
// the software surface.
class ScreensLookTest : public TestSupport::UiFixture {
protected:
    ScreensLookTest() : UiFixture(1920, 1080) {
        auto& felt = DC::CreateImage(*canvas, "Felt", Look::Color::FromRgba8(22, 92, 58));
        felt.GameObject().GetRectTransform()->Stretch();
        Look::Button(*canvas, "Play", "Играть", {0, 0}, {420, 120});
    }
    Platform::Rendering::Renderer& Surface() { return *backend->Surface(); }
    Platform::Rendering::Pixel At(int x, int y) { return Surface().ReadPixel(x, y); }
    void Save(const std::string& name) {
        // The picture is written only when the variable is set. The pixel checks do not depend on
        // it.
        if (const char* dir = std::getenv("ZUZEZ_SCREENSHOT_DIR")) Surface().SavePng(std::string(dir) + "/" + name);
    }
};

TEST_F(ScreensLookTest, AnOpenPopupDimsTheScreenBehindItsPanel) {
    auto& holder = DC::CreateRect(*canvas, "Holder", {}, {1920, 1080});
    auto& zone = Look::Backdrop(holder);
    auto& panel = Look::Panel(holder, "Panel", {900, 560});
    Look::Title(panel, "Ежедневная награда");
    Look::Body(panel, "Заходите каждый день и получайте монеты!", 38, {0, 20}, {780, 160});
    Look::Button(panel, "Take", "Забрать", {0, -180}, {360, 100});
    Look::CloseCross(panel);
    auto& popup = panel.AddComponent<UI::Popups::BasePopup>(
        UI::Popups::BasePopup::Params{0.5f, true, {}, Platform::RefOf(&zone)});
    // A frame has to be drawn before the first sample, and the sample taken before Show, or there
    // is no undimmed felt to compare with.
    StepFrames(1);
    auto feltBefore = At(100, 100);
    popup.Show({}).Detach();
    StepSeconds(0.6);
    Save("popup.png");
    auto dimmed = At(100, 100);
    EXPECT_LT(dimmed.g, feltBefore.g);
    auto face = At(960, 300);
    // Bare felt has a green of 92, so a bound of 80 rules it out at this point.
    EXPECT_LT(face.g, 80); // the dark panel, not the felt
}

TEST_F(ScreensLookTest, ToastAndSettingsAndNoConnection) {
    auto& toast = Popups::NotifyPopup::Build(*canvas);
    auto& settings = Popups::PopupSettings::Build(*canvas);
    StepFrames(1);
    settings.Rect().anchoredPosition = {0, 0};
    toast.Notify("Соединение с сервером потеряно");
    StepSeconds(0.5);
    Save("toast_settings.png");
    // Both samples lie on row 80, one in the middle and one near the left edge, so a difference
    // means that something is drawn over the middle of that row.
    EXPECT_NE(At(960, 80), At(100, 80)); // the toast at the top

    auto& screen = Screens::Canvas::NoInternetConnectionCanvas::Build(*canvas);
    screen.GameObject().SetActive(true);
    StepFrames(2);
    Save("no_connection.png");
    // The felt is 22, 92, 58, so this exact colour near the corner shows that the screen covers it
    // there.
    EXPECT_EQ(At(60, 60), Platform::Rendering::Pixel({16, 44, 32, 255}));
}

} // namespace
