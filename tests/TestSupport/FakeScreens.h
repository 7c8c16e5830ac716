#pragma once
// Recording fakes of the screen and popup boundaries: a screen switcher that records its switches, a screen
// that records its calls, a popup whose opening the test completes by hand, and a toast that records its
// messages.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Tasks/Awaitables.h"
#include "Scripts/Screens/Canvas/AbstractCanvas.h"
#include "Scripts/Screens/IScreenSwitcher.h"
#include "Scripts/UI/Popups/INotifyPopup.h"
#include "Scripts/UI/Popups/IPopup.h"

namespace TestSupport {

class FakeScreenSwitcher final : public Screens::IScreenSwitcher {
public:
    struct Entry {
        Screens::ScreenType type;
        Canvas::Args::CanvasArgsPtr args;
    };
    std::vector<Entry> switches;
    Canvas::AbstractCanvas* current = nullptr;

    Canvas::AbstractCanvas* CurrentScreen() override { return current; }
    void Switch(Screens::ScreenType type, Canvas::Args::CanvasArgsPtr args) override {
        switches.push_back({type, std::move(args)});
    }
    using IScreenSwitcher::Switch;

    // The short type names switched to, in order.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (auto& e : switches)
            names.emplace_back(e.type.ShortName());
        return names;
    }
};

// A screen that records what the switcher calls: "Init", "OnActivate <args>" (the args' short type name, or
// "null"), "OnDisactivate", "Back". `Name` sets its type name; write one class per screen type needed.
template <class Name>
class RecordingCanvas : public Canvas::AbstractCanvas {
public:
    std::vector<std::string> calls;
    Canvas::Args::CanvasArgsPtr lastArgs;
    bool backGoesBack = true;

    std::string_view FullTypeName() const override { return Name::value; }
    void Init() override { calls.push_back("Init"); }
    void OnActivate(const ArgsPtr& args) override {
        lastArgs = args;
        std::string text = "OnActivate ";
        if (args) {
            auto full = args->FullTypeName();
            auto cut = full.find_last_of('.');
            text += full.substr(cut == std::string_view::npos ? 0 : cut + 1);
        } else {
            text += "null";
        }
        calls.push_back(text);
    }
    void OnDisactivate() override { calls.push_back("OnDisactivate"); }
    void Back() override {
        calls.push_back("Back");
        if (backGoesBack) AbstractCanvas::Back();
    }
};

// A popup that opens when the test says so: Show marks it shown and waits until Open() (or fails with the
// token's cancellation); `failWith` makes Show fail at once.
class FakePopup final : public UI::Popups::IPopup {
public:
    int shows = 0;
    bool shown = false;
    bool opensAtOnce = true;
    std::exception_ptr failWith;

    bool Shown() const override { return shown; }
    Platform::Tasks::Task<void> Show(Platform::Tasks::CancellationToken token) override {
        ++shows;
        if (failWith) std::rethrow_exception(failWith);
        shown = true;
        if (opensAtOnce) co_return;
        auto state = open;
        auto opened = [state] { return *state; };
        co_await Platform::Tasks::WaitUntil(opened, token);
    }
    void Open() { *open = true; }
    void Close() { shown = false; }

private:
    std::shared_ptr<bool> open = std::make_shared<bool>(false);
};

class RecordingNotifyPopup final : public UI::Popups::INotifyPopup {
public:
    std::vector<std::string> messages;
    void Notify(const std::string& message) override { messages.push_back(message); }
};

} // namespace TestSupport
