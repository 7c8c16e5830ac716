/*
 * Checks that the popup returned by INotifyPopup::Dummy answers Notify with a single prefixed log
 * line.
 */
#include <gtest/gtest.h>

#include "Platform/Log/Debug.h"
#include "Scripts/UI/Popups/INotifyPopup.h"

TEST(NotifyPopupTest, DummyOnlyLogsTheMessage) {
    Platform::ScopedLogCapture log;
    UI::Popups::INotifyPopup::Dummy().Notify("abc");
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"Dummy Popup, Message: abc"}));
}
