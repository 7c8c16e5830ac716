#pragma once
// Small modal dialogs over the card table. They share one dimming backplate, which stays on while any of them
// is shown.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "Common/System/Event.h"
#include "Common/System/TypeName.h"
#include "Framework/Context/AbstractContext.h"
#include "Framework/Nodes/NodeBehaviour.h"
#include "ZuzezCore/Cards/CardData.h"

namespace Platform::UI {
class Button;
class Image;
} // namespace Platform::UI
namespace Gameplay {
class Dragable;
}
namespace Gameplay::Cards {
class ViewCard;
}

namespace DialogWindow::Components {

class DialogBackplate final : public Platform::Component {
public:
    Platform::UI::Image* _backplate = nullptr;
    bool _enableOnStart = false;

    void SetShown(bool enable);
    void Show() { SetShown(true); }
    void Hide() { SetShown(false); }
    // One per dialog shown; the image is on while any dialog holds it.
    void Hold();
    void Release();
    int Holders() const noexcept { return holders; }

protected:
    void Awake() override;

private:
    int holders = 0;
};

} // namespace DialogWindow::Components

ZUZEZ_TYPE_NAME(DialogWindow::Components::DialogBackplate, "DialogWindow.Components.DialogBackplate");

namespace DefaultNamespace::DialogWindow {

struct AbstractDialogContext final : Tolvix::Framework::Context::Record<AbstractDialogContext> {
    explicit AbstractDialogContext(::DialogWindow::Components::DialogBackplate* backplate)
        : DialogBackplate(backplate) {}
    ::DialogWindow::Components::DialogBackplate* DialogBackplate;
    ZUZEZ_RECORD("Context", DialogBackplate)
};

class AbstractDialog : public Tolvix::Framework::Nodes::NodeBehaviour<AbstractDialogContext> {
public:
    using Context = AbstractDialogContext;

    // Raised whenever the dialog is hidden, before it turns inactive.
    System::Event<void()> Hidden;

    bool Show() const;
    // NoContextException before a context was given (a hide has raised Hidden already).
    void SetShow(bool value);

private:
    bool holding = false;
};

} // namespace DefaultNamespace::DialogWindow

// Which attack card to cover, when a card could cover several.
class DialogCoverMultiply final : public DefaultNamespace::DialogWindow::AbstractDialog {
public:
    using Choice = std::function<void(std::optional<ZuzezCore::CardData>)>;

    std::vector<Gameplay::Cards::ViewCard*> viewCards;
    Platform::UI::Button* cancelButton = nullptr;
    // Lays out the first `count` views once they are filled (the template centres them in a row).
    std::function<void(std::size_t count)> arrange;

    // IndexOutOfRangeException for more candidates than views (the dialog stays hidden).
    void ShowForResult(const std::vector<ZuzezCore::CardData>& set, Choice choice);
    void CancelCovering();

protected:
    void Awake() override;

private:
    void OnClicked(Gameplay::Dragable& dragable);
    void Answer(std::optional<ZuzezCore::CardData> card);

    Choice _choiceAction;
    System::Subscription clicked, cancel;
};

// Cover or transfer.
class DialogDefendOrTranslate final : public DefaultNamespace::DialogWindow::AbstractDialog {
public:
    enum class DialogChoice { Translate = 0, Defend = 1, Cancel = 2 };

    Platform::UI::Button* defend = nullptr;
    Platform::UI::Button* translate = nullptr;
    Platform::UI::Button* cancel = nullptr;

    void ShowForResult(std::function<void(DialogChoice)> onDone);
    void MakeChoice(DialogChoice myChoice);

protected:
    void Awake() override;

private:
    std::function<void(DialogChoice)> _doneAction;
    std::vector<System::Subscription> buttons;
};

namespace DialogWindow {

// Leave the game?
class DialogExit final : public DefaultNamespace::DialogWindow::AbstractDialog {
public:
    Platform::UI::Button* exit = nullptr;
    Platform::UI::Button* deny = nullptr;
    System::Event<void()> Exited;

protected:
    void Start() override;

private:
    std::vector<System::Subscription> buttons;
};

} // namespace DialogWindow

ZUZEZ_TYPE_NAME(DialogCoverMultiply, "DialogCoverMultiply");
ZUZEZ_TYPE_NAME(DialogDefendOrTranslate, "DialogDefendOrTranslate");
ZUZEZ_TYPE_NAME(DialogWindow::DialogExit, "DialogWindow.DialogExit");
