/*
 * Keeps one player's seat in step with what callers hand it: a context supplies name, level and
 * avatar, and later calls drive the bar, the bubble, the tint and the hand. Work that outlasts a
 * call, the timer loops and the tint jobs, holds a Ref to the view, because the seat may be
 * destroyed in between. Each timer loop also carries a generation number and ends once the view's
 * counter has moved on; both loops write the same bar. A context must be set before player data is
 * read or the tint runs.
 */
#include "Scripts/Screens/Canvas/Gameplay/TableViewPlayer/PlayerView.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>

#include <fmt/format.h>

#include "Common/System/TextForm.h"
#include "Platform/Log/Debug.h"
#include "Platform/Services/WallClock.h"
#include "Platform/Tasks/Awaitables.h"
#include "Platform/Tweening/Tweens.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "Scripts/Screens/Canvas/Gameplay/TableViewPlayer/BubbleMessageView.h"
#include "Scripts/Screens/Canvas/Gameplay/TableViewPlayer/PlayerCardHolder.h"
#include "Scripts/Tools/DataDrivenFramework/DataExtensions.h"
#include "Scripts/Tools/MainThreadDispatcher.h"
#include "Scripts/UI/Popups/EnemyProfilePopup.h"

namespace Gameplay::TableViewPlayer {

using Cards::ViewCard;

std::string ToString(const AvatarTintParams& params) {
    auto& c = params._avatarTintTargetColor;
    return fmt::format("AvatarTintParams {{ Duration = {0}, Color = RGBA({1:.3f}, {2:.3f}, {3:.3f}, {4:.3f}) }}",
                       System::ToString(params._avatarTintDuration), c.r, c.g, c.b, c.a);
}

namespace {
// The first match in the order of the children wins. No match throws, so callers never get null
// back.
Platform::UI::Text* FindText(Platform::SceneObject& root, std::string_view name) {
    for (auto* text : root.GetComponentsInChildren<Platform::UI::Text>(true))
        if (text->GameObject().Name() == name) return text;
    throw System::InvalidOperationException("Sequence contains no matching element");
}
} // namespace

// The image of crownPose is switched off because only its object is needed, as the anchor
// CrownPose() returns. The checks make a badly wired template fail at creation, since the bubble
// and card methods use their pointers without a test.
void PlayerView::Awake() {
    if (crownPose) crownPose->SetEnabled(false);
    FindTexts();
    DataBehaviourFramework::EnsureNotNull(bubbleImage);
    DataBehaviourFramework::EnsureNotNull(avatar);
    DataBehaviourFramework::EnsureNotNull(cardHolder);
    DataBehaviourFramework::EnsureNotNull(defendingHoveringImage);
    DataBehaviourFramework::EnsureNotNull(timeProgress);
    DataBehaviourFramework::EnsureNotNull(timerBackplate);
}

// The context goes in before the object is made active, so the seat does not appear with the
// previous player's data. A null context throws first and leaves the active state as it was.
void PlayerView::Activate(std::shared_ptr<const Context> value) {
    SetContext(std::move(value));
    GameObject().SetActive(true);
}

void PlayerView::DisActivate() { GameObject().SetActive(false); }

// Called from both Awake and SetContext, whichever comes first; a text already found is kept, so a
// repeated call searches for nothing.
void PlayerView::FindTexts() {
    if (!nameText) nameText = FindText(GameObject(), "TextName");
    if (!levelText) levelText = FindText(GameObject(), "TextLevel");
}

// The null check comes before any change, so a refused call keeps the old player.
void PlayerView::SetContext(std::shared_ptr<const Context> value) {
    if (!value) throw System::ArgumentNullException("Value cannot be null. (Parameter 'context')");
    // A seat given its player before it was first shown finds its texts now.
    FindTexts();
    context = std::move(value);
    const auto& player = context->PlayerInfoData;
    if (nameText) nameText->text = player.Name().String();
    // The object takes the player's name, and the error and warning messages here use that name to
    // tell seats apart.
    GameObject().SetName(player.Name().String());
    if (levelText) levelText->text = fmt::format("Урн. {0}", static_cast<std::int32_t>(player.Level()));
    if (context->AvatarLoader && avatar)
        context->AvatarLoader->LoadAvatar(Platform::RefOf(avatar), static_cast<std::int32_t>(player.ID()));
}

// The reference points into the current context, so it is good only while that context is held.
const ZuzezNet::PlayerInfoData& PlayerView::PlayerData() const {
    if (!context) throw System::NullReferenceException("Null context " + GameObject().Name());
    return context->PlayerInfoData;
}

// ---- Turn timer ----

bool PlayerView::ShowProgressBar() const { return timeProgress && timeProgress->Enabled(); }

// Bar and backplate switch together; ShowProgressBar reads the bar alone, so switching just one
// would make it misreport the pair.
void PlayerView::SetShowProgressBar(bool value) {
    if (timeProgress) timeProgress->SetEnabled(value);
    if (timerBackplate) timerBackplate->SetEnabled(value);
}

// `current` is the elapsed share of the turn: 5 s of 20 s is 0.25 and leaves the bar at 0.75. The
// clamp keeps the bar full before the start (negative share) and empty past the end.
void PlayerView::SetTime(float current) {
    if (timeProgress) timeProgress->fillAmount = std::clamp(1.f - current, 0.f, 1.f);
}

void PlayerView::RestoreTimer() {
    if (timeProgress) timeProgress->fillAmount = 1;
}

// Without a bar the fill counts as 0, which makes the CountDown loop end at its first check.
float PlayerView::TimerFill() const { return timeProgress ? timeProgress->fillAmount : 0; }

// The flag ends the running loop at its next pass, before it can write over the full bar set here.
// It stays set until the next SetTimer.
void PlayerView::StopTimer() {
    timerStopped = true;
    SetTime(0);
}

namespace {
double Seconds(Platform::Services::WallTime t) { return std::chrono::duration<double>(t.time_since_epoch()).count(); }

// The server names the start by minute and second only: the start is the moment with that minute and
// second nearest to now, in the previous, this or the next local hour.
double StartOf(int minute, int second) {
    auto& clock = Platform::Services::IWallClock::Current();
    double now = Seconds(clock.Now());
    auto local = clock.LocalNow();
    // Seconds since the local hour began, with the fraction of `now` added, so that subtracting it
    // from `now` lands on the whole hour.
    double sinceHour = local.minute * 60 + local.second + (now - std::floor(now));
    double thisHour = now - sinceHour + minute * 60 + second;
    double best = thisHour;
    for (double candidate : {thisHour - 3600, thisHour + 3600})
        if (std::abs(candidate - now) < std::abs(best - now)) best = candidate;
    return best;
}
} // namespace

// Raising the generation first retires the earlier loop even when the new data is refused below.
// It also matters after a stop: clearing timerStopped alone could let an old loop that had not yet
// seen the stop carry on.
void PlayerView::SetTimer(const ZuzezNet::Data::StartTimerForPlayerData& data) {
    ++timerGeneration;
    SetTime(0);
    timerStopped = false;
    int minute = data.StartMinute(), second = data.StartSeconds();
    std::int32_t duration = data.DurationSeconds();
    if (minute > 59 || second > 59) {
        auto error = std::make_exception_ptr(System::ArgumentOutOfRangeException(
            fmt::format("Unrepresantable start minute {0} and seconds {1}, duration {2}", minute, second, duration)));
        // Logged rather than thrown, so bad data costs the seat its countdown and leaves the
        // caller running; the bar stays full.
        Platform::Debug::LogException(error);
        return;
    }
    if (duration <= 0) return; // nothing to count down: the bar stays full
    Countdown(Platform::RefOf(this), timerGeneration, StartOf(minute, second), duration).Detach();
}

// Static, with a Ref in place of `this`, so that each pass after a frame's wait can first ask
// whether the view still exists. The fill is worked out from the wall clock each time, not summed
// up, so slow frames add no drift: start 100, period 20 and now 105 give 0.25.
Platform::Tasks::Task<void> PlayerView::Countdown(Platform::Ref<PlayerView> view, std::uint64_t generation,
                                                  double start, double period) {
    double target = start + period;
    while (true) {
        auto* self = view.Get();
        if (!self || self->timerGeneration != generation) co_return;
        double now = Seconds(Platform::Services::IWallClock::Current().Now());
        if (now > target) co_return;
        // A stop in between leaves the full bar it set.
        if (self->timerStopped) co_return;
        self->SetTime(static_cast<float>((now - start) / period));
        co_await Platform::Tasks::NextFrame();
    }
}

// ---- Countdown ----

void PlayerView::SetCountDownTimer(std::uint8_t seconds) {
    ++countdownGeneration;
    // Nothing to count: the bar empties at the first tick.
    const float step = seconds > 0 ? 1.f / static_cast<float>(seconds) : 1.f;
    CountDown(Platform::RefOf(this), countdownGeneration, step).Detach();
}

// The generation moves on before the bar is refilled, so a loop waiting in its delay returns
// without taking a step off the full bar.
void PlayerView::ResetCountDown() {
    ++countdownGeneration;
    RestoreTimer();
}

// With 4 seconds the step is 0.25: the bar goes 1, 0.75, 0.5, 0.25, 0 and the loop ends at the
// next check.
Platform::Tasks::Task<void> PlayerView::CountDown(Platform::Ref<PlayerView> view, std::uint64_t generation,
                                                  float step) {
    view->RestoreTimer();
    while (true) {
        auto* self = view.Get();
        if (!self || self->countdownGeneration != generation || !(self->TimerFill() > 0)) co_return;
        co_await Platform::Tasks::Delay(1, Platform::TimeBase::Real);
        // A second has passed, so the view and its generation are checked again before the bar is
        // touched.
        self = view.Get();
        if (!self || self->countdownGeneration != generation || !self->timeProgress) co_return;
        self->timeProgress->fillAmount = std::max(0.f, self->timeProgress->fillAmount - step);
    }
}

// ---- Bubble ----

void PlayerView::Say(std::uint8_t code) { bubbleImage->Render(BubbleMessageData(code, true)); }

// The codes 254 (defender) and 255 (everyone else) share the byte range of Say, so a phrase sent
// with either number would be the same bubble data when `passed` is true.
void PlayerView::Render(bool isDefender, bool passed) {
    bubbleImage->Render(BubbleMessageData(static_cast<std::uint8_t>(isDefender ? 254 : 255), passed));
}

// An empty phrase, not a code, stands for silence; code 0 remains usable as a phrase.
void PlayerView::HideBubble() { bubbleImage->Render(BubbleMessageData(std::nullopt, false)); }

bool PlayerView::IsSayingIPass() const { return bubbleImage->IsSayingIPass(); }

std::optional<std::uint8_t> PlayerView::CurrentSayPhrase() const { return bubbleImage->Data().SayPhrase; }

// ---- Tint ----

void PlayerView::Render(bool inGame) {
    if (!inGame) SafeTintAvatar();
}

void PlayerView::OnGameFinished() { SafeTintAvatar(); }

// The tint runs as a queued job, and an exception in it ends as a warning. The name is copied now
// because the seat may be gone when the job runs and the warning still needs it.
void PlayerView::SafeTintAvatar() {
    if (tinting) return;
    auto self = Platform::RefOf(this);
    std::string name = GameObject().Name();
    MainThreadDispatcher::AddJob([self, name] {
        try {
            // A seat destroyed meanwhile is an error here, never a read of the freed view.
            self->Tint(true);
        } catch (const std::exception& e) {
            Platform::Debug::LogWarning("Exception on tint avatar " + name + " : " + System::MessageOf(e));
        }
    });
}

// Same job as SafeTintAvatar but without the catch: an exception leaves the job and goes to
// whatever runs it.
void PlayerView::TintAvatar() {
    auto self = Platform::RefOf(this);
    MainThreadDispatcher::AddJob([self] { self->Tint(false); });
}

void PlayerView::Tint(bool) {
    // Several jobs may be queued before the first one runs, so the flag is tested here as well.
    // Nothing in this class clears it, so a view starts its tint once.
    if (tinting) return;
    // Checked before the flag is set, so a try without a context does not block a later one.
    if (!context) throw System::NullReferenceException("Context is null " + GameObject().Name());
    tinting = true;
    SetShowProgressBar(false);
    auto& image = *DataBehaviourFramework::EnsureNotNull(avatar);
    auto* graphic = &image;
    Platform::Tweening::ColorTo(image, context->AvatarTintParams._avatarTintTargetColor,
                                context->AvatarTintParams._avatarTintDuration)
        ->OnUpdate([graphic] {
            auto& c = graphic->color;
            Platform::Debug::Log(
                fmt::format("Color updates RGBA({0:.3f}, {1:.3f}, {2:.3f}, {3:.3f})", c.r, c.g, c.b, c.a));
        })
        .OnComplete([] { Platform::Debug::Log("Avatar tinting Tween completed"); });
}

void PlayerView::OpenProfile() {
    // PlayerData throws when there is no context, so the next line is reached only with one set.
    const auto& player = PlayerData();
    Popups::EnemyProfilePopup::ShowWithInfo(context->AvatarLoader, &player);
}

void PlayerView::BindOpenProfile(Platform::UI::Button& control) {
    openProfile = control.onClick.Subscribe([this] { OpenProfile(); });
}

void PlayerView::Find() {
    avatar = DataBehaviourFramework::EnsureNotNull(GameObject().GetComponentInChildren<Platform::UI::RawImage>(true));
    bubbleImage = DataBehaviourFramework::EnsureNotNull(GameObject().GetComponentInChildren<BubbleMessageView>(true));
    cardHolder = DataBehaviourFramework::EnsureNotNull(GameObject().GetComponentInChildren<PlayerCardHolder>(true));
}

// The order matters: each check makes the next one possible, as HasPlayer needs a view and
// PlayerData throws without a context.
void PlayerView::ThrowIfNull(const PlayerView* view) {
    if (!view) throw System::NullReferenceException("Player is null");
    if (!view->HasPlayer())
        throw System::NullReferenceException("Player data is null for player " + view->GameObject().Name());
    if (view->PlayerData().Name().String().empty())
        throw System::NullReferenceException("Name is null for player " + view->GameObject().Name());
}

// Writes only on a change, so callers may repeat the same value freely.
void PlayerView::TurnDefendingHighlight(bool enable) {
    if (defendingHoveringImage && defendingHoveringImage->Enabled() != enable)
        defendingHoveringImage->SetEnabled(enable);
}

void PlayerView::SetNewColorForDefendingHovering(Platform::Rendering::Color color) {
    if (defendingHoveringImage) defendingHoveringImage->color = color;
}

Platform::SceneObject& PlayerView::CrownPose() const {
    return DataBehaviourFramework::EnsureNotNull(crownPose)->GameObject();
}

Platform::SceneObject& PlayerView::AvatarTransform() const {
    return DataBehaviourFramework::EnsureNotNull(avatar)->GameObject();
}

// ---- Cards ----

void PlayerView::AddCards(float, std::vector<ViewCard*> cards) { cardHolder->AddCards(std::move(cards)); }
std::vector<ViewCard*> PlayerView::GetAllCards() { return cardHolder->GetAllCards(); }
ViewCard& PlayerView::GetCard(const ViewCard::State& state) { return cardHolder->GetCard(state, false); }
ViewCard& PlayerView::GetRandomCard() { return cardHolder->GetRandomCard(false); }
Platform::Tasks::Task<void> PlayerView::ShowStartTrump(ZuzezCore::CardData card) {
    return cardHolder->ShowTrump(card, false);
}
int PlayerView::CardCount() const { return cardHolder->CardsCount(); }

void EnemyPlayerView::Render(const ZuzezCore::Data::Player::PlayerGameplayData& playerData,
                             ViewLogic::GameplayViews::DataBased::IViewCards& viewCards) {
    // This only adds: a card the seat already owns is skipped, so rendering the same snapshot
    // again moves nothing, and a card gone from the data is not taken out here.
    for (const auto& card : playerData.Cards) {
        if (viewCards.IsOwner(card, *this)) continue;
        auto& view = viewCards.Pop(card, *this);
        // Turned face down before it joins the hand, so the opponent's card is not shown there.
        view.SetCurrentState(ViewCard::State::hidden());
        cardHolder->AddCards({&view});
    }
}

// Views added by Render are face down and show no card, so none can be matched to `card`; any of
// them may stand for it once it takes that face.
ViewCard& EnemyPlayerView::Pop(const ZuzezCore::CardData& card) {
    auto& view = cardHolder->GetRandomCard(true);
    view.SetCurrentState(ViewCard::State::Shown::From(card));
    return view;
}

void EnemyPlayerView::AddCards(float, std::vector<ViewCard*> cards) { cardHolder->AddCards(std::move(cards)); }

} // namespace Gameplay::TableViewPlayer
