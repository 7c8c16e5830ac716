#pragma once
// Draws the opponents of a game against bots and hands the avatar loader a bot's picture by id. A bot's
// name and id come from the position of its name in the list: -1 for the first name, -2 for the second.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Common/System/TypeName.h"
#include "Platform/Reactive/ReactiveProperty.h"
#include "Platform/Rendering/Sprite.h"
#include "Platform/Scene/Component.h"
#include "Scripts/Factories/IBotProvider.h"

class BotFactory final : public Platform::Component, public IBotProvider {
public:
    // A range of integers, `_min` inclusive, `_max` exclusive.
    struct RangeInt {
        int _min = 0;
        int _max = 1;
        // Uniform; an empty range gives `_min`.
        int GetRandom() const;
    };

    struct Context {
        std::shared_ptr<Platform::Reactive::IReadOnlyReactiveProperty<Data::FloatRange>> BotThinkDelayRange;
        std::shared_ptr<Platform::Reactive::IReadOnlyReactiveProperty<Data::FloatRange>> BotDelayBetweenThrowsRange;
        bool operator==(const Context&) const = default;
    };

    struct Params {
        std::vector<std::string> names = DefaultNames();
        // Absent: the pictures drawn by BotAvatars, one per name.
        std::vector<std::shared_ptr<Platform::Rendering::Sprite>> avatars;
        RangeInt _level{2, 31};
        RangeInt _money{5, 150};
        int _moneyStep = 100;
        RangeInt _winCount{3, 400};
        RangeInt _playedCount{400, 900};
    };

    BotFactory() : BotFactory(Params{}) {}
    explicit BotFactory(Params params);

    // The root calls it once at start-up.
    void SetContext(Context context);

    // NullReferenceException before the context is given.
    std::vector<std::shared_ptr<Player::BotProfile>> GetRandomBots(int count) override;
    // InvalidOperationException when there are no pictures.
    std::shared_ptr<Platform::Rendering::Texture> GetRandomAvatar(std::int32_t id) override;

    static std::vector<std::string> DefaultNames();

private:
    Params params;
    std::optional<Context> _context;
    // The pictures painted so far when none are given, by index.
    std::vector<std::shared_ptr<Platform::Rendering::Sprite>> drawn;
};

ZUZEZ_TYPE_NAME(BotFactory, "BotFactory");
