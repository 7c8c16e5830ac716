#include "Scripts/Screens/Canvas/Gameplay/Crowner.h"

#include <cmath>

#include "Platform/Core/Engine.h"
#include "Platform/Tweening/Tweens.h"
#include "Scripts/Screens/Canvas/Gameplay/TableViewPlayer/PlayerView.h"
#include "Scripts/Tools/DataDrivenFramework/DataExtensions.h"

namespace Gameplay {

void Crowner::Awake() {
    startPose = GameObject().WorldPosition();
    if (crown) crown->SetActive(false);
}

void Crowner::SetCrownTo(TableViewPlayer::PlayerView& playerView) {
    if (crown && !crown->ActiveSelf()) crown->SetActive(true);
    target = Platform::RefOf(&playerView);
}

void Crowner::Hide() {
    if (crown) crown->SetActive(false);
}

void Crowner::ResetObject() {
    Hide();
    target = {};
    GameObject().SetWorldPosition(startPose);
}

void Crowner::Update() {
    auto* seat = target.Get();
    if (!seat || !crown) return;
    auto& anchor = seat->CrownPose();
    Platform::Tweening::Kill(*crown);
    // An exponential approach: 95% of the way in `duration`, smooth at any frame rate, no allocation.
    float dt = Platform::Engine::Current().DeltaTime();
    float k = duration > 0 ? 1.f - std::exp(-3.f * dt / duration) : 1.f;
    auto from = crown->WorldPosition(), to = anchor.WorldPosition();
    float rotation = crown->WorldRotation();
    float delta = std::remainder(anchor.WorldRotation() - rotation, 360.f);
    // Within a twentieth of a pixel and of a degree the crown is there: the approach alone would move it by
    // ever smaller fractions for good, and every frame would be drawn again.
    if (Platform::Vector2::Distance(from, to) < 0.05f && std::abs(delta) < 0.05f) {
        crown->SetWorldPosition(to);
        crown->SetWorldRotation(anchor.WorldRotation());
        return;
    }
    // On its way it moves every frame: the loop keeps the full rate even while a slow pulse runs.
    Platform::Engine::Current().StayAwake();
    crown->SetWorldPosition(Platform::Vector2::Lerp(from, to, k));
    crown->SetWorldRotation(rotation + delta * k);
}

void HighlightDefendingPlayerAvatar::Init(const std::vector<TableViewPlayer::PlayerView*>& players) {
    allPlayers.clear();
    for (auto* player : players) {
        auto& view = *DataBehaviourFramework::EnsureNotNull(player);
        view.SetNewColorForDefendingHovering(hoveringColor);
        view.TurnDefendingHighlight(false);
        allPlayers.push_back(Platform::RefOf(&view));
    }
    initialized = true;
}

void HighlightDefendingPlayerAvatar::SetNewDefender(TableViewPlayer::PlayerView& playerView) {
    if (!initialized) throw System::NullReferenceException("element of type PlayerView[] is null");
    for (auto& view : allPlayers)
        if (auto* v = view.Get()) v->TurnDefendingHighlight(false);
    playerView.TurnDefendingHighlight(true);
}

} // namespace Gameplay
