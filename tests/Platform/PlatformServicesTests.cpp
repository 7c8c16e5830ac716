// The small platform services behind the screens: link opener, haptics, wall clock, sound observation,
// the generic pool, rect offsets and the screen's safe area.
#include <gtest/gtest.h>

#include "Platform/Audio/Audio.h"
#include "Platform/Audio/AudioPlays.h"
#include "Platform/Core/Application.h"
#include "Platform/Pool/ObjectPool.h"
#include "Platform/Services/Haptics.h"
#include "Platform/Services/UrlOpener.h"
#include "Platform/Services/WallClock.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Screen.h"
#include "TestSupport/UiFixture.h"

using namespace Platform;
using namespace Platform::Services;

// Gives each test a running engine, which the installed services are tied to. The pool and manual
// clock tests need none and use plain TEST.
class PlatformServices : public TestSupport::EngineFixture {};

TEST_F(PlatformServices, OpenUrlGoesThroughTheInstalledOpenerAndOnlyWebAddressesOpen) {
    auto opener = std::make_shared<RecordingUrlOpener>();
    IUrlOpener::SetCurrent(opener);
    EXPECT_TRUE(Application::OpenURL("https://example.invalid/privacy"));
    EXPECT_TRUE(Application::OpenURL("http://example.invalid"));
    EXPECT_FALSE(Application::OpenURL("file:///etc/passwd"));
    EXPECT_FALSE(Application::OpenURL("HTTPS://x; rm -rf /"));
    EXPECT_EQ(opener->opened, (std::vector<std::string>{"https://example.invalid/privacy", "http://example.invalid"}));
    // The opener is asked all four times and notes each request before it decides, so requested
    // has four entries and opened only two. Each refusal adds one warning to the log.
    EXPECT_EQ(opener->requested.size(), 4u);
    EXPECT_EQ(log.Lines(LogLevel::Warning).size(), 2u);
}

TEST_F(PlatformServices, AnInstalledServiceGoesWithItsEngine) {
    auto haptics = std::make_shared<RecordingHaptics>();
    IHaptics::SetCurrent(haptics);
    IHaptics::Current().LightImpact();
    EXPECT_EQ(haptics->lightImpacts, 1);
    // Replacing the engine is what removes the installed service; the test's own pointer keeps the
    // old object alive so its count can still be read.
    engine.reset();
    engine.emplace();
    IHaptics::Current().LightImpact(); // the stand-in again: a debug line, nothing recorded
    EXPECT_EQ(haptics->lightImpacts, 1);
    EXPECT_EQ(log.Lines(LogLevel::Info).back(), "Haptics: light impact");

    // Nothing is installed while no engine runs: the next engine has the stand-in too.
    engine.reset();
    auto between = std::make_shared<RecordingHaptics>();
    EXPECT_THROW(IHaptics::SetCurrent(between), System::InvalidOperationException);
    // Current() can be used even without an engine, and the refused service has not slipped in:
    // its count stays 0.
    IHaptics::Current().LightImpact();
    engine.emplace();
    IHaptics::Current().LightImpact();
    EXPECT_EQ(between->lightImpacts, 0);
    EXPECT_EQ(haptics->lightImpacts, 1);
    // It was set up with the first engine, which is gone, so it must not be used any more.
    root = nullptr;
}

// The clock is set with local time in the given offset, so LocalNow() has to return the same
// fields plus the two derived ones.
TEST(WallClock, ManualClockReadsTheCalendarInItsOffset) {
    struct Case {
        int y, mo, d, h, mi, s;
        int offsetHours;
        // Days of the year count from 1, days of the week from 0 for Sunday.
        int dayOfYear, dayOfWeek;
    };
    // The leap year 2024 ends on day 366, a Tuesday, and 2023 on day 365, a Sunday. 1 March 2024
    // is day 31 + 29 + 1 = 61, a Friday.
    for (auto c : {Case{2024, 1, 1, 0, 0, 0, 0, 1, 1}, Case{2024, 12, 31, 23, 59, 59, 0, 366, 2},
                   Case{2023, 12, 31, 12, 0, 0, 3, 365, 0}, Case{2024, 3, 1, 5, 6, 7, -5, 61, 5}}) {
        auto clock = ManualWallClock::At(c.y, c.mo, c.d, c.h, c.mi, c.s, std::chrono::hours(c.offsetHours));
        EXPECT_EQ(clock.LocalNow(), (LocalDateTime{c.y, c.mo, c.d, c.h, c.mi, c.s, c.dayOfYear, c.dayOfWeek}))
            << c.y << "-" << c.mo << "-" << c.d;
    }
    auto clock = ManualWallClock::At(2024, 12, 31, 23, 59, 30, std::chrono::hours(3));
    EXPECT_EQ(CalendarOf(clock.Now()).hour, 20); // the same moment in UTC
    // 23:59:30 plus 45 s crosses midnight and the year, giving 00:00:15 on 1 January 2025, day 1
    // and a Wednesday.
    clock.Advance(std::chrono::seconds(45));
    EXPECT_EQ(clock.LocalNow(), (LocalDateTime{2025, 1, 1, 0, 0, 15, 1, 3}));
}

TEST_F(PlatformServices, WallClockOverrideReachesEveryReader) {
    auto clock = std::make_shared<ManualWallClock>(ManualWallClock::At(2025, 2, 10, 8, 30));
    IWallClock::SetCurrent(clock);
    // 10 February is day 31 + 10 = 41.
    EXPECT_EQ(IWallClock::Current().LocalNow().dayOfYear, 41);
    // Null removes the override and brings back the system's time. The check below allows 5 s,
    // because the two clocks are not read at the same instant.
    IWallClock::SetCurrent(nullptr);
    auto now = std::chrono::system_clock::now();
    EXPECT_LT(std::chrono::abs(IWallClock::Current().Now() - now), std::chrono::seconds(5));
}

// Plays are reported even when no sound comes out, so game code can be tested by what it asked to
// play.
TEST_F(PlatformServices, SilentAudioStillReportsEveryPlay) {
    auto& source = root->AddComponent<Audio::AudioSource>();
    auto clip = Audio::AudioClip::Tone(440, 0.1f);
    auto shot = Audio::AudioClip::Tone(880, 0.1f);
    source.clip = clip;
    source.volume = 0.5f;
    std::vector<Audio::PlayedClip> plays;
    auto subscription = Audio::AudioPlays::Played().Subscribe([&](const Audio::PlayedClip& p) { plays.push_back(p); });
    Audio::AudioPlayCounter counter;
    source.Play();
    source.PlayOneShot(shot, 0.5f);
    // Playing no clip is allowed and reports nothing, so the counter below stays at 2.
    source.PlayOneShot(nullptr);
    // A one-shot reports its own volume times the source's, 0.5 * 0.5 = 0.25. These values are
    // exact in floating point and can be compared directly.
    EXPECT_EQ(plays, (std::vector<Audio::PlayedClip>{{&source, clip.get(), 0.5f, false, false},
                                                     {&source, shot.get(), 0.25f, true, false}}));
    EXPECT_EQ(counter.count, 2);
    EXPECT_EQ(counter.last.clip, shot.get());
}

TEST(ObjectPool, ReusesReturnedObjectsWithinItsMaximum) {
    std::vector<std::string> calls;
    int made = 0;
    // The callbacks run on create, get, release and destroy, in that order of arguments. The last
    // argument is the maximum of idle objects the pool keeps, here 1.
    Pool::ObjectPool<int> pool([&] { return ++made; }, [&](int& i) { calls.push_back("get " + std::to_string(i)); },
                               [&](int& i) { calls.push_back("release " + std::to_string(i)); },
                               [&](int& i) { calls.push_back("destroy " + std::to_string(i)); }, true, 10, 1);
    int a = pool.Get(), b = pool.Get();
    EXPECT_EQ(pool.CountAll(), 2);
    EXPECT_EQ(pool.CountActive(), 2);
    pool.Release(a);
    pool.Release(b); // the pool keeps one: b is destroyed
    EXPECT_EQ(pool.CountInactive(), 1);
    // A destroyed object leaves the total as well, so it falls from 2 to 1.
    EXPECT_EQ(pool.CountAll(), 1);
    EXPECT_EQ(pool.Get(), a);
    EXPECT_EQ(made, 2);
    // The object that does not fit is still released before it is destroyed, so the release
    // callback sees every returned object.
    EXPECT_EQ(calls, (std::vector<std::string>{"get 1", "get 2", "release 1", "release 2", "destroy 2", "get 1"}));
}

// With checking on, a second return of the same object throws and leaves the pool unchanged.
// Otherwise two later callers could be given the same object.
TEST(ObjectPool, RefusesADoubleReturnAndBadSettings) {
    Pool::ObjectPool<int> pool([] { return 7; });
    int seven = pool.Get();
    pool.Release(seven);
    EXPECT_THROW(pool.Release(seven), System::InvalidOperationException);
    EXPECT_EQ(pool.CountInactive(), 1);
    // False turns the check off. The pool then accepts even an object it never handed out, and
    // accepts it twice.
    Pool::ObjectPool<int> unchecked([] { return 7; }, {}, {}, {}, false);
    unchecked.Release(1);
    EXPECT_NO_THROW(unchecked.Release(1));
    // A pool needs a way to make objects and room for at least one, so both mistakes are caught on
    // construction.
    EXPECT_THROW(Pool::ObjectPool<int>({}), System::ArgumentNullException);
    EXPECT_THROW(Pool::ObjectPool<int>([] { return 0; }, {}, {}, {}, true, 10, 0), System::ArgumentException);
}

class RectOffsets : public TestSupport::UiFixture {};

TEST_F(RectOffsets, SettingOneCornerKeepsTheOther) {
    auto& rt = *UI::DefaultControls::CreateRect(*canvas, "Panel").GetRectTransform();
    rt.SetAnchors({0, 0}, {1, 1});
    rt.pivot = {0.25f, 0.75f};
    rt.anchoredPosition = {10, 20};
    // With the anchors stretched over the canvas, the size is relative to it. The lower offset is
    // position - size * pivot, so x is 10 + 40 * 0.25 = 20 and y is 20 + 80 * 0.75 = 80. The upper
    // one is position + size * (1 - pivot): 10 - 40 * 0.75 = -20 and 20 - 80 * 0.25 = 0.
    rt.sizeDelta = {-40, -80};
    EXPECT_EQ(rt.OffsetMin(), (Vector2{20, 80}));
    EXPECT_EQ(rt.OffsetMax(), (Vector2{-20, 0}));
    // Moving one corner has to change both the size and the position. Here the size becomes (-50,
    // -40) and the position (17.5, 10), which leaves the upper corner where it was.
    rt.SetOffsetMin({30, 40});
    EXPECT_EQ(rt.OffsetMin(), (Vector2{30, 40}));
    EXPECT_EQ(rt.OffsetMax(), (Vector2{-20, 0}));
    rt.SetOffsetMax({-5, -15});
    EXPECT_EQ(rt.OffsetMin(), (Vector2{30, 40}));
    EXPECT_EQ(rt.OffsetMax(), (Vector2{-5, -15}));
    Vector2 corners[4];
    rt.GetWorldCorners(corners);
    // Corner 0 is the lower left and corner 2 the upper right. On a canvas of 1920 by 1080 the
    // latter is (1920 - 5, 1080 - 15).
    EXPECT_EQ(corners[0], (Vector2{30, 40}));
    EXPECT_EQ(corners[2], (Vector2{1915, 1065}));
}

TEST_F(RectOffsets, TheSafeAreaIsTheWholeCanvasAndADpIsAUnit) {
    EXPECT_EQ(UI::Screen::SafeArea(), (Rect{0, 0, 1920, 1080}));
    // Both conversions leave the number as it is, so layout code can use either unit.
    EXPECT_EQ(UI::Screen::PixelsToDp(1080), 1080);
    EXPECT_EQ(UI::Screen::DpToPixels(50), 50);
}

TEST(DeveloperBuild, TheShippedGameIsNeverInsideTheEditor) {
#if ZUZEZ_DEVELOPER_BUILD
    // The same macro picks the expectation here, so the test holds in both kinds of build. An
    // undefined macro counts as 0 in an #if and selects the shipped case.
    EXPECT_TRUE(Application::IsEditor());
#else
    EXPECT_FALSE(Application::IsEditor());
#endif
}
