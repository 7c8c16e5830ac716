#pragma once
// Popups that are scene components are owned by the scene, not by whoever shows them. A handle is a shared
// IPopup that reaches such a popup through its weak reference: a destroyed popup reads as not shown, and
// showing it fails with the destroyed-object error, never touching freed memory.
#include <memory>
#include <type_traits>

#include "Platform/Scene/Ref.h"
#include "Scripts/UI/Popups/IPopup.h"

namespace UI::Popups {

template <class T>
class PopupHandle final : public IPopup {
public:
    explicit PopupHandle(Platform::Ref<T> popup) : popup(std::move(popup)) {}

    bool Shown() const override {
        T* p = popup.Get();
        return p && p->Shown();
    }
    Platform::Tasks::Task<void> Show(Platform::Tasks::CancellationToken token) override {
        return popup->Show(std::move(token));
    }
    T* Get() const noexcept { return popup.Get(); }

private:
    Platform::Ref<T> popup;
};

// The same for a popup that takes an argument.
template <class T, class TArgs>
class PopupWithArgsHandle final : public IPopupWithArgs<TArgs> {
public:
    explicit PopupWithArgsHandle(Platform::Ref<T> popup) : popup(std::move(popup)) {}
    Platform::Tasks::Task<void> Show(TArgs args, Platform::Tasks::CancellationToken token) override {
        return popup->Show(std::move(args), std::move(token));
    }

private:
    Platform::Ref<T> popup;
};

// The same for a popup with a result.
template <class T>
class PopupWithResultHandle final : public IPopupWithResult {
public:
    explicit PopupWithResultHandle(Platform::Ref<T> popup) : popup(std::move(popup)) {}
    Platform::Tasks::Task<Utils::Result<>> ShowForResultAsync(Platform::Tasks::CancellationToken token) override {
        return popup->ShowForResultAsync(std::move(token));
    }

private:
    Platform::Ref<T> popup;
};

} // namespace UI::Popups
