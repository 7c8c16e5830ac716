/*
 * Hands out bots built from a list of names, so that a test knows each value in advance.
 * GetRandomBots walks the names from the front and draws nothing at random. The bots of all calls
 * are given the same two range properties, which the constructor creates and the public fields
 * expose.
 */
#pragma once
// Bots for tests: the first `count` of a fixed list of names, ids -1, -2, ..., a fixed think range, and a
// plain picture per id.
#include <memory>
#include <string>
#include <vector>

#include "Common/System/Exception.h"
#include "Scripts/Factories/IBotProvider.h"

namespace TestSupport {

class FakeBotProvider final : public IBotProvider {
public:
    explicit FakeBotProvider(Data::FloatRange think = {2, 5}, std::vector<std::string> names = {"Аня", "Борис", "Вера"})
        : names(std::move(names)),
          thinkRange(std::make_shared<Platform::Reactive::ReactiveProperty<Data::FloatRange>>(think)),
          betweenRange(
              std::make_shared<Platform::Reactive::ReactiveProperty<Data::FloatRange>>(Data::FloatRange{0.05f, 0.1f})) {
    }

    std::vector<std::shared_ptr<Player::BotProfile>> GetRandomBots(int count) override {
        std::vector<std::shared_ptr<Player::BotProfile>> bots;
        // A count equal to the number of names still passes. A refused request is not added to
        // `calls`.
        if (count > static_cast<int>(names.size())) throw System::ArgumentOutOfRangeException("count");
        // For i = 1 the arguments are names[1], 4, -2, 2000, 11 and 21. A count of zero gives an
        // empty list.
        for (int i = 0; i < count; ++i)
            bots.push_back(std::make_shared<Player::BotProfile>(names[i], 3 + i, -(i + 1), 1000 * (i + 1), 10 + i,
                                                                20 + i, thinkRange, betweenRange));
        ++calls;
        return bots;
    }
    std::shared_ptr<Platform::Rendering::Texture> GetRandomAvatar(std::int32_t) override {
        return Platform::Rendering::Texture::Create(4, 4);
    }

    std::vector<std::string> names;
    std::shared_ptr<Platform::Reactive::ReactiveProperty<Data::FloatRange>> thinkRange;
    std::shared_ptr<Platform::Reactive::ReactiveProperty<Data::FloatRange>> betweenRange;
    int calls = 0;
};

} // namespace TestSupport
