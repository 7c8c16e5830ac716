#pragma once
// Toasts that tell me why a move of mine breaks a rule. They only inform: the move is judged elsewhere
// (the rule check of a game against bots, or the server), and they judge the snapshot I saw, the one
// rendered last.
#include <functional>
#include <memory>

#include "Common/System/Event.h"
#include "Scripts/UI/Popups/INotifyPopup.h"
#include "ZuzezCore/GameTable/Table.h"
#include "ZuzezCore/GameTable/ValidAction/ValidActions.h"
#include "ZuzezCore/RoundPlayers/IClient.h"
#include "ZuzezCore/Valid/Rules/AttackRules.h"

namespace Gameplay::GameplayAdapter {

// The snapshot rendered last.
using SnapshotSource = std::function<const ZuzezCore::Data::GameplayData&()>;

// "Дождитесь очереди хода": an attack or a transfer before the main attacker has passed, in an attack-one
// game. The toast outlives the game; the notice lives as long as its owner keeps it.
class NotifyAttackOne {
public:
    static constexpr const char* Text = "Дождитесь очереди хода";
    NotifyAttackOne(UI::Popups::INotifyPopup& notifyPopup, SnapshotSource gameplayData,
                    ZuzezCore::RoundPlayers::IClient& client,
                    ZuzezCore::GameTable::ValidAction::Actions::ValidActionRuleAttackOne validActionRuleAttackOne);

private:
    void OnInput(const ZuzezCore::RoundPlayers::ClientInput& input);

    UI::Popups::INotifyPopup* notifyPopup;
    SnapshotSource gameplayData;
    ZuzezCore::RoundPlayers::IClient* client;
    ZuzezCore::GameTable::ValidAction::Actions::ValidActionRuleAttackOne validActionRuleAttackOne;
    System::Subscription subscription;
};

// "Нельзя перевести": a transfer the rules do not allow (always, in a game without transfers).
class NotifyTranslateUnavailable {
public:
    static constexpr const char* Text = "Нельзя перевести";
    NotifyTranslateUnavailable(UI::Popups::INotifyPopup& notifyPopup, SnapshotSource gameplayData,
                               ZuzezCore::RoundPlayers::IClient& client,
                               ZuzezCore::GameTable::ValidAction::ValidActions validActions);

private:
    void OnInput(const ZuzezCore::RoundPlayers::ClientInput& input);

    UI::Popups::INotifyPopup* notifyPopup;
    SnapshotSource gameplayData;
    ZuzezCore::RoundPlayers::IClient* client;
    ZuzezCore::GameTable::ValidAction::ValidActions validActions;
    System::Subscription subscription;
};

namespace ViewReacts {

// Raises Finished once, on the first snapshot of its table that reports the game ended.
class FinishReact {
public:
    explicit FinishReact(ZuzezCore::ITable& table);
    System::Event<void()> Finished;

private:
    System::Subscription subscription;
};

} // namespace ViewReacts

} // namespace Gameplay::GameplayAdapter
