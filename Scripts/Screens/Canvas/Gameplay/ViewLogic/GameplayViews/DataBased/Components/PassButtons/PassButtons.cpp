/*
 * Decides on every snapshot whether the pass button shows, and nudges the player who has waited
 * too long. HintPassButton::Render drives it: it draws the button, lets the reset rules restart
 * the waiting time, then tells the hints whether that time has run out. HintCooldown stands
 * between them and limits how often the hints are heard. The button and a reset rule share one
 * MayPassRule, which remembers its last answer.
 */
#include "Scripts/Screens/Canvas/Gameplay/ViewLogic/GameplayViews/DataBased/Components/PassButtons/PassButtons.h"

#include <limits>

#include "Platform/Core/Engine.h"
#include "Platform/Services/Haptics.h"
#include "Scripts/Screens/Canvas/Gameplay/UI/PassButtonView.h"
#include "Scripts/UI/Popups/Obsolete/PopupSettings.h"
#include "ZuzezCore/Data/Game/Players/View/PlayerViewData.h"

namespace Screens::Canvas::Gameplay::ViewLogic::GameplayViews::DataBased::Components::PassButtons {

namespace {
double Now() { return Platform::Engine::Current().Time(); }
// Reads the settings at each call, so a switch changed during the game counts from the next hint
// on.
bool Has(Popups::Setting flag) { return Popups::HasFlag(Popups::PopupSettings::Settings().Value(), flag); }
} // namespace

MayPassRule::MayPassRule(ZuzezCore::Data::PlayerIdData me, std::shared_ptr<const ValidActions> validActions)
    : me(std::move(me)), validActions(std::move(validActions)) {}

// Answers from memory while the snapshot equals the last one asked about. That holds only as long
// as validActions gives the same verdict for the same snapshot.
bool MayPassRule::operator()(const GameplayData& data) {
    if (asked && *asked == data) return answer;
    // A finished game takes no more moves, whoever lost it.
    answer = !data.IsGameEnded &&
             validActions->Pass()->IsValid(ZuzezCore::Data::Game::Players::View::PlayerViewData(me, data));
    // Stored after the answer: if the validation throws, asked and answer still belong to each
    // other.
    asked = data;
    return answer;
}

PassButton::PassButton(UI::PassButtonView& view, std::shared_ptr<const ValidActions> validActions,
                       ZuzezCore::Data::PlayerIdData playerId)
    : PassButton(view, std::make_shared<MayPassRule>(playerId, std::move(validActions)), playerId) {}

PassButton::PassButton(UI::PassButtonView& view, std::shared_ptr<MayPassRule> mayPass,
                       ZuzezCore::Data::PlayerIdData playerId)
    : view(Platform::RefOf(&view)), mayPass(std::move(mayPass)), playerId(std::move(playerId)) {}

bool PassButton::IsDefender(const GameplayData& data) const {
    return data.RoundData.Players.Defender.Id == playerId.Id;
}

void PassButton::Mode(bool isDefender) {
    view->SetCurrentMode(isDefender ? UI::PassButtonView::Mode::Defender : UI::PassButtonView::Mode::Attacker);
}

void PassButton::Render(const GameplayData& data) {
    Mode(IsDefender(data));
    view->Show((*mayPass)(data));
    // The last pass of the drawing loop: the button stays off beside the end popup, loser or not.
    if (data.IsGameEnded) view->Disable();
}

void PassButton::Show(const GameplayData& data, bool isDefender) {
    const auto& passed = data.RoundData.Players.PassedPlayers;
    bool show = std::find(passed.begin(), passed.end(), playerId) == passed.end();
    if (isDefender && data.RoundData.FieldData.IsAllCardsCovered()) show = false;
    view->Show(show);
}

// Minus infinity makes the elapsed time infinite, so the first Ready succeeds at once; otherwise a
// full delay must pass after construction.
Cooldown::Cooldown(float delay, bool readyAtStart)
    : delay(delay), previous(readyAtStart ? -std::numeric_limits<double>::infinity() : Now()) {}

// A true answer also starts the next delay, so ask once per intended action. With delay 5 and
// previous 10, time 15 is still refused; 15.1 is accepted, and the next success comes after 20.1.
bool Cooldown::Ready() {
    double now = Now();
    if (now - previous > delay) {
        previous = now;
        return true;
    }
    return false;
}

HintCooldown::HintCooldown(Cooldown cooldown, std::vector<std::shared_ptr<IHint>> hints)
    : cooldown(cooldown), hints(std::move(hints)) {}

// The cooldown is spent whether enable is true or false, so hints hear either value at most once
// per delay, and a change of enable may reach them that much later.
void HintCooldown::Perform(bool enable) {
    if (!cooldown.Ready()) return;
    for (auto& hint : hints)
        hint->Perform(enable);
}

HintPulse::HintPulse(UI::PassButtonView& view) : view(Platform::RefOf(&view)) {}
// Passes false on as well, which is how the pulse gets switched off; the one-shot hints ignore
// false.
void HintPulse::Perform(bool enable) {
    if (auto* v = view.Get()) v->Pulse(enable);
}

void HintVibration::Perform(bool enable) {
    if (enable && Has(Popups::Setting::Vibration)) Platform::Services::IHaptics::Current().LightImpact();
}

// Keeps a plain pointer, so the popup must outlive this hint.
HintNotify::HintNotify(::UI::Popups::INotifyPopup& notifyPopup) : notifyPopup(&notifyPopup) {}
void HintNotify::Perform(bool enable) {
    if (enable) notifyPopup->Notify(Text);
}

namespace Hints {
HintSound::HintSound(Platform::Audio::AudioSource& audioSource, std::shared_ptr<Platform::Audio::AudioClip> clip)
    : audioSource(Platform::RefOf(&audioSource)), clip(std::move(clip)) {}
void HintSound::Perform(bool enable) {
    if (!enable || !Has(Popups::Setting::Volume)) return;
    // The source may have been destroyed and the clip may be null; either way the hint stays
    // silent.
    if (auto* source = audioSource.Get(); source && clip) source->PlayOneShot(clip);
}
} // namespace Hints

namespace Hints::Valids {

// Compares the slots only, so changes elsewhere in the snapshot do not count. The first call
// returns true. A true answer replaces the remembered field, so asking again with the same
// snapshot gives false; do not share one instance between two askers.
bool ShouldResetHintDataNotEquals::ShouldReset(const GameplayData& data) {
    if (previousData && previousData->SlotDatas == data.RoundData.FieldData.SlotDatas) return false;
    previousData = data.RoundData.FieldData;
    return true;
}

ShouldResetHintCannotPass::ShouldResetHintCannotPass(ZuzezCore::Data::PlayerIdData myId,
                                                     std::shared_ptr<const ValidActions> validActions)
    : ShouldResetHintCannotPass(std::make_shared<MayPassRule>(std::move(myId), std::move(validActions))) {}
ShouldResetHintCannotPass::ShouldResetHintCannotPass(std::shared_ptr<MayPassRule> mayPass)
    : mayPass(std::move(mayPass)) {}
bool ShouldResetHintCannotPass::ShouldReset(const GameplayData& data) { return !(*mayPass)(data); }

ShouldResetHintHasNoCards::ShouldResetHintHasNoCards(ZuzezCore::Data::PlayerIdData playerIdData)
    : playerIdData(std::move(playerIdData)) {}
// With an empty hand there is nothing to be reminded of, so the waiting time keeps restarting.
bool ShouldResetHintHasNoCards::ShouldReset(const GameplayData& data) {
    return data.Players.WithId(playerIdData).Cards.empty();
}

ShouldResetHintOr::ShouldResetHintOr(std::vector<std::shared_ptr<IShouldResetHint>> rules)
    : validShouldPasses(std::move(rules)) {}
// Stops at the first rule that says yes, so later ones are not asked, which matters for rules that
// remember. An empty list gives false.
bool ShouldResetHintOr::ShouldReset(const GameplayData& data) {
    for (auto& rule : validShouldPasses)
        if (rule->ShouldReset(data)) return true;
    return false;
}

ShouldResetHintAnd::ShouldResetHintAnd(std::vector<std::shared_ptr<IShouldResetHint>> rules)
    : validShouldPasses(std::move(rules)) {}
// Stops at the first rule that says no; an empty list gives true.
bool ShouldResetHintAnd::ShouldReset(const GameplayData& data) {
    for (auto& rule : validShouldPasses)
        if (!rule->ShouldReset(data)) return false;
    return true;
}

} // namespace Hints::Valids

HintPassButton::HintPassButton(std::shared_ptr<PassButton> passButton, std::vector<std::shared_ptr<IHint>> hints,
                               std::shared_ptr<Hints::Valids::IShouldResetHint> reset)
    : passButton(std::move(passButton)), hints(std::move(hints)), shouldResetHintDataNotEquals(std::move(reset)) {}

void HintPassButton::Render(const GameplayData& data) {
    passButton->Render(data);
    // The reset is judged first: a pass that brings a new field (a bot's attack after a long still spell,
    // or the first pass after the trump show, which draws nothing) starts my thinking time rather than
    // reminding me at once of a wait that was never mine.
    if (shouldResetHintDataNotEquals->ShouldReset(data)) previousChange = Now();
    bool enable = Now() - previousChange > pulseDelay;
    for (auto& hint : hints)
        hint->Perform(enable);
}

// Wires the whole reminder for one player. The view, audio source and popup are borrowed, not
// owned.
std::shared_ptr<HintPassButton> HintPassButton::Make(UI::PassButtonView& view,
                                                     std::shared_ptr<const ValidActions> rules,
                                                     const ZuzezCore::Data::PlayerIdData& me,
                                                     Platform::Audio::AudioSource& audioSource,
                                                     std::shared_ptr<Platform::Audio::AudioClip> reminderClip,
                                                     ::UI::Popups::INotifyPopup& notifyPopup) {
    using namespace Hints::Valids;
    // The button and the reset rule ask the same question of the same snapshot: one answer serves both.
    auto mayPass = std::make_shared<MayPassRule>(me, std::move(rules));
    auto button = std::make_shared<PassButton>(view, mayPass, me);
    // One cooldown serves all four hints, so they fire together. Started unready, it lets nothing
    // through until more than 5 has passed on the engine clock.
    auto cooldown = std::make_shared<HintCooldown>(
        Cooldown(5, false),
        std::vector<std::shared_ptr<IHint>>{std::make_shared<HintPulse>(view), std::make_shared<HintVibration>(),
                                            std::make_shared<Hints::HintSound>(audioSource, std::move(reminderClip)),
                                            std::make_shared<HintNotify>(notifyPopup)});
    // The field comparison stands first because it remembers: behind a rule that already said yes
    // it would miss snapshots and report an old change later.
    auto reset = std::make_shared<ShouldResetHintOr>(std::vector<std::shared_ptr<IShouldResetHint>>{
        std::make_shared<ShouldResetHintDataNotEquals>(), std::make_shared<ShouldResetHintCannotPass>(mayPass),
        std::make_shared<ShouldResetHintHasNoCards>(me)});
    // Only the cooldown is handed over, so the four hints cannot be reached around it.
    return std::make_shared<HintPassButton>(std::move(button), std::vector<std::shared_ptr<IHint>>{cooldown},
                                            std::move(reset));
}

} // namespace Screens::Canvas::Gameplay::ViewLogic::GameplayViews::DataBased::Components::PassButtons
