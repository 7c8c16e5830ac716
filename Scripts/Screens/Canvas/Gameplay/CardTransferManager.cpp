/*
 * Flies cards by queueing the move on the main-thread dispatcher and returning a task that polls a
 * shared flag. The flag starts true and is cleared by the queued job when the card or manager is
 * gone, or else by the tween's OnKill callback. The constructor and OnDestroy keep the
 * registration that Instance looks up.
 */
#include "Scripts/Screens/Canvas/Gameplay/CardTransferManager.h"

#include <cmath>
#include <memory>

#include "Platform/Scene/Registered.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Tasks/Awaitables.h"
#include "Platform/Tweening/Tweens.h"
#include "Scripts/Screens/Canvas/Gameplay/Cards/ViewCard.h"
#include "Scripts/Tools/MainThreadDispatcher.h"

namespace Gameplay {

namespace {

// The pointer is taken by value so the coroutine itself keeps the flag alive between checks.
Platform::Tasks::Task<void> WaitWhileAwaiting(std::shared_ptr<bool> awaiting) {
    while (*awaiting)
        co_await Platform::Tasks::Delay(CardTransferManager::CheckInterval, Platform::TimeBase::Game);
}

} // namespace

CardTransferManager::CardTransferManager() { Platform::Registered<CardTransferManager>::Register(*this); }

void CardTransferManager::OnDestroy() { Platform::Registered<CardTransferManager>::Unregister(*this); }

CardTransferManager& CardTransferManager::Instance() {
    auto* instance = Platform::Registered<CardTransferManager>::Find();
    if (!instance) throw System::NullReferenceException("CardTransferManager is null");
    return *instance;
}

Platform::Tasks::Task<void> CardTransferManager::Transfer(Cards::ViewCard& card, Platform::Vector2 to,
                                                          float transferDuration) {
    auto awaiting = std::make_shared<bool>(true);
    // Either object may be destroyed between queueing and running, so the job holds references it
    // can test.
    auto self = Platform::RefOf(this);
    auto view = Platform::RefOf(&card);
    MainThreadDispatcher::AddJob([self, view, to, transferDuration, awaiting] {
        // A card or mover gone before the move starts ends the flight at once.
        if (!self || !view) {
            *awaiting = false;
            return;
        }
        // NaN means "use the manager's duration"; an explicit 0 is passed on as 0, not replaced by
        // 0.35.
        float time = std::isnan(transferDuration) ? self->duration : transferDuration;
        // OnKill also covers a move cut short; without it the waiting task would poll forever.
        view->MoveTo(to, time)->OnKill([awaiting] { *awaiting = false; });
    });
    return WaitWhileAwaiting(std::move(awaiting));
}

Platform::Tasks::Task<void> CardTransferManager::Transfer(Cards::ViewCard& card, const Platform::SceneObject& to,
                                                          float transferDuration) {
    return Transfer(card, to.WorldPosition(), transferDuration);
}

} // namespace Gameplay
