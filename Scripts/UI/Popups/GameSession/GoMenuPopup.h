#pragma once
// A popup of a running game with one go-to-menu button: a click closes it at once and raises GoMenuRequest.
// The game screen leaves the game on that request.
#include <string>

#include "Framework/ReactiveTriggers/ReactiveTrigger.h"
#include "Platform/UI/Button.h"
#include "Scripts/UI/Popups/BasePopup.h"

namespace UI::Popups::GameSession {

class GoMenuPopup : public UI::Popups::BasePopup {
public:
    struct Params {
        UI::Popups::BasePopup::Params popup;
        Platform::Ref<Platform::UI::Button> goMenuButton;
    };
    // What the standard scene of such a popup says.
    struct Texts {
        std::string title, message, button;
    };
    // Where its parts lie on the panel (centres from the panel's centre): the emblem in its glow over the
    // message, the one button at the bottom.
    struct Layout {
        static constexpr Platform::Vector2 panelSize{920, 600};
        static constexpr Platform::Vector2 emblemAt{0, 95};
        static constexpr int glowSide = 260, glowPicture = 128, emblemSide = 170;
        static constexpr int messageFont = 34;
        static constexpr Platform::Vector2 messageAt{0, -70}, messageSize{780, 130};
        static constexpr Platform::Vector2 buttonAt{0, -215}, buttonSize{380, 100};
    };

    explicit GoMenuPopup(Params params) : BasePopup(params.popup), _goMenuButton(params.goMenuButton) {}

    Tolvix::Framework::ReactiveTriggers::IReadonlyReactiveTrigger& GoMenuRequest() noexcept { return _goMenuRequest; }
    // Completes at the next click of the go-to-menu button.
    Platform::Tasks::Task<void> WaitTillClickButton(Platform::Tasks::CancellationToken token);

protected:
    // The standard scene: a dimmed screen and a panel with `texts` and an emblem drawn by `emblem`.
    template <class T>
    static T& BuildWith(Platform::SceneObject& parent, const char* name, const Texts& texts,
                        void (*emblem)(Platform::SceneObject& panel));

    void SetUp() override;
    void OnDestroy() override;

private:
    struct Scene {
        Platform::SceneObject& root;
        Params params;
    };
    static Scene BuildScene(Platform::SceneObject& parent, const char* name, const Texts& texts,
                            void (*emblem)(Platform::SceneObject& panel));

    Platform::Ref<Platform::UI::Button> _goMenuButton;
    Tolvix::Framework::ReactiveTriggers::ReactiveTrigger _goMenuRequest;
    System::Subscription click;
};

template <class T>
T& GoMenuPopup::BuildWith(Platform::SceneObject& parent, const char* name, const Texts& texts,
                          void (*emblem)(Platform::SceneObject& panel)) {
    auto scene = BuildScene(parent, name, texts, emblem);
    return scene.root.AddComponent<T>(std::move(scene.params));
}

} // namespace UI::Popups::GameSession
