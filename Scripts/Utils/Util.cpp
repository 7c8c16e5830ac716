/*
 * Small helpers for random text, for waiting frame by frame on a condition, and for advancing a
 * table.
 */
#include "Scripts/Utils/Util.h"

#include "Platform/Core/Engine.h"
#include "Platform/Storage/SecureRandom.h"
#include "Platform/Tasks/Awaitables.h"
#include "ZuzezCore/ITable.h"

std::string Util::RandomString(std::size_t length) { return Platform::Storage::SecureRandom::String(length, Chars); }

Platform::Tasks::Task<void> Util::ExecuteWaitWhenNotNull(std::function<bool()> isNull, std::function<void()> onNotNull,
                                                         float timeOut) {
    double start = Platform::Engine::Current().Time();
    // The time-out is tested before the condition is looked at again, so a condition met in the
    // frame that exceeds the limit no longer runs onNotNull.
    while (true) {
        if (!isNull()) {
            onNotNull();
            co_return;
        }
        co_await Platform::Tasks::NextFrame();
        if (Platform::Engine::Current().Time() - start > timeOut) co_return;
    }
}

ZuzezCore::Data::GameplayData Util::TurnNextRound(ZuzezCore::ITable& table) { return table.StartNextRound(); }
