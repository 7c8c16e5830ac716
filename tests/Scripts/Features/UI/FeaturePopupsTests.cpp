/*
 * Opens the review and flow error popups on a test canvas, advances time past their animations and
 * clicks them by canvas position. The store config and the URL opener are fakes: the config
 * supplies a name and link or a failure, and the opener records requests without leaving the test.
 * A popup is created, given a frame and only then shown, and state is checked after the 0.6 s that
 * an opening or closing is allowed.
 */
#include <gtest/gtest.h>

#include "Features/UI/Popups/FlowError/FlowErrorPopup.h"
#include "Features/UI/Popups/Review/ReviewPopup.h"
#include "Platform/Rendering/Renderer.h"
#include "Platform/Services/UrlOpener.h"
#include "TestSupport/FakeFeatures.h"
#include "TestSupport/UiFixture.h"

namespace {

using Features::UI::Popups::FlowError::FlowErrorPopup;
using Features::UI::Popups::Review::ReviewPopup;

class FeaturePopupsTest : public TestSupport::UiFixture {
protected:
    // The opener is process-wide state, so it is replaced before a popup can ask for it.
    FeaturePopupsTest() : UiFixture(1920, 1080) { Platform::Services::IUrlOpener::SetCurrent(opener); }
    std::shared_ptr<Platform::Services::RecordingUrlOpener> opener =
        std::make_shared<Platform::Services::RecordingUrlOpener>();
    std::shared_ptr<TestSupport::FakeStoreConfig> store = std::make_shared<TestSupport::FakeStoreConfig>();
};

TEST_F(FeaturePopupsTest, ReviewPopupNamesTheStoreAndItsButtonOpensTheLinkOnly) {
    store->store = {"Магазин игр", "https://store.example/zuzez/review"};
    auto& popup = ReviewPopup::Create(*canvas);
    popup.Construct(store);
    StepFrames(1);
    auto shown = popup.Show({});
    StepSeconds(0.6);
    ASSERT_TRUE(shown.IsCompletedSuccessfully());
    EXPECT_TRUE(popup.Shown());
    // From here on the name store means the button and hides the fixture's config of the same
    // name.
    Platform::UI::Button* store = nullptr;
    for (auto* button : popup.GameObject().GetComponentsInChildren<Platform::UI::Button>())
        if (button->GameObject().Name() == "Store") store = button;
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GameObject().GetComponentInChildren<Platform::UI::Text>()->text, "Отзыв на Магазин игр");
    // Leaves a picture of the popup in the build folder; no check depends on its content.
    backend->Surface()->SavePng(std::string(ZUZEZ_BUILD_DIR) + "/review-popup.png");
    Click(At(0, -170));
    EXPECT_EQ(opener->requested, std::vector<std::string>{"https://store.example/zuzez/review"});
    EXPECT_TRUE(popup.Shown()); // a click does not close it
    Click(At(0, -170));
    // The second click requests the link again, so the button does not go dead after its first
    // use.
    EXPECT_EQ(opener->requested.size(), 2u);
}

TEST_F(FeaturePopupsTest, ReviewPopupWithoutAStoreLogsAndStaysClosed) {
    store->failure = std::make_exception_ptr(System::Exception("Invalid store-config.txt file"));
    auto& popup = ReviewPopup::Create(*canvas);
    popup.Construct(store);
    StepFrames(1);
    for (int attempt = 0; attempt < 2; ++attempt) {
        auto shown = popup.Show({});
        StepSeconds(0.6);
        // A config failure is logged, and the task still completes normally, so callers need not
        // catch it.
        EXPECT_TRUE(shown.IsCompletedSuccessfully());
        EXPECT_FALSE(popup.Shown());
    }
    EXPECT_EQ(store->calls, 2); // each opening reads again
    EXPECT_EQ(log.Lines(Platform::LogLevel::Error),
              std::vector<std::string>(2, "Failed to load store config: Invalid store-config.txt file"));
}

TEST_F(FeaturePopupsTest, FlowErrorPopupShowsTheMessageOnTwoLines) {
    auto& popup = FlowErrorPopup::Create(*canvas);
    StepFrames(1);
    auto shown = popup.Show(std::string("Отсутствует подключение\nк интернету"), {});
    StepSeconds(0.6);
    EXPECT_TRUE(shown.IsCompletedSuccessfully());
    EXPECT_EQ(popup.Label().text, "Отсутствует подключение\nк интернету");
    // PreferredSize() is not const while Label() returns a const reference, hence the cast. A
    // height above 80 shows that the line break took effect.
    EXPECT_GT(const_cast<Platform::UI::Text&>(popup.Label()).PreferredSize().y, 80); // two lines tall
    backend->Surface()->SavePng(std::string(ZUZEZ_BUILD_DIR) + "/flow-error-popup.png");
    Click(At(0, -150));
    // Closing is animated too, so the popup counts as hidden only after this time.
    StepSeconds(0.6);
    EXPECT_FALSE(popup.Shown());
}

} // namespace
