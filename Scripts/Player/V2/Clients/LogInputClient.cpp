/*
 * Wraps a seat's client and writes one log line for each move before passing the same move on. The
 * constructor subscribes OnInput to the wrapped client, and OnInput raises this object's own
 * event, so listeners subscribe here and not to the wrapped client.
 */
#include "Scripts/Player/V2/Clients/LogInputClient.h"

#include <string>

#include "Common/DataDrivenDevelopment/DataExtensions.h"
#include "Common/System/Exception.h"
#include "Platform/Log/Debug.h"

namespace Player::V2::Clients {

LogInputClient::LogInputClient(std::shared_ptr<ZuzezCore::RoundPlayers::IClient> origin)
    : origin(DataDrivenDevelopment::Framework::Data::EnsureNotNull(std::move(origin))) {
    subscription = this->origin->InputReceived([this](const Input& input) { OnInput(input); });
}

void LogInputClient::OnInput(const Input& input) {
    // A variant left without a value matches none of the kinds below and would otherwise be logged
    // as a disconnect.
    if (input.valueless_by_exception()) throw System::ArgumentOutOfRangeException("input");
    const std::string prefix = "Input from player: " + origin->Id().ToJson() + " ";
    std::string line;
    if (auto* attack = input.As<Input::AttemptAttack>())
        line = prefix + "attemptAttack " + attack->Card.ToJson();
    else if (auto* defend = input.As<Input::AttemptDefend>())
        line = prefix + "attemptDefend " + defend->Card.ToJson() + " " + std::to_string(defend->Place);
    else if (input.Is<Input::AttemptPass>())
        line = prefix + "attemptPass";
    else if (auto* translate = input.As<Input::AttemptTranslate>())
        line = prefix + "attemptTranslate " + translate->Card.ToJson();
    else
        line = prefix + "disconnected";
    Platform::Debug::Log(line);
    // Raised after logging, so the move's line is written even when a subscriber throws.
    inputReceived.Raise(input);
}

} // namespace Player::V2::Clients
