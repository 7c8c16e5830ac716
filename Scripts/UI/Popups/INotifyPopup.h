#pragma once
// Short messages to the player, shown as toasts.
#include <string>

#include "Common/System/TypeName.h"

namespace UI::Popups {

class INotifyPopup {
public:
    class Dummy;

    virtual ~INotifyPopup() = default;
    virtual void Notify(const std::string& message) = 0;
};

// Stands in where no toast exists: only logs the message.
class INotifyPopup::Dummy final : public INotifyPopup {
public:
    void Notify(const std::string& message) override;
};

} // namespace UI::Popups

ZUZEZ_TYPE_NAME(UI::Popups::INotifyPopup, "UI.Popups.INotifyPopup");
