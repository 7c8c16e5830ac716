// The popups the player reaches in the whole scene: the own profile behind the menu's player panel, the
// settings behind the gears of the menu and the table, and the settings surviving a restart of the app.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "Common/System/Convert.h"
#include "Common/System/Exception.h"
#include "Features/UI/Popups/FlowError/FlowErrorPopup.h"
#include "Features/UI/Popups/SignIn/SignInPopup.h"
#include "Features/UI/Popups/SignUp/SignUpPopup.h"
#include "Platform/Input/Input.h"
#include "Platform/Rendering/ImageConversion.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Services/ImagePicker.h"
#include "Platform/Services/UrlOpener.h"
#include "Platform/Storage/Settings.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/Toggle.h"
#include "SceneFixture.h"
#include "Scripts/Screens/Canvas/Gameplay/GameTableContent.h"
#include "Scripts/Screens/Canvas/GameplayCanvas.h"
#include "Scripts/Screens/Canvas/Menu/MenuCanvas.h"
#include "Scripts/Screens/Canvas/PopUpController.h"
#include "Scripts/Screens/Canvas/SinglePlayerLobby/SinglePlayerLobbyCanvas.h"
#include "Scripts/Screens/ScreenSwitcher.h"
#include "Scripts/UI/Popups/NotifyPopup.h"
#include "Scripts/UI/Popups/Obsolete/PopupProfile.h"
#include "Scripts/UI/Popups/Obsolete/PopupSettings.h"
#include "Scripts/UI/Popups/Obsolete/SlidingPopupsBackdrop.h"
#include "TestSupport/Net/LoopbackHttpServer.h"
#include "TestSupport/Net/StepUntil.h"
#include "ZuzezNet/IntData.h"
#include "ZuzezNet/Message.h"
#include "ZuzezNet/PlayerInfoData.h"
#include "ZuzezNet/StringData.h"

namespace {

using Platform::Vector2;
using Popups::PopupSettings;
using Popups::Setting;
using ZuzezNet::Bytes;

// Drives the whole scene as a player would: it clicks at canvas positions, raises buttons, and
// steps frames until a popup has slid to where it should be. Start must run before any helper that
// uses `menu`, and LogInAsGuest comes after it, because building the scene is what hands the fake
// socket to the server client.
class ScenePopupsTest : public AppTests::SceneFixture {
protected:
    // Where the player clicks, from the centre of the 1920x1080 canvas: the header is held to the top edge.
    static constexpr Vector2 PlayerPanel{-620, 470};
    static constexpr Vector2 MenuGear{902, 470};
    // Half the canvas less the offsets from its right and top edges: x is 960 - 24 - 42 = 894 and
    // y is 540 - 14 - 42 = 484. That is close to the menu's gear but not the same point, so the
    // two are kept apart.
    static constexpr Vector2 TableGear{960 - 24 - 42, 540 - 14 - 42};

    // Builds the scene and looks the menu up again on each call. A test that replaces the engine
    // has to call this once more, since the old `menu` and `root` point into the scene that went
    // with it.
    void Start() {
        Build();
        StepFrames(2);
        menu = Engine().GetScene().FindComponent<Canvas::MenuCanvas>(true);
    }
    // Connected, with a guest's login reply.
    void LogInAsGuest() {
        socket->Open();
        // A frame is stepped after the opening and after each message, so the client deals with
        // one stage of the login before the next arrives.
        StepFrames(1);
        // The payload is the player's id followed directly by the token. Both return later in the
        // avatar tests: "tok" as the token field of the upload, 501 in the address of the
        // download.
        Push(25, Join(ZuzezNet::IntData(501).GetBytes(), ZuzezNet::StringData("tok").GetBytes()));
        StepFrames(1);
        // The name and the last number, 12, are what the profile shows as its title and its played
        // count.
        Push(30, ZuzezNet::PlayerInfoData(501, "Гость 501", 4, 2500, 3, 12).GetBytes());
        StepFrames(2);
    }
    void Push(std::uint16_t code, const Bytes& payload) { socket->Push(ZuzezNet::Message(code, payload).GetBytes()); }
    // Takes the first part by value, so the caller's bytes stay as they were while the copy grows
    // and is returned.
    static Bytes Join(Bytes a, const Bytes& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }
    // For positions measured from the centre of the canvas, which At converts. A position taken
    // from an object's WorldPosition goes straight to Click instead.
    void ClickAt(Vector2 p) { Click(At(p.x, p.y)); }
    // Press and release each get a frame of their own, so two calls in a row count as two separate
    // presses.
    void BackKey() {
        backend->Key(Platform::KeyCode::Escape, true);
        StepFrames(1);
        backend->Key(Platform::KeyCode::Escape, false);
        StepFrames(1);
    }
    // In view once its controller has slid it home to the middle.
    static bool InView(Popups::AbstractPopup& popup) { return popup.Rect().anchoredPosition == Vector2{0, 0}; }
    // Both this and InView compare positions exactly, so halfway through a slide neither is true.
    // That is why the tests step about 1.2 seconds between a click and the check.
    static bool Parked(Popups::AbstractPopup& popup) {
        return popup.Rect().anchoredPosition == Canvas::PopUpController::HomePos;
    }
    // Steps up to `seconds`, true as soon as the toast shows `text`.
    bool ToastShows(const std::string& text, double seconds) {
        // Needs `menu`, so Start must have run. The text counts only while a toast is up, and it
        // is checked before each step, so a toast already showing is found without moving time on.
        auto* toasts = menu->GameObject().GetScene().FindComponent<Popups::NotifyPopup>(true);
        for (double t = 0; t < seconds; t += Frame) {
            if (toasts->Notifying() && toasts->Text() == text) return true;
            StepFrames(1);
        }
        // Time ran out. Toasts queue, so `seconds` has to cover those ahead of the wanted one as
        // well.
        return false;
    }
    // Passes true so that inactive objects are found too: the backdrop, for one, is looked up
    // while it is switched off. A missing component throws, which fails the test with a message
    // instead of dereferencing null.
    template <class T>
    T& Find() {
        auto* found = Engine().GetScene().FindComponent<T>(true);
        if (!found) throw std::runtime_error("not in the scene");
        return *found;
    }

    // Not owned: it belongs to the scene and is valid only as long as the engine that Start built
    // it in.
    Canvas::MenuCanvas* menu = nullptr;
};

TEST_F(ScenePopupsTest, OfflineThePlayerPanelSaysWhyTheProfileDoesNotOpen) {
    // No server: every connect is refused at once.
    socket->connectFailures.assign(1000, std::make_exception_ptr(System::Exception("Connection refused")));
    // The refusals are queued before this, so the very first connect already fails, and there are
    // enough of them for the retries during the seconds stepped below.
    Start();
    auto& profile = *menu->Scene().popupProfile.Get();
    ClickAt(PlayerPanel);
    // Longer than a slide takes, so a profile that did open would be seen here.
    StepSeconds(1.5);
    EXPECT_FALSE(profile.Shown());
    EXPECT_TRUE(Parked(profile));
    // Queued behind the start's connection-lost toast.
    EXPECT_TRUE(ToastShows(menu->Scene().profileOfflineMessage, 8));
}

TEST_F(ScenePopupsTest, ThePlayerPanelOpensTheProfileWhichOpensSignInAndHoldsBackTheGroupsPopups) {
    Start();
    LogInAsGuest();
    auto& profile = *menu->Scene().popupProfile.Get();
    ClickAt(PlayerPanel);
    StepSeconds(1.2);
    ASSERT_TRUE(profile.Shown());
    EXPECT_TRUE(InView(profile));
    EXPECT_EQ(profile.Scene().title->text, "Гость 501");
    // The last number of the login's player info.
    EXPECT_EQ(profile.Scene().playedCountText->text, "12");
    EXPECT_TRUE(profile.Scene().signScenario->ActiveSelf()); // a guest: create a profile or log in

    // The profile is one of the group: the menu's daily-reward button opens nothing over it.
    auto& daily = Find<Features::UI::Popups::RewardDaily::DailyRewardsPopup>();
    // Raised directly rather than clicked, so that it is the rule of the group that stops the
    // popup and not merely the profile lying over the button.
    menu->Scene().showDailyRewardButton->onClick.Raise();
    StepSeconds(1);
    EXPECT_FALSE(daily.Shown());

    auto& signIn = Find<Features::UI::Popups::SignIn::SignInPopup>();
    profile.Scene().logInButton->OnClick().Raise();
    StepSeconds(0.6);
    EXPECT_TRUE(signIn.Shown());
    // Sign-in is closed before sign-up is asked for, so each of the two buttons is tried with only
    // the profile open.
    signIn.Close(true);
    StepFrames(2);
    auto& signUp = Find<Features::UI::Popups::SignUp::SignUpPopup>();
    profile.Scene().createNewProfileButton->OnClick().Raise();
    StepSeconds(0.6);
    EXPECT_TRUE(signUp.Shown());
    signUp.Close(true);
    StepFrames(2);

    // The profile stayed usable beneath the two popups; closing it must bring it all the way back
    // to its parked place.
    profile.CloseButton()->OnClick().Raise();
    StepSeconds(1.2);
    EXPECT_FALSE(profile.Shown());
    EXPECT_TRUE(Parked(profile));
}

// The own profile's change-picture control against an avatar server on loopback HTTP; the file chooser is a
// fake that answers as the player did.
class OwnAvatarControlTest : public ScenePopupsTest {
protected:
    // The server, the picker and the setting are all in place before a test calls Start, so the
    // first avatar download already goes to the loopback server. The members are initialised
    // before this body runs, which is why it can use them.
    OwnAvatarControlTest() {
        // The served picture is 8 pixels wide, a size none of the picked pictures has, so the
        // width tells which one is on show.
        avatars.SetBody("/avatar", Png(8, {30, 160, 60, 255}));
        Platform::Storage::Settings::Instance().SetString("AvatarServerIp", avatars.Base() + "/avatar");
        Platform::Services::IImagePicker::SetCurrent(picker);
    }
    // Connected as the guest 501, the profile open and its first download of the avatar done.
    void OpenProfile() {
        Start();
        LogInAsGuest();
        ClickAt(PlayerPanel);
        StepSeconds(1.2);
        profile = menu->Scene().popupProfile.Get();
        ASSERT_TRUE(profile->Shown());
        // Settled alone would also be true before any download has begun, so a logged success for
        // 501 is required with it.
        ASSERT_TRUE(Until([&] { return Count("Avatar loadResult is Success for 501") >= 1 && Settled(); }));
        // The baseline for counting later requests. It is taken only once every download begun has
        // ended, or a late one would be mistaken for the effect of the upload.
        requestsBefore = avatars.Requests().size();
    }
    // A real click at the button's place, so the profile must be in view and nothing may cover the
    // button.
    void ClickTheCamera() { Click(profile->Scene().changeAvatarButton->GameObject().WorldPosition()); }
    // The traffic goes over a real loopback connection and ends at no fixed frame, so these tests
    // wait for a condition instead of stepping a set time.
    bool Until(const std::function<bool()>& condition) { return TestSupport::Net::StepUntil(Engine(), condition); }
    // Counts the requests the server received, uploads left out. One that has arrived may still be
    // unanswered, which is why the callers ask for Settled as well.
    int Downloads() const {
        int n = 0;
        for (const auto& r : avatars.Requests())
            n += r.method == "GET" && r.target == "/avatar?id=501";
        return n;
    }
    // Matches whole log lines, not parts of them, so the text given must be the complete line.
    int Count(const std::string& line) const {
        const auto lines = log.Lines();
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }
    bool Logged(const std::string& line) const { return Count(line) > 0; }
    // Every download begun has ended.
    bool Settled() const {
        // Compares the number of start lines with the number of result lines, whatever the result
        // was; `rfind(prefix, 0) == 0` means "starts with". With two begun and one ended it is
        // false, with none of either it is true.
        int begun = 0, ended = 0;
        for (const auto& line : log.Lines()) {
            begun += line.rfind("Avatar WWW request for ", 0) == 0;
            ended += line.rfind("Avatar loadResult is ", 0) == 0;
        }
        return begun == ended;
    }
    // A square of one colour, encoded and returned as a string because that is the form the server
    // takes its body in.
    static std::string Png(int side, Platform::Rendering::Pixel colour) {
        auto t = Platform::Rendering::Texture::Create(side, side);
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                t->SetPixel(x, y, colour);
        auto bytes = Platform::Rendering::ImageConversion::EncodeToPNG(*t);
        return std::string(bytes.begin(), bytes.end());
    }

    TestSupport::Net::LoopbackHttpServer avatars;
    // Shared with the platform's current picker, so a test can queue an answer here just before it
    // clicks the button.
    std::shared_ptr<Platform::Services::FakeImagePicker> picker =
        std::make_shared<Platform::Services::FakeImagePicker>();
    // Null until OpenProfile has run; the loop over the unusable pictures relies on this to open
    // the profile only once.
    Popups::PopupProfile* profile = nullptr;
    std::size_t requestsBefore = 0;
};

TEST_F(OwnAvatarControlTest, AChosenPictureIsPostedAsTheFormThenTheServersPictureIsShownEverywhere) {
    OpenProfile();
    // 24 by 16, unlike the server's 8 by 8, so showing the local choice instead of the server's
    // answer would be noticed.
    auto picked = Platform::Rendering::Texture::Create(24, 16);
    picked->SetPixel(3, 3, {250, 10, 10, 255});
    picker->answers.push_back(Platform::Services::PickResult::Chosen(picked));
    ClickTheCamera();
    const int before = Downloads();
    // The fresh download must have reached the server and its result must be logged, because only
    // then can the new picture be on show.
    ASSERT_TRUE(Until([&] { return Downloads() == before + 1 && Settled(); }));
    StepFrames(2);
    EXPECT_EQ(picker->titles, std::vector<std::string>{"Select Image"});
    const auto requests = avatars.Requests();
    // Exactly two more, so the profile and the menu share one download. With a baseline of 1 the
    // upload is request 1 and the download request 2, counting from zero.
    ASSERT_EQ(requests.size(), requestsBefore + 2) << "the upload, then one fresh download";
    const auto& post = requests[requestsBefore];
    EXPECT_EQ(post.method, "POST");
    EXPECT_EQ(post.target, "/avatar");
    EXPECT_EQ(post.Field("token"), "tok");
    EXPECT_EQ(post.Field("Content-Type"), "application/x-www-form-urlencoded");
    // The expected body is built from the same picture at the same JPEG quality, 70. Base64 may
    // contain `+`, `/` and `=`, which have meanings of their own in a form, so the text has to be
    // percent-escaped.
    const auto jpeg = Platform::Rendering::ImageConversion::EncodeToJPG(*picked, 70);
    EXPECT_EQ(post.body, "data=" + System::Uri::EscapeDataString(System::Convert::ToBase64String(jpeg)));
    EXPECT_EQ(requests[requestsBefore + 1].target, "/avatar?id=501");
    // The profile and the menu's player panel both show the server's picture.
    const auto shown = profile->Scene()._playerAvatar->rawImage->texture;
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->Width(), 8);
    EXPECT_EQ(menu->Scene().playerInfo->Avatar().rawImage->texture, shown);
    EXPECT_TRUE(profile->Shown());
}

TEST_F(OwnAvatarControlTest, WithoutAUsablePictureNothingIsSentAndAToastSaysWhy) {
    using Platform::Services::PickOutcome;
    using Platform::Services::PickResult;
    // One way of ending without a picture, and the toast that must explain it.
    struct Case {
        const char* name;
        PickResult answer;
        const char* toast;
    };
    for (const auto& c :
         {Case{"cancelled", PickResult::Not(PickOutcome::Cancelled), "Картинка не выбрана — аватар остался прежним"},
          Case{"undecodable", PickResult::Not(PickOutcome::Unreadable),
               "Этот файл не открылся как картинка PNG или JPEG — аватар остался прежним"},
          Case{"no chooser", PickResult::Not(PickOutcome::Unavailable),
               "Выбрать картинку сейчас нельзя — аватар остался прежним"}}) {
        SCOPED_TRACE(c.name);
        // All the cases run in one scene; the profile opened by the first stays open for the
        // others.
        if (!profile) OpenProfile();
        const auto before = profile->Scene()._playerAvatar->rawImage->texture;
        picker->answers.push_back(c.answer);
        ClickTheCamera();
        EXPECT_TRUE(ToastShows(c.toast, 10));
        // Neither an upload nor a new download may go out, so the total has not moved since the
        // profile opened.
        EXPECT_EQ(avatars.Requests().size(), requestsBefore);
        EXPECT_EQ(profile->Scene()._playerAvatar->rawImage->texture, before);
        // Otherwise the next case's toast would have to queue behind this one.
        StepSeconds(4); // the toast goes
    }
}

TEST_F(OwnAvatarControlTest, WithTheAvatarServerOutOfReachTheUploadSaysTheConnectionIsLost) {
    OpenProfile();
    const auto before = profile->Scene()._playerAvatar->rawImage->texture;
    // A port nothing listens on: the next requests are refused at once.
    Platform::Storage::Settings::Instance().SetString("AvatarServerIp", "http://127.0.0.1:1/avatar");
    // The address was changed with the profile already open, so the upload must read the setting
    // when it sends and not keep the one from the start.
    picker->answers.push_back(Platform::Services::PickResult::Chosen(Platform::Rendering::Texture::Create(4, 4)));
    ClickTheCamera();
    // Waits for the logged result first, since the refusal comes back at a time the frames do not
    // fix; the toast is looked for after it.
    ASSERT_TRUE(Until([&] { return Logged("Avatar upload result is ConnectionError"); }));
    EXPECT_TRUE(ToastShows("Нет связи с сервером аватаров — новая картинка не загружена", 10));
    EXPECT_EQ(profile->Scene()._playerAvatar->rawImage->texture, before);
}

TEST_F(ScenePopupsTest, TheMenusGearOpensTheSettingsAndATogglesChangeIsOnDiskAtOnceAndAfterARestart) {
    Start();
    auto& settings = *menu->Scene().popupSettings.Get();
    ClickAt(MenuGear);
    StepSeconds(1.2);
    ASSERT_TRUE(InView(settings));
    // The order matters below: index 0 is the glow and index 1 the sound.
    auto toggles = settings.GameObject().GetComponentsInChildren<Platform::UI::Toggle>(true);
    ASSERT_EQ(toggles.size(), 4u);
    // Nothing is stored yet, so every setting starts switched on.
    for (auto* toggle : toggles)
        EXPECT_TRUE(toggle->IsOn());
    toggles[1]->SetIsOn(false); // the sound, as a click does
    // The settings are bit flags. All four on make 15; the sound is worth 2, so turning it off
    // leaves 13, the number looked for on disk and again after the restart.
    EXPECT_EQ(PopupSettings::Settings().Value(), Setting::Glow | Setting::Emoji | Setting::Vibration);
    // Another reader of the file sees it before the app ends.
    EXPECT_EQ(Platform::Storage::Settings(data.File("settings.db")).GetInt(PopupSettings::KeySetting), 13);
    settings.CloseButton()->OnClick().Raise();
    StepSeconds(1.2);
    EXPECT_TRUE(Parked(settings));

    // The app ends and starts again over the same data folder.
    engine.reset();
    // The old engine is gone by now, and with it `menu`, `settings` and `toggles`. None of them
    // may be used until Start has found the new menu.
    engine.emplace();
    // The new engine needs a headless backend of its own before the scene is built on it.
    UseBackend(std::make_shared<Platform::Desktop::HeadlessBackend>());
    Start();
    EXPECT_EQ(static_cast<int>(PopupSettings::Settings().Value()), 13);
    auto again = menu->Scene().popupSettings->GameObject().GetComponentsInChildren<Platform::UI::Toggle>(true);
    // The 13 read back as toggles: only index 1, the sound, is off.
    ASSERT_EQ(again.size(), 4u);
    EXPECT_TRUE(again[0]->IsOn());
    EXPECT_FALSE(again[1]->IsOn());
    EXPECT_TRUE(again[2]->IsOn());
    EXPECT_TRUE(again[3]->IsOn());
}

TEST_F(ScenePopupsTest, TheSettingsLinkToThePrivacyPolicyAndOnlyATapOnTheLinkOpensIt) {
    auto opener = std::make_shared<Platform::Services::RecordingUrlOpener>();
    // Replaces the platform's opener, so the test records the address and no browser starts.
    Platform::Services::IUrlOpener::SetCurrent(opener);
    Start();
    auto& settings = *menu->Scene().popupSettings.Get();
    ClickAt(MenuGear);
    StepSeconds(1.2);
    ASSERT_TRUE(InView(settings));
    auto* link = settings.Scene().privacyPolicyLink.Get();
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->GameObject().GetComponent<Platform::UI::Text>()->text, "Политика конфиденциальности");
    const Vector2 at = link->GameObject().WorldPosition();
    // Half the link's own width, so the first click lands 30 units past the end of the words
    // whatever their length.
    const float halfWidth = link->GameObject().GetRectTransform()->sizeDelta.x / 2;
    Click({at.x + halfWidth + 30, at.y}); // beside the words, still on the panel
    Click({at.x, at.y + 40});             // above them, between the link and the last toggle
    // Checks what was requested, not only what was opened, so even a failed attempt would show.
    EXPECT_TRUE(opener->requested.empty());
    Click(at);
    EXPECT_EQ(opener->opened, std::vector<std::string>{"https://zuzez.example/privacy"});
    EXPECT_TRUE(InView(settings)); // the link leaves the popup open

    // The table's settings link to the same address.
    Find<Screens::ScreenSwitcher>().Switch<Canvas::SinglePlayerLobbyCanvas>(nullptr);
    StepFrames(1);
    auto* lobby = Engine().GetScene().FindComponent<Canvas::SinglePlayerLobbyCanvas>(true);
    // Starts a game against bots by the name of its button, because the table and its settings
    // popup are reached only through a game.
    for (auto* button : lobby->GameObject().GetComponentsInChildren<Platform::UI::Button>(true))
        if (button->GameObject().Name() == "StartGame") button->onClick.Raise();
    StepFrames(2);
    auto* table = Find<Canvas::GameplayCanvas>().GameTableContent();
    ASSERT_NE(table, nullptr);
    // Searched for beneath the table, since a search of the whole scene could return the menu's
    // popup of the same type.
    auto* tableSettings = table->GameObject().GetComponentInChildren<PopupSettings>(true);
    ASSERT_NE(tableSettings, nullptr);
    ClickAt(TableGear);
    StepSeconds(1.2);
    ASSERT_TRUE(InView(*tableSettings));
    // Clicked by its world position, so the link on the table must be within reach as well. The
    // list then holds the address twice, once for each popup.
    Click(tableSettings->Scene().privacyPolicyLink->GameObject().WorldPosition());
    EXPECT_EQ(opener->opened,
              (std::vector<std::string>{"https://zuzez.example/privacy", "https://zuzez.example/privacy"}));
}

TEST_F(ScenePopupsTest, TheMenusSlidingPopupsDimTheMenuAndATouchOnTheDimSlidesThemOut) {
    Start();
    auto& settings = *menu->Scene().popupSettings.Get();
    auto& backdrop = Find<Popups::SlidingPopupsBackdrop>();
    // Looked up while still inactive; it must come on with a popup and go off again with it.
    EXPECT_FALSE(backdrop.GameObject().ActiveSelf());
    ClickAt(MenuGear);
    StepSeconds(1.2);
    ASSERT_TRUE(InView(settings));
    EXPECT_TRUE(backdrop.GameObject().ActiveSelf());
    // Where the games-against-bots button is: the dim takes the touch, the menu stays.
    ClickAt({-560, -60});
    StepSeconds(1.2);
    EXPECT_TRUE(Parked(settings));
    EXPECT_FALSE(backdrop.GameObject().ActiveSelf());
    // Had the touch gone through the dim, the button beneath would have changed the screen.
    EXPECT_EQ(Find<Screens::ScreenSwitcher>().CurrentScreen(), menu);

    // Left open when another screen comes (a rejoined game), it goes with the menu.
    ClickAt(MenuGear);
    StepSeconds(1.2);
    ASSERT_TRUE(InView(settings));
    // The switch happens with the popup still open. Nobody closes it here, so leaving the menu has
    // to park it and clear the dim.
    Find<Screens::ScreenSwitcher>().Switch<Canvas::SinglePlayerLobbyCanvas>(nullptr);
    StepSeconds(1.2);
    EXPECT_TRUE(Parked(settings));
    EXPECT_FALSE(backdrop.GameObject().ActiveSelf());
}

TEST_F(ScenePopupsTest, OnTheMenuTheBackKeyClosesTheOpenPopupFirstAndOnlyThenQuits) {
    Start();
    auto& settings = *menu->Scene().popupSettings.Get();
    ClickAt(MenuGear);
    StepSeconds(1.2);
    ASSERT_TRUE(InView(settings));
    BackKey();
    // The key only starts the slide, so the popup needs this time to reach its parked place.
    StepSeconds(1.2);
    EXPECT_TRUE(Parked(settings));
    EXPECT_FALSE(Engine().QuitRequested());

    // A modal popup over the menu: the error the reward button ends in without a server.
    auto& error = Find<Features::UI::Popups::FlowError::FlowErrorPopup>();
    menu->Scene().showDailyRewardButton->onClick.Raise();
    // The socket is never opened in this test, so the request gets no answer; the error comes only
    // after a wait, which these 11 seconds outlast.
    StepSeconds(11);
    ASSERT_TRUE(error.Shown());
    BackKey();
    // No extra time is stepped: a modal popup is no longer shown after the frames of the key press
    // itself, unlike the sliding ones.
    EXPECT_FALSE(error.Shown());
    EXPECT_FALSE(Engine().QuitRequested());

    // Nothing is open any more, so this third press is the one that quits.
    BackKey();
    EXPECT_TRUE(Engine().QuitRequested());
}

TEST_F(ScenePopupsTest, TheTablesGearOpensItsOwnSettingsAndTheMenusFollowTheChange) {
    Start();
    auto& switcher = Find<Screens::ScreenSwitcher>();
    switcher.Switch<Canvas::SinglePlayerLobbyCanvas>(nullptr);
    StepFrames(1);
    auto* lobby = Engine().GetScene().FindComponent<Canvas::SinglePlayerLobbyCanvas>(true);
    // The table exists only after a game has begun, so the lobby's start button is raised first
    // and two frames are stepped.
    for (auto* button : lobby->GameObject().GetComponentsInChildren<Platform::UI::Button>(true))
        if (button->GameObject().Name() == "StartGame") button->onClick.Raise();
    StepFrames(2);
    auto* table = Find<Canvas::GameplayCanvas>().GameTableContent();
    ASSERT_NE(table, nullptr);
    // The table's own popup, found beneath the table so that it is not confused with the menu's.
    auto* settings = table->GameObject().GetComponentInChildren<PopupSettings>(true);
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(Parked(*settings));
    ClickAt(TableGear);
    StepSeconds(1.2);
    EXPECT_TRUE(InView(*settings));
    auto toggles = settings->GameObject().GetComponentsInChildren<Platform::UI::Toggle>(true);
    toggles[0]->SetIsOn(false); // no glow hints
    // The glow is worth 1, so 15 with it off leaves 14.
    EXPECT_EQ(static_cast<int>(PopupSettings::Settings().Value()), 14);
    // The menu's popup lives on beside the table's and shows the same flags.
    auto menuToggles = menu->Scene().popupSettings->GameObject().GetComponentsInChildren<Platform::UI::Toggle>(true);
    // Only the table's toggle was changed; the menu's popup has to take the new value over without
    // being opened, and its other toggles must stay as they were.
    EXPECT_FALSE(menuToggles[0]->IsOn());
    EXPECT_TRUE(menuToggles[1]->IsOn());
}

} // namespace
