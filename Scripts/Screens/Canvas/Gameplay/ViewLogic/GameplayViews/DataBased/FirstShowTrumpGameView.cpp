/*
 * Holds the table back while the card that decided the first attacker is shown, then lets
 * snapshots through to the wrapped view. The state runs from Wait through Showing to Done and
 * never back. Render starts the routine on the first snapshot; Show guards the state and Present
 * does the drawing. Both routines keep only a weak pointer across the wait, so the view can be
 * destroyed while the show is running.
 */
#include "Scripts/Screens/Canvas/Gameplay/ViewLogic/GameplayViews/DataBased/ChainViews.h"

#include "Common/DataDrivenDevelopment/DataExtensions.h"
#include "Common/System/Exception.h"
#include "Scripts/Screens/Canvas/Gameplay/GameplayAdapter/PlayerViews.h"
#include "Scripts/Screens/Canvas/Gameplay/TableViewPlayer/PlayerView.h"
#include "ZuzezCore/Cards/CardJudge.h"
#include "ZuzezCore/FirstAttackers/FirstAttacker.h"

namespace Screens::Canvas::Gameplay::ViewLogic::GameplayViews::DataBased {

FirstShowTrumpGameView::FirstShowTrumpGameView(std::shared_ptr<IGameView> origin)
    : origin(DataDrivenDevelopment::Framework::Data::EnsureNotNull(std::move(origin))) {}

void FirstShowTrumpGameView::Render(const ZuzezCore::Data::GameplayData& data) {
    // Snapshots that arrive during Showing are dropped, not queued; the first one after Done
    // brings the wrapped view up to date.
    switch (state) {
    case State::Done:
        origin->Render(data);
        return;
    case State::Showing:
        return;
    case State::Wait:
        // Runs to its first wait inside this pass; a failure stays inside the routine (logged by Detach).
        Show(weak_from_this(), data).Detach();
        return;
    }
    throw System::ArgumentOutOfRangeException("state");
}

// The snapshot is taken by value because the routine can outlive the Render call whose reference
// it came from.
Platform::Tasks::Task<void> FirstShowTrumpGameView::Show(std::weak_ptr<FirstShowTrumpGameView> self,
                                                         ZuzezCore::Data::GameplayData data) {
    {
        auto view = self.lock();
        if (!view) co_return;
        if (view->state != State::Wait) throw System::InvalidOperationException("The first trump is already shown");
        // Set before the first wait, so a Render during the show cannot start a second one. The
        // enclosing block then releases the strong pointer before Present is awaited.
        view->state = State::Showing;
    }
    std::exception_ptr failure;
    try {
        co_await Present(self, std::move(data));
    } catch (...) { failure = std::current_exception(); }
    // A failed show holds the table no longer than a finished one.
    if (auto view = self.lock()) view->state = State::Done;
    // Rethrown only after the state is Done, so the failure still reaches the caller without
    // blocking later snapshots.
    if (failure) std::rethrow_exception(failure);
}

Platform::Tasks::Task<void> FirstShowTrumpGameView::Present(std::weak_ptr<FirstShowTrumpGameView> self,
                                                            ZuzezCore::Data::GameplayData data) {
    auto view = self.lock();
    if (!view) co_return;
    // The wrapped view draws before a seat is requested below: a view such as DataBasedGameView
    // has no seats until its first Render.
    view->origin->Render(ClearedTable(data));

    std::optional<ZuzezCore::CardData> trump;
    const auto first = ZuzezCore::FirstAttackers::FirstAttacker(ZuzezCore::CardJudge(data.DeckData.Trump))
                           .PlayerId(data.Players.All, trump);
    // PlayerId fills trump through its reference parameter. If it stays empty there is nothing to
    // show, and Show moves straight on to Done.
    if (!trump) co_return;
    auto seat = Platform::RefOf(&view->PlayerViews().View(first));
    view.reset(); // a left game must not wait for the show to free its chain
    co_await seat->ShowStartTrump(*trump);
}

} // namespace Screens::Canvas::Gameplay::ViewLogic::GameplayViews::DataBased
