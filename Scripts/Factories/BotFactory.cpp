/*
 * Makes bot profiles from random names and figures, and finds a bot's picture from its id alone.
 * The position of a name yields the id, and GetRandomAvatar turns that id back into a picture
 * index, so no table of created bots is kept. SetContext has to come before the first request for
 * bots, because each profile takes the two delay ranges from it; pictures do not need it.
 */
#include "Scripts/Factories/BotFactory.h"

#include <cstdlib>
#include <unordered_set>

#include "Common/System/Exception.h"
#include "Platform/Core/Random.h"
#include "Platform/Log/Debug.h"
#include "Platform/Rendering/Paint.h"
#include "Platform/Scene/SceneObject.h"
#include "Scripts/Factories/BotAvatars.h"

int BotFactory::RangeInt::GetRandom() const {
    // Covers a reversed range too: {5, 5} and {5, 3} both give 5.
    if (_max <= _min) return _min;
    return Platform::Random::Range(_min, _max);
}

std::vector<std::string> BotFactory::DefaultNames() {
    return {"Алексей", "Мария",   "Дмитрий", "Анна",    "Сергей", "Елена",    "Андрей", "Ольга",
            "Николай", "Татьяна", "Иван",    "Наталья", "Михаил", "Светлана", "Павел",  "Ирина"};
}

// Without given pictures each bot's is painted the first time it is asked for, not all before the first frame.
BotFactory::BotFactory(Params params) : params(std::move(params)) {}

void BotFactory::SetContext(Context context) { _context = std::move(context); }

std::vector<std::shared_ptr<Player::BotProfile>> BotFactory::GetRandomBots(int count) {
    std::vector<std::shared_ptr<Player::BotProfile>> bots;
    // Tested before the context, so asking for no bots works even without one.
    if (count <= 0) return bots;
    if (!_context) throw System::NullReferenceException();
    const int names = static_cast<int>(params.names.size());
    if (count > names)
        throw System::ArgumentOutOfRangeException("Asked for " + std::to_string(count) + " bots, there are " +
                                                  std::to_string(names) + " names (Parameter 'count')");
    bots.reserve(static_cast<std::size_t>(count));
    // Holds positions, not texts: a name listed twice in params.names can be drawn twice.
    std::unordered_set<int> used;
    while (static_cast<int>(bots.size()) < count) {
        // A repeated name is drawn again; with count <= names the loop ends.
        const int position = Platform::Random::Range(0, names);
        if (!used.insert(position).second) continue;
        Platform::Debug::Log("Create bot with id " + std::to_string(position));
        const int level = params._level.GetRandom();
        // The range counts steps: by default 5 to 149 steps of 100, so balances from 500 to 14900.
        const int balance = params._money.GetRandom() * params._moneyStep;
        // Wins and games played are drawn independently. Wins stay below games only because the
        // default ranges do not overlap (3 to 399 against 400 to 899); changed ranges should keep
        // that.
        const int winCount = params._winCount.GetRandom();
        const int playedCount = params._playedCount.GetRandom();
        // Position 0 becomes id -1 and position 15 becomes -16, so a bot's id is never 0 or
        // positive.
        bots.push_back(std::make_shared<Player::BotProfile>(
            params.names[static_cast<std::size_t>(position)], level, -(position + 1), balance, winCount, playedCount,
            _context->BotThinkDelayRange, _context->BotDelayBetweenThrowsRange));
    }
    return bots;
}

// Nothing is random here: the index is the absolute id modulo the number of pictures. With 16
// pictures, id -1 gives index 1 and id -16 wraps to index 0, so 16 names still get 16 different
// pictures.
std::shared_ptr<Platform::Rendering::Texture> BotFactory::GetRandomAvatar(std::int32_t id) {
    const bool given = !params.avatars.empty();
    const std::size_t count = given ? params.avatars.size() : params.names.size();
    if (count == 0) throw System::InvalidOperationException("The bot factory has no avatars");
    // In 64 bits: the absolute value of the smallest id does not fit in 32.
    const auto index = static_cast<std::size_t>(std::llabs(static_cast<long long>(id)) % static_cast<long long>(count));
    Platform::Debug::Log("Index " + std::to_string(index) + " and name " + GameObject().Name());
    if (!given) {
        // Sized once, with empty slots; a slot is filled when its index is first asked for and
        // reused afterwards.
        if (drawn.size() < count) drawn.resize(count);
        if (!drawn[index]) drawn[index] = Platform::Rendering::Sprite::Whole(BotAvatars::Draw(static_cast<int>(index)));
    }
    const auto& sprite = given ? params.avatars[index] : drawn[index];
    if (!sprite || !sprite->texture) throw System::NullReferenceException();
    // A sprite may cover only part of its texture, so just its region is copied.
    auto texture = Platform::Rendering::Paint::CopyRegion(
        *sprite->texture, static_cast<int>(sprite->region.x), static_cast<int>(sprite->region.y),
        static_cast<int>(sprite->region.width), static_cast<int>(sprite->region.height));
    if (!texture) throw System::InvalidOperationException("The bot avatar lies outside its texture");
    return texture;
}
