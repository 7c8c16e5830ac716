/*
 * Runs each coin flight as a coroutine over two pools that are built on first use. A flight takes
 * its objects, registers a cancellation source, throws the coins outward, waits, moves them to the
 * target and hands everything back. The list of cancellation sources is the shared state: a flight
 * adds its entry before it first suspends and removes it as its last step, waiting callers poll
 * for an empty list, and cancelling empties it at once. Code that resumes after a wait must check
 * that the component still exists before using it.
 */
#include "Scripts/UI/Money/MoneyFlow.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "Common/System/Exception.h"
#include "Platform/Core/Random.h"
#include "Platform/Log/Debug.h"
#include "Platform/Tasks/Awaitables.h"
#include "Platform/Tweening/Tweens.h"

namespace UI::Money {

using Platform::Ref;
using Platform::SceneObject;
using Platform::Vector2;
namespace Tasks = Platform::Tasks;
namespace Tweening = Platform::Tweening;

void MoneyFlow::Dispose() { Platform::Debug::LogWarning("Ignore"); }

Tasks::Task<void> MoneyFlow::SplashAndMoveFlow(Ref<SceneObject> source, Ref<SceneObject> target) {
    // Working on copies keeps this flight's source and target out of the defaults, which
    // SplashAndMove passes on as they are.
    auto splash = _defaultSplashParams.Clone();
    splash._origin = std::move(source);
    auto move = _defaultMoveParams.Clone();
    move._target = std::move(target);
    return Flight(_defaultCount, _holdDuration, std::move(splash), std::move(move));
}

void MoneyFlow::SplashAndMove() {
    Flight(_defaultCount, _holdDuration, _defaultSplashParams, _defaultMoveParams).Detach();
}

Tasks::Task<void> MoneyFlow::AwaitEveryFlowComplete() {
    auto self = Platform::RefOf(this);
    // Holding a Ref instead of `this` lets the wait also end when the flow is destroyed meanwhile.
    auto noneRunning = [self] { return !self || self->_cancellationTokenSources.empty(); };
    co_await Tasks::WaitUntil(noneRunning);
}

void MoneyFlow::CancelAllSplashes() {
    Platform::Debug::Log("Splashes are canceled");
    // Cancelling may run callbacks; work on a list of our own.
    auto sources = std::move(_cancellationTokenSources);
    _cancellationTokenSources.clear();
    for (auto& source : sources)
        source.Cancel();
}

void MoneyFlow::Forget(const Tasks::CancellationToken& token) {
    // The list holds copies of the sources, so an entry is recognised by its token. After
    // CancelAllSplashes has taken the list there is nothing to find, and the call does nothing.
    auto it = std::find_if(_cancellationTokenSources.begin(), _cancellationTokenSources.end(),
                           [&token](const Tasks::CancellationTokenSource& s) { return s.Token() == token; });
    if (it != _cancellationTokenSources.end()) _cancellationTokenSources.erase(it);
}

SceneObject& MoneyFlow::PoolParent() const {
    auto* parent = GameObject().Parent();
    return parent ? *parent : GameObject();
}

void MoneyFlow::EnsurePools() {
    if (coinsPool) return;
    // Pooled objects live under the flow's parent; the flow outlives none of them, so they are reached only
    // through their handles.
    coinsPool = std::make_unique<CoinPool>([this] { return Platform::RefOf(&_coinTemplate(PoolParent())); },
                                           [](Ref<Coin>& coin) {
                                               if (!coin) return;
                                               coin->GameObject().SetActive(true);
                                               // A tween left from earlier use would go on moving
                                               // the coin during its new flight.
                                               Tweening::Kill(coin->GameObject());
                                           },
                                           [this](Ref<Coin>& coin) {
                                               if (!coin) return;
                                               Tweening::Kill(coin->GameObject());
                                               coin->GameObject().SetActive(false);
                                               coin->GameObject().SetWorldPosition(_hidePosition);
                                           });
    soundsPool =
        std::make_unique<SoundPool>([this] { return Platform::RefOf(&_moneySoundPlayerTemplate(PoolParent())); },
                                    [](Ref<MoneySoundPlayer>& player) {
                                        // A returned player is only faded, so its clip may still
                                        // be running when it is taken again; the hard stop ends
                                        // both clip and fade before Play.
                                        if (player) player->HardStop();
                                    },
                                    [](Ref<MoneySoundPlayer>& player) {
                                        if (player) player->Stop();
                                    });
}

namespace {

// Where the coins of one flight head: the target while it lives, else where it was last seen.
struct Destination {
    Ref<SceneObject> target;
    Vector2 lastKnown;
    Vector2 Now() {
        if (auto* t = target.Get()) lastKnown = t->WorldPosition();
        return lastKnown;
    }
};

} // namespace

Tasks::Task<void> MoneyFlow::Flight(int count, float holdDuration, SplashParams splash, MoveParams move) {
    auto self = Platform::RefOf(this);
    EnsurePools();
    // Clamped before the cast to an unsigned size below, where -1 would become a huge number.
    count = std::max(count, 0);

    auto sound = soundsPool->Get();
    std::vector<Ref<Coin>> coins;
    coins.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        auto coin = coinsPool->Get();
        while (!coin)
            coin = coinsPool->Get(); // one destroyed with its parent while it waited is left out
        coin->AttachTo(this, std::make_shared<const Coin::Context>());
        coins.push_back(std::move(coin));
    }

    // Linked to the component's destruction, so that losing the flow ends the delays below just as
    // CancelAllSplashes does.
    auto source = Tasks::CancellationTokenSource::CreateLinkedTokenSource({DestroyCancellationToken()});
    auto token = source.Token();
    _cancellationTokenSources.push_back(source);

    if (sound) sound->Play();

    auto origin = splash._origin ? splash._origin->WorldPosition() : Vector2{};
    // Seeded with the origin, so a target that is already gone sends the coins back to where they
    // burst from. It is shared because the steps of all coins read and update the same last known
    // position.
    auto destination = std::make_shared<Destination>(Destination{move._target, origin});
    destination->Now();

    for (auto& ref : coins) {
        auto& object = ref->GameObject();
        object.SetWorldPosition(origin);
        Vector2 point = Platform::Random::InsideUnitCircle();
        float length = std::sqrt(point.x * point.x + point.y * point.y);
        // Only the direction of the random point counts, as the distance is drawn separately:
        // (0.3, 0.4) has length 0.5 and gives (0.6, 0.8), which at distance 100 offsets the coin
        // by (60, 80). A point almost at the centre has no usable direction and leaves its coin at
        // the origin.
        Vector2 direction = length > 0.00001f ? Vector2{point.x / length, point.y / length} : Vector2{};
        float distance = Platform::Random::Range(splash._minDistance, splash._maxDistance);
        Tweening::Move(object, {origin.x + direction.x * distance, origin.y + direction.y * distance}, splash._duration)
            ->SetEase(splash._ease);
    }

    bool arrived = false;
    std::vector<Tweening::TweenPtr> moves;
    moves.reserve(coins.size());
    try {
        co_await Tasks::Delay(holdDuration, Platform::TimeBase::Game, token);
        if (self) {
            for (auto& ref : coins) {
                auto* coin = ref.Get();
                if (!coin) continue;
                SceneObject* object = &coin->GameObject();
                Vector2 start = object->WorldPosition();
                // The start is fixed but the end is read anew on each step, so coins follow a
                // moving target: from (0, 0) at progress 0.5, with the target now at (100, 200),
                // the coin is put at (50, 100).
                auto step = [object, start, destination](float progress) {
                    progress = std::clamp(progress, 0.f, 1.f);
                    Vector2 to = destination->Now();
                    object->SetWorldPosition(
                        {start.x + progress * (to.x - start.x), start.y + progress * (to.y - start.y)});
                };
                auto tween = Tweening::Float(0, 1, move._duration, std::move(step));
                tween->SetEase(move._ease).SetTarget(object, object->Handle().Life());
                moves.push_back(std::move(tween));
            }
            // With the default settings this wait ends 0.2 + 0.55 = 0.75 seconds of game time
            // after the burst. A cancel during either delay leaves `arrived` false, so the coins
            // return to the pool from wherever they are.
            co_await Tasks::Delay(move._duration, Platform::TimeBase::Game, token);
            arrived = true;
        }
    } catch (const System::OperationCanceledException&) {
        // A cancelled flight ends quietly.
    }

    if (!self) co_return; // the flow went with its scene object, and its pools with it
    // Land exactly where the target is before the coins go back to the pool.
    if (arrived)
        for (auto& tween : moves)
            tween->Complete();
    // Objects destroyed with their parent on the way are dropped, never pooled.
    for (auto& coin : coins)
        if (coin) coinsPool->Release(std::move(coin));
    if (sound) soundsPool->Release(std::move(sound));
    Forget(token);
}

} // namespace UI::Money
