#pragma once
// Tells the player, once each, what the settings store found it cannot do this session: keep the settings (a
// read-only folder, a full disk, a failed save), or read the stored sign-in. The store itself only logs; these
// toasts are how the player hears of it.
#include "Common/System/Event.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/Ref.h"
#include "Platform/Storage/Settings.h"
#include "Scripts/UI/Popups/INotifyPopup.h"

namespace Services::Storage {

class SettingsNotices final : public Platform::Component {
public:
    explicit SettingsNotices(Platform::Ref<UI::Popups::INotifyPopup> toasts) : toasts(std::move(toasts)) {}

    // The toast's text for each notice.
    static const char* TextOf(Platform::Storage::Settings::Notice notice);

protected:
    // What the store found while it opened, then whatever it finds later.
    void Start() override;

private:
    void Tell(Platform::Storage::Settings::Notice notice);

    Platform::Ref<UI::Popups::INotifyPopup> toasts;
    System::Subscription raised;
};

} // namespace Services::Storage
