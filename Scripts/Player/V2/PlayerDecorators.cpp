/*
 * Wrappers around a participant that pass its moves on and differ in how they treat failures and
 * disposal. Each constructor hands Relay a handler that raises the wrapper's own event, so
 * wrappers can be stacked, and the outer one sees only what the inner one raises.
 */
#include "Scripts/Player/V2/PlayerDecorators.h"

#include "Common/DataDrivenDevelopment/DataExtensions.h"
#include "Common/System/Exception.h"
#include "Platform/Log/Debug.h"

namespace Player::V2 {

PlayerDecorator::PlayerDecorator(std::shared_ptr<IPlayer> origin)
    : origin(DataDrivenDevelopment::Framework::Data::EnsureNotNull(std::move(origin))) {}

void PlayerDecorator::Relay(InputHandler handler) { relay = origin->InputReceived(std::move(handler)); }

HandleInputErrorsPlayer::HandleInputErrorsPlayer(std::shared_ptr<IPlayer> origin) : PlayerDecorator(std::move(origin)) {
    Relay([this](const Input& input) {
        try {
            inputReceived.Raise(input);
        } catch (...) {
            // The exception ends here as a warning, so the wrapped participant never sees a
            // subscriber's failure.
            Platform::Debug::LogWarning("Bot error on input: " + Id().ToJson() + " " +
                                        System::ToStringOf(std::current_exception()));
        }
    });
}

SafeDisposeDecoratorPlayer::SafeDisposeDecoratorPlayer(std::shared_ptr<IPlayer> origin)
    : PlayerDecorator(std::move(origin)) {
    Relay([this](const Input& input) { inputReceived.Raise(input); });
}

void SafeDisposeDecoratorPlayer::Dispose() {
    // The relay ends before the wrapped participant is disposed, so moves raised during its
    // disposal are not passed on.
    relay.Dispose();
    origin->Dispose();
}

PasserOnErrorPlayer::PasserOnErrorPlayer(std::shared_ptr<IPlayer> origin) : PlayerDecorator(std::move(origin)) {
    Relay([this](const Input& input) {
        try {
            inputReceived.Raise(input);
        } catch (...) {
            // A pass that failed is not tried again; any other failed move is replaced by a pass,
            // whose own exception goes back to the wrapped participant.
            if (input.Is<Input::AttemptPass>()) return;
            inputReceived.Raise(Input::pass);
        }
    });
}

} // namespace Player::V2
