#pragma once
// A coin flow that flies nothing: it records each flight and completes it when told (or at once when
// `instant`). Cancelling completes every open flight, as the real flow's cancelled flights end quietly.
#include <vector>

#include "Platform/Tasks/Awaitables.h"
#include "Platform/Tasks/Task.h"
#include "Scripts/UI/Money/IMoneyFlow.h"

namespace TestSupport {

class FakeMoneyFlow final : public UI::Money::IMoneyFlow {
public:
    struct Flight {
        Platform::Ref<Platform::SceneObject> source, target;
        Platform::Tasks::TaskCompletionSource<void> done;
    };

    bool instant = false;
    std::vector<Flight> flights;
    int cancels = 0;

    Platform::Tasks::Task<void> SplashAndMoveFlow(Platform::Ref<Platform::SceneObject> source,
                                                  Platform::Ref<Platform::SceneObject> target) override {
        flights.push_back({std::move(source), std::move(target), {}});
        auto task = flights.back().done.GetTask();
        if (instant) flights.back().done.TrySetResult();
        return task;
    }
    Platform::Tasks::Task<void> AwaitEveryFlowComplete() override {
        auto idle = [this] { return Running() == 0; };
        co_await Platform::Tasks::WaitUntil(idle);
    }
    void CancelAllSplashes() override {
        ++cancels;
        CompleteAll();
    }

    void CompleteAll() {
        // Completing runs the awaiting code, which may start more flights.
        for (std::size_t i = 0; i < flights.size(); ++i)
            flights[i].done.TrySetResult();
    }
    int Running() const {
        int n = 0;
        for (auto& f : flights)
            n += f.done.IsCompleted() ? 0 : 1;
        return n;
    }
};

} // namespace TestSupport
