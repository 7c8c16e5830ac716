/*
 * Puts a condition or a delay in front of another popup's opening. Each decorator's Show is a
 * coroutine that first tests or waits, then awaits the origin's Show under the caller's token.
 * Shown() is the origin's own answer, so a popup still held back counts as not shown.
 */
#include "Scripts/UI/Popups/IPopup.h"

#include "Common/System/Exception.h"
#include "Platform/Log/Debug.h"
#include "Platform/Tasks/Awaitables.h"

namespace UI::Popups {

using Platform::Tasks::CancellationToken;
using Platform::Tasks::Task;

IPopup::SinglePopupGuardDecorator::SinglePopupGuardDecorator(PopupPtr origin, PopupGroup allPopups, Strategy strategy)
    : origin(std::move(origin)), strategy(strategy) {
    // A missing group lets the popup open, and null entries are skipped. If the origin is in the
    // group itself, then while it is shown Wait holds until it closes and Abort does nothing.
    predicate = [allPopups = std::move(allPopups)] {
        if (!allPopups) return true;
        for (const auto& popup : *allPopups)
            if (popup && popup->Shown()) return false;
        return true;
    };
}

bool IPopup::SinglePopupGuardDecorator::Shown() const { return origin->Shown(); }

Task<void> IPopup::SinglePopupGuardDecorator::Show(CancellationToken token) {
    // Copies, so that the wait never reads this decorator after it resumes.
    auto popup = origin;
    auto test = predicate;
    switch (strategy) {
    case Strategy::Wait:
        co_await Platform::Tasks::WaitUntil(test, token);
        co_await popup->Show(token);
        co_return;
    case Strategy::Abort:
        if (test()) co_await popup->Show(token);
        co_return;
    }
    // Reached only by a value cast to Strategy that is neither Wait nor Abort.
    throw System::ArgumentOutOfRangeException(
        "Specified argument was out of the range of valid values. (Parameter 'strategy')");
}

IPopup::DelayedDecorator::DelayedDecorator(PopupPtr origin, float delaySeconds)
    : origin(std::move(origin)), delaySeconds(delaySeconds) {}

bool IPopup::DelayedDecorator::Shown() const { return origin->Shown(); }

Task<void> IPopup::DelayedDecorator::Show(CancellationToken token) {
    auto popup = origin;
    // The decorator may be gone once the delay ends; after it only the copied `popup` is used.
    co_await Platform::Tasks::Delay(delaySeconds, Platform::TimeBase::Game, token);
    co_await popup->Show(token);
}

Task<void> IPopup::Fake::Show(CancellationToken) {
    Platform::Debug::LogError("I'm a fake popup, replace me with a real one");
    co_return;
}

} // namespace UI::Popups
