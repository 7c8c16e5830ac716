#pragma once
// A seat at the card table: avatar, name and level, the online turn timer, the speech bubble, the defending
// highlight, the crown anchor and the seat's hand. Driven from outside only: rendered from every snapshot,
// timed and spoken for by the online game, tinted when its player has left the game.
#include <cstdint>
#include <optional>
#include <string>

#include "Common/System/Event.h"
#include "Common/System/TypeName.h"
#include "Framework/Context/AbstractContext.h"
#include "Platform/Rendering/Color.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Tasks/Task.h"
#include "Scripts/Avatars/IAvatarLoader.h"
#include "Scripts/Screens/Canvas/Gameplay/Cards/ViewCard.h"
#include "Scripts/Screens/Canvas/Gameplay/ViewLogic/GameplayViews/DataBased/ViewCards.h"
#include "ZuzezCore/Data/Player/PlayerGameplayData.h"
#include "ZuzezNet/Data/StartTimerForPlayerData.h"
#include "ZuzezNet/PlayerInfoData.h"

namespace Platform::UI {
class Button;
class Image;
class RawImage;
class Text;
} // namespace Platform::UI

namespace Gameplay::TableViewPlayer {

class BubbleMessageView;
class PlayerCardHolder;

// How a seat's avatar darkens when its player has left the game; one set for all seats.
struct AvatarTintParams {
    float _avatarTintDuration = 0.5f;
    Platform::Rendering::Color _avatarTintTargetColor{0, 0, 0, 0};
    bool operator==(const AvatarTintParams&) const = default;
};
std::string ToString(const AvatarTintParams& params);

class PlayerView : public Platform::Component, public ViewLogic::GameplayViews::DataBased::ICardHolderView {
public:
    using AvatarTintParams = TableViewPlayer::AvatarTintParams;

    struct Context final : Tolvix::Framework::Context::Record<Context> {
        Context(Avatars::IAvatarLoader* avatarLoader, ZuzezNet::PlayerInfoData playerInfoData,
                TableViewPlayer::AvatarTintParams avatarTintParams)
            : AvatarLoader(avatarLoader), PlayerInfoData(std::move(playerInfoData)),
              AvatarTintParams(avatarTintParams) {}
        Avatars::IAvatarLoader* AvatarLoader;
        ZuzezNet::PlayerInfoData PlayerInfoData;
        TableViewPlayer::AvatarTintParams AvatarTintParams;
        ZUZEZ_RECORD("Context", AvatarLoader, PlayerInfoData, AvatarTintParams)
    };

    // Set by the template.
    Platform::UI::Image* crownPose = nullptr;
    BubbleMessageView* bubbleImage = nullptr;
    Platform::UI::RawImage* avatar = nullptr;
    PlayerCardHolder* cardHolder = nullptr;
    Platform::UI::Image* timeProgress = nullptr;
    Platform::UI::Image* timerBackplate = nullptr;
    Platform::UI::Image* defendingHoveringImage = nullptr;

    void Activate(std::shared_ptr<const Context> context);
    void DisActivate();
    void SetContext(std::shared_ptr<const Context> context);
    // "Null context {name}" before a context was given.
    const ZuzezNet::PlayerInfoData& PlayerData() const;
    bool HasPlayer() const noexcept { return context != nullptr; }

    bool ShowProgressBar() const;
    void SetShowProgressBar(bool value);
    void SetTimer(const ZuzezNet::Data::StartTimerForPlayerData& data);
    void StopTimer();
    virtual void SetTime(float current);
    void RestoreTimer();
    float TimerFill() const;
    // The seat's own countdown: a full bar, lowered by 1/seconds each second of real time until it is empty.
    void SetCountDownTimer(std::uint8_t seconds);
    // A full bar; the countdown stops.
    void ResetCountDown();

    void Say(std::uint8_t code);
    void Render(bool isDefender, bool passed);
    void Render(bool inGame);
    void HideBubble();
    bool IsSayingIPass() const;
    std::optional<std::uint8_t> CurrentSayPhrase() const;

    void SafeTintAvatar();
    void TintAvatar();
    virtual void OnGameFinished();
    void TurnDefendingHighlight(bool enable);
    void SetNewColorForDefendingHovering(Platform::Rendering::Color color);
    // The opponent's profile popup; the control bound here calls it.
    void OpenProfile();
    void BindOpenProfile(Platform::UI::Button& control);
    Platform::SceneObject& CrownPose() const;
    Platform::SceneObject& AvatarTransform() const;

    virtual void AddCards(float transferDuration, std::vector<Cards::ViewCard*> cards);
    virtual std::vector<Cards::ViewCard*> GetAllCards();
    virtual Cards::ViewCard& GetCard(const Cards::ViewCard::State& state);
    virtual Cards::ViewCard& GetRandomCard();
    virtual Platform::Tasks::Task<void> ShowStartTrump(ZuzezCore::CardData card);
    int CardCount() const;
    virtual void Render(const ZuzezCore::Data::Player::PlayerGameplayData& playerData,
                        ViewLogic::GameplayViews::DataBased::IViewCards& viewCards) = 0;
    Cards::ViewCard& Pop(const ZuzezCore::CardData& card) override = 0;

    // Looks the avatar, the bubble and the hand up among the seat's children; a missing one is a
    // NullReferenceException.
    void Find();
    // "Player is null", "Player data is null for player {name}" or "Name is null for player {name}".
    static void ThrowIfNull(const PlayerView* view);

protected:
    // The creation hook: finds the texts and checks the parts the template sets.
    void Awake() override;

    Platform::UI::Text* nameText = nullptr;
    Platform::UI::Text* levelText = nullptr;

private:
    void FindTexts();
    void Tint(bool guarded);
    static Platform::Tasks::Task<void> Countdown(Platform::Ref<PlayerView> view, std::uint64_t generation, double start,
                                                 double period);
    static Platform::Tasks::Task<void> CountDown(Platform::Ref<PlayerView> view, std::uint64_t generation, float step);

    std::shared_ptr<const Context> context;
    System::Subscription openProfile;
    std::uint64_t timerGeneration = 0;
    std::uint64_t countdownGeneration = 0;
    bool timerStopped = true;
    bool tinting = false;
};

// An opponent's seat: its cards lie face down.
class EnemyPlayerView final : public PlayerView {
public:
    using PlayerView::Render;
    void Render(const ZuzezCore::Data::Player::PlayerGameplayData& playerData,
                ViewLogic::GameplayViews::DataBased::IViewCards& viewCards) override;
    // A random held view, turned face up as `card`.
    Cards::ViewCard& Pop(const ZuzezCore::CardData& card) override;
    void AddCards(float transferDuration, std::vector<Cards::ViewCard*> cards) override;
};

} // namespace Gameplay::TableViewPlayer

ZUZEZ_TYPE_NAME(Gameplay::TableViewPlayer::PlayerView, "Gameplay.TableViewPlayer.PlayerView");
ZUZEZ_TYPE_NAME(Gameplay::TableViewPlayer::EnemyPlayerView, "Gameplay.TableViewPlayer.EnemyPlayerView");
