/*
 * Plays tweens by giving them absolute times: a frame's step adds its time to a tween's elapsed
 * time, SetTime turns that into a loop and a time within it, and Apply shows the result. A
 * sequence is a tween whose Apply sets the times of its items, so the manager leaves nested tweens
 * to it. The manager owns the running tweens and indexes them by target; list and index must
 * change together. Killing only marks a tween, and the end of the next step removes it, so
 * callbacks can make and kill tweens during a pass.
 */
#include "Platform/Tweening/Tween.h"

#include <algorithm>
#include <unordered_map>

#include "Common/System/Exception.h"
#include "Platform/Core/Engine.h"
#include "Platform/Log/Debug.h"

namespace Platform::Tweening {

// ---- Tween ----

Tween& Tween::SetLoops(int count, LoopType type) {
    // A negative count means endless and is stored as -1; 0 counts as one loop.
    loops = count < 0 ? -1 : std::max(1, count);
    loopType = type;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    delay = seconds > 0 ? seconds : 0;
    return *this;
}

Tween& Tween::SetTarget(const void* key, std::weak_ptr<LifeToken> lifeToken) {
    const void* before = targetKey;
    targetKey = key;
    // The index is keyed by target, so a running tween has to move from the old key's list to the
    // new one.
    if (registered && before != key) TweenManager::Retarget(*this, before);
    life = std::move(lifeToken);
    const auto held = life.lock();
    token = held.get();
    hasTarget = true;
    return *this;
}

float Tween::Duration(bool includeLoops) const noexcept {
    if (!includeLoops) return duration;
    if (loops < 0) return std::numeric_limits<float>::infinity();
    // The delay counts once, not per loop: delay 0.5, duration 2 and 3 loops give 6.5. Without
    // loops the delay is left out too.
    return delay + duration * static_cast<float>(loops);
}

void Tween::ApplyLoop(int loop, float inLoop) {
    // Odd yoyo loops run from end to start: with duration 2, loop 1 at 0.5 shows time 1.5.
    bool backwards = loopType == LoopType::Yoyo && loop % 2 == 1;
    Apply(backwards ? duration - inLoop : inLoop);
}

// The time includes the delay and may go back as well as forward. Handlers run in here and may
// kill the tween, which is why the flag is tested again after them.
void Tween::SetTime(double time) {
    if (killed) return;
    elapsed = time;
    // Summed frame times fall a hair short of the durations they add up to.
    constexpr double Slack = 1e-5;
    // Once started, a time inside the delay is not ignored: it becomes local time 0, so a tween
    // moved back shows its start again.
    if (time + Slack < delay && !started) return;
    if (!started) {
        started = true;
        Prepare();
        Run(&Handlers::onStart);
        if (killed) return;
    }
    double local = std::max(0.0, time - delay);
    // With duration 1 and 3 loops, a local time of 2.999995 already counts as finished. The last
    // loop is then shown at its full duration, so it lands exactly on its end and does not open a
    // loop 3.
    bool finished = loops >= 0 && local + Slack >= static_cast<double>(duration) * loops;
    int loop;
    float inLoop;
    if (finished) {
        loop = loops - 1;
        inLoop = duration;
    } else if (duration <= 0) {
        loop = 0; // an endless loop of nothing stays at its end
        inLoop = 0;
    } else {
        // With duration 2, local time 5 is loop 2 at 1. The slack can pick a loop a hair early, as
        // 3.999995 does for loop 2, so the time within it is held at 0 or above.
        loop = static_cast<int>((local + Slack) / duration);
        inLoop = static_cast<float>(std::max(0.0, local - static_cast<double>(loop) * duration));
    }
    // A long frame can pass several loops. Each one left behind is shown at its end and reports
    // its step before the next begins; the final loop reports its own below.
    while (currentLoop < loop && !killed) {
        ApplyLoop(currentLoop, duration);
        Run(&Handlers::onStepComplete);
        ++currentLoop;
        if (loopType == LoopType::Restart) Rewind();
    }
    while (currentLoop > loop && !killed) { // backwards, inside a yoyo sequence
        ApplyLoop(currentLoop, 0);
        --currentLoop;
    }
    if (killed) return;
    ApplyLoop(loop, inLoop);
    Run(&Handlers::onUpdate);
    if (killed) return;
    // The flag makes completion run once while the time stays at the end. Going back clears it, so
    // the tween can complete again.
    if (finished && !complete) {
        complete = true;
        Run(&Handlers::onStepComplete);
        if (!killed) Run(&Handlers::onComplete);
    } else if (!finished) {
        complete = false;
    }
}

void Tween::Kill(bool completeFirst) {
    if (killed) return;
    // Jumping to the end runs the update and completion handlers. An endless tween has no end to
    // jump to and is just killed.
    if (completeFirst && loops >= 0 && !complete && TargetAlive()) SetTime(Duration(true));
    // Those handlers may have killed the tween themselves, and onKill must not run twice.
    if (killed) return;
    // Set before the handlers below, so a Kill from inside them returns at once.
    killed = true;
    Killed();
    Run(&Handlers::onKill);
}

// ---- Sequence ----

void Sequence::Add(float at, const TweenPtr& tween) {
    if (!tween) throw System::ArgumentNullException("tween");
    if (tween.get() == this) throw System::InvalidOperationException("A sequence cannot contain itself.");
    if (tween->nested) throw System::InvalidOperationException("The tween is in a sequence already.");
    // The first step in the manager clears the fresh mark, so a tween must join before it has been
    // stepped there, even if it is still waiting out its delay.
    if (!tween->fresh || tween->started || tween->killed)
        throw System::InvalidOperationException("Only a tween that has not started can join a sequence.");
    if (tween->loops < 0) throw System::InvalidOperationException("A tween in a sequence cannot loop without end.");
    tween->nested = true;
    items.push_back(Item{at, tween, nullptr, -1});
    // The sequence grows to cover the whole item, delay and loops included: one added at 1 with
    // delay 0.5 and duration 2 makes it at least 3.5 long.
    duration = std::max(duration, at + tween->Duration(true));
}

Sequence& Sequence::Append(const TweenPtr& tween) {
    // Read before Add, which moves the end. Appending 2 s, then 1 s, then joining 3 s gives starts
    // 0, 2 and 2 and a duration of 5.
    float at = duration;
    Add(at, tween);
    lastInsert = at;
    return *this;
}

Sequence& Sequence::Join(const TweenPtr& tween) {
    Add(lastInsert, tween);
    return *this;
}

Sequence& Sequence::Insert(float at, const TweenPtr& tween) {
    at = std::max(0.f, at);
    Add(at, tween);
    lastInsert = at;
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    lastInsert = duration;
    duration += std::max(0.f, seconds);
    return *this;
}

// Everything moves later by the same amount, including the point where the next Join starts.
Sequence& Sequence::PrependInterval(float seconds) {
    float s = std::max(0.f, seconds);
    for (auto& item : items)
        item.start += s;
    lastInsert += s;
    duration += s;
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    // A tween joined after this starts together with the callback.
    lastInsert = duration;
    items.push_back(Item{duration, nullptr, std::move(callback), -1});
    return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> callback) {
    at = std::max(0.f, at);
    lastInsert = at;
    items.push_back(Item{at, nullptr, std::move(callback), -1});
    duration = std::max(duration, at);
    return *this;
}

void Sequence::Apply(float time) {
    // The direction decides the order of the items below: as they were added when going forward,
    // reversed when going back, so overlapping tweens are undone last to first. The order is not
    // by start time.
    bool forward = time >= position;
    auto step = [&](Item& item) {
        if (item.callback) {
            // One end of the range is open, so a callback on a frame's exact time runs once per
            // crossing. For a callback at 1, a step from 0.9 to 1 runs it and the step from 1 to
            // 1.1 does not.
            bool crossed =
                forward ? (position < item.start && item.start <= time) : (time < item.start && item.start <= position);
            if (crossed) item.callback();
            return;
        }
        Tween& t = *item.tween;
        if (forward && time < item.start) return; // not reached yet: its start values are read when it is
        float local = std::clamp(time - item.start, 0.f, t.Duration(true));
        // A negative shown time marks an item not played in this loop; going back leaves it
        // untouched. An unchanged time is skipped, so an ended item is not set again each frame.
        if (local == item.shown || (!forward && item.shown < 0)) return;
        item.shown = local;
        if (t.TargetAlive()) t.SetTime(local);
    };
    if (forward)
        for (std::size_t i = 0; i < items.size() && IsActive(); ++i)
            step(items[i]);
    else
        for (std::size_t i = items.size(); i-- > 0 && IsActive();)
            step(items[i]);
    // Stored last, since the crossing tests above need the previous position.
    position = time;
}

void Sequence::Rewind() {
    // Back to the beginning, last item first, without running callbacks; then the next loop runs them again.
    for (std::size_t i = items.size(); i-- > 0;) {
        Item& item = items[i];
        if (!item.tween) continue;
        if (item.shown > 0 && item.tween->TargetAlive()) item.tween->SetTime(0);
        item.tween->Rewind();
        // Makes the next loop set the item again even when its first time is 0.
        item.shown = -1;
    }
    // Below 0, so that a callback at 0 counts as crossed when the next loop starts.
    position = -1;
}

// Items end with their sequence, without being completed, and run their own onKill.
void Sequence::Killed() {
    for (auto& item : items)
        if (item.tween) item.tween->Kill(false);
}

// ---- TweenManager ----

namespace {

// The running tweens of one engine.
struct Manager {
    // These pointers own the tweens, while the index below holds plain ones that are valid only as
    // long as the tween is in this list.
    std::vector<TweenPtr> tweens;
    // The running tweens of each target, in the order they were made.
    std::unordered_map<const void*, std::vector<Tween*>> byTarget;
    Engine* engine = nullptr;
    System::Subscription late, shutdown;

    Manager() : engine(&Engine::Current()) {
        late = engine->LateUpdate().Subscribe([this] { Update(); });
        shutdown = engine->ShuttingDown().Subscribe([this] {
            // Dropped without callbacks: nothing they would reach is left.
            byTarget.clear();
            tweens.clear();
            late = {};
        });
    }

    void Update();

    void Index(Tween* t, const void* key) {
        if (key) byTarget[key].push_back(t);
    }
    void Unindex(Tween* t, const void* key) {
        if (!key) return;
        auto it = byTarget.find(key);
        if (it == byTarget.end()) return;
        auto& list = it->second;
        if (auto at = std::find(list.begin(), list.end(), t); at != list.end()) list.erase(at);
        // Empty lists are removed, so the index does not fill up with targets that have no tweens
        // left.
        if (list.empty()) byTarget.erase(it);
    }
    // The running tweens of `target`, held while callbacks run.
    std::vector<TweenPtr> Of(const void* target) const {
        std::vector<TweenPtr> out;
        auto it = byTarget.find(target);
        if (it == byTarget.end()) return out;
        out.reserve(it->second.size());
        for (Tween* t : it->second)
            out.push_back(t->shared_from_this());
        return out;
    }
};

// Null without an engine. Add then throws; the other callers do nothing or report no tweens.
Manager* TryM() {
    Engine* engine = Engine::TryCurrent();
    return engine ? &engine->Service<Manager>() : nullptr;
}

void Manager::Update() {
    if (tweens.empty()) return;
    const int rate = TweenManager::Step(tweens, engine->DeltaTime(), engine->UnscaledDeltaTime());
    // A negative rate means no tween is left, and nothing is asked of the engine.
    if (rate >= 0) engine->StayAwake(rate);
}

} // namespace

void TweenManager::Add(const TweenPtr& tween) {
    if (!tween) return;
    Manager* m = TryM();
    if (!m) throw System::InvalidOperationException("Tweens need a running engine.");
    // A second entry would step the tween twice a frame.
    if (tween->registered) return;
    m->tweens.push_back(tween);
    tween->registered = true;
    m->Index(tween.get(), tween->targetKey);
}

void TweenManager::Retarget(Tween& tween, const void* before) {
    Manager* m = TryM();
    if (!m) return;
    m->Unindex(&tween, before);
    m->Index(&tween, tween.targetKey);
}

void TweenManager::Update() {
    if (Manager* m = TryM()) m->Update();
}

int TweenManager::Step(std::vector<TweenPtr>& tweens, float game, float real) {
    // Tweens made by callbacks during this pass join it with no time passing; those killed are skipped and
    // taken out once it ends. The list owns every tween until then, so plain pointers are safe here.
    for (std::size_t i = 0; i < tweens.size(); ++i) {
        Tween* t = tweens[i].get();
        if (t->killed || t->nested) continue;
        if (!t->TargetAlive()) {
            t->Kill(false);
            continue;
        }
        // The first pass shows a new tween at its start, so the frame time that ran before it was
        // made is not counted.
        float dt = t->fresh ? 0.f : (t->timeBase == TimeBase::Game ? game : real);
        t->fresh = false;
        if (t->paused) continue;
        try {
            t->SetTime(t->elapsed + dt);
            // A completed tween is killed here, so its onKill follows its onComplete.
            if (t->complete && !t->killed) t->Kill(false);
        } catch (...) {
            Debug::LogException(std::current_exception());
            // A failing tween is ended, or it could throw again every frame; the others go on.
            t->Kill(false);
        }
    }
    Manager* m = TryM();
    int rate = -1; // the highest ask of those left, a full-rate one (0) above all
    std::erase_if(tweens, [m, &rate](const TweenPtr& t) {
        if (!t->killed && !t->nested) {
            // Asks of 30 and 60 give 60, but 30 and 0 give 0, and once 0 is reached it stays.
            if (rate != 0) rate = t->frameRate == 0 ? 0 : std::max<int>(rate, t->frameRate);
            return false;
        }
        // Taken out of the index while the list still owns the tween. A nested one leaves here too
        // and lives on in its sequence.
        if (t->registered && m) m->Unindex(t.get(), t->targetKey);
        t->registered = false;
        return true;
    });
    return rate;
}

int TweenManager::Kill(const void* target, bool complete) {
    Manager* m = TryM();
    if (!m || !target) return 0;
    int n = 0;
    for (auto& t : m->Of(target)) { // kill callbacks may make or kill tweens
        // A tween inside a sequence is not killed by its target; it ends with the sequence.
        if (t->killed || t->nested) continue;
        t->Kill(complete);
        ++n;
    }
    return n;
}

void TweenManager::KillAll(bool complete) {
    Manager* m = TryM();
    if (!m) return;
    // The copy keeps the tweens alive and the loop steady while handlers change the list. Tweens
    // made by those handlers are not killed.
    auto copy = m->tweens;
    for (auto& t : copy)
        if (!t->nested) t->Kill(complete);
}

std::size_t TweenManager::ActiveCount() {
    Manager* m = TryM();
    if (!m) return 0;
    std::size_t n = 0;
    // Killed and nested tweens stay listed until the next step removes them, so the count has to
    // leave them out.
    for (auto& t : m->tweens)
        if (!t->killed && !t->nested) ++n;
    return n;
}

bool TweenManager::IsTweening(const void* target) {
    Manager* m = TryM();
    if (!m || !target) return false;
    auto it = m->byTarget.find(target);
    if (it == m->byTarget.end()) return false;
    // A listed target is not proof enough, because its tweens may be killed or nested and still
    // waiting for removal.
    for (Tween* t : it->second)
        if (!t->killed && !t->nested) return true;
    return false;
}

} // namespace Platform::Tweening
