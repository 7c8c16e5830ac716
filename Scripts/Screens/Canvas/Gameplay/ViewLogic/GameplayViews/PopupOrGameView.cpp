/*
 * Puts one popup on top of an inner view, with the moment of opening left to a predicate. The two
 * subclasses add no behaviour of their own: each passes the base constructor a StateIs predicate
 * for the player state it waits for. An exception from the inner view leaves Render before the
 * popup is touched.
 */
#include "Scripts/Screens/Canvas/Gameplay/ViewLogic/GameplayViews/PopupOrGameView.h"

#include "Common/DataDrivenDevelopment/DataExtensions.h"

namespace Gameplay::ViewLogic::GameplayViews {

using DataDrivenDevelopment::Framework::Data::EnsureNotNull;
using ZuzezCore::Data::Players::PlayerState;

PopupOrGameView::PopupOrGameView(std::shared_ptr<IGameView> origin, Platform::Ref<UI::Popups::BasePopup> popup,
                                 Condition showCondition)
    : origin(EnsureNotNull(std::move(origin))), popup(std::move(popup)), showCondition(std::move(showCondition)) {}

void PopupOrGameView::Render(const ZuzezCore::Data::GameplayData& data) {
    origin->Render(data);
    // Once the popup has been opened the condition is no longer evaluated.
    if (!done && showCondition(data)) {
        // Set before the call, so a Show that throws is not tried again on the next snapshot.
        done = true;
        popup->Show({}).Detach();
    }
    // Runs whether or not the popup was opened; a last snapshot that also meets the condition
    // opens and closes it in one call.
    if (data.IsGameEnded) popup->Close(true);
}

namespace {
PopupOrGameView::Condition StateIs(ZuzezCore::Data::PlayerIdData me, PlayerState state) {
    // The id is owned by the closure, because the constructors receive it only by reference.
    return [me = std::move(me), state](const ZuzezCore::Data::GameplayData& data) {
        return data.Players.WithId(me).PlayerState == state;
    };
}
} // namespace

DisconnectedPopupOrGameView::DisconnectedPopupOrGameView(std::shared_ptr<IGameView> origin,
                                                         const ZuzezCore::Data::PlayerIdData& me,
                                                         Platform::Ref<UI::Popups::BasePopup> popup)
    : PopupOrGameView(std::move(origin), std::move(popup), StateIs(me, PlayerState::Disconnected)) {}

CongratulationWinGameView::CongratulationWinGameView(std::shared_ptr<IGameView> origin,
                                                     const ZuzezCore::Data::PlayerIdData& me,
                                                     Platform::Ref<UI::Popups::BasePopup> popup)
    : PopupOrGameView(std::move(origin), std::move(popup), StateIs(me, PlayerState::Winner)) {}

} // namespace Gameplay::ViewLogic::GameplayViews
