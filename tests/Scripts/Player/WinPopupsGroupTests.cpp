// The win popups of one table: the end-game popup closes the congratulation, which never opens over it.
#include <gtest/gtest.h>

#include "Scripts/Screens/Canvas/Gameplay/ViewLogic/OnWinPopupsGroup.h"
#include "TestSupport/FakeAvatarLoader.h"
#include "TestSupport/UiFixture.h"

using Gameplay::ViewLogic::OnWinPopupsGroup;

namespace {

class WinPopupsGroupTest : public TestSupport::UiFixture {
protected:
    WinPopupsGroupTest() {
        congratulation = &UI::Popups::GameSession::CongratulationsWinPopup::Build(*canvas);
        endGame = &Popups::PopupEndGame::Build(*canvas);
        // Counts requests to show only; a request to hide passes false and is left out.
        endShows = endGame->UpdateShowStateRequest().Subscribe([this](auto&, bool shown) {
            if (shown) ++endGameShown;
        });
        // The last argument is the delay of the congratulation, 2 s of game time; the waits in the
        // tests below are chosen around it.
        group = std::make_shared<OnWinPopupsGroup>(Platform::RefOf(congratulation), Platform::RefOf(endGame), 2.0f);
        root.AttachChild(*group);
        StepFrames(1);
    }
    // Owns the avatar loader whose address goes into the context. The root is declared before the
    // group, so the fixture lets go of the group first, while the parent and the loader still
    // exist.
    struct Root : Tolvix::Framework::Nodes::Node<Tolvix::Framework::Context::EmptyContext> {
        ZUZEZ_CONTEXTFUL_NAME("Root")
        void AttachChild(OnWinPopupsGroup& g) {
            g.AttachTo(this, std::make_shared<OnWinPopupsGroup::Context>(
                                 std::make_shared<Popups::PopupEndGame::Context>(&avatars), nullptr));
        }
        TestSupport::FakeAvatarLoader avatars;
    } root;
    Gameplay::ViewLogic::GameplayViews::GameEndResult Result() {
        return {ZuzezNet::PlayerInfoData(7, "Я", 3, 100, 1, 2), ZuzezNet::PlayerInfoData(-1, "Аня", 2, 100, 1, 2)};
    }
    UI::Popups::GameSession::CongratulationsWinPopup* congratulation = nullptr;
    Popups::PopupEndGame* endGame = nullptr;
    std::shared_ptr<OnWinPopupsGroup> group;
    System::Subscription endShows;
    int endGameShown = 0;
};

} // namespace

TEST_F(WinPopupsGroupTest, EndGameClosesAnOpenCongratulationAtOnce) {
    congratulation->Show({}).Detach();
    StepSeconds(1);
    ASSERT_TRUE(congratulation->Shown());
    // The checks follow with no frame stepped, so closing has to take effect inside this call; an
    // animated close would still show a scale above zero.
    group->ShowPopupEndGame(Result());
    EXPECT_FALSE(congratulation->Shown());
    EXPECT_EQ(congratulation->GameObject().LocalScale(), (Platform::Vector2{0, 0})) << "no closing animation";
    EXPECT_EQ(endGameShown, 1);
}

TEST_F(WinPopupsGroupTest, CongratulationOpensAfterItsDelayOnlyBeforeTheEnd) {
    Engine().SetTimeScale(5);
    group->TryShowCongratulationPopup();
    // 0.35 s at scale 5 is 1.75 s of game time, short of the 2 s delay. The next wait brings it to
    // at least 0.55 s, or 2.75 s of game time, plus the length of the opening.
    StepSeconds(0.35);
    EXPECT_FALSE(congratulation->Shown());
    StepSeconds(0.2 + congratulation->ShowDuration());
    EXPECT_TRUE(congratulation->Shown()) << "2 s of game time, 0.4 s of real time at scale 5";
    // A repeated request while the popup is open must leave it open.
    group->TryShowCongratulationPopup();
    StepSeconds(1);
    EXPECT_TRUE(congratulation->Shown());

    congratulation->Close(true);
    group->TryShowCongratulationPopup();
    // Comes in the same frame as the new request, so the congratulation is still waiting. The 2 s
    // that follow are 10 s of game time, far past its delay.
    group->ShowPopupEndGame(Result());
    StepSeconds(2);
    EXPECT_FALSE(congratulation->Shown()) << "the end-game popup came first";
}

TEST_F(WinPopupsGroupTest, ALeftGameEndsThePendingCongratulationQuietly) {
    group->TryShowCongratulationPopup();
    // Drops the group while its 2 s wait is pending. The 3 s stepped next go past the moment when
    // the wait would have ended, so whatever remains of it must cope with the group being gone.
    group.reset();
    StepSeconds(3);
    EXPECT_FALSE(congratulation->Shown());
}
