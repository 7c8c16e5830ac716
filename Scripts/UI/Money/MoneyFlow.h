#pragma once
// The one scene component that plays coin flights. Coins and sound players are pooled, so once the pools
// are warm a flight only takes and returns objects and makes its tweens. Every running flight has a
// cancellation source in `_cancellationTokenSources`; a screen can wait for all of them or cancel them.
// Coins are made under the flow's parent: put the flow under the topmost canvas so they fly over popups.
#include <functional>
#include <memory>
#include <vector>

#include "Framework/Nodes/INode.h"
#include "Framework/ReactiveTriggers/ReactiveTrigger.h"
#include "Platform/Pool/ObjectPool.h"
#include "Platform/Scene/Component.h"
#include "Platform/Tasks/Cancellation.h"
#include "Platform/Tweening/Ease.h"
#include "Scripts/UI/Money/Coin.h"
#include "Scripts/UI/Money/IMoneyFlow.h"
#include "Scripts/UI/Money/MoneySoundPlayer.h"

namespace UI::Money {

class MoneyFlow final : public Platform::Component, public Tolvix::Framework::Nodes::INode, public IMoneyFlow {
public:
    struct SplashParams {
        Platform::Ref<Platform::SceneObject> _origin;
        float _minDistance = 50;
        float _maxDistance = 150;
        float _duration = 0.35f;
        Platform::Tweening::Ease _ease = Platform::Tweening::Ease::OutCubic;
        SplashParams Clone() const { return *this; }
    };
    struct MoveParams {
        Platform::Ref<Platform::SceneObject> _target;
        float _duration = 0.55f;
        Platform::Tweening::Ease _ease = Platform::Tweening::Ease::InCubic;
        MoveParams Clone() const { return *this; }
    };

    std::function<Coin&(Platform::SceneObject& parent)> _coinTemplate = Coin::Create;
    std::function<MoneySoundPlayer&(Platform::SceneObject& parent)> _moneySoundPlayerTemplate =
        MoneySoundPlayer::Create;
    MoveParams _defaultMoveParams;
    SplashParams _defaultSplashParams;
    int _defaultCount = 10;
    float _holdDuration = 0.2f;
    Platform::Vector2 _hidePosition{1e10f, 1e10f};

    ZUZEZ_CONTEXTFUL_NAME("UI.Money.MoneyFlow")

    // Never raised: the flow is a scene component that outlives every node it is attached to.
    Tolvix::Framework::ReactiveTriggers::IReadonlyReactiveTrigger& Disposed() override { return _disposed; }
    bool HasContext() const override { return true; }
    // Only logs "Ignore": the flow survives any attempt to dispose it with a parent.
    void Dispose() override;

    Platform::Tasks::Task<void> SplashAndMoveFlow(Platform::Ref<Platform::SceneObject> source,
                                                  Platform::Ref<Platform::SceneObject> target) override;
    Platform::Tasks::Task<void> AwaitEveryFlowComplete() override;
    void CancelAllSplashes() override;

    // A flight with the unchanged default settings, not awaited (for controls of the scene).
    void SplashAndMove();

    std::size_t RunningFlights() const noexcept { return _cancellationTokenSources.size(); }
    // Coins made so far (pooled or flying); a warm pool makes no more.
    std::size_t CoinsMade() const noexcept { return coinsPool ? static_cast<std::size_t>(coinsPool->CountAll()) : 0; }

private:
    using CoinPool = Platform::Pool::ObjectPool<Platform::Ref<Coin>>;
    using SoundPool = Platform::Pool::ObjectPool<Platform::Ref<MoneySoundPlayer>>;

    Platform::Tasks::Task<void> Flight(int count, float holdDuration, SplashParams splash, MoveParams move);
    void EnsurePools();
    Platform::SceneObject& PoolParent() const;
    void Forget(const Platform::Tasks::CancellationToken& token);

    Tolvix::Framework::ReactiveTriggers::ReactiveTrigger _disposed;
    std::vector<Platform::Tasks::CancellationTokenSource> _cancellationTokenSources;
    std::unique_ptr<CoinPool> coinsPool;
    std::unique_ptr<SoundPool> soundsPool;
};

} // namespace UI::Money
