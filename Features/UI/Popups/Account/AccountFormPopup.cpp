#include "Features/UI/Popups/Account/AccountFormPopup.h"

#include <optional>

#include "Common/System/Exception.h"
#include "Platform/Log/Debug.h"
#include "Platform/UI/DefaultControls.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/InputField.h"
#include "Platform/UI/RectTransform.h"
#include "Scripts/UI/Popups/PopupLook.h"

namespace Features::UI::Popups::Account {

namespace DC = Platform::UI::DefaultControls;
namespace Look = ::UI::Popups::PopupLook;
using Generic::FeedbackTextView;
using Platform::Tasks::CancellationToken;
using Platform::Tasks::Task;
using Platform::Tasks::TaskCompletionSource;

// One ShowForResultAsync call: whether the popup has closed since it began, whether it has been ended, and
// the wait for the next click or closing, if one runs.
struct AccountFormPopup::Call {
    bool closed = false;
    bool ended = false;
    std::optional<TaskCompletionSource<bool>> waiter;
    System::Subscription closing;

    void Wake(bool clicked) {
        if (!waiter) return;
        auto w = std::move(*waiter);
        waiter.reset();
        w.TrySetResult(clicked);
    }
    void End() {
        ended = true;
        Wake(false);
    }
};

AccountFormPopup::AccountFormPopup(Params params) : BasePopup(params.popup), form(std::move(params)) {}

void AccountFormPopup::ResetState() {
    if (auto* feedback = form.feedbackText.Get()) feedback->Assign(FeedbackTextView::State::Hidden());
    if (auto* confirm = form.confirmButton.Get()) confirm->SetInteractable(true);
    for (const auto& input : form.inputs)
        if (auto* field = input.Get()) field->ResetInput();
}

void AccountFormPopup::OnDestroy() {
    if (auto call = std::exchange(current, nullptr)) call->End();
    BasePopup::OnDestroy();
}

Task<Utils::Result<>> AccountFormPopup::ShowForResultAsync(CancellationToken token) {
    if (current) current->End();
    current = std::make_shared<Call>();
    return RunForResult(Platform::RefOf(this), current, std::move(token));
}

Task<Utils::Result<>> AccountFormPopup::RunForResult(Platform::Ref<AccountFormPopup> self, std::shared_ptr<Call> call,
                                                     CancellationToken token) {
    const auto cannotEnter = [] {
        return Utils::Result<>::MakeError(std::make_exception_ptr(System::Exception(CannotEnter)));
    };
    {
        AccountFormPopup& popup = *self;
        popup.ResetState();
        call->closing = popup.Closed().SubscribeWithSkipFirst([call] {
            call->closed = true;
            call->Wake(false);
        });
        co_await popup.BasePopup::Show(token);
    }
    while (true) {
        if (call->closed || call->ended || !self) co_return cannotEnter();
        if (!co_await NextClick(self, call, token)) co_return cannotEnter();
        if (co_await self->OnConfirmAsync(token)) co_return Utils::Result<>::MakeSuccess();
    }
}

Task<bool> AccountFormPopup::NextClick(Platform::Ref<AccountFormPopup> self, std::shared_ptr<Call> call,
                                       CancellationToken token) {
    call->waiter.emplace();
    auto next = call->waiter->GetTask();
    auto click = self->ConfirmButton().OnClick().Subscribe([call] { call->Wake(true); });
    auto cancel = token.Register([call] {
        if (!call->waiter) return;
        auto w = std::move(*call->waiter);
        call->waiter.reset();
        w.TrySetCanceled();
    });
    co_return co_await next;
}

void AccountFormPopup::RecoverFromFailure(const std::exception_ptr& failure, const std::string& text,
                                          const char* what) const {
    ShowFeedback(FeedbackTextView::State::Error(text));
    ConfirmButton().SetInteractable(true);
    if (System::Holds<System::OperationCanceledException>(failure)) std::rethrow_exception(failure);
    Platform::Debug::LogError(std::string(what) + " failed: " + System::MessageOf(failure));
}

Generic::InputFieldView& AccountFormPopup::CreateField(Platform::SceneObject& panel, std::string name,
                                                       std::string title, std::string hint, Platform::Vector2 position,
                                                       bool password) {
    constexpr Platform::Vector2 Size{680, 84};
    auto& label =
        DC::CreateText(panel, name + "Title", std::move(title), 30, {position.x, position.y + 66}, {Size.x, 40});
    label.alignment = Platform::UI::TextAnchor::MiddleLeft;
    label.color = Look::TitleColor;
    label.raycastTarget = false;
    auto& field = DC::CreateInputField(panel, std::move(name), std::move(hint), position, Size);
    Look::Rounded(*field.GameObject().GetComponent<Platform::UI::Image>(), 20, Look::Color::FromRgba8(244, 240, 230),
                  Look::PanelEdge, 3);
    if (password) field.contentType = Platform::UI::InputField::ContentType::Password;
    auto texts = field.GameObject().GetComponentsInChildren<Platform::UI::Text>();
    auto* placeholder = texts.at(1);
    placeholder->fontStyle = Platform::Rendering::FontStyle::Italic;
    for (auto* text : texts)
        text->fontSize = 36;
    Generic::InputFieldView::Params params;
    params.inputField = Platform::RefOf(&field);
    params.title = Platform::RefOf(&label);
    params.placeholder = Platform::RefOf(placeholder);
    auto& view = field.GameObject().AddComponent<Generic::InputFieldView>(std::move(params));
    view.Assign({label.text, placeholder->text});
    return view;
}

void AccountFormPopup::CreateConfirmAndFeedback(Platform::SceneObject& panel, std::string confirmText, float confirmY,
                                                Params& params) {
    auto& feedback = Look::Body(panel, "", 30, {0, confirmY + 100}, {760, 56});
    feedback.alignment = Platform::UI::TextAnchor::MiddleCenter;
    feedback.fontStyle = Platform::Rendering::FontStyle::Bold;
    auto& feedbackView = feedback.GameObject().AddComponent<Generic::FeedbackTextView>(
        Generic::FeedbackTextView::Params{Platform::RefOf(&feedback)});
    feedbackView.Assign(FeedbackTextView::State::Hidden());
    auto& confirm = Look::Button(panel, "Confirm", confirmText, {0, confirmY}, {600, 100});
    auto* label = confirm.GameObject().GetComponentInChildren<Platform::UI::Text>();
    label->fontSize = 40;
    auto& confirmView = confirm.GameObject().AddComponent<Generic::ConfirmButtonView>(
        Generic::ConfirmButtonView::Params{Platform::RefOf(label), Platform::RefOf(&confirm)});
    confirmView.Assign({std::move(confirmText)});
    params.confirmButton = Platform::RefOf(&confirmView);
    params.feedbackText = Platform::RefOf(&feedbackView);
}

} // namespace Features::UI::Popups::Account
