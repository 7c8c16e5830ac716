#pragma once
// The rules about one card of my hand on the table as it is now: may I attack or transfer with it, which
// attack cards may it cover; and which cards glow.
#include <memory>
#include <optional>
#include <vector>

#include "Common/System/TypeName.h"
#include "Platform/Scene/Component.h"
#include "Platform/Tasks/Cancellation.h"
#include "Scripts/UI/Popups/Obsolete/PopupSettings.h"
#include "ZuzezCore/GameTable/ValidAction/PlayableCards.h"
#include "ZuzezCore/IReadonlyTable.h"

namespace Gameplay::Cards {
class ViewCard;
}

namespace Gameplay::TableViewPlayer {

class IMeRoles;
class PlayerCardHolder;

class ThrowJudge {
public:
    ThrowJudge(ZuzezCore::Data::PlayerIdData playerIdData, std::shared_ptr<const ZuzezCore::IReadonlyTable> table,
               std::shared_ptr<const ZuzezCore::GameTable::ValidAction::ValidActions> validActions);

    // False for a face-down view.
    bool CanAttack(const Cards::ViewCard& card) const;
    bool CanTranslate(const Cards::ViewCard& card) const;
    // The attack cards it may cover, in slot order; empty for a face-down view.
    std::vector<ZuzezCore::CardData> CanCoverCards(const Cards::ViewCard& card) const;
    // Every card of my hand at once, from one look at the current snapshot.
    ZuzezCore::GameTable::ValidAction::PlayableCards Playable() const;

private:
    ZuzezCore::Data::Game::Players::View::PlayerViewData View() const;

    ZuzezCore::Data::PlayerIdData playerIdData;
    std::shared_ptr<const ZuzezCore::IReadonlyTable> table;
    std::shared_ptr<const ZuzezCore::GameTable::ValidAction::ValidActions> validActions;
};

// Ten times a second of game time, the cards of my hand that I may play glow, while the Glow setting is on.
class HolderHints final : public Platform::Component {
public:
    PlayerCardHolder* playerCardHolder = nullptr;
    float hintUpdateRate = 0.1f;

    void Init(IMeRoles& stateAdapter, std::shared_ptr<ThrowJudge> throwJudge);
    void UpdateHighlight(Popups::Setting setting);
    void HintCards();
    std::vector<Cards::ViewCard*> MyCards() const;
    void Disable();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // The loop ends while the seat is hidden (my seat is shown only once seated, after Init): it starts
    // again whenever the hints are enabled.
    void StartLoop();
    static Platform::Tasks::Task<void> Loop(Platform::Ref<HolderHints> self, Platform::Tasks::CancellationToken token);

    IMeRoles* _stateAdapter = nullptr;
    std::shared_ptr<ThrowJudge> throwJudge;
    bool _highlight = false;
    System::Subscription settings;
    std::optional<Platform::Tasks::CancellationTokenSource> loop;
};

} // namespace Gameplay::TableViewPlayer

ZUZEZ_TYPE_NAME(Gameplay::TableViewPlayer::HolderHints, "Gameplay.TableViewPlayer.HolderHints");
