#pragma once
// Popup decorators of the game-view chain: each renders the inner view, then shows its popup once, on the
// first snapshot that meets its condition, and closes it at once on every snapshot of a finished game.
#include <functional>
#include <memory>

#include "Platform/Scene/Ref.h"
#include "Scripts/Screens/Canvas/Gameplay/ViewLogic/GameplayViews/IGameView.h"
#include "Scripts/UI/Popups/BasePopup.h"

namespace Gameplay::ViewLogic::GameplayViews {

class PopupOrGameView : public IGameView {
public:
    using Condition = std::function<bool(const ZuzezCore::Data::GameplayData&)>;

    PopupOrGameView(std::shared_ptr<IGameView> origin, Platform::Ref<UI::Popups::BasePopup> popup,
                    Condition showCondition);

    void Render(const ZuzezCore::Data::GameplayData& data) override;
    const GameplayAdapter::PlayerViews& PlayerViews() const override { return origin->PlayerViews(); }

private:
    std::shared_ptr<IGameView> origin;
    Platform::Ref<UI::Popups::BasePopup> popup;
    Condition showCondition;
    bool done = false;
};

// The connection-lost popup, when a snapshot first shows me Disconnected.
class DisconnectedPopupOrGameView final : public PopupOrGameView {
public:
    DisconnectedPopupOrGameView(std::shared_ptr<IGameView> origin, const ZuzezCore::Data::PlayerIdData& me,
                                Platform::Ref<UI::Popups::BasePopup> disconnectedNotifyPopup);
};

// The congratulation, when a snapshot first shows me a Winner.
class CongratulationWinGameView final : public PopupOrGameView {
public:
    CongratulationWinGameView(std::shared_ptr<IGameView> origin, const ZuzezCore::Data::PlayerIdData& me,
                              Platform::Ref<UI::Popups::BasePopup> congratulationsWinPopup);
};

} // namespace Gameplay::ViewLogic::GameplayViews
