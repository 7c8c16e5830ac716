#pragma once
// My seat: my hand with its hints, the drag and drop of my cards, the pass/take button's link to my
// participant, and the holder of my cards that are flying to the field. Moves are optimistic: a dropped
// card flies at once, and later snapshots decide whether it stays on the field or comes back.
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "Common/System/TypeName.h"
#include "Framework/Context/AbstractContext.h"
#include "Platform/Tasks/Cancellation.h"
#include "Platform/Tweening/Tween.h"
#include "Scripts/Miscs/CardThrowResultTextMappers/CardThrowResultTextMapper.h"
#include "Scripts/Screens/Canvas/Gameplay/FightTableView.h"
#include "Scripts/Screens/Canvas/Gameplay/TableViewPlayer/HandleDrag.h"
#include "Scripts/Screens/Canvas/Gameplay/TableViewPlayer/IPlayerRepresenter.h"
#include "Scripts/Screens/Canvas/Gameplay/TableViewPlayer/PlayerView.h"
#include "Scripts/UI/DialogWindow/AbstractDialog.h"
#include "Scripts/UI/Popups/INotifyPopup.h"

namespace Screens::Canvas::Gameplay::UI {
class PassButtonView;
}

namespace Gameplay::TableViewPlayer {

class HolderHints;
class IMeRoles;
class ThrowJudge;

// The cards I dropped, on their way to the field until a holder takes them.
class CardSuspendMoveEmulator final : public ViewLogic::GameplayViews::DataBased::ICardHolderView {
public:
    struct Params {
        float _moveDuration = 1;
        bool operator==(const Params&) const = default;
    };
    class AlreadyMovingException final : public System::InvalidOperationException {
    public:
        AlreadyMovingException() : InvalidOperationException("The card is already moving") {}
    };

    explicit CardSuspendMoveEmulator(Params params);

    void StartMovement(Cards::ViewCard* viewCard, Platform::Vector2 target);
    Cards::ViewCard& Pop(const ZuzezCore::CardData& card) override;
    void CancelMovementForCard(const Cards::ViewCard& viewCard);
    // Ends as well when the emulator goes (its seat's next game makes a new one).
    Platform::Tasks::Task<void> WaitWhenAllMovementEnds(Platform::Tasks::CancellationToken token);
    std::size_t Count() const noexcept { return _movementMap.size(); }
    bool Holds(const Cards::ViewCard& view) const;

private:
    static Platform::Tasks::Task<void> WaitAll(Platform::Ref<CardSuspendMoveEmulator> self,
                                               Platform::Tasks::CancellationToken token);

    Params _params;
    // A card destroyed in flight (its game left) is passed over.
    std::vector<std::pair<Platform::Ref<Cards::ViewCard>, Platform::Tweening::TweenPtr>> _movementMap;
    Platform::OwnLife life;
};
std::string ToString(const CardSuspendMoveEmulator::Params& params);

class MeTablePlayerView final : public PlayerView {
public:
    using IPlayerRepresenter = TableViewPlayer::IPlayerRepresenter;
    static constexpr float debounceCardUpdateAfterDrag = 0.8f;

    struct Context final : Tolvix::Framework::Context::Record<Context> {
        Context(Gameplay::FightTableView* fightTableView, ::UI::Popups::INotifyPopup* notifyPopup,
                const Miscs::CardThrowResultTextMappers::AbstractCardThrowResultTextMapper* textMapper,
                CardSuspendMoveEmulator::Params cardSuspendMoveEmulatorParams)
            : FightTableView(fightTableView), NotifyPopup(notifyPopup), TextMapper(textMapper),
              CardSuspendMoveEmulatorParams(cardSuspendMoveEmulatorParams) {}
        Gameplay::FightTableView* FightTableView;
        ::UI::Popups::INotifyPopup* NotifyPopup;
        const Miscs::CardThrowResultTextMappers::AbstractCardThrowResultTextMapper* TextMapper;
        CardSuspendMoveEmulator::Params CardSuspendMoveEmulatorParams;
        ZUZEZ_RECORD("Context", FightTableView, NotifyPopup, TextMapper, CardSuspendMoveEmulatorParams)
    };

    // Set by the template.
    float minDistanceToFightTable = 0.24f;
    Screens::Canvas::Gameplay::UI::PassButtonView* _passButton = nullptr;
    HolderHints* holderHints = nullptr;
    Gameplay::FightTableView* _fightTableView = nullptr;
    DialogDefendOrTranslate* dialogDefendOrTranslate = nullptr;
    DialogCoverMultiply* dialogCoverMultiply = nullptr;

    using PlayerView::Render;
    using PlayerView::SetContext;
    // ArgumentNullException naming "FightTableView" for a context without the field.
    void SetContext(std::shared_ptr<const Context> context);
    // One game's wiring. The participant and the role queries are the game adapter's, which outlives the
    // table's use of them.
    void Init(IPlayerRepresenter& player, ViewLogic::GameplayViews::DataBased::IViewCards& viewCards,
              IMeRoles& gameStateAdapter, ZuzezCore::Suit trump, std::shared_ptr<ThrowJudge> throwJudge);

    void AddCards(float transferDuration, std::vector<Cards::ViewCard*> cards) override;
    void Render(const ZuzezCore::Data::Player::PlayerGameplayData& playerData,
                ViewLogic::GameplayViews::DataBased::IViewCards& viewCards) override;
    Cards::ViewCard& Pop(const ZuzezCore::CardData& card) override;
    Platform::Tasks::Task<void> ShowStartTrump(ZuzezCore::CardData card) override;
    void DragableOnEnded(Platform::Vector2 pose, Dragable& dragable);
    int PlayerCardsCount() const;
    std::vector<ZuzezCore::CardData> CardsRemains() const;
    void DisableCardHint();
    Platform::Tasks::Task<void> WaitWhenAllSuspendedMovementEnds(Platform::Tasks::CancellationToken token);

    HandleDrag* DragHandler() const noexcept { return handleDrag.get(); }
    CardSuspendMoveEmulator* SuspendMoveEmulator() const noexcept { return _suspendMoveEmulator.get(); }

protected:
    void Awake() override;

private:
    std::shared_ptr<const Context> _context;
    std::unique_ptr<CardSuspendMoveEmulator> _suspendMoveEmulator;
    std::unique_ptr<HandleDrag> handleDrag;
    System::Subscription said, passClicked, begun, ended;
};

} // namespace Gameplay::TableViewPlayer

ZUZEZ_TYPE_NAME(Gameplay::TableViewPlayer::MeTablePlayerView, "Gameplay.TableViewPlayer.MeTablePlayerView");
