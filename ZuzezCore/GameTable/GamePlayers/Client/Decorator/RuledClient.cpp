/*
 * Stands between a client and its listeners and lets a card move or pass through only when its
 * rule accepts it. An input from the wrapped client reaches OnInput, which selects the rule; card
 * moves then go through Check, which judges them on the view from Look and raises them again.
 * Passes are judged directly in OnInput, and disconnects skip the rules. Look caches the view by
 * snapshot, so several inputs over one state share it.
 */
#include "ZuzezCore/GameTable/GamePlayers/Client/Decorator/RuledClient.h"

#include <fmt/format.h>

#include "Common/DataDrivenDevelopment/DataExtensions.h"
#include "Common/System/Exception.h"

namespace ZuzezCore::GameTable::GamePlayers::Client::Decorator {

using DataDrivenDevelopment::Framework::Data::EnsureNotNull;
using GameTable::Valid::ValidResult;
using View = Data::Game::Players::View::PlayerViewData;

// The identity is read through this->client because the parameter of the same name has already
// been moved from; this relies on client being declared before id.
RuledClient::RuledClient(std::shared_ptr<RoundPlayers::IClient> client, ValidAction::ValidActions validActions,
                         std::shared_ptr<Logging::Logger::ILog> log)
    : client(EnsureNotNull(std::move(client), "client")), id(this->client->Id()), validActions(std::move(validActions)),
      log(EnsureNotNull(std::move(log), "log")) {
    // The subscription lives and dies with this decorator.
    subscription = this->client->InputReceived([this](const Input& input) { OnInput(input); });
}

void RuledClient::Bind(const std::shared_ptr<IReadonlyTable>& readonlyTable) {
    // Stored before the client is bound, so an input the client raises during its own Bind already
    // finds the table.
    table = readonlyTable;
    client->Bind(readonlyTable);
}

std::shared_ptr<const View> RuledClient::Look() {
    auto bound = table.lock();
    // The table is held weakly, so this also happens after a bound table has been destroyed.
    if (!bound) return nullptr;
    auto snapshot = bound->Snapshot();
    // Comparing pointers is enough because lookedAt keeps the old snapshot alive, so its address
    // cannot be reused by a new one.
    if (snapshot != lookedAt) {
        // The view is made before lookedAt changes: if making it throws, the next call tries again
        // instead of returning a stale view.
        look = std::make_shared<const View>(id, *snapshot);
        lookedAt = std::move(snapshot);
    }
    return look;
}

template <class Explain, class Judge>
void RuledClient::Check(Explain&& explain, Judge&& judge, const Input& accepted, const char* format, bool logged) {
    // This copy of the pointer keeps the view alive even if a handler changes the table and a
    // nested input makes Look replace it.
    const auto view = Look();
    if (!logged) {
        if (view && judge(*view)) inputReceived.Raise(accepted);
        return;
    }
    const ValidResult result = view ? explain(*view) : ValidResult(ValidResult::Error("No look"));
    // Handlers run before the line is written, so lines from inputs nested in them come first, and
    // a handler that throws leaves no line for this move.
    if (result.IsOk()) inputReceived.Raise(accepted);
    log->Log(fmt::format(fmt::runtime(format), id.ToJson(), result.ToString()));
}

void RuledClient::OnInput(const Input& input) {
    // Lines, and the reasons they carry, are made only for a log that keeps them.
    const bool logged = log->Enabled();
    if (const auto* attack = input.As<Input::AttemptAttack>()) {
        const AttemptThrowCard attempt(id, attack->Card);
        const auto& rule = *validActions.Attack();
        Check([&](const View& v) { return rule.Valid(attempt, v); },
              [&](const View& v) { return rule.IsValid(attempt, v); }, Input::AttemptAttack{attack->Card},
              "attemptAttack {0} {1}", logged);
    } else if (const auto* defend = input.As<Input::AttemptDefend>()) {
        const AttemptThrowCard attempt(id, defend->Card);
        const auto& rule = *validActions.Defend();
        // Captures by reference, which is sound because Check calls it before this branch ends.
        auto asked = [&](const View& v) { return ::ZuzezCore::Valid::DefenseInput(attempt, defend->Place, v); };
        Check([&](const View& v) { return rule.Valid(asked(v)); },
              [&](const View& v) { return rule.IsValid(asked(v)); }, Input::AttemptDefend{defend->Card, defend->Place},
              "attemptDefend {0} {1}", logged);
    } else if (const auto* translate = input.As<Input::AttemptTranslate>()) {
        const AttemptThrowCard attempt(id, translate->Card);
        const auto& rule = *validActions.Translate();
        Check([&](const View& v) { return rule.Valid(attempt, v); },
              [&](const View& v) { return rule.IsValid(attempt, v); }, Input::AttemptTranslate{translate->Card},
              "attemptTranslate {0} {1}", logged);
    } else if (input.Is<Input::AttemptPass>()) {
        // The pass line carries no reason: the verdict alone is asked.
        if (const auto view = Look())
            if (validActions.Pass()->IsValid(*view)) inputReceived.Raise(Input::pass);
        if (logged) log->Log("pass " + id.ToJson());
    } else if (input.Is<Input::Disconnected>()) {
        // Needs neither a table nor a rule, so a disconnect gets through even before Bind.
        inputReceived.Raise(input);
        if (logged) log->Log("disconnected " + id.ToJson());
    } else {
        throw System::InvalidOperationException("Unknown input");
    }
}

} // namespace ZuzezCore::GameTable::GamePlayers::Client::Decorator
