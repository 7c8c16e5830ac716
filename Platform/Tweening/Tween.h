#pragma once
// Tweens: a value animated over time, or a sequence of them. A tween starts in the frame it is made (its
// start values are read then) and advances from the next frame on, in the engine's late update, by game
// time (scaled) or real time. Several tweens on one target apply in the order they were made. A tween dies
// with its target; OnComplete runs when it reaches its end, OnKill whenever it ends (completed or stopped).
// Tweens are held by shared_ptr; a handle to a finished tween stays valid and inert.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "Common/System/Event.h"
#include "Platform/Core/Engine.h"
#include "Platform/Scene/Ref.h"
#include "Platform/Tweening/Ease.h"

namespace Platform::Tweening {

enum class LoopType { Restart, Yoyo };

class Sequence;

class Tween : public std::enable_shared_from_this<Tween> {
public:
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    Tween& SetEase(Ease value) {
        ease = value;
        return *this;
    }
    // `count` plays in all; -1 repeats without end.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    Tween& SetDelay(float seconds);
    Tween& SetUpdate(TimeBase base) {
        timeBase = base;
        return *this;
    }
    // Frames a second that are enough for this animation to look smooth (a slow pulse or glow): while only
    // such tweens run, the loop draws no more often than the highest of them asks. 0: the full frame rate.
    Tween& SetFrameRate(int framesPerSecond) {
        frameRate = static_cast<std::uint16_t>(std::clamp(framesPerSecond, 0, 1000));
        return *this;
    }
    int FrameRate() const noexcept { return frameRate; }
    // Dies when this object goes; `key` is what Kill(target) matches.
    Tween& SetTarget(const void* key, std::weak_ptr<LifeToken> life);
    Tween& OnStart(std::function<void()> f) { return Set(&Handlers::onStart, std::move(f)); }
    Tween& OnUpdate(std::function<void()> f) { return Set(&Handlers::onUpdate, std::move(f)); }
    Tween& OnStepComplete(std::function<void()> f) { return Set(&Handlers::onStepComplete, std::move(f)); }
    Tween& OnComplete(std::function<void()> f) { return Set(&Handlers::onComplete, std::move(f)); }
    Tween& OnKill(std::function<void()> f) { return Set(&Handlers::onKill, std::move(f)); }

    // Stops the tween where it stands, or first jumps to its end (running OnComplete) when `complete` and
    // it does not loop without end. OnKill runs either way; a second Kill does nothing.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }
    void Pause() noexcept { paused = true; }
    void Play() noexcept { paused = false; }

    bool IsActive() const noexcept { return !killed; }
    bool IsPlaying() const noexcept { return !killed && !paused && !complete; }
    bool IsComplete() const noexcept { return complete; }
    bool IsPaused() const noexcept { return paused; }
    // One loop, or all loops with the delay (infinite for endless loops).
    float Duration(bool includeLoops = true) const noexcept;
    float Elapsed() const noexcept { return static_cast<float>(elapsed); }
    int CompletedLoops() const noexcept { return currentLoop; }
    const void* TargetKey() const noexcept { return targetKey; }
    TimeBase UpdateBase() const noexcept { return timeBase; }
    // While the token is not expired it exists (tokens live and die on the main thread): no reference taken.
    bool TargetAlive() const noexcept { return !hasTarget || (!life.expired() && token->alive); }

protected:
    explicit Tween(float duration) : duration(duration > 0 ? duration : 0) {}

    // Shows the state at `time` of one loop (0..duration), yoyo already folded in.
    virtual void Apply(float time) = 0;
    // At the first start: read start values.
    virtual void Prepare() {}
    // Before a loop starts again from the beginning.
    virtual void Rewind() {}
    virtual void Killed() {}

    float duration;
    Ease ease = DefaultEase;

private:
    friend class Sequence;
    friend class TweenManager;

    // The handlers live beside the tween, made when the first is set: a tween without any (most of those a
    // frame steps) is small, and its step reads no handler.
    struct Handlers {
        std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;
    };
    Tween& Set(std::function<void()> Handlers::*slot, std::function<void()> f) {
        if (!handlers) handlers = std::make_unique<Handlers>();
        (*handlers).*slot = std::move(f);
        return *this;
    }
    // Moves to `time` since the tween began (its delay included); backwards only inside sequences.
    void SetTime(double time);
    void ApplyLoop(int loop, float inLoop);
    void Run(std::function<void()> Handlers::*slot) {
        if (handlers && (*handlers).*slot) ((*handlers).*slot)();
    }

    int loops = 1;
    LoopType loopType = LoopType::Restart;
    float delay = 0;
    double elapsed = 0;
    int currentLoop = 0;
    bool started = false, complete = false, killed = false, paused = false;
    bool fresh = true;       // made this frame: no time passes in its first update
    bool nested = false;     // owned by a sequence
    bool registered = false; // in its engine's running list (and its index by target)
    TimeBase timeBase = TimeBase::Game;
    const void* targetKey = nullptr;
    std::weak_ptr<LifeToken> life;
    const LifeToken* token = nullptr; // what `life` points at, read only while it has not expired
    bool hasTarget = false;
    std::uint16_t frameRate = 0;
    std::unique_ptr<Handlers> handlers;
};

using TweenPtr = std::shared_ptr<Tween>;

// A value of type T moved from where it is at the start to `to`.
template <class T>
class Tweener final : public Tween {
public:
    Tweener(std::function<T()> getter, std::function<void(T)> setter, T to, float duration)
        : Tween(duration), setter(std::move(setter)), from(), to(to), getter(std::move(getter)) {}

    T StartValue() const { return from; }
    T EndValue() const { return to; }

protected:
    void Prepare() override { from = getter(); }
    void Apply(float time) override {
        float k = Evaluate(ease, duration > 0 ? time / duration : 1.f);
        setter(Lerp(from, to, k));
    }

private:
    static T Lerp(const T& a, const T& b, float k) {
        if constexpr (std::is_same_v<T, int>)
            return static_cast<int>(std::lround(a + (b - a) * static_cast<double>(k)));
        else if constexpr (std::is_same_v<T, float>)
            return a + (b - a) * k;
        else
            return T::Lerp(a, b, k);
    }
    // What a step reads first, beside the tween's own state.
    std::function<void(T)> setter;
    T from, to;
    std::function<T()> getter;
};

// Tweens, intervals and callbacks laid out on one time line. Join starts a tween where the last added item
// (tween, callback or interval) starts; Append and AppendInterval add at the end.
class Sequence final : public Tween {
public:
    Sequence() : Tween(0) {}
    Sequence& Append(const TweenPtr& tween);
    Sequence& Join(const TweenPtr& tween);
    Sequence& Insert(float at, const TweenPtr& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float at, std::function<void()> callback);

protected:
    void Apply(float time) override;
    void Rewind() override;
    void Killed() override;

private:
    struct Item {
        float start;
        TweenPtr tween;                 // or
        std::function<void()> callback; // at `start`
        float shown = -1;               // the local time last applied; -1 before the first
    };
    void Add(float at, const TweenPtr& tween);
    std::vector<Item> items;
    float lastInsert = 0;
    float position = -1; // the time line position last applied; -1 before the start
};

// The running tweens of the current engine, advanced in its late update: one contiguous list stepped in
// order, and an index by target, so killing or asking after one target costs the same with ten tweens
// running or ten thousand.
class TweenManager {
public:
    static void Add(const TweenPtr& tween);
    // Kills every tween whose target key is `target`; returns how many.
    static int Kill(const void* target, bool complete = false);
    static void KillAll(bool complete = false);
    static std::size_t ActiveCount();
    // Tweens of `target` still running.
    static bool IsTweening(const void* target);
    // Advances every tween by this frame's time (the engine does this each late update).
    static void Update();
    // Advances `tweens` by the given game and real seconds and drops the finished ones. Returns the frame
    // rate the ones still running ask for (0 the full rate, as Tween::FrameRate), -1 when none runs.
    static int Step(std::vector<TweenPtr>& tweens, float game, float real);

private:
    friend class Tween;
    // A running tween changed its target key.
    static void Retarget(Tween& tween, const void* before);
};

} // namespace Platform::Tweening
