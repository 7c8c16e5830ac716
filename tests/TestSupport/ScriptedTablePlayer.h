#pragma once
// The local player of a whole game on the table, scripted: each turn it makes the first move the rules allow,
// through the pointer as a player would (a drag onto the field, the pass/take button, a choice in the cover
// dialog).
#include <functional>
#include <optional>

#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/RectTransform.h"
#include "Scripts/Screens/Canvas/Gameplay/Cards/ViewCard.h"
#include "Scripts/Screens/Canvas/Gameplay/FightTableView.h"
#include "Scripts/Screens/Canvas/Gameplay/GameTableContent.h"
#include "Scripts/Screens/Canvas/Gameplay/GameplayAdapter/AbstractGameplayStateAdapter.h"
#include "Scripts/Screens/Canvas/Gameplay/UI/PassButtonView.h"
#include "Scripts/UI/DialogWindow/AbstractDialog.h"
#include "ZuzezCore/GameTable/ValidAction/PlayableCards.h"

namespace TestSupport {

class ScriptedTablePlayer {
public:
    using Click = std::function<void(Platform::Vector2)>;
    using Drag = std::function<void(Platform::Vector2 from, Platform::Vector2 to, int steps)>;

    ScriptedTablePlayer(ZuzezCore::Data::PlayerIdData me, Click click, Drag drag)
        : me(std::move(me)), click(std::move(click)), drag(std::move(drag)) {}

    // One move, if it is my turn to do something; true when one was made.
    bool PlayFirstAllowed(Gameplay::GameTableContent& table,
                          const Gameplay::GameplayAdapter::AbstractGameplayStateAdapter& adapter) {
        if (AnswerCoverDialog(table)) return true;
        auto data = adapter.ReadonlyTable()->Snapshot();
        if (data->IsGameEnded || *data != adapter.ActualData()) return false;
        if (data->Players.WithId(me).PlayerState != ZuzezCore::Data::Players::PlayerState::InGame) return false;
        ZuzezCore::Data::Game::Players::View::PlayerViewData view(me, *data);
        auto playable = ZuzezCore::GameTable::ValidAction::PlayableCardsOf(
            ZuzezCore::GameTable::ValidAction::ValidActions::Default(adapter.ReadonlyTable()->GameConfig()), view);
        auto& field = table.FightTableView();
        for (const auto& entry : playable.Cards) {
            if (!entry.Attack && !entry.CanCover()) continue;
            auto from = GrabPoint(table, entry.Card);
            if (!from) return false;
            Platform::Vector2 to;
            if (entry.CanCover()) {
                const int place = entry.CoverPlaces.front();
                to = field.GetSlot(place).Position();
                pendingCover =
                    data->RoundData.FieldData.SlotDatas[static_cast<std::size_t>(place)].AttackerCard->CardData;
            } else {
                auto slot = field.GetNextFreeSlotOrNull();
                if (!slot) continue;
                to = field.GetSlot(*slot).Position();
            }
            drag(*from, to, 6);
            ++moves;
            return true;
        }
        if (playable.Pass) {
            auto& button = table.PassButton();
            if (!button.IsShown()) return false;
            click(button.GameObject().WorldPosition());
            ++moves;
            return true;
        }
        return false;
    }

    // A point of one of my cards that no neighbour covers.
    static std::optional<Platform::Vector2> GrabPoint(Gameplay::GameTableContent& table,
                                                      const ZuzezCore::CardData& card) {
        for (auto* view : table.GameObject().GetComponentsInChildren<Gameplay::Cards::ViewCard>()) {
            if (view->ShownCard() != card) continue;
            auto& o = view->GameObject();
            const auto size = o.GetRectTransform()->sizeDelta * o.LossyScale().x;
            const auto at = o.WorldPosition();
            return Platform::Vector2{at.x - size.x * 0.5f + 12, at.y};
        }
        return std::nullopt;
    }

    int Moves() const noexcept { return moves; }

private:
    // The cover dialog asks which attack card to cover: the one of the slot chosen, else it is cancelled.
    bool AnswerCoverDialog(Gameplay::GameTableContent& table) {
        auto& dialog = table.DialogCoverMultiply();
        if (!dialog.Show()) return false;
        for (auto* view : dialog.viewCards)
            if (pendingCover && view && view->Active() && view->ShownCard() == *pendingCover) {
                click(view->GameObject().WorldPosition());
                pendingCover.reset();
                return true;
            }
        click(dialog.cancelButton->GameObject().WorldPosition());
        return true;
    }

    ZuzezCore::Data::PlayerIdData me;
    Click click;
    Drag drag;
    int moves = 0;
    std::optional<ZuzezCore::CardData> pendingCover;
};

} // namespace TestSupport
