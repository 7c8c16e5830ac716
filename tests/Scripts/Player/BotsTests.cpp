// Bots: the factory's draws and pictures, the stored timing and the tuning panel.
#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <set>

#include <fmt/format.h>

#include "Platform/Storage/Settings.h"
#include "Platform/UI/Slider.h"
#include "Platform/UI/Text.h"
#include "Scripts/Bots/BotConfigDelayment.h"
#include "Scripts/Exceptions/PlayerNotFoundException.h"
#include "Scripts/Factories/BotAvatars.h"
#include "Scripts/Factories/BotFactory.h"
#include "Scripts/Miscs/DelaySliders.h"
#include "Scripts/Player/V2/LocalBotPlayer.h"
#include "Scripts/Player/V2/Players.h"
#include "TestSupport/UiFixture.h"

namespace {

using Platform::Storage::Settings;

// Checks the bot factory, the timing ranges kept in the settings, the sliders that edit them and
// the delays drawn from them. The fixture's config hands out shared range properties, which go to
// the factory as its context and to the slider panel. A change made through a property is
// therefore visible to whoever holds it, while a bot already drawn keeps the range it was given.
// Tests that write settings by hand build a new config afterwards, so that the stored values are
// read again.
class BotsTest : public TestSupport::UiFixture {
protected:
    BotFactory& Factory(BotFactory::Params params) {
        // The object's name matters: the picture test expects "Bot Factory" in the factory's log
        // line.
        auto& f = Engine().GetScene().CreateObject("Bot Factory").AddComponent<BotFactory>(std::move(params));
        f.SetContext({config.BotThinkDelayRange(), config.BotDelayBetweenThrows()});
        return f;
    }
    static BotFactory::Params Three() {
        BotFactory::Params p;
        p.names = {"Алексей", "Мария", "Дмитрий"};
        // Balances come out as hundreds with the upper bound left out: {1, 20} gives 1 to 19 times
        // 100, so 100 to 1900.
        p._money = {1, 20};
        return p;
    }
    Bots::BotConfigDelayment config;
};

} // namespace

TEST_F(BotsTest, DrawsDistinctNamesWithIdsFromTheirPositions) {
    auto& factory = Factory(Three());
    // The draw is random, so it is repeated to give a duplicate name or a balance out of range a
    // chance to show.
    for (int round = 0; round < 20; ++round) {
        auto bots = factory.GetRandomBots(3);
        ASSERT_EQ(bots.size(), 3u);
        std::set<std::string> names;
        for (const auto& bot : bots) {
            names.insert(bot->Name());
            // The id is the negated position counted from one: the second name, at index 1, gets
            // -2. It belongs to the name, whatever place the bot has in the drawn list.
            const int expectedId = bot->Name() == "Алексей" ? -1 : bot->Name() == "Мария" ? -2 : -3;
            EXPECT_EQ(bot->AvatarId(), expectedId);
            EXPECT_EQ(static_cast<int>(bot->PlayerInfoData().ID()), expectedId);
            EXPECT_EQ(bot->Balance() % 100, 0);
            EXPECT_GE(bot->Balance(), 100);
            EXPECT_LE(bot->Balance(), 1900);
        }
        // The set drops duplicates, so three entries mean that no name was drawn twice.
        EXPECT_EQ(names.size(), 3u);
    }
    auto lines = log.Lines(Platform::LogLevel::Info);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Create bot with id 0"), lines.end());
}

TEST_F(BotsTest, CountsOutsideTheNamesAreEmptyOrAClearError) {
    auto& factory = Factory(Three());
    EXPECT_TRUE(factory.GetRandomBots(0).empty());
    EXPECT_TRUE(factory.GetRandomBots(-2).empty());
    // Names are not reused to fill a larger request: four bots from three names is an error, while
    // zero or a negative count gives an empty list.
    EXPECT_THROW(factory.GetRandomBots(4), System::ArgumentOutOfRangeException);

    // Built without the Factory helper, because that helper would set the context.
    auto& bare = Engine().GetScene().CreateObject("Bare").AddComponent<BotFactory>(Three());
    EXPECT_THROW(bare.GetRandomBots(1), System::NullReferenceException) << "no context yet";
}

TEST_F(BotsTest, PicturesFollowTheIdAndEveryCallMakesANewOne) {
    auto params = Three();
    params.avatars = BotAvatars::DrawSet(2);
    // Passed as a copy, so params still holds the pictures for the comparisons below.
    auto& factory = Factory(params);
    auto first = factory.GetRandomAvatar(-1);
    auto again = factory.GetRandomAvatar(-1);
    EXPECT_NE(first.get(), again.get());
    EXPECT_EQ(first->Width(), BotAvatars::Size);
    // The picture index is the absolute id modulo the number of pictures: -1 gives 1 % 2 = 1, and
    // -2 gives 2 % 2 = 0.
    auto expected = params.avatars[1]->texture;
    EXPECT_EQ(first->GetPixel(64, 40), expected->GetPixel(64, 40)) << "id -1 shows picture 1 of 2";
    EXPECT_EQ(factory.GetRandomAvatar(-2)->GetPixel(64, 40), params.avatars[0]->texture->GetPixel(64, 40));
    // Negating INT_MIN overflows an int, so the index has to be worked out without doing that.
    EXPECT_NO_THROW(factory.GetRandomAvatar(INT_MIN)) << "the smallest id has no 32-bit absolute value";
    auto lines = log.Lines(Platform::LogLevel::Info);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Index 1 and name Bot Factory"), lines.end());

    auto none = Three();
    // Three() sets no pictures, and with the names gone as well the factory has nothing to derive
    // a picture from.
    none.names.clear();
    auto& empty = Engine().GetScene().CreateObject("Empty").AddComponent<BotFactory>(none);
    EXPECT_THROW(empty.GetRandomAvatar(-1), System::InvalidOperationException);
}

TEST_F(BotsTest, TimingStartsFromTheDefaultsAndWritesTheKeysAtOnce) {
    auto& settings = Settings::Instance();
    // Must come before the first range is asked for, since asking is what writes the defaults to
    // the settings.
    EXPECT_FALSE(settings.HasKey("_minThinkBotDelay"));
    EXPECT_EQ(config.BotThinkDelayRange()->Value(), (Data::FloatRange{2, 5}));
    // Compares the handles: both calls return the same property, which is how an edit in one place
    // reaches the others.
    EXPECT_EQ(config.BotThinkDelayRange(), config.BotThinkDelayRange());
    EXPECT_EQ(config.BotDelayBetweenThrows()->Value(), (Data::FloatRange{0.05f, 0.1f}));
    for (auto key :
         {"_minThinkBotDelay", "_maxThinkBotDelay", "_minBotDelayBetweenThrows", "_maxBotDelayBetweenThrows"})
        EXPECT_TRUE(settings.HasKey(key)) << key;
    EXPECT_EQ((Data::FloatRange{2, 5}.ToString()), "Range (2 : 5");
    EXPECT_EQ((Data::FloatRange{0.05f, 1.5f}.ToString()), "Range (0.05 : 1.5");

    auto& factory = Factory(Three());
    auto bot = factory.GetRandomBots(1)[0];
    for (int i = 0; i < 50; ++i) {
        float t = bot->Delay()->WaitThink();
        EXPECT_GE(t, 2.0f);
        // The maximum itself is left out of a bot's draw, hence less than and not less or equal.
        EXPECT_LT(t, 5.0f);
    }
}

TEST_F(BotsTest, StoredTimingWinsAndAnUnusablePairFallsBackWithOneWarning) {
    struct Case {
        float min, max;
        Data::FloatRange expected;
        bool warned;
    };
    // A pair is kept or replaced as a whole. For {-1, 3} the valid 3 is dropped too and the result
    // is {2, 5}, not {2, 3}. Reversed, negative, NaN and infinite values are all treated this way.
    const Case cases[] = {
        {1, 3, {1, 3}, false},
        {4, 1, {2, 5}, true},
        {-1, 3, {2, 5}, true},
        {std::numeric_limits<float>::quiet_NaN(), 3, {2, 5}, true},
        {1, std::numeric_limits<float>::infinity(), {2, 5}, true},
    };
    for (const auto& c : cases) {
        // The warnings are counted per case, so those of the case before have to go first.
        log.Sink().Clear();
        Settings::Instance().SetFloat("_minThinkBotDelay", c.min);
        Settings::Instance().SetFloat("_maxThinkBotDelay", c.max);
        // A new config for each case, so that the range comes from the values just stored.
        Bots::BotConfigDelayment fresh;
        EXPECT_EQ(fresh.BotThinkDelayRange()->Value(), c.expected) << c.min << " " << c.max;
        // Counted before the range between throws is asked for, so the single warning belongs to
        // the think range.
        EXPECT_EQ(log.Lines(Platform::LogLevel::Warning).size(), c.warned ? 1u : 0u);
        // A game can start with it.
        BotFactory::Params p = Three();
        auto& f = Engine().GetScene().CreateObject("F").AddComponent<BotFactory>(p);
        f.SetContext({fresh.BotThinkDelayRange(), fresh.BotDelayBetweenThrows()});
        std::shared_ptr<Player::V2::LocalHumanPlayer> me;
        EXPECT_NO_THROW(
            Player::V2::Players(ZuzezNet::PlayerInfoData(0, "Я", 1, 1, 1, 1), f.GetRandomBots(2), false, false, me));
    }
}

TEST_F(BotsTest, SlidersEditTheThinkRangeStoreItAndKeepMinBelowMax) {
    auto range = config.BotThinkDelayRange();
    auto& panel = Platform::UI::DefaultControls::CreateRect(*canvas, "Delays", {}, {600, 400});
    auto& minSlider = Platform::UI::DefaultControls::CreateSlider(panel, "Min", {0, 100});
    auto& maxSlider = Platform::UI::DefaultControls::CreateSlider(panel, "Max", {0, -100});
    for (auto* s : {&minSlider, &maxSlider}) {
        // The wide limits are set before the context arrives, because the context then narrows
        // them to the current range.
        s->SetMinValue(0);
        s->SetMaxValue(10);
    }
    auto& minText = Platform::UI::DefaultControls::CreateText(panel, "MinText", "", 28, {0, 160});
    auto& maxText = Platform::UI::DefaultControls::CreateText(panel, "MaxText", "", 28, {0, -40});
    auto& sliders = panel.AddComponent<Miscs::DelaySliders>(
        Miscs::DelaySliders::Params{&minSlider, &maxSlider, &minText, &maxText});
    sliders.SetContext(std::make_shared<Miscs::DelaySliders::Context>(range));
    EXPECT_EQ(minText.text, "Min: 2.00");
    EXPECT_EQ(maxText.text, "Max: 5.00");
    // Each slider is limited by the other's value: with 2 and 5, the minimum can go up to 5 and
    // the maximum down to 2. This keeps the pair in order while dragging.
    EXPECT_FLOAT_EQ(minSlider.MaxValue(), 5);
    EXPECT_FLOAT_EQ(maxSlider.MinValue(), 2);

    auto& factory = Factory(Three());
    // Drawn before any edit, to be compared with the edited range at the end.
    auto earlier = factory.GetRandomBots(1)[0];

    // Drag the minimum slider's handle to the left.
    Drag(At(0, 100), At(-150, 100), 6);
    // Where the drag ends depends on the layout, so the text, the setting and the other slider's
    // limit are compared with the value reached, not with a fixed number.
    const float v = minSlider.Value();
    EXPECT_LT(v, 2.0f);
    EXPECT_EQ(minText.text, fmt::format("Min: {:.2f}", v));
    EXPECT_FLOAT_EQ(Settings::Instance().GetFloat("_minThinkBotDelay"), v);
    EXPECT_FLOAT_EQ(maxSlider.MinValue(), v);

    // Calls the handler directly to get an exact value, which a drag could not promise.
    sliders.MinChanged(1.5f);
    EXPECT_EQ(minText.text, "Min: 1.50");
    EXPECT_FLOAT_EQ(Settings::Instance().GetFloat("_minThinkBotDelay"), 1.5f);
    // The range now starts at 1.5, so a bot that followed it would sooner or later draw less than
    // 2.
    for (int i = 0; i < 30; ++i)
        EXPECT_GE(earlier->Delay()->WaitThink(), 2.0f) << "a bot already drawn keeps its range";

    // A marker written past the property. Had the equal assignment below stored the range again,
    // the 99 would have become 5.
    Settings::Instance().SetFloat("_maxThinkBotDelay", 99);
    range->SetValue(range->Value()); // equal: nobody hears, nothing is written
    EXPECT_FLOAT_EQ(Settings::Instance().GetFloat("_maxThinkBotDelay"), 99);
}

namespace {

// Both LiveDelay types must behave alike, so the same checks run on each. Unlike the delay of a
// bot from the factory, these read the shared ranges at every draw.
template <class Delay>
void DrawsLiveFromTheRangesScaledByTheClock(Platform::Engine& engine) {
    using Range = Platform::Reactive::ReactiveProperty<Data::FloatRange>;
    auto think = std::make_shared<Range>(Data::FloatRange{2, 5});
    auto between = std::make_shared<Range>(Data::FloatRange{0.05f, 0.1f});
    // The fixed seed makes a failing draw repeatable.
    Delay delay(think, between, std::mt19937(3));
    for (int i = 0; i < 50; ++i) {
        const float t = delay.WaitThink();
        EXPECT_GE(t, 2.0f);
        EXPECT_LE(t, 5.0f);
        const float w = delay.WaitThrow();
        EXPECT_GE(w, 0.05f);
        EXPECT_LE(w, 0.1f);
    }
    // A change reaches the next draw; the fast-forward shortens it.
    think->SetValue({1, 1});
    // With {1, 1} there is just one value to draw, so the effect of the clock can be checked
    // exactly: 1 / 1 = 1, then 1 / 5 = 0.2, and a stopped clock gives an infinite wait.
    EXPECT_FLOAT_EQ(delay.WaitThink(), 1);
    engine.SetTimeScale(5);
    EXPECT_FLOAT_EQ(delay.WaitThink(), 0.2f);
    engine.SetTimeScale(0);
    EXPECT_EQ(delay.WaitThink(), std::numeric_limits<float>::infinity());
    // The engine is shared with the second run of these checks, which expects normal speed.
    engine.SetTimeScale(1);
    // The property accepts the reversed range. The error comes at the draw, where the range is
    // read.
    between->SetValue({0.3f, 0.1f});
    try {
        delay.WaitThrow();
        ADD_FAILURE() << "a range whose Min exceeds its Max";
    } catch (const System::ArgumentException& e) { EXPECT_STREQ(e.what(), "min must not be greater than max"); }
    EXPECT_THROW(Delay(nullptr, between), System::NullReferenceException);
    EXPECT_THROW(Delay(think, nullptr), System::NullReferenceException);
}

} // namespace

TEST_F(BotsTest, LiveDelaysDrawFromTheRangesAsTheyAreNowScaledByTheClock) {
    DrawsLiveFromTheRangesScaledByTheClock<Player::BotProfile::LiveDelay>(Engine());
    // Runs on the same engine as the line above and relies on the time scale being back at 1.
    DrawsLiveFromTheRangesScaledByTheClock<Player::V2::LocalBotPlayer::LiveDelay>(Engine());
}

TEST(PlayerNotFoundExceptionTest, NamesTheId) {
    Exceptions::PlayerNotFoundException e(-3);
    EXPECT_STREQ(e.what(), "Player requested ID: -3");
    EXPECT_EQ(e.RequestedID, -3);
}
