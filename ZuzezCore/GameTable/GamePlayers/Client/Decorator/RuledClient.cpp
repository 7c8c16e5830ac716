#include "ZuzezCore/GameTable/GamePlayers/Client/Decorator/RuledClient.h"

#include <optional>

#include <fmt/format.h>

#include "Common/DataDrivenDevelopment/DataExtensions.h"
#include "Common/System/Exception.h"

namespace ZuzezCore::GameTable::GamePlayers::Client::Decorator {

using DataDrivenDevelopment::Framework::Data::EnsureNotNull;
using GameTable::Valid::ValidResult;
using View = Data::Game::Players::View::PlayerViewData;

RuledClient::RuledClient(std::shared_ptr<RoundPlayers::IClient> client, ValidAction::ValidActions validActions,
                         std::shared_ptr<Logging::Logger::ILog> log)
    : client(EnsureNotNull(std::move(client), "client")), id(this->client->Id()), validActions(std::move(validActions)),
      log(EnsureNotNull(std::move(log), "log")) {
    // The subscription lives and dies with this decorator.
    subscription = this->client->InputReceived([this](const Input& input) { OnInput(input); });
}

void RuledClient::Bind(const std::shared_ptr<IReadonlyTable>& readonlyTable) {
    table = readonlyTable;
    client->Bind(readonlyTable);
}

std::shared_ptr<const View> RuledClient::Look() {
    auto bound = table.lock();
    if (!bound) return nullptr;
    auto snapshot = bound->Snapshot();
    if (snapshot != lookedAt) {
        look = std::make_shared<const View>(id, *snapshot);
        lookedAt = std::move(snapshot);
    }
    return look;
}

template <class Rule>
ValidResult RuledClient::Check(Rule&& rule, const Input& accepted) {
    const auto view = Look();
    if (!view) return ValidResult::Error("No look");
    ValidResult result = Ask(rule, *view);
    if (result.IsOk()) inputReceived.Raise(accepted);
    return result;
}

template <class Rule>
ValidResult RuledClient::Ask(Rule&& rule, const View& view) const {
    // A refusal's text is read only for a log that keeps it; the scope ends before the move is passed on.
    std::optional<ValidResult::Error::VerdictOnly> verdictOnly;
    if (!log->Enabled()) verdictOnly.emplace();
    return rule(view);
}

void RuledClient::OnInput(const Input& input) {
    // The line is built only for a log that keeps it.
    const bool logged = log->Enabled();
    auto line = [&](const char* format, const ValidResult& result) {
        if (logged) log->Log(fmt::format(fmt::runtime(format), id.ToJson(), result.ToString()));
    };
    if (const auto* attack = input.As<Input::AttemptAttack>()) {
        const AttemptThrowCard attempt(id, attack->Card);
        const auto result = Check([&](const View& v) { return validActions.Attack()->Valid(attempt, v); },
                                  Input::AttemptAttack{attack->Card});
        line("attemptAttack {0} {1}", result);
    } else if (const auto* defend = input.As<Input::AttemptDefend>()) {
        const AttemptThrowCard attempt(id, defend->Card);
        const auto result = Check(
            [&](const View& v) {
                return validActions.Defend()->Valid(::ZuzezCore::Valid::DefenseInput(attempt, defend->Place, v));
            },
            Input::AttemptDefend{defend->Card, defend->Place});
        line("attemptDefend {0} {1}", result);
    } else if (const auto* translate = input.As<Input::AttemptTranslate>()) {
        const AttemptThrowCard attempt(id, translate->Card);
        const auto result = Check([&](const View& v) { return validActions.Translate()->Valid(attempt, v); },
                                  Input::AttemptTranslate{translate->Card});
        line("attemptTranslate {0} {1}", result);
    } else if (input.Is<Input::AttemptPass>()) {
        if (const auto view = Look())
            if (Ask([&](const View& v) { return validActions.Pass()->Valid(v); }, *view).IsOk())
                inputReceived.Raise(Input::pass);
        if (logged) log->Log("pass " + id.ToJson());
    } else if (input.Is<Input::Disconnected>()) {
        inputReceived.Raise(input);
        if (logged) log->Log("disconnected " + id.ToJson());
    } else {
        throw System::InvalidOperationException("Unknown input");
    }
}

} // namespace ZuzezCore::GameTable::GamePlayers::Client::Decorator
