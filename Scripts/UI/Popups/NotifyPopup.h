#pragma once
// The toast: a message opens the popup on the same object for `showDuration` seconds of game time; messages
// that arrive meanwhile wait in a queue and follow one by one, `nextMessageDelay` apart. Notify only posts a
// job to the main-thread queue and returns. Every wait resumes only while the toast still exists.
#include <deque>
#include <string>

#include "Common/System/TypeName.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/Ref.h"
#include "Platform/Tasks/Task.h"
#include "Platform/UI/Text.h"
#include "Scripts/UI/Popups/BasePopup.h"
#include "Scripts/UI/Popups/INotifyPopup.h"

namespace Popups {

// Where a toast stands: held to the top or the bottom edge of its parent, `offset` units in from it.
struct ToastPlacement {
    enum class Edge { Top, Bottom } edge = Edge::Top;
    float offset = 40;
};

class NotifyPopup final : public Platform::Component, public UI::Popups::INotifyPopup {
public:
    struct Params {
        float showDuration = 5;
        float nextMessageDelay = 1;
        Platform::Ref<Platform::UI::Text> text;
    };

    NotifyPopup() = default;
    explicit NotifyPopup(Params params) : params(std::move(params)) {}

    void Notify(const std::string& message) override;

    using Placement = ToastPlacement;

    // A toast in `parent`'s rectangle: a rounded panel with one line of text, closed.
    static NotifyPopup& Build(Platform::SceneObject& parent, Placement placement = {});

    bool Notifying() const noexcept { return _notifying; }
    std::size_t Queued() const noexcept { return _messages.size(); }
    const std::string& Text() const;

protected:
    void Start() override;

private:
    static Platform::Tasks::Task<void> Run(Platform::Ref<NotifyPopup> self, std::string message);

    Params params;
    Platform::Ref<UI::Popups::BasePopup> _basePopup;
    bool _notifying = false;
    std::deque<std::string> _messages;
};

} // namespace Popups

ZUZEZ_TYPE_NAME(Popups::NotifyPopup, "Popups.NotifyPopup");
