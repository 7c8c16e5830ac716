#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "Platform/Tasks/Task.h"
#include "ZuzezCore/Data/GameplayData.h"

namespace ZuzezCore {
class ITable;
}

struct Util {
    // Capital letters, then digits.
    static constexpr std::string_view Chars = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

    // `length` characters drawn independently and uniformly from Chars with the operating system's secure
    // source; InvalidOperationException when that source fails.
    static std::string RandomString(std::size_t length);

    // Runs `onNotNull` once `isNull` turns false, or gives up silently once more than `timeOut` seconds of
    // game time have passed. The first test is within the call; the time-out is tested after each frame.
    static Platform::Tasks::Task<void> ExecuteWaitWhenNotNull(std::function<bool()> isNull,
                                                              std::function<void()> onNotNull, float timeOut);
    // Starts the next bout of the table.
    static ZuzezCore::Data::GameplayData TurnNextRound(ZuzezCore::ITable& table);
};
