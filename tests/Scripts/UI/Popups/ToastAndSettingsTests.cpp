/*
 * Checks a toast that shows queued messages one at a time, and a popup that keeps four switches as
 * bits of one stored integer. The toast tests post messages, step the virtual clock and read what
 * is on show; a posted message is picked up on a later frame, so a step has to follow it. The
 * settings tests compare the toggles, the shared flag value and the number stored under "setting",
 * which have to agree after a change.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Storage/Settings.h"
#include "Platform/UI/Toggle.h"
#include "Scripts/UI/Popups/NotifyPopup.h"
#include "Scripts/UI/Popups/Obsolete/PopupSettings.h"
#include "TestSupport/UiFixture.h"

namespace {

using Popups::NotifyPopup;
using Popups::PopupSettings;
using Popups::Setting;

class ToastTest : public TestSupport::UiFixture {
protected:
    ToastTest() : toast(NotifyPopup::Build(*canvas)) { StepFrames(1); }

    // What the toast shows at the end of each whole second, "-" while closed.
    std::vector<std::string> Timeline(int seconds) {
        std::vector<std::string> shown;
        for (int i = 0; i < seconds; ++i) {
            StepSeconds(1);
            shown.push_back(toast.Notifying() ? toast.Text() : "-");
        }
        return shown;
    }

    NotifyPopup& toast;
};

TEST_F(ToastTest, MessagesPostedInOneFrameFollowEachOtherWithAPause) {
    toast.Notify("a");
    toast.Notify("b");
    toast.Notify("c");
    EXPECT_FALSE(toast.Notifying()); // only posted
    StepFrames(1);
    EXPECT_TRUE(toast.Notifying());
    EXPECT_EQ(toast.Queued(), 2u);
    // Offset by half a second so no sample falls on an edge.
    StepSeconds(0.5);
    // A message stays open for 5 s and a pause of 1 s follows. Samples fall at 1.5, 2.5 and so on:
    // "a" is open from 0 to 5 and gives four samples, 5.5 is in the pause, "b" runs from 6 to 11
    // and "c" from 12 to 17, with five samples each.
    EXPECT_EQ(Timeline(17), (std::vector<std::string>{"a", "a", "a", "a", "-", "b", "b", "b", "b", "b", "-", "c", "c",
                                                      "c", "c", "c", "-"}));
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"Notify", "Notify", "Notify"}));
}

TEST_F(ToastTest, AMessageDuringThePauseShowsAtOnceAndTheQueuedOneGoesBack) {
    toast.Notify("a");
    toast.Notify("b");
    StepFrames(1);
    // "a" closes at 5 s and the pause would last until 6 s, so 5.3 s falls inside it.
    StepSeconds(5.3); // "a" closed, the pause runs
    EXPECT_FALSE(toast.Notifying());
    toast.Notify("late");
    StepFrames(1);
    EXPECT_EQ(toast.Text(), "late");
    StepSeconds(1); // the pause ends: "b" finds a toast open and queues again
    EXPECT_EQ(toast.Text(), "late");
    EXPECT_EQ(toast.Queued(), 1u);
    // "late" opened at about 5.3 s and closes at about 10.3 s. The clock now reads about 10.5 s,
    // and the pause before "b" ends near 11.3 s.
    StepSeconds(4.2); // "late" closes, then the pause
    EXPECT_FALSE(toast.Notifying());
    StepSeconds(1);
    EXPECT_EQ(toast.Text(), "b");
}

TEST_F(ToastTest, GameTimeDrivesTheWaits) {
    // At five times the speed the 5 s of display last 1 s of real time: after 0.9 s the toast has
    // used 4.5 s, after 1.1 s it has used 5.5 s.
    Engine().SetTimeScale(5);
    toast.Notify("fast");
    StepFrames(1);
    StepSeconds(0.9);
    EXPECT_TRUE(toast.Notifying());
    StepSeconds(0.2);
    EXPECT_FALSE(toast.Notifying());
}

TEST_F(ToastTest, ADestroyedToastIsNeverResumed) {
    toast.Notify("a");
    toast.Notify("b");
    StepFrames(1);
    Engine().GetScene().Destroy(toast.GameObject());
    // Runs past 5 s, where "a" would have closed, and past 6 s, where "b" would have opened, so a
    // wait still alive would get its chance to touch the destroyed toast.
    StepSeconds(8);
    EXPECT_EQ(log.Lines(Platform::LogLevel::Error), std::vector<std::string>{});
}

class SettingsTest : public TestSupport::UiFixture {
protected:
    Platform::Storage::Settings& Store() { return Platform::Storage::Settings::Instance(); }
};

TEST_F(SettingsTest, FirstReadWithNothingStoredIsFifteenAndWritesIt) {
    EXPECT_FALSE(Store().HasKey("setting"));
    EXPECT_EQ(PopupSettings::Settings().Value(), Setting::All);
    // The fallback of -1 tells a value that was really written from one that is merely assumed.
    EXPECT_EQ(Store().GetInt("setting", -1), 15);
}

TEST_F(SettingsTest, TogglesShowTheStoredBitsAndChangeOnlyTheirOwn) {
    struct Case {
        int stored;
        bool glow, volume, emoji, vibration;
        int afterVolumeToggle;
    };
    // Glow is bit 1, volume 2, emoji 4 and vibration 8, so 6 means volume and emoji, and flipping
    // volume leaves 4. The value 31 carries an extra bit, 16, that has no toggle and must survive
    // the change: 31 - 2 = 29.
    for (auto c : {Case{6, false, true, true, false, 4}, Case{15, true, true, true, true, 13},
                   Case{31, true, true, true, true, 29}, Case{0, false, false, false, false, 2}}) {
        SCOPED_TRACE(c.stored);
        Store().SetInt("setting", c.stored);
        Store().Save();
        // A fresh engine per case: the flags and the store belong to the engine that read them.
        engine.reset();
        engine.emplace();
        engine->SetBackend(backend);
        // The previous canvas went away with its engine, so the fixture's pointer has to be
        // replaced before anything is built on it.
        canvas = &Platform::UI::DefaultControls::CreateCanvas(engine->GetScene(), "Canvas").GameObject();
        auto& popup = PopupSettings::Build(*canvas);
        StepFrames(1);
        // The indices below rely on the order of the toggles in the hierarchy: glow, volume,
        // emoji, vibration.
        auto toggles = popup.GameObject().GetComponentsInChildren<Platform::UI::Toggle>();
        ASSERT_EQ(toggles.size(), 4u);
        EXPECT_EQ(toggles[0]->IsOn(), c.glow);
        EXPECT_EQ(toggles[1]->IsOn(), c.volume);
        EXPECT_EQ(toggles[2]->IsOn(), c.emoji);
        EXPECT_EQ(toggles[3]->IsOn(), c.vibration);
        EXPECT_EQ(Store().GetInt("setting"), c.stored); // showing writes nothing new

        int heard = 0;
        auto sub = PopupSettings::Settings().Subscribe([&](const Setting&) { ++heard; });
        toggles[1]->SetIsOn(!toggles[1]->IsOn());
        EXPECT_EQ(Store().GetInt("setting"), c.afterVolumeToggle);
        EXPECT_EQ(static_cast<int>(PopupSettings::Settings().Value()), c.afterVolumeToggle);
        EXPECT_EQ(heard, 2); // the replay and the change
    }
}

TEST_F(SettingsTest, AddAndRemoveFlagsAndEqualValuesWriteNothing) {
    PopupSettings::RemoveFlag(Setting::Volume);
    EXPECT_EQ(Store().GetInt("setting"), 13);
    Store().SetInt("setting", 99); // a foreign write, to see whether the next equal set writes
    PopupSettings::RemoveFlag(Setting::Volume);
    EXPECT_EQ(Store().GetInt("setting"), 99);
    // The flags are added to the value in memory, 13, and not to the foreign 99 in the store: 13
    // with bits 2 and 1 gives 15, while 99 already has both bits and would have stayed 99.
    PopupSettings::AddFlag(Setting::Volume | Setting::Glow);
    EXPECT_EQ(Store().GetInt("setting"), 15);
    EXPECT_TRUE(Popups::HasFlag(PopupSettings::Settings().Value(), Setting::Volume));
}

TEST_F(SettingsTest, DestroyingThePopupSavesTheStore) {
    auto& popup = PopupSettings::Build(*canvas);
    StepFrames(1);
    auto toggles = popup.GameObject().GetComponentsInChildren<Platform::UI::Toggle>();
    toggles[3]->SetIsOn(false);
    Engine().GetScene().Destroy(popup.GameObject());
    StepFrames(1);
    // A second store on the same file sees only what was saved. Without vibration the value is 15
    // - 8 = 7.
    Platform::Storage::Settings reopened(data.File("settings.db"));
    EXPECT_EQ(reopened.GetInt("setting"), 7);
}

// A plain TEST without the fixture, so no engine is created before the flags are read.
TEST(SettingsWithoutEngineTest, ReadingBeforeAnEngineRunsIsAClearError) {
    EXPECT_THROW(PopupSettings::Settings(), System::InvalidOperationException);
}

} // namespace
