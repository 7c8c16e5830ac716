/*
 * Shows small modal dialogs over a shared backplate and returns the player's choice through a
 * callback. Showing and hiding go through SetShow, which takes or gives back this dialog's one
 * hold on the backplate. ShowForResult stores the callback before showing; a click or a cancel
 * runs it first and hides the dialog afterwards.
 */
#include "Scripts/UI/DialogWindow/AbstractDialog.h"

#include "Platform/Log/Debug.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"
#include "Scripts/Screens/Canvas/Gameplay/Cards/ViewCard.h"
#include "Scripts/Screens/Canvas/Gameplay/Dragable.h"

namespace DialogWindow::Components {

void DialogBackplate::Awake() {
    if (_backplate) _backplate->SetEnabled(_enableOnStart);
}

void DialogBackplate::SetShown(bool enable) {
    if (_backplate) _backplate->SetEnabled(enable);
}

void DialogBackplate::Hold() {
    ++holders;
    SetShown(true);
}

void DialogBackplate::Release() {
    // Two dialogs make 2 holders; the first release leaves 1 and the image on, the second turns it
    // off. The count stops at 0, so a stray release cannot swallow a later hold.
    if (holders > 0) --holders;
    SetShown(holders > 0);
}

} // namespace DialogWindow::Components

namespace DefaultNamespace::DialogWindow {

bool AbstractDialog::Show() const { return GameObject().ActiveSelf(); }

void AbstractDialog::SetShow(bool value) {
    if (!value) Hidden.Raise();
    auto* backplate = Ctx().DialogBackplate;
    // Only a change of state reaches the count. Without `holding`, two shows and one hide would
    // leave a holder behind and the table dimmed.
    if (backplate && value != holding) {
        if (value)
            backplate->Hold();
        else
            backplate->Release();
        holding = value;
    }
    GameObject().SetActive(value);
}

} // namespace DefaultNamespace::DialogWindow

void DialogCoverMultiply::Awake() {
    // This event reports clicks on cards outside the dialog too; OnClicked picks out its own views
    // by address.
    clicked = Gameplay::Dragable::Clicked().Subscribe([this](Gameplay::Dragable& d) { OnClicked(d); });
    if (cancelButton) cancel = cancelButton->onClick.Subscribe([this] { CancelCovering(); });
}

void DialogCoverMultiply::ShowForResult(const std::vector<ZuzezCore::CardData>& set, Choice choice) {
    // Clears the last question first: after three candidates, a question with two must not leave
    // the third card visible.
    for (auto* view : viewCards)
        if (view) view->SetActive(false);
    for (std::size_t i = 0; i < set.size(); ++i) {
        if (i >= viewCards.size() || !viewCards[i]) throw System::IndexOutOfRangeException();
        viewCards[i]->SetActive(true);
        viewCards[i]->SetCurrentState(Gameplay::Cards::ViewCard::State::Shown::From(set[i]));
    }
    if (arrange) arrange(set.size());
    _choiceAction = std::move(choice);
    SetShow(true);
}

void DialogCoverMultiply::OnClicked(Gameplay::Dragable& dragable) {
    auto* state = dragable.ViewCard().CurrentState();
    Platform::Debug::Log("Draggable clicked! " + (state ? state->ToString() : std::string()));
    for (auto* view : viewCards) {
        if (view && &view->Dragable() == &dragable) {
            Answer(view->ShownCard());
            return;
        }
    }
}

void DialogCoverMultiply::CancelCovering() { Answer(std::nullopt); }

void DialogCoverMultiply::Answer(std::optional<ZuzezCore::CardData> card) {
    // An answer with no question asked only closes the dialog.
    if (_choiceAction) {
        // Runs a copy, so a callback that replaces _choiceAction does not destroy the function
        // being executed.
        auto choice = _choiceAction;
        choice(card);
    }
    // The callback may have destroyed the dialog.
    if (!IsDestroyed()) SetShow(false);
}

void DialogDefendOrTranslate::Awake() {
    auto bind = [this](Platform::UI::Button* button, DialogChoice choice) {
        if (button) buttons.push_back(button->onClick.Subscribe([this, choice] { MakeChoice(choice); }));
    };
    bind(defend, DialogChoice::Defend);
    bind(translate, DialogChoice::Translate);
    bind(cancel, DialogChoice::Cancel);
}

void DialogDefendOrTranslate::ShowForResult(std::function<void(DialogChoice)> onDone) {
    _doneAction = std::move(onDone);
    SetShow(true);
}

void DialogDefendOrTranslate::MakeChoice(DialogChoice myChoice) {
    // Taken out before the call, so a second click finds no callback and a choice is delivered
    // once. A moved-from std::function has an unspecified value, hence the explicit reset.
    auto done = std::move(_doneAction);
    _doneAction = nullptr;
    if (done) done(myChoice);
    if (!IsDestroyed()) SetShow(false);
}

namespace DialogWindow {

void DialogExit::Start() {
    // Confirming only raises Exited and leaves the dialog open; denying hides it.
    if (exit) buttons.push_back(exit->onClick.Subscribe([this] { Exited.Raise(); }));
    if (deny) buttons.push_back(deny->onClick.Subscribe([this] { SetShow(false); }));
}

} // namespace DialogWindow
