/*
 * Shows short messages one at a time in a toast that opens and closes through the BasePopup on the
 * same object. Notify posts a job to the main thread, where Run shows the message or, while
 * `_notifying` says another is up, queues it in `_messages`; when a toast has closed, Run sends
 * the next queued message through Notify again. While the toast is visible, Place keeps moving it
 * to the spot least covered by popup panels.
 */
#include "Scripts/UI/Popups/NotifyPopup.h"

#include <utility>

#include "Platform/Core/Engine.h"
#include "Platform/Log/Debug.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Tasks/Awaitables.h"
#include "Platform/Tweening/Tween.h"
#include "Platform/UI/DefaultControls.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Scripts/Tools/MainThreadDispatcher.h"
#include "Scripts/UI/Popups/PopupLook.h"
#include "Scripts/UI/Popups/PopupPanel.h"

namespace Popups {

using Platform::Tasks::Task;

void NotifyPopup::Start() {
    _basePopup = Platform::RefOf(GameObject().GetComponent<UI::Popups::BasePopup>());
    if (!params.text) params.text = Platform::RefOf(GameObject().GetComponentInChildren<Platform::UI::Text>(true));
}

void NotifyPopup::OnEnable() {
    // After the tweens of the frame (asking after them subscribes them first): the toast takes its place
    // from where the popups stand in the picture about to be drawn. Only while it shows: a popup may open
    // over its place at any moment.
    Platform::Tweening::TweenManager::ActiveCount();
    late = Platform::Engine::Current().LateUpdate().Subscribe([this] {
        // A closed BasePopup stands at scale 0, so the toast is also placed while it scales up or
        // down.
        if (GameObject().LocalScale().x > 0) Place();
    });
}

void NotifyPopup::OnDisable() { late.Dispose(); }

// Works out the world rectangle the toast would take at `place`, without moving it and at full
// size whatever its current scale. Example: a 1920x1080 parent drawn 960x540 from the origin gives
// a scale of 0.5; a 960x120 toast at the top with offset 40 becomes 480x60 at x 240, y 540 - 20 -
// 60 = 460.
Platform::Rect NotifyPopup::WorldRectAt(const Placement& place) const {
    const auto* rect = GameObject().GetRectTransform();
    const auto* parent = GameObject().Parent();
    const auto* parentRect = parent ? parent->GetRectTransform() : nullptr;
    if (!rect || !parentRect) return {};
    Platform::Vector2 corners[4];
    parentRect->GetWorldCorners(corners);
    const Platform::Rect local = parentRect->GetRect();
    const float left = corners[0].x, bottom = corners[0].y, right = corners[2].x, top = corners[2].y;
    const float sx = local.width > 0 ? (right - left) / local.width : 1;
    const float sy = local.height > 0 ? (top - bottom) / local.height : 1;
    const float w = rect->sizeDelta.x * sx, h = rect->sizeDelta.y * sy;
    const float y = place.edge == Placement::Edge::Top ? top - place.offset * sy - h : bottom + place.offset * sy;
    return {(left + right) / 2 - w / 2, y, w, h};
}

void NotifyPopup::Place() {
    const Placement* best = nullptr;
    float least = 0;
    for (const auto& place : params.places) {
        const float covered = UI::Popups::PopupPanel::CoveredArea(WorldRectAt(place));
        // Strictly less, so equal places keep the list's order: covered areas 300, 120, 120 choose
        // the second.
        if (!best || covered < least) {
            best = &place;
            least = covered;
        }
        if (covered <= 0) break;
    }
    if (best) PlaceAt(*best);
}

void NotifyPopup::PlaceAt(const Placement& place) {
    auto* rect = GameObject().GetRectTransform();
    if (!rect) return;
    const bool top = place.edge == Placement::Edge::Top;
    const float edge = top ? 1.f : 0.f;
    // Anchor and pivot sit on the same edge, so the offset is the gap between the parent's edge
    // and the toast's. WorldRectAt must follow the same rule, or Place would judge a spot the
    // toast does not take.
    rect->SetAnchors({0.5f, edge}, {0.5f, edge});
    rect->pivot = {0.5f, edge};
    rect->anchoredPosition = {0, top ? -place.offset : place.offset};
}

const std::string& NotifyPopup::Text() const { return params.text->text; }

void NotifyPopup::Notify(const std::string& message) {
    // The job holds a Ref, not `this`: if the toast is destroyed before the job runs, Run finds
    // nothing and ends.
    MainThreadDispatcher::AddJob([self = Platform::RefOf(this), message] { Run(self, message).Detach(); });
}

Task<void> NotifyPopup::Run(Platform::Ref<NotifyPopup> self, std::string message) {
    NotifyPopup* toast = self.Get();
    if (!toast) co_return;
    if (toast->_notifying) {
        toast->_messages.push_back(std::move(message));
        co_return;
    }
    toast->params.text->text = message;
    Platform::Debug::Log("Notify");
    toast->_notifying = true;
    // Placed before the opening, as the per-frame placing skips a toast still at scale 0.
    toast->Place();
    toast->_basePopup->Show(toast->DestroyCancellationToken()).Detach();

    // Counted from the start of the opening, so the scale-up is part of the time. The delay takes
    // no token, so the toast has to be looked up again after it.
    co_await Platform::Tasks::Delay(toast->params.showDuration, Platform::TimeBase::Game);
    if (!(toast = self.Get())) co_return;
    // Cleared before the pause, so a message arriving during it is shown at once, not queued.
    toast->_notifying = false;
    toast->_basePopup->Close();
    if (toast->_messages.empty()) co_return;

    co_await Platform::Tasks::Delay(toast->params.nextMessageDelay, Platform::TimeBase::Game);
    if (!(toast = self.Get())) co_return;
    // Posted again: when a toast has opened during the pause, the message goes back to the end of the queue.
    std::string next = std::move(toast->_messages.front());
    toast->_messages.pop_front();
    // With B and C waiting and X still up after opening during the pause, B is queued again and
    // the order becomes C, B.
    toast->Notify(next);
}

} // namespace Popups

namespace Popups {

namespace {
// The toast's geometry on the 1920x1080 canvas: a pill with its text inset from the edges.
struct Layout {
    static constexpr Platform::Vector2 toast{960, 120};
    static constexpr Platform::Vector2 textInset{80, 20};
    static constexpr int textFont = 36;
};
} // namespace

NotifyPopup& NotifyPopup::Build(Platform::SceneObject& parent, std::vector<Placement> places) {
    namespace Look = UI::Popups::PopupLook;
    namespace DC = Platform::UI::DefaultControls;
    auto& toast = DC::CreateRect(parent, "NotifyPopup", {}, Layout::toast);
    auto& face = toast.AddComponent<Platform::UI::Image>();
    Look::Rounded(face, Layout::toast.y / 2, Look::Color{0.08f, 0.1f, 0.15f, 0.94f}, Look::PanelEdge, 3);
    face.raycastTarget = false;
    // Leaves 880x100 for the text: 40 units free at each side, 10 above and below.
    auto& text = Look::Body(toast, "", Layout::textFont, {}, Layout::toast - Layout::textInset);
    // Hidden at start, with no exit button or close zone: the player cannot close the toast, Run
    // does.
    toast.AddComponent<UI::Popups::BasePopup>(UI::Popups::BasePopup::Params{0.25f, true, {}, {}});
    Params params;
    params.text = Platform::RefOf(&text);
    params.places = std::move(places);
    auto& notify = toast.AddComponent<NotifyPopup>(std::move(params));
    if (!notify.params.places.empty()) notify.PlaceAt(notify.params.places.front());
    return notify;
}

} // namespace Popups
