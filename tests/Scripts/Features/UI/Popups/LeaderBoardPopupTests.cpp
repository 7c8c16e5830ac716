// The leaderboard popup driven headless: the query, the rows and their looks, the pinned own row, the avatars.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "FeaturePopupFixture.h"
#include "Features/UI/Popups/LeaderBoard/LeaderBoardPictures.h"
#include "Features/UI/Popups/LeaderBoard/LeaderBoardPopup.h"
#include "TestSupport/FakeAvatarLoader.h"
#include "TestSupport/FakeFeatures.h"
#include "TestSupport/StubAuth.h"

namespace {

using Features::UI::Popups::LeaderBoard::LeaderBoardPopup;
using Features::UI::Popups::LeaderBoard::RatingItemView;
using Platform::Rendering::Color;

// Stands in for the ad screen and reports success inside the call itself, so a reward that came at
// once would already have had its effect on the popup when the click returns.
class RecordingAdScreen final : public Features::UI::Popups::RewardAd::IRewardedAdScreen {
public:
    int starts = 0;
    void StartShowing(std::function<void()> onSuccess) override {
        ++starts;
        if (onSuccess) onSuccess();
    }
};

class LeaderBoardPopupTest : public TestSupport::FeaturePopupFixture {
protected:
    // Byte channels 235 and 4 scaled to 0..1. The expected colour is compared with ==, so it is
    // spelled as the same division rather than a rounded decimal.
    static constexpr Color Yellow{1, 235.f / 255.f, 4.f / 255.f, 1};

    // The popup belongs to the canvas and is held here only by reference, while the fakes are
    // members of the fixture. Tests alter board, loader and auth between openings, and the popup
    // sees it because it was handed these very objects.
    LeaderBoardPopupTest() : popup(LeaderBoardPopup::Create(*canvas)) {
        StepFrames(1);
        auth.id = 1005;
        board->users = TestSupport::FakeLeaderBoard::MakeRows(1, 21);
        popup.Construct(board, RefTo<Services::Net::Auths::IAuth>(auth),
                        RefTo<Features::UI::Popups::RewardAd::IRewardedAdScreen>(adScreen),
                        RefTo<Avatars::IAvatarStorage>(loader));
    }

    // Returns the task instead of asserting on it, so that a test can expect success or a fault. A
    // test that needs no frame to pass after the query calls popup.Show directly.
    Platform::Tasks::Task<void> Open() {
        auto task = popup.Show({});
        StepOpening();
        return task;
    }
    // The live rows in the list, in order.
    std::vector<RatingItemView*> Rows() {
        // A destroyed row stays among the children until the frame ends, so it is skipped here.
        // Otherwise the indexes of the live rows would be shifted after a reopening.
        std::vector<RatingItemView*> rows;
        for (auto* child : popup.Parts().listRoot->GameObject().Children())
            if (!child->IsDestroyed()) rows.push_back(child->GetComponent<RatingItemView>());
        return rows;
    }
    static bool Glows(const RatingItemView& row) { return row.Parts().stripeView->IsGlow(); }
    // Gives positions in the passed list, not places on the board: with rows for places 5 to 14,
    // the row of place 5 is index 0.
    static std::vector<int> Glowing(const std::vector<RatingItemView*>& rows) {
        std::vector<int> glowing;
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (Glows(*rows[i])) glowing.push_back(static_cast<int>(i));
        return glowing;
    }
    RatingItemView& Pinned() { return *popup.Parts().selfItemView; }
    float ListHeight() { return popup.Parts().listRoot->Size().y; }

    std::shared_ptr<TestSupport::FakeLeaderBoard> board = std::make_shared<TestSupport::FakeLeaderBoard>();
    TestSupport::StubAuth auth;
    TestSupport::FakeAvatarLoader loader;
    RecordingAdScreen adScreen;
    LeaderBoardPopup& popup;
};

TEST_F(LeaderBoardPopupTest, TheOwnPlayerFifthGetsTheYellowPlaceAndGlowingLinesAndIsPinnedBelow) {
    ASSERT_TRUE(Open().IsCompletedSuccessfully());
    ASSERT_EQ(board->calls.size(), 1u);
    EXPECT_EQ(board->calls[0].selfId, 1005);
    EXPECT_EQ(board->calls[0].range, 20);
    EXPECT_TRUE(popup.Shown());

    auto rows = Rows();
    ASSERT_EQ(rows.size(), 21u);
    // Row i shows place i + 1, and every expected text follows from the place. For i = 4 that is
    // place 5, level 1 + 5 % 4 = 2 and 100000 - 500 = 99500 coins.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& parts = rows[i]->Parts();
        const int place = static_cast<int>(i) + 1;
        EXPECT_EQ(parts.numberText->text, std::to_string(place));
        // The yellow belongs to the own row alone; the neighbour above shares the glow but keeps a
        // white number.
        EXPECT_EQ(parts.numberText->color, i == 4 ? Yellow : Color::White());
        EXPECT_EQ(parts.playerInfoView->playerName->text, "Игрок " + std::to_string(place));
        EXPECT_EQ(parts.playerInfoView->level->text, "Уровень " + std::to_string(1 + place % 4));
        EXPECT_EQ(parts.moneyHeapWithText->_text->text, std::to_string(100000 - place * 100));
        // The own row lies between two lines, its own and that of the row above, hence indexes 3
        // and 4. Exactly one of the two line objects is active in each row.
        EXPECT_EQ(parts.stripeView->Parts().glowLine->ActiveSelf(), i == 3 || i == 4);
        EXPECT_EQ(parts.stripeView->Parts().defaultLine->ActiveSelf(), !(i == 3 || i == 4));
    }
    // The height is set by the number of rows, with no extra for gaps or for the pinned row.
    EXPECT_FLOAT_EQ(ListHeight(), 21 * RatingItemView::Look::Height);

    const auto& pinned = Pinned().Parts();
    EXPECT_EQ(pinned.numberText->text, "5");
    // The pinned copy shows the same data as row 4 without its highlights: a white number and no
    // glow.
    EXPECT_EQ(pinned.numberText->color, Color::White());
    EXPECT_EQ(pinned.playerInfoView->playerName->text, "Игрок 5");
    EXPECT_EQ(pinned.playerInfoView->level->text, "Уровень 2");
    EXPECT_EQ(pinned.moneyHeapWithText->_text->text, "99500");
    EXPECT_FALSE(Glows(Pinned()));

    // One avatar request per row as it is drawn, and again for the two rows redrawn with their glow (the
    // loader's cache answers those); the pinned row asks for none.
    std::vector<std::int32_t> ids;
    for (int place = 1; place <= 21; ++place)
        ids.push_back(1000 + place);
    // The order matters: the own row is redrawn first, then the one above it, both after the whole
    // list has been drawn once.
    ids.push_back(1005);
    ids.push_back(1004);
    EXPECT_EQ(loader.requested, ids);
}

// Covers the edges of the own row's position: no row above it, no own row at all, no rows at all,
// and no row below it.
TEST_F(LeaderBoardPopupTest, VariantsOfWhereTheOwnPlayerIs) {
    struct Case {
        const char* what;
        Features::LeaderBoards::LeaderBoardUsers users;
        std::vector<int> glowing;
        const char* pinnedPlace;
        const char* pinnedName;
        const char* pinnedLevel;
        const char* pinnedCoins;
    };
    // Ids are 1000 + place, so the own id 1005 is found only where place 5 is in the list.
    // MakeRows takes the first place and a count: (10, 10) starts past it and leaves the pinned
    // row with zeros and an empty name. When place 5 comes first, only index 0 glows, as there is
    // no index -1 to light.
    const Case cases[] = {
        {"first", TestSupport::FakeLeaderBoard::MakeRows(5, 10), {0}, "5", "Игрок 5", "Уровень 2", "99500"},
        {"absent", TestSupport::FakeLeaderBoard::MakeRows(10, 10), {}, "0", "", "Уровень 0", "0"},
        {"empty list", {}, {}, "0", "", "Уровень 0", "0"},
        {"last", TestSupport::FakeLeaderBoard::MakeRows(1, 5), {3, 4}, "5", "Игрок 5", "Уровень 2", "99500"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Also runs before the first case, where nothing has been opened yet, so closing a popup
        // that was never shown has to be harmless.
        popup.Close(true);
        board->users = c.users;
        ASSERT_TRUE(Open().IsCompletedSuccessfully());
        auto rows = Rows();
        EXPECT_EQ(rows.size(), c.users.size());
        EXPECT_EQ(Glowing(rows), c.glowing);
        // An empty list must shrink the height to 0, not keep that of the case before.
        EXPECT_FLOAT_EQ(ListHeight(), static_cast<float>(c.users.size()) * RatingItemView::Look::Height);
        const auto& pinned = Pinned().Parts();
        EXPECT_EQ(pinned.numberText->text, c.pinnedPlace);
        EXPECT_EQ(pinned.playerInfoView->playerName->text, c.pinnedName);
        EXPECT_EQ(pinned.playerInfoView->level->text, c.pinnedLevel);
        EXPECT_EQ(pinned.moneyHeapWithText->_text->text, c.pinnedCoins);
    }
}

TEST_F(LeaderBoardPopupTest, ReopeningInTheSameFrameCountsOnlyTheNewRowsAroundTheOwnOne) {
    // The old rows are still children until the frame ends; only live rows are the own row's neighbours.
    ASSERT_TRUE(Open().IsCompletedSuccessfully());
    board->users = TestSupport::FakeLeaderBoard::MakeRows(5, 3); // the own player first
    // Show is called without Close and without a frame in between, so the 21 old rows are still
    // attached, though destroyed, when the new ones are checked.
    auto again = popup.Show({});
    auto rows = Rows();
    ASSERT_EQ(rows.size(), 3u);
    // With the old rows counted, the own row would have a neighbour above it, and the glow would
    // go to a dead row.
    EXPECT_EQ(Glowing(rows), std::vector<int>{0});
    StepFrames(1);
    // After the frame the raw child count agrees with the live one, so the old rows have really
    // left the tree.
    EXPECT_EQ(popup.Parts().listRoot->GameObject().Children().size(), 3u);
    EXPECT_TRUE(again.IsCompletedSuccessfully());
}

TEST_F(LeaderBoardPopupTest, AFailedFetchKeepsTheOldRowsAndTheBoardClosed) {
    ASSERT_TRUE(Open().IsCompletedSuccessfully());
    popup.Close(true);
    board->failure = std::make_exception_ptr(System::Exception("Failed to fetch leader board users"));
    // The fault is carried by the returned task and does not escape from Show, which is why Open
    // can step its frames as usual.
    auto task = Open();
    EXPECT_TRUE(task.IsFaulted());
    EXPECT_FALSE(popup.Shown());
    // The rows are replaced only after a successful fetch. All 21 survive with their looks, the
    // yellow number included.
    auto rows = Rows();
    ASSERT_EQ(rows.size(), 21u);
    EXPECT_EQ(rows[4]->Parts().numberText->color, Yellow);
}

TEST_F(LeaderBoardPopupTest, NothingIsBuiltWhileTheQueryRuns) {
    board->hold = true;
    auto task = popup.Show({});
    // Frames alone must not finish the opening; it waits for the query however many pass.
    StepFrames(10);
    EXPECT_FALSE(popup.Shown());
    EXPECT_TRUE(Rows().empty());
    board->Release();
    StepOpening();
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(Rows().size(), 21u);
}

TEST_F(LeaderBoardPopupTest, AvatarsFillTheRowsAsTheyArriveAndALateOneForAGoneRowIsDropped) {
    auto cached = Platform::Rendering::Texture::Create(8, 8);
    // Id 1003 is place 3, so its picture belongs to index 2. It is known before the opening and
    // needs no Deliver.
    loader.pictures[1003] = cached;
    ASSERT_TRUE(Open().IsCompletedSuccessfully());
    auto rows = Rows();
    EXPECT_EQ(rows[2]->Parts().playerInfoView->Avatar().rawImage->texture, cached);

    auto late = Platform::Rendering::Texture::Create(8, 8);
    // No picture was stored for 1001, so its request is still waiting and the delivery goes
    // straight into the row already on screen.
    loader.Deliver(1001, late);
    EXPECT_EQ(rows[0]->Parts().playerInfoView->Avatar().rawImage->texture, late);

    // Reopening destroys the rows; a download that ends afterwards finds none.
    popup.Close(true);
    ASSERT_TRUE(Open().IsCompletedSuccessfully());
    // Only the requests for 1002 are kept. That row is not redrawn for the glow, so it asks once
    // per opening, which leaves one request of a destroyed row and one of a live row. The delivery
    // must answer both and touch only the live one.
    loader.pending.erase(
        std::remove_if(loader.pending.begin(), loader.pending.end(), [](const auto& p) { return p.id != 1002; }),
        loader.pending.end());
    ASSERT_EQ(loader.pending.size(), 2u); // the first row set's and the second's
    loader.Deliver(1002, late);
    // The pointers in rows belong to the destroyed set by now, so the live rows are gathered
    // again.
    EXPECT_EQ(Rows()[1]->Parts().playerInfoView->Avatar().rawImage->texture, late);
}

TEST_F(LeaderBoardPopupTest, TheMoreCoinsButtonOpensTheRewardedAdScreenAndChangesNothingHere) {
    ASSERT_TRUE(Open().IsCompletedSuccessfully());
    // Counted after the opening, so that any request caused by the click shows up as a difference.
    const auto requests = loader.requested.size();
    ClickOn(popup.Parts().moreCoinsButton->GameObject());
    EXPECT_EQ(adScreen.starts, 1);
    EXPECT_EQ(board->calls.size(), 1u);
    EXPECT_EQ(loader.requested.size(), requests);
    EXPECT_TRUE(popup.Shown());
    EXPECT_EQ(Rows().size(), 21u);
}

} // namespace
