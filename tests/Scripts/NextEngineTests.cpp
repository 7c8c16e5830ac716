/*
 * Proves that process-wide access points, such as events, instances, settings and counters, belong
 * to the running engine and do not leak into the next. A table holds pairs of steps: one uses a
 * service in the current engine, the other inspects it in a fresh one. Between them the loop ends
 * the engine and starts another, while the old subscriptions are deliberately kept alive. A last
 * check covers access with no engine at all.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "Platform/Audio/AudioPlays.h"
#include "Platform/Rendering/Texture.h"
#include "Platform/Storage/Settings.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/DefaultControls.h"
#include "Scripts/Avatars/PlayerAvatar.h"
#include "Scripts/ChatSystem/SayButton.h"
#include "Scripts/Miscs/Tinting.h"
#include "Scripts/Player/V2/LocalBotPlayer.h"
#include "Scripts/Screens/Canvas/Gameplay/CardTransferManager.h"
#include "Scripts/Screens/Canvas/Gameplay/DeckView.h"
#include "Scripts/Screens/Canvas/Gameplay/Dragable.h"
#include "Scripts/Screens/Canvas/Gameplay/GameplayAdapter/LocalGameTable.h"
#include "Scripts/Tools/Logs/StaticLogger.h"
#include "Scripts/Tools/MainThreadDispatcher.h"
#include "Scripts/UI/Popups/EnemyProfilePopup.h"
#include "Scripts/UI/Popups/Obsolete/PopupSettings.h"
#include "Scripts/UI/Popups/RateUsPopup.h"
#include "Scripts/UI/Popups/ReportPopup.h"
#include "TestSupport/EngineFixture.h"
#include "TestSupport/FakeAvatarLoader.h"

namespace {

using Gameplay::Dragable;

// What one engine left behind: the handlers it subscribed (kept, not dropped, so only the engine's end can
// part them from the next engine) and how often they were called.
struct Left {
    int heard = 0;
    std::vector<System::Subscription> kept;
    // The handler points back at this object, so it must stay in place while its subscriptions
    // live. The kept subscriptions are destroyed before the counter, being declared after it.
    std::function<void()> Hear() {
        return [this] { ++heard; };
    }
};

class NextEngineTest : public TestSupport::EngineFixture {
protected:
    // Every call builds another canvas in the scene of the engine running at that moment. A case
    // that needs one canvas for two popups has to hold on to the reference.
    Platform::SceneObject& Canvas() {
        return Platform::UI::DefaultControls::CreateCanvas(Engine().GetScene(), "Canvas").GameObject();
    }
    Dragable& Card() { return Engine().GetScene().CreateObject("Card").AddComponent<Dragable>(); }
};

// A type of its own, unrelated to EmptyLogger, so that a cast can tell whether the default logger
// is back.
struct SomeLogger final : ZuzezCore::Logging::Logger::ILogger {
    void Log(const ZuzezCore::Logging::Logger::ILogTaggable*, const std::string&,
             const ZuzezCore::Logging::Logger::LogParams*) override {}
    bool Enabled() const override { return true; }
};

// The number of a new game of two bots.
int BotGameId() {
    const ZuzezCore::Data::GameConfig config(false, false, 6, 6);
    // Both ends of the range are 3, which leaves no spread. The same property serves both range
    // arguments of both bots.
    auto range = std::make_shared<Platform::Reactive::ReactiveProperty<Data::FloatRange>>(Data::FloatRange{3, 3});
    std::vector<std::shared_ptr<Player::V2::IPlayer>> seats;
    for (int id : {-1, -2})
        seats.push_back(std::make_shared<Player::V2::LocalBotPlayer>(ZuzezNet::PlayerInfoData(id, "Бот", 1, 0, 0, 0),
                                                                     range, range, 0.8f, config));
    auto table = Gameplay::GameplayAdapter::ConstructAndRun(seats, config);
    // Read while the table is still alive; seats and table are disposed before the number is
    // returned, so that one game does not run on into the next.
    const int id = table->Snapshot()->GameId;
    for (const auto& seat : seats)
        seat->Dispose();
    table->Dispose();
    return id;
}

// Each service is used in one engine, which then ends; the next engine of the process has none of it: no
// handler of the old one hears the new one's events, no registered instance, no value set.
TEST_F(NextEngineTest, EveryServiceStartsCleanInTheNextEngine) {
    // The steps call Engine() when they run, not when the table is built, so the same captured
    // fixture gives the old engine to the first step and the new one to the second.
    struct Case {
        const char* name;
        std::function<void(Left&)> use, expectClean;
    };
    const Case cases[] = {
        {"the drag events",
         [this](Left& left) {
             auto hear = left.Hear();
             left.kept.push_back(Dragable::Begun().Subscribe([hear](Platform::Vector2, Dragable&) { hear(); }));
             left.kept.push_back(Dragable::Ended().Subscribe([hear](Platform::Vector2, Dragable&) { hear(); }));
             left.kept.push_back(Dragable::Clicked().Subscribe([hear](Dragable&) { hear(); }));
             left.kept.push_back(Dragable::CurrentDragging().Subscribe([hear](const Platform::Ref<Dragable>&) {}));
             // The dragged card dies with its scene. A value carried over would refer to an object
             // of an engine that no longer exists, so the next engine must start with null.
             Dragable::CurrentDragging().SetValue(Platform::RefOf(&Card()));
         },
         [this](Left&) {
             auto& card = Card();
             // Raising each event in the new engine is the actual probe: an old handler still
             // attached would add to the counter that the loop checks afterwards.
             Dragable::Begun().Raise({}, card);
             Dragable::Ended().Raise({}, card);
             Dragable::Clicked().Raise(card);
             EXPECT_EQ(Dragable::CurrentDragging().Value().Raw(), nullptr);
         }},
        {"the say event",
         [](Left& left) {
             auto hear = left.Hear();
             left.kept.push_back(ChatSystem::SayButton::Said().Subscribe([hear](std::uint8_t) { hear(); }));
             // Said keeps its last value, so there are two things to forget: the 7 itself and the
             // handler.
             ChatSystem::SayButton::Say(7);
         },
         [](Left&) {
             EXPECT_EQ(ChatSystem::SayButton::Said().Value(), 0) << "the old engine's last say is forgotten";
             ChatSystem::SayButton::Say(9);
         }},
        {"the deck's sent event",
         [](Left& left) {
             auto hear = left.Hear();
             left.kept.push_back(Gameplay::DeckView::Sent().Subscribe(hear));
         },
         [](Left&) { Gameplay::DeckView::Sent().Raise(); }},
        {"the avatar announcements",
         [](Left& left) {
             auto hear = left.Hear();
             left.kept.push_back(
                 Avatars::PlayerAvatar::AvatarUpdated().Subscribe([hear](const Avatars::Texture&) { hear(); }));
         },
         [](Left&) { Avatars::PlayerAvatar::AvatarUpdated().Raise(Platform::Rendering::Texture::Create(2, 2)); }},
        {"the sound plays",
         [](Left& left) {
             auto hear = left.Hear();
             left.kept.push_back(Platform::Audio::AudioPlays::Played().Subscribe(
                 [hear](const Platform::Audio::PlayedClip&) { hear(); }));
         },
         [](Left&) { Platform::Audio::AudioPlays::Played().Raise({}); }},
        {"the card mover",
         [this](Left&) {
             auto& mover = Engine().GetScene().CreateObject("Mover").AddComponent<Gameplay::CardTransferManager>();
             // Instance is checked in the first engine as well. Without that, the throw in the
             // next one could also mean that the mover never registers.
             EXPECT_EQ(&Gameplay::CardTransferManager::Instance(), &mover);
         },
         [](Left&) { EXPECT_THROW(Gameplay::CardTransferManager::Instance(), System::NullReferenceException); }},
        {"the screen dimmer",
         [this](Left&) {
             auto& dim = Platform::UI::DefaultControls::CreateImage(Canvas(), "Dim", {});
             dim.GameObject().AddComponent<Miscs::Tinting>();
             // The dimmer is looked up only after a frame, unlike the card mover, which is
             // registered as soon as it is added. Its lookup also gives null where the mover's
             // throws.
             StepFrames(1);
             EXPECT_NE(Miscs::Tinting::Instance(), nullptr);
         },
         [](Left&) { EXPECT_EQ(Miscs::Tinting::Instance(), nullptr); }},
        {"the rate-us popup",
         [this](Left&) {
             RateUsPopup::Build(Canvas());
             // Shows that the call works once the popup is built, so the exception in the next
             // engine comes from the missing registration.
             EXPECT_NO_THROW(RateUsPopup::TryShow());
         },
         [](Left&) { EXPECT_THROW(RateUsPopup::TryShow(), System::InvalidOperationException); }},
        {"the opponent's profile popup",
         [this](Left&) {
             // The profile popup takes the report popup when it is built, and both go on this one
             // canvas.
             auto& canvas = Canvas();
             Popups::EnemyProfilePopup::Build(canvas, Popups::ReportPopup::Build(canvas));
             StepFrames(1);
         },
         [](Left&) {
             TestSupport::FakeAvatarLoader avatars;
             ZuzezNet::PlayerInfoData info(11, "Оля", 7, 1, 3, 7);
             EXPECT_THROW(Popups::EnemyProfilePopup::ShowWithInfo(&avatars, &info), System::InvalidOperationException);
         }},
        {"the player's settings",
         [](Left& left) {
             auto hear = left.Hear();
             left.kept.push_back(
                 Popups::PopupSettings::Settings().Subscribe([hear](const Popups::Setting&) { hear(); }));
         },
         [](Left&) { Popups::PopupSettings::RemoveFlag(Popups::Setting::Volume); }},
        {"the stored settings",
         [](Left&) {
             auto& store = Platform::Storage::Settings::Instance();
             store.SetInt("saved", 1);
             store.Save();
             // Set after Save on purpose. Only the first value is in the file, so the next engine
             // must find "saved" and not "unsaved", which also shows that ending an engine does
             // not write pending values.
             store.SetInt("unsaved", 2);
         },
         [](Left&) {
             auto& store = Platform::Storage::Settings::Instance();
             EXPECT_EQ(store.GetInt("saved"), 1) << "the file is read afresh";
             EXPECT_FALSE(store.HasKey("unsaved"));
         }},
        {"the games against bots' numbers",
         [](Left&) {
             // Two games in a row give 0 and 1, which shows that the counter moves. The 0 in the
             // next engine is therefore a restart and not a constant.
             EXPECT_EQ(BotGameId(), 0);
             EXPECT_EQ(BotGameId(), 1);
         },
         [](Left&) { EXPECT_EQ(BotGameId(), 0); }},
        {"the static logger", [](Left&) { StaticLogger::Instance() = std::make_shared<SomeLogger>(); },
         [](Left&) { EXPECT_NE(dynamic_cast<EmptyLogger*>(StaticLogger::Instance().get()), nullptr); }},
        {"the main-thread dispatcher",
         [this](Left&) {
             auto& dispatcher = Engine().GetScene().CreateObject("Jobs").AddComponent<MainThreadDispatcher>();
             EXPECT_EQ(MainThreadDispatcher::Instance(), &dispatcher);
         },
         [](Left&) { EXPECT_EQ(MainThreadDispatcher::Instance(), nullptr); }},
    };
    // Each case starts in the engine left by the one before, so a case may rely only on what its
    // own first step sets up.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Left left;
        c.use(left);
        // The first step may call its own handlers, as Say(7) does. Only calls made after the
        // engine's end count, so the counter is cleared here.
        left.heard = 0;
        // The old engine is gone before the new one is made, and left outlives both steps. Nothing
        // but the engine's end has detached the handlers by then.
        engine.reset();
        engine.emplace();
        c.expectClean(left);
        EXPECT_EQ(left.heard, 0);
    }
    // With no engine running, access must fail with an exception rather than create a service that
    // belongs to nobody.
    engine.reset();
    EXPECT_THROW(Platform::Storage::Settings::Instance(), System::InvalidOperationException);
    EXPECT_THROW(Dragable::Begun(), System::InvalidOperationException);
}

} // namespace
