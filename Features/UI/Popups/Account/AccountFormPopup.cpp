/*
 * Drives a form popup from opening to result and builds the parts its scenes share.
 * ShowForResultAsync creates a Call, and RunForResult loops over it: wait in NextClick, then run
 * OnConfirmAsync. Clicks, closing, cancellation, a newer call and destruction reach the loop
 * through the Call's flags and its one waiter. The two Create helpers make the views that the
 * popup's Params refer to, so they run before the popup is constructed.
 */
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
    // Latched, because Wake does nothing when no wait is running: a closing during an attempt is
    // seen at the next turn of the loop.
    bool closed = false;
    bool ended = false;
    std::optional<TaskCompletionSource<bool>> waiter;
    System::Subscription closing;

    // Empties waiter before completing it, so a second wake is a no-op and a resumed loop can
    // install a new waiter that this call will not erase.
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

// The base reads params.popup before params is moved into form, since bases are initialised first.
AccountFormPopup::AccountFormPopup(Params params) : BasePopup(params.popup), form(std::move(params)) {}

void AccountFormPopup::ResetState() {
    if (auto* feedback = form.feedbackText.Get()) feedback->Assign(FeedbackTextView::State::Hidden());
    if (auto* confirm = form.confirmButton.Get()) confirm->SetInteractable(true);
    for (const auto& input : form.inputs)
        if (auto* field = input.Get()) field->ResetInput();
}

// current is cleared before the call ends, so code resumed by End finds no call there.
void AccountFormPopup::OnDestroy() {
    if (auto call = std::exchange(current, nullptr)) call->End();
    BasePopup::OnDestroy();
}

// The older call ends before the new one begins, and each loop holds its own Call, so ending one
// leaves the other's flags alone.
Task<Utils::Result<>> AccountFormPopup::ShowForResultAsync(CancellationToken token) {
    if (current) current->End();
    current = std::make_shared<Call>();
    return RunForResult(Platform::RefOf(this), current, std::move(token));
}

// Static, with a reference and a shared Call as parameters, so the coroutine does not depend on
// this and can notice through self that the popup is gone.
Task<Utils::Result<>> AccountFormPopup::RunForResult(Platform::Ref<AccountFormPopup> self, std::shared_ptr<Call> call,
                                                     CancellationToken token) {
    const auto cannotEnter = [] {
        return Utils::Result<>::MakeError(std::make_exception_ptr(System::Exception(CannotEnter)));
    };
    {
        AccountFormPopup& popup = *self;
        popup.ResetState();
        // Subscribed before Show so that a closing during the opening is latched too.
        call->closing = popup.Closed().SubscribeWithSkipFirst([call] {
            call->closed = true;
            call->Wake(false);
        });
        co_await popup.BasePopup::Show(token);
    }
    while (true) {
        if (call->closed || call->ended || !self) co_return cannotEnter();
        if (!co_await NextClick(self, call, token)) co_return cannotEnter();
        // A failed attempt goes round again. The loop has no click handler subscribed while an
        // attempt runs, so it does not queue clicks made meanwhile.
        if (co_await self->OnConfirmAsync(token)) co_return Utils::Result<>::MakeSuccess();
    }
}

Task<bool> AccountFormPopup::NextClick(Platform::Ref<AccountFormPopup> self, std::shared_ptr<Call> call,
                                       CancellationToken token) {
    call->waiter.emplace();
    // Taken before the subscriptions, because a wake or a cancellation moves the waiter out of the
    // call.
    auto next = call->waiter->GetTask();
    auto click = self->ConfirmButton().OnClick().Subscribe([call] { call->Wake(true); });
    // Cancellation completes the wait as cancelled rather than with false, so the caller gets an
    // exception, not the "Cannot enter" result.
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
    // Feedback and button are restored before the rethrow, so a cancelled attempt leaves the form
    // usable too; it is just not logged.
    ShowFeedback(FeedbackTextView::State::Error(text));
    ConfirmButton().SetInteractable(true);
    if (System::Holds<System::OperationCanceledException>(failure)) std::rethrow_exception(failure);
    Platform::Debug::LogError(std::string(what) + " failed: " + System::MessageOf(failure));
}

namespace {

// The forms' shared parts on the 1920x1080 canvas: a field with its title above its left end, the confirm
// button with the feedback line above it.
struct Layout {
    static constexpr Platform::Vector2 field{680, 84};
    static constexpr float fieldRadius = 20;
    static constexpr int fieldFont = 36;
    // The title spans 46 to 86 above the field's centre: 66 minus and plus half of 40. The field
    // reaches up 42, which leaves a gap of 4.
    static constexpr float titleRise = 66, titleHeight = 40;
    static constexpr int titleFont = 30;
    static constexpr float feedbackRise = 100;
    static constexpr Platform::Vector2 feedback{760, 56};
    static constexpr int feedbackFont = 30;
    static constexpr Platform::Vector2 confirm{600, 100};
    static constexpr int confirmFont = 40;
};

} // namespace

Generic::InputFieldView& AccountFormPopup::CreateField(Platform::SceneObject& panel, std::string name,
                                                       std::string title, std::string hint, Platform::Vector2 position,
                                                       bool password) {
    constexpr Platform::Vector2 Size = Layout::field;
    auto& label = DC::CreateText(panel, name + "Title", std::move(title), Layout::titleFont,
                                 {position.x, position.y + Layout::titleRise}, {Size.x, Layout::titleHeight});
    label.alignment = Platform::UI::TextAnchor::MiddleLeft;
    label.color = Look::TitleColor;
    label.raycastTarget = false;
    auto& field = DC::CreateInputField(panel, std::move(name), std::move(hint), position, Size);
    Look::Rounded(*field.GameObject().GetComponent<Platform::UI::Image>(), Layout::fieldRadius,
                  Look::Color::FromRgba8(244, 240, 230), Look::PanelEdge, 3);
    if (password) field.contentType = Platform::UI::InputField::ContentType::Password;
    // Holds only the field's own texts, since the title hangs on the panel. The code relies on the
    // placeholder being the second one; at throws if there are fewer than two.
    auto texts = field.GameObject().GetComponentsInChildren<Platform::UI::Text>();
    auto* placeholder = texts.at(1);
    placeholder->fontStyle = Platform::Rendering::FontStyle::Italic;
    for (auto* text : texts)
        text->fontSize = Layout::fieldFont;
    Generic::InputFieldView::Params params;
    params.inputField = Platform::RefOf(&field);
    params.title = Platform::RefOf(&label);
    params.placeholder = Platform::RefOf(placeholder);
    auto& view = field.GameObject().AddComponent<Generic::InputFieldView>(std::move(params));
    // Read back from the labels, because title and hint have been moved from.
    view.Assign({label.text, placeholder->text});
    return view;
}

void AccountFormPopup::CreateConfirmAndFeedback(Platform::SceneObject& panel, std::string confirmText, float confirmY,
                                                Params& params) {
    auto& feedback =
        Look::Body(panel, "", Layout::feedbackFont, {0, confirmY + Layout::feedbackRise}, Layout::feedback);
    feedback.alignment = Platform::UI::TextAnchor::MiddleCenter;
    feedback.fontStyle = Platform::Rendering::FontStyle::Bold;
    auto& feedbackView = feedback.GameObject().AddComponent<Generic::FeedbackTextView>(
        Generic::FeedbackTextView::Params{Platform::RefOf(&feedback)});
    feedbackView.Assign(FeedbackTextView::State::Hidden());
    auto& confirm = Look::Button(panel, "Confirm", confirmText, {0, confirmY}, Layout::confirm);
    auto* label = confirm.GameObject().GetComponentInChildren<Platform::UI::Text>();
    label->fontSize = Layout::confirmFont;
    auto& confirmView = confirm.GameObject().AddComponent<Generic::ConfirmButtonView>(
        Generic::ConfirmButtonView::Params{Platform::RefOf(label), Platform::RefOf(&confirm)});
    confirmView.Assign({std::move(confirmText)});
    params.confirmButton = Platform::RefOf(&confirmView);
    params.feedbackText = Platform::RefOf(&feedbackView);
}

} // namespace Features::UI::Popups::Account
