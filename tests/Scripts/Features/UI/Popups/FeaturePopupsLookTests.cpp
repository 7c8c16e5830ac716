// The feature popups drawn at 1920x1080 into the software surface and saved as PNGs in the build folder (or
// in ZUZEZ_SCREENSHOT_DIR when set), to be looked at; a few pixels are checked.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "FeaturePopupFixture.h"
#include "Features/UI/Popups/LeaderBoard/LeaderBoardPopup.h"
#include "Features/UI/Popups/RewardDaily/DailyRewardsPopup.h"
#include "Features/UI/Popups/SignIn/SignInPopup.h"
#include "Features/UI/Popups/SignUp/SignUpPopup.h"
#include "Platform/Rendering/Renderer.h"
#include "Platform/UI/DefaultControls.h"
#include "Platform/UI/Image.h"
#include "Scripts/UI/Popups/PopupLook.h"
#include "TestSupport/FakeAvatarLoader.h"
#include "TestSupport/FakeFeatures.h"
#include "TestSupport/StubAuth.h"

namespace {

namespace DC = Platform::UI::DefaultControls;
namespace Look = UI::Popups::PopupLook;
using Features::UI::Popups::RewardDaily::DailyRewardsPopup;

// Each test opens a popup over a plain felt background, brings it to the state worth seeing and
// saves the surface. The pictures are meant for the eye; the pixel checks only show that something
// was drawn.
class FeaturePopupsLook : public TestSupport::FeaturePopupFixture {
protected:
    FeaturePopupsLook() : FeaturePopupFixture(1920, 1080) {
        // Created before any popup and stretched over the whole canvas, so it lies behind whatever
        // a test adds later.
        auto& felt = DC::CreateImage(*canvas, "Felt", Look::Color::FromRgba8(22, 92, 58));
        felt.GameObject().GetRectTransform()->Stretch();
    }
    Platform::Rendering::Renderer& Surface() { return *backend->Surface(); }
    Platform::Rendering::Pixel At(int x, int y) { return Surface().ReadPixel(x, y); }
    // The environment variable wins over the folder compiled in, so the pictures can be redirected
    // without a rebuild. Missing folders are created, and a picture of the same name is
    // overwritten.
    std::string Save(const std::string& name) {
        std::filesystem::path dir;
        if (const char* env = std::getenv("ZUZEZ_SCREENSHOT_DIR"))
            dir = env;
        else
#ifdef ZUZEZ_BUILD_DIR
            dir = std::filesystem::path(ZUZEZ_BUILD_DIR) / "popup-shots";
#else
            // Used only when the build defines no folder of its own; the result then depends on
            // where the test is started.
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
    // The amounts run from three to five characters, so one picture shows both widths of the
    // amount label.
    rewards->rewards = {Features::DailyRewards::RewardAmount(100),  Features::DailyRewards::RewardAmount(250),
                        Features::DailyRewards::RewardAmount(500),  Features::DailyRewards::RewardAmount(750),
                        Features::DailyRewards::RewardAmount(1000), Features::DailyRewards::RewardAmount(2500),
                        Features::DailyRewards::RewardAmount(10000)};
    // Days count from zero, so the third tile, with 500, is today's and the two before it are
    // drawn as past.
    rewards->day = 2;
    auto& popup = DailyRewardsPopup::Create(*canvas);
    StepFrames(1);
    popup.Construct(rewards, RefTo<INetApi>(net));
    auto task = popup.Show({});
    StepOpening();
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    Save("daily_rewards_open.png");

    ClickOn(popup.RewardItemViews()[2]->ClaimButton().GameObject());
    // The claim changes the tile, and the frames let the new look reach the surface before it is
    // saved.
    StepFrames(2);
    Save("daily_rewards_claimed.png");
    // On bare felt the middle and a point near the corner would have the same colour, so a
    // difference means the popup covers the middle.
    EXPECT_NE(At(960, 540), At(40, 40));
}

TEST_F(FeaturePopupsLook, LeaderBoardAroundTheOwnPlayer) {
    using Features::UI::Popups::LeaderBoard::LeaderBoardPopup;
    auto board = std::make_shared<TestSupport::FakeLeaderBoard>();
    board->users = TestSupport::FakeLeaderBoard::MakeRows(41, 21);
    TestSupport::StubAuth auth;
    // The signed-in id is also among the ids given pictures below, so the player's own avatar is a
    // loaded one.
    auth.id = 1044;
    TestSupport::FakeAvatarLoader loader;
    // A few players have pictures; the rest keep the drawn placeholder.
    for (int id : {1042, 1044, 1045}) {
        auto picture = Platform::Rendering::Texture::Create(64, 64);
        // Red depends on the id, to tell the avatars apart: 1042 % 7 = 6 gives 200, 1044 gives 100
        // and 1045 gives 120. Green and blue rise to 63 * 3 = 189, so no channel overflows its
        // byte.
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                picture->SetPixel(x, y,
                                  {static_cast<std::uint8_t>(80 + id % 7 * 20), static_cast<std::uint8_t>(x * 3),
                                   static_cast<std::uint8_t>(y * 3), 255});
        loader.pictures[id] = picture;
    }
    auto& popup = LeaderBoardPopup::Create(*canvas);
    StepFrames(1);
    popup.Construct(board, RefTo<Services::Net::Auths::IAuth>(auth), {}, RefTo<Avatars::IAvatarStorage>(loader));
    auto task = popup.Show({});
    StepOpening();
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    Save("leaderboard.png");
    EXPECT_NE(At(960, 540), At(40, 40));
}

TEST_F(FeaturePopupsLook, SignInAndSignUpWithTheirFeedback) {
    using Features::UI::Popups::SignIn::SignInPopup;
    using Features::UI::Popups::SignUp::SignUpPopup;
    TestSupport::StubAuth auth; // refuses every login
    auto& signIn = SignInPopup::Create(*canvas);
    StepFrames(1);
    signIn.Construct(RefTo<Services::Net::Auths::IAuth>(auth));
    auto task = signIn.ShowForResultAsync({});
    StepOpening();
    // The click gives the field the focus, and typed text goes to the focused field, so each click
    // must come before its own input.
    ClickOn(signIn.Parts().emailField->GameObject());
    backend->TextInput("player@mail.ru");
    ClickOn(signIn.Parts().passwordField->GameObject());
    backend->TextInput("secret");
    StepFrames(1);
    ClickOn(signIn.Form().confirmButton->GameObject());
    // The stub has refused by now; this frame draws the feedback before the picture is taken.
    StepFrames(1);
    Save("sign_in_refused.png");
    // Closed before the next popup opens, so the second picture shows the sign-up form alone.
    signIn.Close(true);
    StepFrames(1);

    auto& signUp = SignUpPopup::Create(*canvas);
    StepFrames(1);
    // Shown without a Construct call, since the form is only drawn here and never submitted.
    auto up = signUp.ShowForResultAsync({});
    StepOpening();
    Save("sign_up.png");
    EXPECT_NE(At(960, 540), At(40, 40));
}

} // namespace
