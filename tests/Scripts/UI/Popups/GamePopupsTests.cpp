/*
 * Checks the popups that end a game: two that share the GoMenuPopup interface, and the older
 * PopupEndGame, which asks for its slides through an event. They are built on the fixture's
 * canvas, then clicked at the world positions of their buttons or searched for texts and textures.
 * The PopupEndGame tests create no controller, so its slide requests are recorded but nothing
 * carries them out. The panel therefore stays off-screen until a test moves it to the centre by
 * hand.
 */
#include <gtest/gtest.h>

#include "Platform/UI/EventSystem.h"
#include "Scripts/Avatars/PlayerAvatar.h"
#include "Scripts/UI/Popups/GameSession/CongratulationsWinPopup.h"
#include "Scripts/UI/Popups/GameSession/DisconnectedNotifyPopup.h"
#include "Scripts/UI/Popups/Obsolete/PopupEndGame.h"
#include "Scripts/UI/Popups/Obsolete/SlidingPopupsBackdrop.h"
#include "TestSupport/FakeAvatarLoader.h"
#include "TestSupport/UiFixture.h"

using namespace UI::Popups::GameSession;
using Popups::PopupEndGame;
using ZuzezNet::PlayerInfoData;

namespace {

class GamePopupsTest : public TestSupport::UiFixture {
protected:
    Platform::Vector2 Centre(const Platform::UI::Button& button) { return button.GameObject().WorldPosition(); }
    // Returns the first button of that name under the popup. A missing name throws, so the test
    // fails with the name in the message instead of crashing on a null.
    template <class T>
    Platform::UI::Button& ButtonNamed(T& popup, const std::string& name) {
        for (auto* button : popup.GameObject().template GetComponentsInChildren<Platform::UI::Button>(true))
            if (button->GameObject().Name() == name) return *button;
        throw std::runtime_error("no button " + name);
    }
};

TEST_F(GamePopupsTest, GoMenuButtonClosesAtOnceThenAsksForTheMenu) {
    auto& win = CongratulationsWinPopup::Build(*canvas);
    auto& lost = DisconnectedNotifyPopup::Build(*canvas);
    StepFrames(1);
    // Both popups lie on one canvas. Each pass leaves its popup closed at scale 0, so the first
    // does not cover the button of the second.
    for (UI::Popups::GameSession::GoMenuPopup* popup :
         std::initializer_list<UI::Popups::GameSession::GoMenuPopup*>{&win, &lost}) {
        EXPECT_FALSE(popup->Shown());
        int requests = 0;
        auto heard = popup->GoMenuRequest().SubscribeWithSkipFirst([&] {
            ++requests;
            EXPECT_FALSE(popup->Shown()); // closed before the request goes out
        });
        auto shown = popup->Show({});
        StepSeconds(0.6);
        EXPECT_TRUE(shown.IsCompletedSuccessfully());
        // The wait has to begin before the click that is meant to complete it.
        auto clicked = popup->WaitTillClickButton({});
        Click(Centre(ButtonNamed(*popup, "GoMenu")));
        StepFrames(1);
        EXPECT_EQ(requests, 1);
        EXPECT_TRUE(clicked.IsCompletedSuccessfully());
        // Only one frame has passed since the click, so this close is immediate and has no
        // shrinking tween.
        EXPECT_FLOAT_EQ(popup->GameObject().LocalScale().x, 0);
    }
}

class PopupEndGameTest : public GamePopupsTest {
protected:
    PopupEndGameTest() {
        popup = &PopupEndGame::Build(*canvas);
        popup->SetContext(std::make_shared<const PopupEndGame::Context>(&avatars));
        // Subscribed before the first frame, so a request raised while the popup starts would be
        // recorded too. The tests compare the whole vector and thus also prove that none is.
        shows = popup->UpdateShowStateRequest().Subscribe(
            [this](Popups::AbstractPopup&, bool shown) { requests.push_back(shown); });
        StepFrames(1);
    }
    // Collects every non-empty text, fixed labels included, so callers search the result for what
    // they expect and do not compare it whole.
    std::vector<std::string> Texts() {
        std::vector<std::string> out;
        for (auto* text : popup->GameObject().GetComponentsInChildren<Platform::UI::Text>(true))
            if (!text->text.empty()) out.push_back(text->text);
        return out;
    }

    TestSupport::FakeAvatarLoader avatars;
    PopupEndGame* popup = nullptr;
    std::vector<bool> requests;
    // Declared after requests and so destroyed before it, since its callback writes to that
    // vector.
    System::Subscription shows;
};

TEST_F(PopupEndGameTest, ShowFillsBothPlayersAndAsksToBeShown) {
    // Taken before Show: the task is still pending right after the call and completes on the next
    // frame.
    auto next = popup->WaitForNextShow();
    popup->Show(Gameplay::ViewLogic::GameplayViews::GameEndResult(PlayerInfoData(12, "Оля", 7, 900, 3, 5),
                                                                  PlayerInfoData(-1, "Бот Вася", 2, 0, 0, 0)));
    EXPECT_EQ(requests, std::vector<bool>{true});
    // The negative id of the second player goes to the loader like any other, after the winner's.
    EXPECT_EQ(avatars.requested, (std::vector<std::int32_t>{12, -1}));
    auto texts = Texts();
    for (const char* expected : {"Оля", "Уровень 7", "Бот Вася", "Уровень 2"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), expected), texts.end()) << expected;
    EXPECT_EQ(log.Lines().front(), "Loaded info Оля 7 12");
    EXPECT_FALSE(next.IsCompleted());
    StepFrames(1);
    EXPECT_TRUE(next.IsCompletedSuccessfully());
    ASSERT_NE(popup->WinnerViewTransform(), nullptr);
    EXPECT_EQ(popup->WinnerViewTransform()->Name(), "Avatar");
}

TEST_F(PopupEndGameTest, AnAvatarThatDoesNotArriveShowsThePlaceholderNotAnEmptySquare) {
    // A null entry is an answer without a picture, while id 12 has no entry and stays pending
    // until Deliver.
    avatars.pictures[-1] = nullptr; // the loader answers "no picture"
    popup->Show(Gameplay::ViewLogic::GameplayViews::GameEndResult(PlayerInfoData(12, "Оля", 7, 900, 3, 5),
                                                                  PlayerInfoData(-1, "Бот Вася", 2, 0, 0, 0)));
    auto* winner = popup->WinnerViewTransform()->GetComponent<Platform::UI::RawImage>();
    EXPECT_EQ(winner->texture, Avatars::PlaceholderAvatarTexture()); // still waiting for Оля's picture
    auto picture = Platform::Rendering::Texture::Create(4, 4);
    avatars.Deliver(12, picture);
    EXPECT_EQ(winner->texture, picture);
    for (auto* image : popup->GameObject().GetComponentsInChildren<Platform::UI::RawImage>(true)) {
        // Both players' images are called "Avatar", so the loser's is the one that is not the
        // winner's.
        if (image != winner && image->GameObject().Name() == "Avatar") {
            EXPECT_EQ(image->texture, Avatars::PlaceholderAvatarTexture());
        }
    }
}

TEST_F(PopupEndGameTest, BothTheBackButtonAndTheCloseButtonAskForTheMenu) {
    int menu = 0;
    auto heard = popup->RequestMainMenu().SubscribeWithSkipFirst([&] { ++menu; });
    // The popup is parked off-screen: click its buttons where they would be once slid in.
    popup->Rect().anchoredPosition = {0, 0};
    StepFrames(1);
    Click(Centre(ButtonNamed(*popup, "BackMenu")));
    Click(Centre(ButtonNamed(*popup, "Close")));
    EXPECT_EQ(menu, 2);
    // The popup was never shown, yet each click still raises a request to hide.
    EXPECT_EQ(requests, (std::vector<bool>{false, false}));
}

TEST_F(PopupEndGameTest, TheTableDimsWhileThePopupIsInAndTheDimLetsTouchesThrough) {
    Platform::SceneObject* dim = nullptr;
    // The dim is a direct child of the canvas and not part of the popup, so it is looked up among
    // the canvas children.
    for (auto* child : canvas->Children())
        if (child->GetComponent<Popups::SlidingPopupsBackdrop>()) dim = child;
    ASSERT_NE(dim, nullptr);
    EXPECT_FALSE(dim->ActiveSelf());
    int menu = 0;
    auto heard = popup->RequestMainMenu().SubscribeWithSkipFirst([&] { ++menu; });
    popup->Show(PlayerInfoData(12, "Оля", 7, 900, 3, 5), PlayerInfoData(-1, "Бот Вася", 2, 0, 0, 0));
    // The dim follows the call to Show itself: no frame has passed and no controller has moved the
    // panel.
    EXPECT_TRUE(dim->ActiveSelf());
    popup->Rect().anchoredPosition = {0, 0};
    StepFrames(1);
    // A corner of the screen, clear of the panel: what lies under the dim gets the touch.
    EXPECT_EQ(Platform::UI::EventSystem::RaycastObject({40, 40}), nullptr);
    Click({40, 40});
    EXPECT_EQ(menu, 0);
    Click(Centre(ButtonNamed(*popup, "BackMenu")));
    EXPECT_EQ(menu, 1);
    EXPECT_FALSE(dim->ActiveSelf());
}

TEST_F(PopupEndGameTest, ShowingWithoutAContextIsAClearError) {
    // Built like the fixture's popup but without SetContext, so Show has no avatar loader to work
    // with.
    auto& bare = PopupEndGame::Build(*canvas);
    EXPECT_THROW(bare.Show(PlayerInfoData(1, "a", 1, 1, 1, 1), PlayerInfoData(2, "b", 1, 1, 1, 1)),
                 System::NullReferenceException);
}

} // namespace
