// The table's chat, the opponents' profiles and the toasts over the table's popups, in the whole scene and
// through the pointer.
#include <gtest/gtest.h>

#include "GameScreenFixture.h"
#include "Scripts/Screens/Canvas/Gameplay/TablePictures.h"
#include "Scripts/Screens/Canvas/Gameplay/TableViewPlayer/BubbleMessageView.h"
#include "Scripts/Screens/Canvas/Gameplay/TableViewPlayer/MeTablePlayerView.h"
#include "Scripts/Screens/Canvas/Gameplay/TableViewPlayer/PlayerCardHolder.h"
#include "Scripts/Screens/Canvas/Gameplay/UI/PassButtonView.h"
#include "Scripts/UI/Popups/EnemyProfilePopup.h"
#include "Scripts/UI/Popups/Obsolete/PopupEmoji.h"
#include "Scripts/UI/Popups/Obsolete/PopupSettings.h"
#include "Scripts/UI/Popups/PlayerNumbers.h"
#include "Scripts/UI/Popups/ReportPopup.h"

namespace {

using ZuzezNet::Bytes;

// Window size in pixels, the parameter each TableWindowTest runs with.
struct WindowSize {
    int width, height;
};

// An object's rectangle in window pixels, y up: the canvas is scaled into the window with its aspect kept.
Platform::Rect InWindow(const Platform::SceneObject& object, WindowSize window) {
    // The corners run around the rectangle, so c[0] and c[2] are the opposite ends of a diagonal.
    // For an unrotated object they are the lower left and the upper right; a rotated one needs
    // Bounds instead.
    Platform::Vector2 c[4];
    object.GetRectTransform()->GetWorldCorners(c);
    // One factor serves both axes and no offset is added, which holds for windows of the canvas's
    // own 16:9 shape. At 1280 pixels wide k is 2/3, so an object 300 units wide measures 200
    // pixels.
    const float k = static_cast<float>(window.width) / 1920.f;
    return {c[0].x * k, c[0].y * k, (c[2].x - c[0].x) * k, (c[2].y - c[0].y) * k};
}

// Bounds in canvas units, rotated objects included.
Platform::Rect Bounds(const Platform::SceneObject& object) {
    Platform::Vector2 c[4];
    object.GetRectTransform()->GetWorldCorners(c);
    // A turned object's c[0] need not be its lowest or leftmost corner, so the extremes are
    // gathered over all four corners. The result is the upright box around the object, larger than
    // the object itself when it is tilted.
    Platform::Vector2 lo = c[0], hi = c[0];
    for (const auto& p : c) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Rectangles that merely share an edge don't overlap: for x spans 0..10 and 10..20 the smaller
// right end is 10, the larger left end is 10, and 10 > 10 is false.
bool Overlap(const Platform::Rect& a, const Platform::Rect& b) {
    return std::min(a.x + a.width, b.x + b.width) > std::max(a.x, b.x) &&
           std::min(a.y + a.height, b.y + b.height) > std::max(a.y, b.y);
}

class TableWindowTest : public AppTests::GameScreenTest, public testing::WithParamInterface<WindowSize> {
protected:
    // googletest sets the parameter before it constructs the fixture, so GetParam() may already be
    // used here to size the window.
    TableWindowTest() : GameScreenTest(GetParam().width, GetParam().height) {}

    // The game's toast: the scene builds it last, after the menu's.
    Popups::NotifyPopup& GameToast() {
        // Each find overwrites the one before, so what remains is the last toast in root order.
        // This relies on the game's toast coming after the menu's in the scene; a toast added
        // later in the scene would be picked up instead.
        Popups::NotifyPopup* last = nullptr;
        for (auto* root : Engine().GetScene().Roots())
            for (auto* toast : root->GetComponentsInChildren<Popups::NotifyPopup>(true))
                last = toast;
        if (!last) throw std::runtime_error("no toast");
        return *last;
    }
    // Runs `seconds` frame by frame with the turn reminder up again as soon as it is gone; whenever it shows,
    // none of `controls` may be under it. The number of frames it showed.
    int ExpectClearOf(const std::vector<Platform::SceneObject*>& controls, double seconds) {
        auto& toast = GameToast();
        int shown = 0;
        // Steps of 1/30 s make 12 seconds about 360 frames. Callers require more than 100 of them
        // to have shown the toast, so a toast that never appears can't pass by having nothing to
        // compare.
        for (double t = 0; t < seconds; t += 1.0 / 30) {
            // A new reminder is asked for only when none is showing or waiting; otherwise one
            // would be queued on every frame and the toast would not be seen coming and going.
            if (!toast.Notifying() && toast.Queued() == 0) toast.Notify("Ваш Ход");
            StepSeconds(1.0 / 30);
            // A toast scaled to zero is hidden, so such a frame is neither counted nor compared.
            if (toast.GameObject().LocalScale().x <= 0) continue;
            ++shown;
            // The rectangle is read anew on each frame because the toast moves and grows while the
            // controls slide in.
            const auto at = InWindow(toast.GameObject(), GetParam());
            for (auto* control : controls)
                EXPECT_FALSE(Overlap(at, InWindow(*control, GetParam())))
                    << control->Name() << " under the toast at " << t << " s";
        }
        return shown;
    }
};

TEST_P(TableWindowTest, TheTurnReminderNeverHidesTheExitDialogsButtonsOrTheSettingsRows) {
    OpenOnline(900, NewCache());
    StepSeconds(1);
    auto& toast = GameToast();
    toast.Notify("Ваш Ход");
    StepSeconds(0.5);
    // The expected height is given in canvas units and brought to pixels: 370 stays 370 in the
    // 1920 window and becomes about 246.7 in the 1280 one, with one pixel of tolerance.
    const float k = static_cast<float>(GetParam().width) / 1920.f;
    EXPECT_NEAR(InWindow(toast.GameObject(), GetParam()).y, 370 * k, 1) << "its own place, above my hand";
    StepSeconds(5);

    BackKey();
    auto& dialog = ExitDialog();
    ASSERT_TRUE(dialog.Show());
    EXPECT_GT(ExpectClearOf({&dialog.exit->GameObject(), &dialog.deny->GameObject()}, 12), 100);
    // Denying the exit keeps the table open, and the second half needs it for the settings.
    ClickOn(*dialog.deny);

    auto& table = screen->GameTableContent()->GameObject();
    ClickOn(ButtonNamed(table, "Settings"));
    // A toggle's parent is taken as its row, so the whole row has to stay clear and not just the
    // switch. The count is asserted because an empty list would make the check below pass without
    // comparing anything.
    std::vector<Platform::SceneObject*> rows;
    for (auto* toggle : table.GetComponentInChildren<Popups::PopupSettings>(true)
                            ->GameObject()
                            .GetComponentsInChildren<Platform::UI::Toggle>(true))
        rows.push_back(toggle->GameObject().Parent());
    ASSERT_EQ(rows.size(), 4u);
    // From the first frame of the slide on, reminders coming and going.
    EXPECT_GT(ExpectClearOf(rows, 12), 100);
}

// The chat buttons against my widest hand (fourteen cards), the field, the pass/take button and the pot.
TEST_P(TableWindowTest, TheChatButtonsCoverNeitherMyHandNorTheFieldNorThePassButton) {
    // Builds fourteen different cards as JSON: i from 0 to 8 gives suit 3 with ranks 0 to 8, and i
    // from 9 to 13 gives suit 1 with ranks 3 to 7. The separator goes before each card but the
    // first.
    std::string cards;
    for (int i = 0; i < 14; ++i)
        cards += std::string(i ? ", " : "") + R"({"Suit": )" + (i < 9 ? "3" : "1") + R"(, "Rank": )" +
                 std::to_string(i < 9 ? i : i - 6) + "}";
    std::string snapshot = AppTests::Snapshot(900);
    // This text has to match my hand in the fixture's snapshot character for character. If it
    // doesn't, find returns npos and replace throws std::out_of_range, so the test can't go on
    // with the ordinary hand.
    const std::string mine = R"([{"Suit": 3, "Rank": 8}])";
    snapshot.replace(snapshot.find(mine), mine.size(), "[" + cards + "]");
    OpenOnline(900, NewCache(), snapshot);
    auto& table = *screen->GameTableContent();
    // The button is shown by hand so that its place is measured whatever the state of the game.
    table.PassButton().Show(true);
    StepSeconds(3);
    auto& hand = *table.MePlayer().cardHolder;
    ASSERT_EQ(hand.CardsCount(), 14);

    // Each rectangle carries a label, so a failure tells which part of the table a chat button
    // covers.
    std::vector<std::pair<std::string, Platform::Rect>> parts;
    for (auto* card : table.MePlayer().GameObject().GetComponentsInChildren<Gameplay::Cards::ViewCard>())
        parts.emplace_back("my card " + card->GameObject().Name(), Bounds(card->GameObject()));
    for (auto* slot : table.FightTableView().GameObject().GetComponentsInChildren<Platform::UI::Image>())
        parts.emplace_back("field " + slot->GameObject().Name(), Bounds(slot->GameObject()));
    parts.emplace_back("pass button", Bounds(table.PassButton().GameObject()));
    parts.emplace_back("pot", Bounds(table.MoneySafe().GameObject()));
    parts.emplace_back("my seat", Bounds(table.MePlayer().GameObject()));
    const float k = static_cast<float>(GetParam().width) / 1920.f;
    auto scaled = [k](Platform::Rect r) { return Platform::Rect{r.x * k, r.y * k, r.width * k, r.height * k}; };
    for (const char* name : {"Say150", "Say151", "Say152", "Say153", "Say154", "EmojiButton"}) {
        auto& button = ButtonNamed(table.GameObject(), name).GameObject();
        const auto at = Bounds(button);
        // The two checks complement each other. The raycast at the button's centre must hit the
        // button itself, which catches anything lying on top of it; the loop below catches the
        // button lying on the table's parts, even where only a corner touches them.
        EXPECT_EQ(Platform::UI::EventSystem::RaycastObject(at.Center()), &button) << name << " is covered";
        for (const auto& [part, rect] : parts)
            EXPECT_FALSE(Overlap(scaled(at), scaled(rect))) << name << " covers " << part;
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, TableWindowTest, testing::Values(WindowSize{1280, 720}, WindowSize{1920, 1080}),
                         [](const testing::TestParamInfo<WindowSize>& info) {
                             // Gives test names such as 1280x720; googletest allows only letters,
                             // digits and underscores here.
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

class TableChatTest : public AppTests::GameScreenTest {
protected:
    Gameplay::GameTableContent& Table() { return *screen->GameTableContent(); }
    Gameplay::TableViewPlayer::BubbleMessageView& MyBubble() { return *Table().MePlayer().bubbleImage; }
    Popups::PopupEmoji& Picker() { return *Table().GameObject().GetComponentInChildren<Popups::PopupEmoji>(true); }
    // The comparison is exact, so it holds only once the slide has ended on its final value. The
    // tests therefore step 1.2 seconds after each click that moves the picker.
    bool PickerIn() { return Picker().Rect().anchoredPosition == Platform::Vector2{0, 0}; }
    Popups::EnemyProfilePopup& Profile() { return *Engine().GetScene().FindComponent<Popups::EnemyProfilePopup>(true); }
    // The report popup is reached through the profile's own scene references, so this is the very
    // popup the profile's report button opens.
    Popups::ReportPopup& Report() { return *Profile().Scene().reportPopup.Get(); }
    Gameplay::TableViewPlayer::PlayerView& SeatOf(int id) { return screen->GameplayStateAdapter()->PlayerView(id); }
    // A tap on a seat's avatar.
    void Tap(Gameplay::TableViewPlayer::PlayerView& seat) {
        ClickOn(*seat.avatar->GameObject().GetComponent<Platform::UI::Button>());
        // Gives the popup time to finish its opening before a test reads it or clicks in it.
        StepSeconds(0.6);
    }
    // The profile shows `player`: name, coins, level, games, wins and the share of wins.
    void ExpectProfileOf(const ZuzezNet::PlayerInfoData& player) {
        // A failed ASSERT leaves only this helper, not the calling test, which goes on with its
        // next step.
        ASSERT_TRUE(Profile().Popup()->Shown());
        const auto& scene = Profile().Scene();
        EXPECT_EQ(scene.nameText->text, player.Name().String());
        EXPECT_EQ(scene.moneyText->text, UI::Popups::PlayerNumbers::N0(player.Balance().Int()));
        EXPECT_EQ(scene.levelText->text, std::to_string(player.Level().Int()));
        EXPECT_EQ(scene.playedCountText->text, std::to_string(player.PlayedCount().Int()));
        EXPECT_EQ(scene.winsCountText->text, std::to_string(player.WinCount().Int()));
        EXPECT_EQ(scene.winsPercentageText->text,
                  UI::Popups::PlayerNumbers::WinsPercentage(player.WinCount().Int(), player.PlayedCount().Int()));
    }
    // Exceptions logged so far; the avatar server, which answers nothing here, only fails its downloads.
    std::size_t Errors() const {
        // Tests take this count before they act and compare it afterwards, so errors logged while
        // the scene was loading don't matter. A line counts if it mentions an exception and is not
        // one of the failed downloads.
        const auto lines = log.Lines(Platform::LogLevel::Error);
        return std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
            return line.find("Exception") != std::string::npos && line.find("net error") == std::string::npos;
        });
    }
};

TEST_F(TableChatTest, MyPhraseButtonShowsInMyBubbleAndOnlineGoesToTheServerOnce) {
    OpenOnline(900, NewCache());
    StepSeconds(1);
    // Remembers how many messages went out before the click, so that only what the click causes is
    // examined.
    const auto sent = socket->sent.size();
    ClickOn(ButtonNamed(Table().GameObject(), "Say153"));
    // The bubble is checked before any frame has run: my own phrase shows at once, without waiting
    // for the server. The message itself is looked for one frame later.
    EXPECT_EQ(MyBubble().TextElement()->text, "Ходи быстрее");
    EXPECT_TRUE(MyBubble().Data().IsShown);
    StepFrames(1);
    ASSERT_EQ(SentCodes(sent), std::vector<int>{48});
    // The message begins with its code, low byte first (48 is 0x30), followed by the phrase's
    // number, 153, and zeros.
    EXPECT_EQ(socket->sent[sent], (Bytes{0x30, 0x00, 153, 0, 0, 0, 0}));
    EXPECT_EQ(SeatOf(502).bubbleImage->TextElement()->text, "") << "only my own bubble";
}

TEST_F(TableChatTest, TheEmojiButtonOpensThePickerWhichAnEmojiSaidClosesAndTheOpponentsEmojiFollowTheSetting) {
    OpenOnline(900, NewCache());
    StepSeconds(1);
    ClickOn(ButtonNamed(Table().GameObject(), "EmojiButton"));
    StepSeconds(1.2);
    ASSERT_TRUE(PickerIn());
    const auto sent = socket->sent.size();
    ClickOn(ButtonNamed(Picker().GameObject(), "Emoji3"));
    StepSeconds(1.2);
    EXPECT_EQ(Picker().Rect().anchoredPosition, Canvas::PopUpController::HomePos);
    EXPECT_EQ(SentCodes(sent), std::vector<int>{48});
    EXPECT_EQ(socket->sent[sent], (Bytes{0x30, 0x00, 3, 0, 0, 0, 0}));
    // The number in the button's name, the number sent and the index of the picture are the same,
    // 3 here.
    EXPECT_EQ(MyBubble().emojiHolder->sprite, Gameplay::TablePictures::Emojis()[3]);

    // An opponent's emoji: dropped while the setting is off, shown once it is on again.
    auto& bubble = *SeatOf(502).bubbleImage;
    Popups::PopupSettings::RemoveFlag(Popups::Setting::Emoji);
    // The pushed message holds the emoji's number in one byte and then the id of the player who
    // said it. The same bytes are pushed twice, so the setting alone makes the difference between
    // the two outcomes.
    Push(60, Join(Bytes{2}, ZuzezNet::IntData(502).GetBytes()));
    StepSeconds(0.2);
    EXPECT_FALSE(bubble.emojiHolder->Enabled());
    Popups::PopupSettings::AddFlag(Popups::Setting::Emoji);
    Push(60, Join(Bytes{2}, ZuzezNet::IntData(502).GetBytes()));
    StepSeconds(0.2);
    EXPECT_TRUE(bubble.emojiHolder->Enabled());
    EXPECT_EQ(bubble.emojiHolder->sprite, Gameplay::TablePictures::Emojis()[2]);

    // The picker's close cross slides it out too.
    ClickOn(ButtonNamed(Table().GameObject(), "EmojiButton"));
    StepSeconds(1.2);
    ASSERT_TRUE(PickerIn());
    // The button is searched for under the picker because other popups, such as the profile, have
    // a "Close" of their own.
    ClickOn(ButtonNamed(Picker().GameObject(), "Close"));
    StepSeconds(1.2);
    EXPECT_EQ(Picker().Rect().anchoredPosition, Canvas::PopUpController::HomePos);
}

TEST_F(TableChatTest, ATapOnABotsSeatOpensTheProfileWithThatBotsData) {
    StartFromTheLobby();
    StepSeconds(1);
    const auto errors = Errors();
    for (auto& ref : Table().EnemyPlayers()) {
        auto* seat = ref.Get();
        // Seats nobody occupies are inactive and have no profile to open.
        if (!seat->GameObject().ActiveSelf()) continue;
        SCOPED_TRACE(seat->PlayerData().Name().String());
        Tap(*seat);
        ExpectProfileOf(seat->PlayerData());
        EXPECT_GT(seat->PlayerData().PlayedCount().Int(), 0) << "a bot has games of its own";
        // The profile has to be closed before the next seat is tapped; left open, it would satisfy
        // the Shown() check for the next bot without having been opened again.
        ClickOn(ButtonNamed(Profile().GameObject(), "Close"));
        StepSeconds(0.6);
        EXPECT_FALSE(Profile().Popup()->Shown());
    }
    EXPECT_EQ(Errors(), errors);
}

TEST_F(TableChatTest, ATapOnAnOnlineOpponentsSeatOpensTheirProfileWhoseReportGoesOutAfterTheReportPopupCloses) {
    OpenOnline(900, NewCache());
    StepSeconds(1);
    const auto errors = Errors();
    Tap(SeatOf(503));
    // Oля's 4 wins in 9 games are 44.4 percent, shown as 44%.
    ExpectProfileOf(ZuzezNet::PlayerInfoData(503, "Оля", 5, 700, 4, 9));
    EXPECT_EQ(Profile().Scene().winsPercentageText->text, "44%");

    ClickOn(*Profile().Scene().reportButton);
    // The profile counts as hidden right after the click, while the report popup is expected only
    // after the pause.
    EXPECT_FALSE(Profile().Popup()->Shown());
    StepSeconds(0.6);
    ASSERT_TRUE(Report().Popup()->Shown());
    EXPECT_EQ(Report().Scene().text->text, "У игрока Оля нецензурное имя или аватарка профиля?");
    const auto sent = socket->sent.size();
    ClickOn(*Report().Scene().reportButton);
    EXPECT_FALSE(Report().Popup()->Shown());
    StepFrames(1);
    ASSERT_EQ(SentCodes(sent), std::vector<int>{49});
    // The code 49 is 0x31, and the reported player's id follows as four bytes, low byte first: 503
    // is 0x01F7, hence F7 01 00 00.
    EXPECT_EQ(socket->sent[sent], (Bytes{0x31, 0x00, 0xF7, 0x01, 0, 0}));

    // Another opponent next: the profile and its report concern him.
    Tap(SeatOf(502));
    ExpectProfileOf(ZuzezNet::PlayerInfoData(502, "Вася", 3, 900, 1, 2));
    EXPECT_EQ(Errors(), errors);
}

} // namespace
