/*
 * Writes each message to the debug log instead of showing a toast.
 */
#include "Scripts/UI/Popups/INotifyPopup.h"

#include "Platform/Log/Debug.h"

namespace UI::Popups {

void INotifyPopup::Dummy::Notify(const std::string& message) {
    Platform::Debug::Log("Dummy Popup, Message: " + message);
}

} // namespace UI::Popups
