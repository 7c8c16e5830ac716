#pragma once
// The fast-forward of games against bots: it appears once I am out of the game while the bots play on; a
// tap makes the rest of the game run five times faster. The time scale returns to 1 with the table.
#include <memory>

#include "Common/System/Event.h"
#include "Common/System/IDisposable.h"
#include "Common/System/TypeName.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/Vectors.h"
#include "Platform/Tweening/Ease.h"
#include "ZuzezCore/Data/GameplayData.h"

namespace Platform::Tweening {
class Tween;
}

namespace Miscs {

class SpeedItUpButton final : public Platform::Component, public System::IDisposable {
public:
    enum class State { Ready = 0, Shown = 1, Clicked = 2 };

    struct Params {
        int timeSpeedUpScaler = 5;
        Platform::Tweening::Ease easeShow = Platform::Tweening::Ease::OutBack;
        Platform::Tweening::Ease easeHide = Platform::Tweening::Ease::InBack;
        float durationShowUp = 0.35f;
        float durationHide = 0.25f;
    };

    SpeedItUpButton() = default;
    explicit SpeedItUpButton(Params params) : params(params) {}

    // One pass of the drawing loop of a game against bots. Throws "Player not found" when my player is
    // not in the snapshot.
    void Render(const ZuzezCore::Data::GameplayData& gameplayData, const ZuzezCore::Data::PlayerIdData& myPlayer);
    // An online game: the button never shows.
    void Block() { state = State::Clicked; }
    // The same as destroying it.
    void Dispose() override;

    State CurrentState() const { return state; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Show();
    void OnClick();
    void ThrowIfDisposed() const;
    void Animate(Platform::Vector2 to, float duration, Platform::Tweening::Ease ease);
    void Release();

    Params params;
    Platform::Vector2 standardSize{1, 1};
    bool disposed = false;
    State state = State::Ready;
    std::shared_ptr<Platform::Tweening::Tween> tween;
    System::Subscription click;
};

} // namespace Miscs

ZUZEZ_TYPE_NAME(Miscs::SpeedItUpButton, "Miscs.SpeedItUpButton");
