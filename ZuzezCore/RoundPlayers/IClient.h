#pragma once
#include <functional>
#include <memory>

#include "Common/System/Event.h"
#include "Common/System/IDisposable.h"
#include "ZuzezCore/Data/PlayerIdData.h"
#include "ZuzezCore/IReadonlyTable.h"
#include "ZuzezCore/RoundPlayers/ClientInput.h"

namespace ZuzezCore::RoundPlayers {

// A seat at a table: the only way moves enter it. Handler lists may be changed from other threads.
class IClient : public System::IDisposable {
public:
    using Input = ClientInput;
    using InputHandler = std::function<void(const Input&)>;

    // Adds a handler; disposing the subscription removes it.
    [[nodiscard]] virtual System::Subscription InputReceived(InputHandler handler) = 0;
    // Constant for the seat's life.
    virtual Data::PlayerIdData Id() const = 0;
    // Called once by the table when its first bout starts. The seat keeps the table weakly: the table owns it.
    virtual void Bind(const std::shared_ptr<IReadonlyTable>& readonlyTable) = 0;
};

} // namespace ZuzezCore::RoundPlayers
