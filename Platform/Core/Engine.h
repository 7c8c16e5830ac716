#pragma once
// The engine owns the frame. One frame: input, components' per-frame update (creation order, by execution
// order), due waits (game- and real-time timers, next-frame waits, per-frame polls), late update (tweens),
// render, end-of-frame work, then destroyed scene objects are freed.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <queue>

#include <vector>

#include "Common/System/Event.h"
#include "Platform/Core/IdSet.h"
#include "Platform/Core/JobQueue.h"

namespace Platform {

class Engine;
class Scene;

enum class TimeBase { Game, Real };
using WaitId = std::uint64_t;

// What a platform back end adds to the frame: input before the update, drawing after it.
class IEngineBackend {
public:
    virtual ~IEngineBackend() = default;
    virtual void PollInput(Engine&) {}
    virtual void Render(Engine&) {}
    // Whether the last Render put a new picture on the screen.
    virtual bool Presented() const { return false; }
    // The idle frame loop waits here until `seconds` have passed or input arrives.
    virtual void WaitForInput(double seconds);
};

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine of this process; throws InvalidOperationException when there is none.
    static Engine& Current();
    static Engine* TryCurrent() noexcept;

    // Clocks. Game time is scaled by the time scale; real time is not.
    double Time() const noexcept { return gameTime; }
    double RealTime() const noexcept { return realTime; }
    float DeltaTime() const noexcept { return deltaTime; }
    float UnscaledDeltaTime() const noexcept { return unscaledDeltaTime; }
    float TimeScale() const noexcept { return timeScale; }
    void SetTimeScale(float scale);
    int TargetFrameRate() const noexcept { return targetFrameRate; }
    // 0 or less means the default of 60.
    void SetTargetFrameRate(int rate) noexcept { targetFrameRate = rate; }
    std::int64_t FrameCount() const noexcept { return frameCount; }

    // One frame with `realSeconds` of real time passing (tests step a virtual clock).
    void Step(double realSeconds);
    // Runs frames on the real clock until Quit(), each NextFrameIn() after the last began (input or a WakeUp
    // ends the wait sooner). Returns the exit code.
    int Run();
    // When the loop runs the next frame, in real seconds from the start of the last: a frame later while
    // anything moves at the frame rate (or a picture was drawn, a job or frame wait is pending); while only
    // slow animations move, the interval the fastest of them asks (a timer due sooner waits for that frame);
    // while nothing moves, when the next timer is due, but never later than MaxIdleWait, so polls are still
    // tested ten times a second (a thread with news for them ends the wait with WakeUp).
    double NextFrameIn() const noexcept;
    static constexpr double MaxIdleWait = 0.1;
    // Ends the idle loop's wait at once; callable from any thread.
    static void WakeUp() noexcept;
    // How a back end that waits in its own way is woken (the window pushes an event); null for none.
    static void SetWakeHook(void (*hook)()) noexcept;
    // Keeps the next frame on the frame rate (a running tween calls it every frame). A slow animation (a
    // pulse, a glow) asks for `framesPerSecond` only: while nothing asks for more, the loop draws that many.
    // 0, or a rate at or above the frame rate, is the frame rate.
    void StayAwake(int framesPerSecond = 0) noexcept;
    // True when the last frame drew nothing and nothing but polls is waiting for the next frame.
    bool Idle() const noexcept;
    // Real seconds until the earliest timer is due (infinity when there is none or game time stands still).
    double SecondsToNextTimer() const noexcept;
    void Quit(int exitCode = 0) noexcept;
    bool QuitRequested() const noexcept { return quitRequested; }
    int ExitCode() const noexcept { return exitCode; }

    // The app losing or regaining focus; components hear it through OnApplicationPause.
    void SetPaused(bool paused);
    bool Paused() const noexcept { return paused; }

    // Deferred work. Nothing runs inside the call that schedules it; a wait scheduled in frame N runs in
    // frame N+1 at the earliest. Exceptions thrown by the work are logged on the error channel.
    WaitId Schedule(TimeBase base, double delaySeconds, std::function<void()> work);
    WaitId OnNextFrame(std::function<void()> work);
    WaitId AtEndOfFrame(std::function<void()> work);
    // Tested once per frame, from the next frame on, until it returns true.
    WaitId AddPoll(std::function<bool()> poll);
    // Forgets a pending wait; unknown or finished ids are ignored.
    void Cancel(WaitId id) noexcept;
    std::size_t PendingWaits() const noexcept { return pending.size(); }

    Scene& GetScene() noexcept { return *scene; }
    // After the waits, before drawing: tweens advance here.
    System::Event<void()>& LateUpdate() noexcept { return lateUpdate; }
    // Raised first when the engine is destroyed, while its scene still exists: services tied to this engine
    // (tweens, the UI's input state) let go of it here.
    System::Event<void()>& ShuttingDown() noexcept { return shuttingDown; }

    void SetBackend(std::shared_ptr<IEngineBackend> backend);
    IEngineBackend& Backend() noexcept { return *backend; }

    // The main-thread job queue, drained in the frame right after the components' updates.
    JobQueue& Jobs() noexcept { return jobs; }

    // This engine's instance of a frame service (tweens, canvases, input state, caches), made on first use
    // and destroyed with the engine after its scene: a new engine starts clean.
    template <class T>
    T& Service();
    // The current engine's instance; InvalidOperationException when no engine runs.
    template <class T>
    static T& CurrentService() {
        return Current().Service<T>();
    }
    // The current engine's instance or, while no engine runs (drawing outside a frame), one the process keeps.
    template <class T>
    static T& CurrentServiceOrShared() {
        if (Engine* engine = TryCurrent()) return engine->Service<T>();
        static T shared;
        return shared;
    }
    // A number no other engine of this process has had.
    std::uint64_t InstanceId() const noexcept { return instanceId; }

private:
    struct ServiceSlot {
        const void* key;
        std::shared_ptr<void> instance;
    };
    template <class T>
    static const void* ServiceKey() noexcept {
        static const char key = 0;
        return &key;
    }
    struct Timer {
        double due;
        std::uint64_t seq;
        std::int64_t frame;
        WaitId id;
        std::function<void()> work;
    };
    struct TimerLater {
        bool operator()(const Timer& a, const Timer& b) const noexcept {
            return a.due != b.due ? a.due > b.due : a.seq > b.seq;
        }
    };
    struct FrameWork {
        std::int64_t frame;
        WaitId id;
        std::function<void()> work;
    };
    struct Poll {
        std::int64_t frame;
        WaitId id;
        std::function<bool()> poll;
    };
    using TimerHeap = std::priority_queue<Timer, std::vector<Timer>, TimerLater>;

    WaitId NextId();
    void RunTimers(TimerHeap& heap, double now);
    void RunNextFrame();
    void RunPolls();
    void RunEndOfFrame();
    void RunGuarded(const std::function<void()>& work) noexcept;
    void ClearWaits() noexcept;

    double gameTime = 0, realTime = 0;
    float deltaTime = 0, unscaledDeltaTime = 0, timeScale = 1;
    int targetFrameRate = 60;
    std::int64_t frameCount = 0;
    bool quitRequested = false;
    bool awake = false, lastAwake = false;
    int slowRate = 0, lastSlowRate = 0; // the highest rate slow animations asked for, 0 for none
    int exitCode = 0;
    bool paused = false;

    std::uint64_t lastId = 0;
    IdSet pending;
    TimerHeap gameTimers, realTimers;
    std::vector<Timer> deferred;
    std::deque<FrameWork> nextFrame, endOfFrame;
    std::vector<std::unique_ptr<Poll>> polls;

    std::uint64_t instanceId;
    std::vector<ServiceSlot> services;
    JobQueue jobs;
    std::unique_ptr<Scene> scene;
    System::Event<void()> lateUpdate;
    System::Event<void()> shuttingDown;
    std::shared_ptr<IEngineBackend> backend;
};

template <class T>
T& Engine::Service() {
    // One lookup per type and engine: the last answer is kept until another engine asks.
    static thread_local std::uint64_t cachedEngine = 0;
    static thread_local T* cached = nullptr;
    if (cachedEngine == instanceId) return *cached;
    const void* key = ServiceKey<T>();
    T* found = nullptr;
    for (auto& slot : services)
        if (slot.key == key) found = static_cast<T*>(slot.instance.get());
    if (!found) {
        auto made = std::make_shared<T>();
        found = made.get();
        services.push_back({key, std::move(made)});
    }
    cachedEngine = instanceId;
    cached = found;
    return *found;
}

} // namespace Platform
