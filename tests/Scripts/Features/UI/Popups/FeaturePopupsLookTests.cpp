// The feature popups drawn at 1920x1080 into the software surface and saved as PNGs in the build folder (or
// in ZUZEZ_SCREENSHOT_DIR when set), to be looked at; a few pixels are checked.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "FeaturePopupFixture.h"
#include "Features/UI/Popups/RewardDaily/DailyRewardsPopup.h"
#include "Platform/Rendering/Renderer.h"
#include "Platform/UI/DefaultControls.h"
#include "Platform/UI/Image.h"
#include "Scripts/UI/Popups/PopupLook.h"
#include "TestSupport/FakeFeatures.h"

namespace {

namespace DC = Platform::UI::DefaultControls;
namespace Look = UI::Popups::PopupLook;
using Features::UI::Popups::RewardDaily::DailyRewardsPopup;

class FeaturePopupsLook : public TestSupport::FeaturePopupFixture {
protected:
    FeaturePopupsLook() : FeaturePopupFixture(1920, 1080) {
        auto& felt = DC::CreateImage(*canvas, "Felt", Look::Color::FromRgba8(22, 92, 58));
        felt.GameObject().GetRectTransform()->Stretch();
    }
    Platform::Rendering::Renderer& Surface() { return *backend->Surface(); }
    Platform::Rendering::Pixel At(int x, int y) { return Surface().ReadPixel(x, y); }
    std::string Save(const std::string& name) {
        std::filesystem::path dir;
        if (const char* env = std::getenv("ZUZEZ_SCREENSHOT_DIR"))
            dir = env;
        else
#ifdef ZUZEZ_BUILD_DIR
            dir = std::filesystem::path(ZUZEZ_BUILD_DIR) / "popup-shots";
#else
            dir = std::filesystem::current_path() / "popup-shots";
#endif
        std::filesystem::create_directories(dir);
        auto path = (dir / name).string();
        Surface().SavePng(path);
        return path;
    }

    TestSupport::ConnectableNetApi net;
};

TEST_F(FeaturePopupsLook, DailyRewardsWithTodaysRewardWaiting) {
    auto rewards = std::make_shared<TestSupport::FakeDailyRewards>();
    rewards->rewards = {Features::DailyRewards::RewardAmount(100),  Features::DailyRewards::RewardAmount(250),
                        Features::DailyRewards::RewardAmount(500),  Features::DailyRewards::RewardAmount(750),
                        Features::DailyRewards::RewardAmount(1000), Features::DailyRewards::RewardAmount(2500),
                        Features::DailyRewards::RewardAmount(10000)};
    rewards->day = 2;
    auto& popup = DailyRewardsPopup::Create(*canvas);
    StepFrames(1);
    popup.Construct(rewards, RefTo<INetApi>(net));
    auto task = popup.Show({});
    StepOpening();
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    Save("daily_rewards_open.png");

    ClickOn(popup.RewardItemViews()[2]->ClaimButton().GameObject());
    StepFrames(2);
    Save("daily_rewards_claimed.png");
    EXPECT_NE(At(960, 540), At(40, 40));
}

} // namespace
