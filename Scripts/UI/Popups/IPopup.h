#pragma once
// A dialog that floats over a screen: it can be asked whether it is open and can be opened, the opening
// being awaitable. Decorators add behaviour around any popup: a guard that lets one popup of a group open at
// a time, and an open delay in game time.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Common/System/TypeName.h"
#include "Platform/Tasks/Cancellation.h"
#include "Platform/Tasks/Task.h"
#include "Scripts/Utils/Result.h"

namespace UI::Popups {

class IPopup {
public:
    class SinglePopupGuardDecorator;
    class DelayedDecorator;
    class Fake;

    virtual ~IPopup() = default;
    // True while the popup is open or opening.
    virtual bool Shown() const = 0;
    // Completes when the popup is fully open (at once when it already is). Cancelling the token ends the
    // wait with a cancellation failure, not the opening.
    virtual Platform::Tasks::Task<void> Show(Platform::Tasks::CancellationToken token) = 0;
};

using PopupPtr = std::shared_ptr<IPopup>;
// A group of popups, read at every evaluation: popups added later count.
using PopupGroup = std::shared_ptr<const std::vector<PopupPtr>>;

// A popup that the user closes with an outcome; a success means the user completed it.
class IPopupWithResult {
public:
    virtual ~IPopupWithResult() = default;
    virtual Platform::Tasks::Task<Utils::Result<>> ShowForResultAsync(Platform::Tasks::CancellationToken token) = 0;
};

// A popup that needs one argument to open.
template <class T>
class IPopupWithArgs {
public:
    virtual ~IPopupWithArgs() = default;
    virtual Platform::Tasks::Task<void> Show(T args, Platform::Tasks::CancellationToken token) = 0;
};

// Shows `origin` only when no popup of the group is shown: `Wait` waits for that (checking once per frame),
// `Abort` completes without showing when one is.
class IPopup::SinglePopupGuardDecorator final : public IPopup {
public:
    enum class Strategy { Wait = 0, Abort = 1 };

    SinglePopupGuardDecorator(PopupPtr origin, PopupGroup allPopups, Strategy strategy);

    bool Shown() const override;
    // An undefined strategy fails the task with ArgumentOutOfRangeException.
    Platform::Tasks::Task<void> Show(Platform::Tasks::CancellationToken token) override;

private:
    PopupPtr origin;
    Strategy strategy;
    std::function<bool()> predicate;
};

// Waits `delaySeconds` of game time under the token, then shows `origin`.
class IPopup::DelayedDecorator final : public IPopup {
public:
    DelayedDecorator(PopupPtr origin, float delaySeconds);

    bool Shown() const override;
    Platform::Tasks::Task<void> Show(Platform::Tasks::CancellationToken token) override;

private:
    PopupPtr origin;
    float delaySeconds;
};

// Stands in for a popup that is not there yet: logs an error and completes.
class IPopup::Fake final : public IPopup {
public:
    bool Shown() const override { return false; }
    Platform::Tasks::Task<void> Show(Platform::Tasks::CancellationToken token) override;
};

} // namespace UI::Popups

ZUZEZ_TYPE_NAME(UI::Popups::IPopup, "UI.Popups.IPopup");
ZUZEZ_TYPE_NAME(UI::Popups::IPopupWithResult, "UI.Popups.IPopupWithResult");
ZUZEZ_TYPE_NAME(UI::Popups::IPopupWithArgs<std::string>, "UI.Popups.IPopupWithArgs`1[System.String]");
