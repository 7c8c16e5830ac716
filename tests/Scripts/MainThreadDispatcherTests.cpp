/*
 * Queues jobs on the main-thread dispatcher, steps frames and compares the order in which they
 * ran. Each job appends a name to a list shared by the fixture, so one comparison shows both what
 * ran and when. Covered are plain, delayed and end-of-frame jobs, a job that throws, and the lack
 * of an engine.
 */
#include <gtest/gtest.h>

#include "Scripts/Tools/MainThreadScheduler.h"
#include "TestSupport/EngineFixture.h"

namespace {
class Dispatcher : public TestSupport::EngineFixture {
protected:
    std::vector<std::string> order;
    // The job holds the name by value but the fixture by pointer, so it must run before the
    // fixture ends.
    std::function<void()> Mark(std::string name) {
        return [this, name] { order.push_back(name); };
    }
};
} // namespace

// C is queued while A runs, behind the waiting B, and still needs no second frame.
TEST_F(Dispatcher, JobsAddedDuringTheDrainRunInTheSameDrain) {
    MainThreadDispatcher::AddJob([this] {
        order.push_back("A");
        MainThreadDispatcher::AddJob(Mark("C"));
    });
    MainThreadDispatcher::AddJob(Mark("B"));
    MainThreadDispatcher::AddJob(nullptr); // an absent job leaves no trace
    StepFrames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(Dispatcher, AThrowingJobEndsTheDrainAndTheRestRunNextFrame) {
    MainThreadDispatcher::AddJob(Mark("A"));
    MainThreadDispatcher::AddJob([] { throw System::InvalidOperationException("job failed"); });
    MainThreadDispatcher::AddJob(Mark("B"));
    // The error is logged once and the throwing job is not retried: the second frame goes on with
    // B.
    StepFrames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"A"}));
    EXPECT_EQ(log.Lines(Platform::LogLevel::Error).size(), 1u);
    StepFrames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"A", "B"}));
}

TEST_F(Dispatcher, DelayedJobNeverRunsInsideTheCallOrItsDrain) {
    MainThreadScheduler scheduler;
    scheduler.AddJob(Mark("zero"), 0);
    EXPECT_TRUE(order.empty());
    StepFrames(1);
    EXPECT_TRUE(order.empty()); // the drain started the wait
    StepFrames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"zero"}));
}

TEST_F(Dispatcher, DelayedJobCountsGameTime) {
    // With game time stopped, five real seconds use up none of the delay, while the jobs without a
    // delay run as usual.
    Engine().SetTimeScale(0);
    MainThreadDispatcher::AddJob(Mark("delayed"), 2.0f);
    MainThreadDispatcher::AddJobOnNextFrame(Mark("end"));
    MainThreadDispatcher::AddJob(Mark("plain"));
    StepSeconds(5);
    EXPECT_EQ(order, (std::vector<std::string>{"plain", "end"}));
    // At five times the speed, 2 seconds of game time take 2 / 5 = 0.4 real seconds. Stopping one
    // frame short shows the job still waiting, and the next frame runs it.
    Engine().SetTimeScale(5);
    StepSeconds(0.4 - Frame);
    EXPECT_EQ(order.size(), 2u);
    StepFrames(1);
    EXPECT_EQ(order.back(), "delayed");
}

TEST_F(Dispatcher, EndOfFrameJobRunsAfterTheFrameIsDrawn) {
    struct Backend : Platform::IEngineBackend {
        std::vector<std::string>* order;
        void Render(Platform::Engine&) override { order->push_back("render"); }
    };
    auto backend = std::make_shared<Backend>();
    // The backend writes through a raw pointer with no initial value, so it has to be set before
    // the first frame is drawn.
    backend->order = &order;
    Engine().SetBackend(backend);
    MainThreadDispatcher::AddJobOnNextFrame(Mark("end"));
    StepFrames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"render", "end"}));
}

// The queue belongs to the engine: without one there is nowhere to put a job.
TEST(DispatcherMissing, AddingAJobWithoutAnEngineIsANullReferenceError) {
    EXPECT_THROW(MainThreadDispatcher::AddJob([] {}), System::NullReferenceException);
    EXPECT_EQ(MainThreadDispatcher::Instance(), nullptr);
}
