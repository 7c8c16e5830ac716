#pragma once
// Holds the engine's worker thread until Release (or the end of the scope): work posted meanwhile waits
// behind it, so a test sees frames go on before that work has run, without any timing.
#include <atomic>
#include <future>
#include <thread>

#include "Platform/Tasks/Background.h"

namespace TestSupport {

class HeldWorker {
public:
    HeldWorker() {
        Platform::Tasks::BackgroundWorker::Current().Post([opened = opened, held = held] {
            held->store(true);
            opened.wait();
        });
        while (!held->load())
            std::this_thread::yield();
    }
    ~HeldWorker() { Release(); }
    HeldWorker(const HeldWorker&) = delete;
    HeldWorker& operator=(const HeldWorker&) = delete;

    void Release() {
        if (released) return;
        released = true;
        gate.set_value();
    }

private:
    std::promise<void> gate;
    std::shared_future<void> opened = gate.get_future().share();
    std::shared_ptr<std::atomic<bool>> held = std::make_shared<std::atomic<bool>>(false);
    bool released = false;
};

} // namespace TestSupport
