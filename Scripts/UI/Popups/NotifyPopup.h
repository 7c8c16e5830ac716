#pragma once
// The toast: a message opens the popup on the same object for `showDuration` seconds of game time; messages
// that arrive meanwhile wait in a queue and follow one by one, `nextMessageDelay` apart. Notify only posts a
// job to the main-thread queue and returns. Every wait resumes only while the toast still exists. While it is
// up, the toast stands at the first of its places that no open popup's panel overlaps, so it never hides a
// popup's controls.
#include <deque>
#include <string>
#include <vector>

#include "Common/System/Event.h"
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
        // In order of preference; none keeps the toast where the scene put it.
        std::vector<ToastPlacement> places;
    };

    NotifyPopup() = default;
    explicit NotifyPopup(Params params) : params(std::move(params)) {}

    void Notify(const std::string& message) override;

    using Placement = ToastPlacement;

    // A toast in `parent`'s rectangle: a rounded panel with one line of text, closed, standing at the first
    // of `places` that is clear of the open popups.
    static NotifyPopup& Build(Platform::SceneObject& parent, std::vector<Placement> places = {Placement{}});

    bool Notifying() const noexcept { return _notifying; }
    std::size_t Queued() const noexcept { return _messages.size(); }
    const std::string& Text() const;

    // The toast's bounds in world space were it to stand at `place`, whatever its scale now.
    Platform::Rect WorldRectAt(const Placement& place) const;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    static Platform::Tasks::Task<void> Run(Platform::Ref<NotifyPopup> self, std::string message);
    // Moves the toast to the first place clear of the open popups; failing that, the least covered one.
    void Place();
    void PlaceAt(const Placement& place);

    Params params;
    Platform::Ref<UI::Popups::BasePopup> _basePopup;
    bool _notifying = false;
    std::deque<std::string> _messages;
    System::Subscription late;
};

} // namespace Popups

ZUZEZ_TYPE_NAME(Popups::NotifyPopup, "Popups.NotifyPopup");
