/*
 * Defines a read-only view of a ranked player, a plain value holder implementing it, and the
 * asynchronous query that returns a list of such rows. Rows are shared pointers to const, so
 * copying a list shares the rows, and they can be kept without the board that made them.
 */
#pragma once
// The slice of the coin ranking around one player.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Common/System/TypeName.h"
#include "Platform/Tasks/Cancellation.h"
#include "Platform/Tasks/Task.h"

namespace Features::LeaderBoards {

class ILeaderBoardUser {
public:
    // Only declared here: it derives from the enclosing class, which must be complete first.
    class Const;

    virtual ~ILeaderBoardUser() = default;
    virtual std::int32_t Place() const = 0;
    virtual std::int32_t ID() const = 0;
    virtual const std::string& Name() const = 0;
    virtual std::int32_t Level() const = 0;
    virtual std::int32_t CoinsCount() const = 0;
};

// The getters are final, so a derived class can choose the values it constructs with but not
// change how they are read.
class ILeaderBoardUser::Const : public ILeaderBoardUser {
public:
    // The id comes before the place and both have the same type, so swapped arguments would
    // compile unnoticed.
    Const(std::int32_t id, std::int32_t place, std::string name, std::int32_t level, std::int32_t coinsCount)
        : id(id), place(place), name(std::move(name)), level(level), coinsCount(coinsCount) {}
    std::int32_t Place() const final { return place; }
    std::int32_t ID() const final { return id; }
    // Refers to the row's own string, so it must not be used after the row is destroyed.
    const std::string& Name() const final { return name; }
    std::int32_t Level() const final { return level; }
    std::int32_t CoinsCount() const final { return coinsCount; }

private:
    std::int32_t id, place;
    std::string name;
    std::int32_t level, coinsCount;
};

using LeaderBoardUsers = std::vector<std::shared_ptr<const ILeaderBoardUser>>;

class ILeaderBoard {
public:
    virtual ~ILeaderBoard() = default;
    // In the order to be shown; `range` is the size the caller asks for.
    virtual Platform::Tasks::Task<LeaderBoardUsers> UsersAroundAsync(std::int32_t selfId, std::int32_t range,
                                                                     Platform::Tasks::CancellationToken token) = 0;
};

} // namespace Features::LeaderBoards

ZUZEZ_TYPE_NAME(Features::LeaderBoards::ILeaderBoard, "Features.LeaderBoards.ILeaderBoard");
