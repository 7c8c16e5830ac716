#pragma once
// The pass/take button's logic: its mode and visibility from each snapshot, and the reminder around it that
// pulses, vibrates, sounds and posts "Ваш ход" when the field has stood still for more than 5 seconds while
// I could pass and still hold cards.
#include <memory>
#include <optional>
#include <vector>

#include "Platform/Audio/Audio.h"
#include "Platform/Scene/Ref.h"
#include "Scripts/UI/Popups/INotifyPopup.h"
#include "ZuzezCore/Data/GameplayData.h"
#include "ZuzezCore/Data/PlayerIdData.h"
#include "ZuzezCore/GameTable/ValidAction/ValidActions.h"

namespace Screens::Canvas::Gameplay::UI {
class PassButtonView;
}

namespace Screens::Canvas::Gameplay::ViewLogic::GameplayViews::DataBased::Components::PassButtons {

using ZuzezCore::Data::GameplayData;
using ZuzezCore::GameTable::ValidAction::ValidActions;

class IPassButton {
public:
    virtual ~IPassButton() = default;
    virtual void Render(const GameplayData& data) = 0;
};

// Whether the pass rule accepts me in a snapshot. The drawing loop asks every pass, mostly of an unchanged
// snapshot: the rule runs again only when the snapshot differs from the last one asked.
class MayPassRule {
public:
    MayPassRule(ZuzezCore::Data::PlayerIdData me, std::shared_ptr<const ValidActions> validActions);
    bool operator()(const GameplayData& data);

private:
    ZuzezCore::Data::PlayerIdData me;
    std::shared_ptr<const ValidActions> validActions;
    std::optional<GameplayData> asked;
    bool answer = false;
};

// Mode by role ("Беру" for the defender), shown exactly while the pass rule accepts me.
class PassButton final : public IPassButton {
public:
    PassButton(UI::PassButtonView& view, std::shared_ptr<const ValidActions> validActions,
               ZuzezCore::Data::PlayerIdData playerId);
    PassButton(UI::PassButtonView& view, std::shared_ptr<MayPassRule> mayPass, ZuzezCore::Data::PlayerIdData playerId);
    void Render(const GameplayData& data) override;
    bool IsDefender(const GameplayData& data) const;
    void Mode(bool isDefender);
    void Show(const GameplayData& data, bool isDefender);

private:
    Platform::Ref<UI::PassButtonView> view;
    std::shared_ptr<MayPassRule> mayPass;
    ZuzezCore::Data::PlayerIdData playerId;
};

class IHint {
public:
    virtual ~IHint() = default;
    virtual void Perform(bool enable) = 0;
};

// Ready at most once per `delay` seconds of game time.
class Cooldown {
public:
    Cooldown(float delay, bool readyAtStart);
    bool Ready();

private:
    float delay;
    double previous;
};

class HintCooldown final : public IHint {
public:
    HintCooldown(Cooldown cooldown, std::vector<std::shared_ptr<IHint>> hints);
    void Perform(bool enable) override;

private:
    Cooldown cooldown;
    std::vector<std::shared_ptr<IHint>> hints;
};

class HintPulse final : public IHint {
public:
    explicit HintPulse(UI::PassButtonView& view);
    void Perform(bool enable) override;

private:
    Platform::Ref<UI::PassButtonView> view;
};

// One light haptic impact while the Vibration setting is on.
class HintVibration final : public IHint {
public:
    void Perform(bool enable) override;
};

class HintNotify final : public IHint {
public:
    static constexpr const char* Text = "Ваш ход";
    explicit HintNotify(::UI::Popups::INotifyPopup& notifyPopup);
    void Perform(bool enable) override;

private:
    ::UI::Popups::INotifyPopup* notifyPopup;
};

namespace Hints {
// The reminder clip while the Volume setting is on.
class HintSound final : public IHint {
public:
    HintSound(Platform::Audio::AudioSource& audioSource, std::shared_ptr<Platform::Audio::AudioClip> clip);
    void Perform(bool enable) override;

private:
    Platform::Ref<Platform::Audio::AudioSource> audioSource;
    std::shared_ptr<Platform::Audio::AudioClip> clip;
};
} // namespace Hints

namespace Hints::Valids {

class IShouldResetHint {
public:
    virtual ~IShouldResetHint() = default;
    virtual bool ShouldReset(const GameplayData& data) = 0;
};

// True, remembering the field, whenever the field's slots differ from the last ones seen.
class ShouldResetHintDataNotEquals final : public IShouldResetHint {
public:
    bool ShouldReset(const GameplayData& data) override;

private:
    std::optional<ZuzezCore::Data::FieldData> previousData;
};

class ShouldResetHintCannotPass final : public IShouldResetHint {
public:
    ShouldResetHintCannotPass(ZuzezCore::Data::PlayerIdData myId, std::shared_ptr<const ValidActions> validActions);
    explicit ShouldResetHintCannotPass(std::shared_ptr<MayPassRule> mayPass);
    bool ShouldReset(const GameplayData& data) override;

private:
    std::shared_ptr<MayPassRule> mayPass;
};

// "Player not found" when my seat is not in the snapshot.
class ShouldResetHintHasNoCards final : public IShouldResetHint {
public:
    explicit ShouldResetHintHasNoCards(ZuzezCore::Data::PlayerIdData playerIdData);
    bool ShouldReset(const GameplayData& data) override;

private:
    ZuzezCore::Data::PlayerIdData playerIdData;
};

class ShouldResetHintOr final : public IShouldResetHint {
public:
    explicit ShouldResetHintOr(std::vector<std::shared_ptr<IShouldResetHint>> validShouldPasses);
    bool ShouldReset(const GameplayData& data) override;

private:
    std::vector<std::shared_ptr<IShouldResetHint>> validShouldPasses;
};

class ShouldResetHintAnd final : public IShouldResetHint {
public:
    explicit ShouldResetHintAnd(std::vector<std::shared_ptr<IShouldResetHint>> validShouldPasses);
    bool ShouldReset(const GameplayData& data) override;

private:
    std::vector<std::shared_ptr<IShouldResetHint>> validShouldPasses;
};

} // namespace Hints::Valids

// The pass button with its reminder: the timer restarts whenever the reset rule says so.
class HintPassButton final : public IPassButton {
public:
    static constexpr float pulseDelay = 5;

    HintPassButton(std::shared_ptr<PassButton> passButton, std::vector<std::shared_ptr<IHint>> hints,
                   std::shared_ptr<Hints::Valids::IShouldResetHint> shouldResetHintDataNotEquals);
    void Render(const GameplayData& data) override;

    // The assembly the game uses: the 5-second cooldown over pulse, vibration, sound and toast, reset by a
    // changed field, a refused pass or an empty hand.
    static std::shared_ptr<HintPassButton> Make(UI::PassButtonView& view, std::shared_ptr<const ValidActions> rules,
                                                const ZuzezCore::Data::PlayerIdData& me,
                                                Platform::Audio::AudioSource& audioSource,
                                                std::shared_ptr<Platform::Audio::AudioClip> reminderClip,
                                                ::UI::Popups::INotifyPopup& notifyPopup);

private:
    std::shared_ptr<PassButton> passButton;
    std::vector<std::shared_ptr<IHint>> hints;
    std::shared_ptr<Hints::Valids::IShouldResetHint> shouldResetHintDataNotEquals;
    double previousChange = 0;
};

} // namespace Screens::Canvas::Gameplay::ViewLogic::GameplayViews::DataBased::Components::PassButtons
