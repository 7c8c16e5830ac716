// The sign-in and sign-up popups driven headless with typed input and scripted clicks: the attempts, their
// feedback lines, the results, and closings at any moment.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <optional>

#include "FeaturePopupFixture.h"
#include "Features/UI/Popups/SignIn/SignInPopup.h"
#include "Features/UI/Popups/SignUp/SignUpPopup.h"
#include "Platform/UI/InputField.h"
#include "Scripts/Services/Net/Auths/ISelfName.h"

namespace {

using Features::UI::Generic::FeedbackTextView;
using Features::UI::Popups::SignIn::SignInPopup;
using Features::UI::Popups::SignUp::SignUpPopup;
using Feedback = FeedbackTextView::Feedback;
using Platform::Tasks::Task;
using Platform::Tasks::TaskCompletionSource;
using ZuzezNet::SetNewEmailResult;
using ZuzezNet::SetNewNameResult;

// Answers each call with the next scripted answer, or leaves it pending until Answer() when none is queued.
template <class T>
struct Script {
    // Used from the front. An answer queued here gives an already completed task, so an attempt
    // can end without a separate Answer().
    std::deque<T> answers;
    std::vector<TaskCompletionSource<T>> pending;
    Task<T> Next() {
        if (!answers.empty()) {
            T value = answers.front();
            answers.pop_front();
            return Task<T>::FromResult(value);
        }
        pending.emplace_back();
        return pending.back().GetTask();
    }
    // Completes the oldest pending call, so there must be one. The entry is removed first, because
    // completing it can resume code that calls Next() and adds to the same vector; the copy still
    // refers to the same task.
    void Answer(T value) {
        auto first = pending.front();
        pending.erase(pending.begin());
        first.TrySetResult(value);
    }
    // Cancels the calls a test left open, so that nothing awaits them for ever.
    ~Script() {
        for (auto& p : pending)
            p.TrySetCanceled();
    }
};

// Records the credentials of each login and email change and answers from its scripts. The
// remaining members return empty values or do nothing, as these tests do not depend on them.
class ScriptedAuth final : public Services::Net::Auths::IAuth {
public:
    struct Credentials {
        std::string email, password;
        bool operator==(const Credentials&) const = default;
    };
    std::vector<Credentials> logins, emailChanges;
    Script<bool> login;
    Script<SetNewEmailResult> changeEmail;

    System::Event<void()>& OnAccountUpdated() override { return updated; }
    std::optional<ZuzezNet::LoginResult> LastResult() const override { return {}; }
    ZuzezNet::PlayerInfoData PlayerInfo() const override { return {0, "", 0, 0, 0, 0}; }
    std::string ActiveTokenOrEmpty() const override { return {}; }
    std::string EmailOrEmpty() const override { return {}; }
    void Relogin() override {}
    void LogoutAndEnterAsGuest() override {}
    void RenameLocal(const std::string&) override {}
    Task<SetNewEmailResult> ChangeEmail(const std::string& email, const std::string& password,
                                        Platform::Tasks::CancellationToken) override {
        // Recorded before the answer is taken, so a test sees the call even while it is still
        // pending.
        emailChanges.push_back({email, password});
        return changeEmail.Next();
    }
    Task<bool> Login(const std::string& email, const std::string& password,
                     Platform::Tasks::CancellationToken) override {
        logins.push_back({email, password});
        return login.Next();
    }

private:
    System::Event<void()> updated;
};

// The same recording and scripting for renames; the two scripts are separate, so a test can stop
// between the rename and the email step.
class ScriptedSelfName final : public Services::Net::Auths::ISelfName {
public:
    std::vector<std::string> renames;
    Script<SetNewNameResult> rename;
    Task<std::string> NameAsync(Platform::Tasks::CancellationToken) override {
        return Task<std::string>::FromResult("x");
    }
    Task<SetNewNameResult> RenameAsync(const std::string& newName, Platform::Tasks::CancellationToken) override {
        renames.push_back(newName);
        return rename.Next();
    }
};

class AccountPopupsTest : public TestSupport::FeaturePopupFixture {
protected:
    // The click gives the field the focus, the text then goes through the backend like real
    // typing, and the frame lets the field take it in.
    void Type(Features::UI::Generic::InputFieldView& field, const std::string& text) {
        ClickOn(field.GameObject());
        backend->TextInput(text);
        StepFrames(1);
    }
    // Expects a completed task, since it reads the result straight away. A success gives a text
    // that no expected error message equals.
    static std::string Failure(const Task<Utils::Result<>>& task) {
        const auto* error = task.Result().As<Utils::Result<>::Error>();
        return error ? System::MessageOf(error->Exception) : "(success)";
    }
    static bool Succeeded(const Task<Utils::Result<>>& task) {
        // Completion is tested first, so the result of a pending task is never read.
        return task.IsCompletedSuccessfully() && task.Result().Is<Utils::Result<>::Success>();
    }
    template <class P>
    static const FeedbackTextView::State& Line(const P& popup) {
        return popup.Form().feedbackText->CurrentState();
    }
    template <class P>
    static bool ConfirmEnabled(const P& popup) {
        return popup.Form().confirmButton->GameObject().template GetComponent<Platform::UI::Button>()->Interactable();
    }
    template <class P>
    void Confirm(const P& popup) {
        ClickOn(popup.Form().confirmButton->GameObject());
    }
    template <class P>
    void CloseByCross(P& popup) {
        ClickOn(popup.GameObject().template GetComponentInChildren<UI::Elements::ExitButton>()->GameObject());
    }

    ScriptedAuth auth;
    ScriptedSelfName selfName;
};

// Each test opens the popup, types, and holds the task of that call, which ends with a success or
// with an error once the popup has closed.
class SignInPopupTest : public AccountPopupsTest {
protected:
    SignInPopupTest() : popup(SignInPopup::Create(*canvas)) {
        // The popup gets a frame after its creation before it is constructed and shown.
        StepFrames(1);
        popup.Construct(RefTo<Services::Net::Auths::IAuth>(auth));
    }
    // The default email has spaces around it and mixed case, and the password has a space inside,
    // so trimming or lower-casing would show.
    Task<Utils::Result<>> OpenAndType(std::string email = " Player@Mail.ru ", std::string password = "s3cret pass") {
        auto task = popup.ShowForResultAsync({});
        // Typing has to wait for the opening, and it follows the show call because that call
        // clears the inputs.
        StepOpening();
        Type(*popup.Parts().emailField, email);
        Type(*popup.Parts().passwordField, password);
        return task;
    }
    SignInPopup& popup;
};

TEST_F(SignInPopupTest, AnAttemptStartsOnTheClicksFrameWithTheInputsAsTypedAndASuccessKeepsTheButtonDisabled) {
    auto task = OpenAndType();
    EXPECT_TRUE(popup.Shown());
    EXPECT_EQ(Line(popup).feedback, Feedback::Hide);
    Confirm(popup);
    ASSERT_EQ(auth.logins.size(), 1u);
    EXPECT_EQ(auth.logins[0], (ScriptedAuth::Credentials{" Player@Mail.ru ", "s3cret pass"}));
    EXPECT_EQ(Line(popup), FeedbackTextView::State::Moderate(SignInPopup::Texts::Loading));
    EXPECT_FALSE(ConfirmEnabled(popup));
    // The login has no answer yet, so the call stays open however many frames pass.
    StepFrames(3);
    EXPECT_FALSE(task.IsCompleted());

    auth.login.Answer(true);
    ASSERT_TRUE(Succeeded(task));
    EXPECT_EQ(Line(popup), FeedbackTextView::State::Success("Успешно"));
    const auto& feedback = *popup.Form().feedbackText;
    EXPECT_EQ(feedback.GameObject().GetComponent<Platform::UI::Text>()->color, feedback.ColorOf(Feedback::Success));
    // A finished sign-in leaves nothing to confirm, so the button does not come back; sign-up
    // differs here.
    EXPECT_FALSE(ConfirmEnabled(popup));
    EXPECT_TRUE(popup.Shown()); // open on the success text until the player closes it
}

TEST_F(SignInPopupTest, ARefusalShowsTheWrongCredentialsTextAndWaitsForTheNextClick) {
    // Both answers are queued, so each click runs its whole attempt: the first is refused and the
    // second succeeds.
    auth.login.answers = {false, true};
    auto task = OpenAndType();
    Confirm(popup);
    EXPECT_EQ(Line(popup), FeedbackTextView::State::Error(SignInPopup::Texts::WrongEmailOrPassword));
    EXPECT_TRUE(ConfirmEnabled(popup));
    StepFrames(2);
    // A refusal does not end the call. It goes on waiting, and the next click starts a new attempt
    // within the same task.
    EXPECT_FALSE(task.IsCompleted());
    Confirm(popup);
    EXPECT_EQ(auth.logins.size(), 2u);
    EXPECT_TRUE(Succeeded(task));
}

TEST_F(SignInPopupTest, ClosingWithoutAnAttemptOrDuringAFailedOneEndsWithCannotEnter) {
    // No click on confirm: closing alone ends the call with an error, and no login is sent.
    auto plain = OpenAndType();
    CloseByCross(popup);
    ASSERT_TRUE(plain.IsCompleted());
    EXPECT_EQ(Failure(plain), "Cannot enter");
    EXPECT_TRUE(auth.logins.empty());

    // Closed while the login runs: the call does not wait for ever once the answer is a refusal.
    auto during = OpenAndType();
    Confirm(popup);
    CloseByCross(popup);
    StepOpening();
    // Closing does not cut a running login short; its answer decides how the call ends.
    EXPECT_FALSE(during.IsCompleted());
    auth.login.Answer(false);
    ASSERT_TRUE(during.IsCompleted());
    EXPECT_EQ(Failure(during), "Cannot enter");

    // A success during which the popup closed still counts.
    auto success = OpenAndType();
    Confirm(popup);
    CloseByCross(popup);
    auth.login.Answer(true);
    EXPECT_TRUE(Succeeded(success));
}

TEST_F(SignInPopupTest, AReopenedPopupRunsOneLoginPerClickAndEndsTheOlderCall) {
    auto first = OpenAndType();
    Confirm(popup);
    CloseByCross(popup);
    StepOpening();
    auto second = OpenAndType(); // the player opens it again while the first login still runs
    EXPECT_FALSE(first.IsCompleted());
    // Answer() takes the oldest pending login, which is the one from before the reopening.
    auth.login.Answer(false); // the first attempt's late refusal ends the first call
    ASSERT_TRUE(first.IsCompleted());
    EXPECT_EQ(Failure(first), "Cannot enter");
    // The late refusal belongs to the first call only and must not end the one now on screen.
    EXPECT_FALSE(second.IsCompleted());

    auth.login.answers = {true};
    Confirm(popup);
    // One login from each click. If the older call still listened to the button, the second click
    // would have produced two.
    EXPECT_EQ(auth.logins.size(), 2u);
    EXPECT_TRUE(Succeeded(second));
}

TEST_F(SignInPopupTest, ThePasswordIsMaskedAndNoInputReachesTheLog) {
    auto task = OpenAndType("who@mail.ru", "hunter22");
    const auto& shown =
        popup.Parts().passwordField->GameObject().GetComponent<Platform::UI::InputField>()->textComponent;
    // The password typed here has eight characters, so eight mask signs cover it completely.
    EXPECT_EQ(shown->text.substr(0, 8), "********"); // and the caret while focused
    EXPECT_EQ(shown->text.find("hunter"), std::string::npos);
    // The refused attempt and the closing run before the log is searched, so what they write is
    // covered too.
    auth.login.answers = {false};
    Confirm(popup);
    CloseByCross(popup);
    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.find("hunter22"), std::string::npos) << line;
        EXPECT_EQ(line.find("who@mail.ru"), std::string::npos) << line;
    }
}

TEST_F(SignInPopupTest, ALoginThatCannotBeAskedShowsAnErrorAndLeavesTheButtonUsable) {
    auto task = OpenAndType();
    Confirm(popup);
    // Fails the pending login itself, as opposed to answering with a refusal: the error text is a
    // different one, but the player can try again in the same way.
    auth.login.pending.front().TrySetException(std::make_exception_ptr(System::TimeoutException()));
    // The entry was completed directly, so it is removed by hand, as Answer() would have done.
    auth.login.pending.clear();
    EXPECT_EQ(Line(popup), FeedbackTextView::State::Error(SignInPopup::Texts::Failed));
    EXPECT_TRUE(ConfirmEnabled(popup));
    EXPECT_FALSE(task.IsCompleted());
}

TEST_F(SignInPopupTest, ThePlainShowHandlesConfirmClicksOnlyWhileOpening) {
    // Two answers are queued so that a second handled click would complete as well and show up in
    // the count, not hang.
    auth.login.answers = {false, false};
    auto opening = popup.Show({});
    StepFrames(5);
    Confirm(popup); // mid-opening: the popup is partly grown and the button is hit
    // Taken during the animation and compared afterwards: the click after the opening must not add
    // a login to it.
    const auto duringOpening = auth.logins.size();
    StepOpening();
    EXPECT_TRUE(opening.IsCompletedSuccessfully());
    Confirm(popup);
    EXPECT_EQ(auth.logins.size(), duringOpening);
    EXPECT_EQ(duringOpening, 1u);
}

// Sign-up takes two steps in a fixed order, the rename and then the email change, each answered by
// its own script.
class SignUpPopupTest : public AccountPopupsTest {
protected:
    SignUpPopupTest() : popup(SignUpPopup::Create(*canvas)) {
        StepFrames(1);
        // The name service is a member of the fixture, so the shared pointer gets a deleter that
        // does nothing.
        popup.Construct(RefTo<Services::Net::Auths::IAuth>(auth),
                        std::shared_ptr<Services::Net::Auths::ISelfName>(&selfName, [](auto*) {}));
    }
    Task<Utils::Result<>> OpenAndType() {
        auto task = popup.ShowForResultAsync({});
        StepOpening();
        Type(*popup.Parts().nameField, "Лиса ");
        Type(*popup.Parts().emailField, "fox@mail.ru");
        Type(*popup.Parts().passwordField, "qwerty1");
        return task;
    }
    SignUpPopup& popup;
};

TEST_F(SignUpPopupTest, ASuccessRenamesThenBindsTheEmailAndLeavesTheButtonEnabled) {
    auto task = OpenAndType();
    Confirm(popup);
    // The trailing space is still there: the popup passes the name on as typed and leaves its
    // validation to the answer.
    EXPECT_EQ(selfName.renames, std::vector<std::string>{"Лиса "});
    // The email step waits for the rename, so nothing has been sent for it yet.
    EXPECT_TRUE(auth.emailChanges.empty());
    EXPECT_EQ(Line(popup), FeedbackTextView::State::Moderate(SignUpPopup::Texts::Loading));
    EXPECT_FALSE(ConfirmEnabled(popup));

    selfName.rename.Answer(SetNewNameResult::Success);
    ASSERT_EQ(auth.emailChanges.size(), 1u);
    EXPECT_EQ(auth.emailChanges[0], (ScriptedAuth::Credentials{"fox@mail.ru", "qwerty1"}));
    // The line still shows progress between the two steps; a successful rename alone is no success
    // for the player.
    EXPECT_EQ(Line(popup).feedback, Feedback::Moderate);

    auth.changeEmail.Answer(SetNewEmailResult::Success);
    EXPECT_TRUE(Succeeded(task));
    EXPECT_EQ(Line(popup), FeedbackTextView::State::Success("Успешно"));
    // Unlike sign-in, a finished sign-up gives the button back.
    EXPECT_TRUE(ConfirmEnabled(popup));
    EXPECT_TRUE(popup.Shown());
}

TEST_F(SignUpPopupTest, ARefusedRenameSkipsTheEmailStepWithItsText) {
    // Pairs each refusal with its text; a value outside the known ones must fall back to the
    // general failure text.
    const struct {
        SetNewNameResult answer;
        const char* text;
    } cases[] = {
        {SetNewNameResult::NameAlreadyExists, SignUpPopup::Texts::NameAlreadyExists},
        {SetNewNameResult::NameNotValid, SignUpPopup::Texts::NameNotValid},
        {static_cast<SetNewNameResult>(7), SignUpPopup::Texts::Failed}, // a code this build does not know
    };
    auto task = OpenAndType();
    for (const auto& c : cases) {
        // Exactly one answer per click. A further rename in the same attempt would be left pending
        // and the line would not show the error.
        selfName.rename.answers = {c.answer};
        Confirm(popup);
        EXPECT_EQ(Line(popup), FeedbackTextView::State::Error(c.text));
        EXPECT_TRUE(ConfirmEnabled(popup));
    }
    // No refused rename may lead on to the email change, whichever refusal it was.
    EXPECT_TRUE(auth.emailChanges.empty());
    EXPECT_FALSE(task.IsCompleted());
    CloseByCross(popup);
    EXPECT_EQ(Failure(task), "Cannot enter");
}

TEST_F(SignUpPopupTest, ARefusedEmailStepKeepsTheNewNameAndARetryRenamesAgain) {
    // As for the rename: known refusals have their own text, while a missing user and an unknown
    // code share the general one.
    const struct {
        SetNewEmailResult answer;
        const char* text;
    } cases[] = {
        {SetNewEmailResult::EmailAlreadyBound, SignUpPopup::Texts::EmailAlreadyBound},
        {SetNewEmailResult::InvalidEmail, SignUpPopup::Texts::InvalidEmail},
        {SetNewEmailResult::InvalidPassword, SignUpPopup::Texts::InvalidPassword},
        {SetNewEmailResult::UserNotFound, SignUpPopup::Texts::Failed},
        {static_cast<SetNewEmailResult>(99), SignUpPopup::Texts::Failed},
    };
    auto task = OpenAndType();
    std::size_t attempts = 0;
    for (const auto& c : cases) {
        // Each attempt needs a new rename answer, because a retry starts from the first step even
        // though the earlier rename succeeded.
        selfName.rename.answers = {SetNewNameResult::Success};
        auth.changeEmail.answers = {c.answer};
        Confirm(popup);
        ++attempts;
        EXPECT_EQ(Line(popup), FeedbackTextView::State::Error(c.text));
        EXPECT_TRUE(ConfirmEnabled(popup));
        // After the third case, for example, there are three renames and three email changes:
        // neither step is skipped or repeated within an attempt.
        EXPECT_EQ(selfName.renames.size(), attempts);
        EXPECT_EQ(auth.emailChanges.size(), attempts);
    }
    EXPECT_FALSE(task.IsCompleted());
}

TEST_F(SignUpPopupTest, EveryCallStartsWithClearedInputsAndAHiddenLine) {
    auto first = OpenAndType();
    selfName.rename.answers = {SetNewNameResult::NameNotValid};
    Confirm(popup);
    CloseByCross(popup);
    StepOpening();
    // No frame is stepped before the checks, so the inputs and the line must be reset within the
    // call itself, before the popup has grown.
    auto second = popup.ShowForResultAsync({});
    for (const auto& field : popup.Form().inputs)
        EXPECT_EQ(field->Text(), "");
    EXPECT_EQ(Line(popup).feedback, Feedback::Hide);
    EXPECT_TRUE(ConfirmEnabled(popup));
    // The first call ended when its popup was closed, with no attempt running, so reopening the
    // popup does not bring it back.
    EXPECT_EQ(Failure(first), "Cannot enter");
}

} // namespace
