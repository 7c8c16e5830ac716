/*
 * Runs the frame loop and owns what lives with it: scene, back end, jobs, services and the queues
 * of waiting work. Run calls Step, then asks NextFrameIn how long the back end may wait. Scheduled
 * work gets an id in `pending`, and the passes of Step skip entries whose id is gone. Work also
 * carries the number of the frame it was added in, which keeps timers, polls and next-frame work
 * from running in that same frame.
 */
#include "Platform/Core/Engine.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <limits>
#include <mutex>
#include <thread>

#include "Common/System/Exception.h"
#include "Platform/Log/Debug.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Tasks/Task.h"

namespace Platform {

namespace {
Engine*& CurrentEngine() {
    static Engine* current = nullptr;
    return current;
}
std::uint64_t NextInstanceId() {
    static std::uint64_t last = 0;
    return ++last;
}
} // namespace

Engine::Engine()
    : instanceId(NextInstanceId()), scene(std::make_unique<Scene>(*this)), backend(std::make_shared<IEngineBackend>()) {
    // A constructor that throws runs no destructor, so the engine already running stays the
    // current one.
    if (CurrentEngine()) throw System::InvalidOperationException("An engine is running already.");
    CurrentEngine() = this;
}

Engine::~Engine() {
    try {
        shuttingDown.Raise();
    } catch (...) { Debug::LogException(std::current_exception()); }
    scene->DestroyAll();
    // Queued callbacks go before the coroutine frames do, so none is left that could resume a
    // freed frame.
    ClearWaits();
    // Coroutines still suspended on this loop can never resume: free their frames.
    Tasks::detail::DestroySuspendedFrames();
    // Destructors in those frames may have scheduled work again.
    ClearWaits();
    jobs.Clear();
    scene.reset();
    // Newest first; a lookup made while they go finds nothing cached and makes a fresh instance.
    auto dying = std::move(services);
    services.clear();
    instanceId = NextInstanceId();
    while (!dying.empty())
        dying.pop_back();
    // Drops instances that were made anew while the old services were being destroyed.
    services.clear();
    jobs.Clear();
    // Last, so that code run during the teardown can still reach the engine through Current.
    CurrentEngine() = nullptr;
}

Engine& Engine::Current() {
    if (!CurrentEngine()) throw System::InvalidOperationException("No engine is running.");
    return *CurrentEngine();
}

Engine* Engine::TryCurrent() noexcept { return CurrentEngine(); }

void Engine::SetTimeScale(float scale) {
    // Written as a negation so that NaN is refused too.
    if (!(scale >= 0)) throw System::ArgumentOutOfRangeException("Time scale must be zero or positive.");
    timeScale = scale;
}

void Engine::SetBackend(std::shared_ptr<IEngineBackend> value) {
    // Null restores the plain default back end.
    backend = value ? std::move(value) : std::make_shared<IEngineBackend>();
}

void Engine::Quit(int code) noexcept {
    quitRequested = true;
    exitCode = code;
}

void Engine::SetPaused(bool value) {
    if (paused == value) return;
    paused = value;
    scene->SendPause(value);
}

namespace {
// The idle wait of a back end without its own, and the hook of one with.
struct Waker {
    std::mutex lock;
    std::condition_variable signal;
    bool woken = false;
    std::atomic<void (*)()> hook{nullptr};
};
Waker& TheWaker() {
    static Waker waker;
    return waker;
}
} // namespace

void IEngineBackend::WaitForInput(double seconds) {
    if (!(seconds > 0)) return;
    Waker& w = TheWaker();
    std::unique_lock guard(w.lock);
    // `woken` stays set until a wait consumes it, so a wake-up that came before the wait ends it
    // at once. Several wake-ups before one wait count as one.
    w.signal.wait_for(guard, std::chrono::duration<double>(seconds), [&w] { return w.woken; });
    w.woken = false;
}

void Engine::WakeUp() noexcept {
    Waker& w = TheWaker();
    {
        // Changing the flag under the lock keeps a wake-up from slipping in between the waiter's
        // test and its sleep.
        std::lock_guard guard(w.lock);
        w.woken = true;
    }
    w.signal.notify_all();
    // Called after the lock is released, so the hook may take its time without holding up the
    // waiter.
    if (auto hook = w.hook.load(std::memory_order_acquire)) hook();
}

void Engine::SetWakeHook(void (*hook)()) noexcept { TheWaker().hook.store(hook, std::memory_order_release); }

// Polls do not keep the loop awake: most wait on news that arrives with input, a timer or a wake-up, and the
// idle wait is short enough for the rest.
bool Engine::Idle() const noexcept {
    return !lastAwake && lastSlowRate == 0 && !backend->Presented() && jobs.Pending() == 0 && nextFrame.empty() &&
           endOfFrame.empty();
}

void Engine::StayAwake(int framesPerSecond) noexcept {
    // With a target of 60, a request for 60 or more, or for zero or less, means full rate.
    // Requests for 15 and 30 in one frame leave `slowRate` at 30.
    if (framesPerSecond <= 0 || framesPerSecond >= (targetFrameRate > 0 ? targetFrameRate : 60))
        awake = true;
    else
        slowRate = std::max(slowRate, framesPerSecond);
}

double Engine::NextFrameIn() const noexcept {
    // The shortest answer this method gives. With a target of 60 and a slow rate of 20 the result
    // is max(1/60, 1/20) = 0.05 s.
    const double frame = 1.0 / (targetFrameRate > 0 ? targetFrameRate : 60);
    if (lastAwake || jobs.Pending() > 0 || !nextFrame.empty() || !endOfFrame.empty()) return frame;
    // A picture drawn while a slow animation runs is that animation's: it asks for no sooner frame.
    if (lastSlowRate > 0) return std::max(frame, 1.0 / lastSlowRate);
    if (backend->Presented()) return frame;
    // A timer due sooner than one frame still waits a whole frame, and a distant one is cut to
    // MaxIdleWait so that polls get their turn.
    return std::max(frame, std::min(SecondsToNextTimer(), MaxIdleWait));
}

double Engine::SecondsToNextTimer() const noexcept {
    double next = std::numeric_limits<double>::infinity();
    if (!realTimers.empty()) next = std::min(next, realTimers.top().due - realTime);
    // Game time is turned into real time: 2 game seconds at scale 0.5 are 4 real ones. At scale 0
    // the game clock stands still, so its timers cannot come due and the division is skipped.
    if (!gameTimers.empty() && timeScale > 0) next = std::min(next, (gameTimers.top().due - gameTime) / timeScale);
    // An overdue timer gives 0 and no timer gives infinity. A cancelled timer still on its heap
    // counts too, and at worst wakes the loop early.
    return std::max(0.0, next);
}

void Engine::Step(double realSeconds) {
    // Catches NaN as well as negative steps, so neither clock runs backwards.
    if (!(realSeconds >= 0)) realSeconds = 0;
    awake = false;
    slowRate = 0;
    // Raised before any work runs, so whatever is added during this step carries this number and
    // counts as new.
    ++frameCount;
    unscaledDeltaTime = static_cast<float>(realSeconds);
    deltaTime = static_cast<float>(realSeconds * timeScale);
    realTime += realSeconds;
    gameTime += realSeconds * timeScale;

    backend->PollInput(*this);
    scene->RunUpdate();
    jobs.Drain();
    RunTimers(gameTimers, gameTime);
    RunTimers(realTimers, realTime);
    RunNextFrame();
    RunPolls();
    try {
        // A failing listener is logged here, so the frame is still rendered and finished.
        lateUpdate.Raise();
    } catch (...) { Debug::LogException(std::current_exception()); }
    backend->Render(*this);
    RunEndOfFrame();
    scene->FreeDestroyed();
    // Kept for Idle and NextFrameIn, which are asked between frames, while the next Step starts by
    // clearing the originals.
    lastAwake = awake;
    lastSlowRate = slowRate;
}

int Engine::Run() {
    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    while (!quitRequested) {
        auto frameStart = clock::now();
        double elapsed = std::chrono::duration<double>(frameStart - last).count();
        last = frameStart;
        // A long stall (a debugger, a suspended laptop) must not become one huge step.
        Step(std::min(elapsed, 1.0 / 3.0));
        // Leaves at once instead of sitting out a wait after the last frame.
        if (quitRequested) break;
        // Counted from the start of the frame, so its own work is part of the interval: at 60
        // frames per second, 5 ms of work leaves about 11.7 ms to wait. A frame that ran over
        // gives a negative wait.
        auto next =
            frameStart + std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(NextFrameIn()));
        backend->WaitForInput(std::chrono::duration<double>(next - clock::now()).count());
    }
    return exitCode;
}

WaitId Engine::NextId() {
    WaitId id = ++lastId;
    // This set decides whether work still runs; the queues may hold entries that are no longer in
    // it.
    pending.insert(id);
    return id;
}

WaitId Engine::Schedule(TimeBase base, double delaySeconds, std::function<void()> work) {
    WaitId id = NextId();
    double now = base == TimeBase::Game ? gameTime : realTime;
    // A negative delay counts as zero, but the work still waits for a later Step than the one it
    // was scheduled in.
    Timer timer{now + std::max(0.0, delaySeconds), id, frameCount, id, std::move(work)};
    (base == TimeBase::Game ? gameTimers : realTimers).push(std::move(timer));
    return id;
}

WaitId Engine::OnNextFrame(std::function<void()> work) {
    WaitId id = NextId();
    nextFrame.push_back({frameCount, id, std::move(work)});
    return id;
}

WaitId Engine::AtEndOfFrame(std::function<void()> work) {
    WaitId id = NextId();
    endOfFrame.push_back({frameCount, id, std::move(work)});
    return id;
}

WaitId Engine::AddPoll(std::function<bool()> poll) {
    WaitId id = NextId();
    // Allocated separately, so a poll that adds another can make the vector grow without moving
    // the one being run.
    polls.push_back(std::make_unique<Poll>(Poll{frameCount, id, std::move(poll)}));
    return id;
}

// Only the id goes; the entry and what its function captured stay queued until a pass reaches
// them. An id that has already run is ignored.
void Engine::Cancel(WaitId id) noexcept { pending.erase(id); }

void Engine::RunGuarded(const std::function<void()>& work) noexcept {
    try {
        work();
    } catch (...) { Debug::LogException(std::current_exception()); }
}

void Engine::RunTimers(TimerHeap& heap, double now) {
    // A little slack so that summed frame times reach a due time they add up to.
    while (!heap.empty() && heap.top().due <= now + 1e-9) {
        // The heap's top is const, so the cast allows a move instead of a copy of the function;
        // the entry is popped right after.
        Timer timer = std::move(const_cast<Timer&>(heap.top()));
        heap.pop();
        if (!pending.contains(timer.id)) continue;
        if (timer.frame >= frameCount) {
            deferred.push_back(std::move(timer)); // scheduled this frame: runs next frame at the earliest
            continue;
        }
        // Removed before the call, so a callback that cancels its own id changes nothing.
        pending.erase(timer.id);
        RunGuarded(timer.work);
    }
    // Put back only after the loop: pushed inside it, a due timer would return to the top and the
    // loop would never end.
    for (auto& timer : deferred)
        heap.push(std::move(timer));
    deferred.clear();
}

void Engine::RunNextFrame() {
    // Work added while this runs was added in this frame, so it waits for the next.
    std::size_t count = nextFrame.size();
    for (std::size_t i = 0; i < count && !nextFrame.empty(); ++i) {
        // Entries lie in the order they were added, so the first one from this frame means that
        // the rest are new too.
        if (nextFrame.front().frame >= frameCount) break;
        FrameWork item = std::move(nextFrame.front());
        nextFrame.pop_front();
        if (!pending.erase(item.id)) continue;
        RunGuarded(item.work);
    }
}

void Engine::RunPolls() {
    std::size_t count = polls.size();
    for (std::size_t i = 0; i < count; ++i) {
        Poll* poll = polls[i].get();
        if (poll->frame >= frameCount || !pending.contains(poll->id)) continue;
        // Stays true when the poll throws, so a failing poll is logged once and removed instead of
        // failing each frame.
        bool finished = true;
        try {
            finished = poll->poll();
        } catch (...) { Debug::LogException(std::current_exception()); }
        if (finished) pending.erase(poll->id);
    }
    // Removal waits until the loop is over, which keeps the indices valid, and it also sweeps out
    // polls cancelled meanwhile.
    std::erase_if(polls, [this](const std::unique_ptr<Poll>& p) { return !pending.contains(p->id); });
}

void Engine::RunEndOfFrame() {
    // There is no frame check here, so work queued earlier in this frame runs in it; the count
    // taken up front leaves work added by these callbacks for the next.
    std::size_t count = endOfFrame.size();
    for (std::size_t i = 0; i < count && !endOfFrame.empty(); ++i) {
        FrameWork item = std::move(endOfFrame.front());
        endOfFrame.pop_front();
        if (!pending.erase(item.id)) continue;
        RunGuarded(item.work);
    }
}

void Engine::ClearWaits() noexcept {
    pending.clear();
    gameTimers = {};
    realTimers = {};
    nextFrame.clear();
    endOfFrame.clear();
    polls.clear();
}

} // namespace Platform
