#include "Scripts/UI/Popups/NotifyPopup.h"

#include <utility>

#include "Platform/Log/Debug.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Tasks/Awaitables.h"
#include "Platform/UI/DefaultControls.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Scripts/Tools/MainThreadDispatcher.h"
#include "Scripts/UI/Popups/PopupLook.h"

namespace Popups {

using Platform::Tasks::Task;

void NotifyPopup::Start() {
    _basePopup = Platform::RefOf(GameObject().GetComponent<UI::Popups::BasePopup>());
    if (!params.text) params.text = Platform::RefOf(GameObject().GetComponentInChildren<Platform::UI::Text>(true));
}

const std::string& NotifyPopup::Text() const { return params.text->text; }

void NotifyPopup::Notify(const std::string& message) {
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
    toast->_basePopup->Show(toast->DestroyCancellationToken()).Detach();

    co_await Platform::Tasks::Delay(toast->params.showDuration, Platform::TimeBase::Game);
    if (!(toast = self.Get())) co_return;
    toast->_notifying = false;
    toast->_basePopup->Close();
    if (toast->_messages.empty()) co_return;

    co_await Platform::Tasks::Delay(toast->params.nextMessageDelay, Platform::TimeBase::Game);
    if (!(toast = self.Get())) co_return;
    // Posted again: when a toast has opened during the pause, the message goes back to the end of the queue.
    std::string next = std::move(toast->_messages.front());
    toast->_messages.pop_front();
    toast->Notify(next);
}

} // namespace Popups

namespace Popups {

namespace {
constexpr Platform::Vector2 ToastSize{960, 120};
} // namespace

NotifyPopup& NotifyPopup::Build(Platform::SceneObject& parent, Placement placement) {
    namespace Look = UI::Popups::PopupLook;
    namespace DC = Platform::UI::DefaultControls;
    auto& toast = DC::CreateRect(parent, "NotifyPopup", {}, ToastSize);
    auto* rect = toast.GetRectTransform();
    const bool top = placement.edge == Placement::Edge::Top;
    const float edge = top ? 1.f : 0.f;
    rect->SetAnchors({0.5f, edge}, {0.5f, edge});
    rect->pivot = {0.5f, edge};
    rect->anchoredPosition = {0, top ? -placement.offset : placement.offset};
    auto& face = toast.AddComponent<Platform::UI::Image>();
    Look::Rounded(face, ToastSize.y / 2, Look::Color{0.08f, 0.1f, 0.15f, 0.94f}, Look::PanelEdge, 3);
    face.raycastTarget = false;
    auto& text = Look::Body(toast, "", 36, {}, {ToastSize.x - 80, ToastSize.y - 20});
    toast.AddComponent<UI::Popups::BasePopup>(UI::Popups::BasePopup::Params{0.25f, true, {}, {}});
    Params params;
    params.text = Platform::RefOf(&text);
    return toast.AddComponent<NotifyPopup>(std::move(params));
}

} // namespace Popups
