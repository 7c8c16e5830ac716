/*
 * Runs a small data type through the view and presenter framework and records each hook call in a
 * list of strings. Render stores the data and passes it to ApplyRender, Rerender repeats that with
 * the stored data, and Dispose calls the hook before the object goes. A presenter does the first
 * render itself and passes its own Dispose on to the view. Commands and integer vectors are
 * checked as plain values without an engine.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/System/Exception.h"
#include "Scripts/Tools/DataDrivenFramework/Command/CommandWith.h"
#include "Scripts/Tools/DataDrivenFramework/Data/Vector2IntJson.h"
#include "Scripts/Tools/DataDrivenFramework/Presenter.h"
#include "Scripts/Tools/DataDrivenFramework/ViewBehaviour.h"
#include "TestSupport/EngineFixture.h"

using namespace DataBehaviourFramework;

namespace {

struct Bubble : IData {
    std::string phrase = "(none)";
    std::string ToJson() const override { return "{\"phrase\":\"" + phrase + "\"}"; }
    // Ignores the text and returns a copy of this object, which is enough as no test here parses
    // JSON.
    std::shared_ptr<IData> FromJson(const std::string&) const override { return std::make_shared<Bubble>(*this); }
};

class BubbleView : public ViewBehaviour<Bubble> {
public:
    explicit BubbleView(std::vector<std::string>* log) : log(log) {}

protected:
    void ApplyRender(const Bubble& data) override { log->push_back("render " + data.phrase); }
    // Records whether the object still exists, so a hook that ran too late would show up as a
    // different string.
    void OnPreDispose() override { log->push_back(GameObject().IsDestroyed() ? "pre-dispose (gone)" : "pre-dispose"); }

private:
    std::vector<std::string>* log;
};

class DataDriven : public TestSupport::EngineFixture {
protected:
    BubbleView& View() { return root->CreateChild("Bubble").AddComponent<BubbleView>(&calls); }
    std::vector<std::string> calls;
};

TEST_F(DataDriven, AViewShowsADefaultValueUntilItsFirstRender) {
    auto& view = View();
    EXPECT_EQ(view.Data().phrase, "(none)");
    Bubble hi;
    hi.phrase = "Привет";
    view.Render(hi);
    view.Rerender();
    EXPECT_EQ(calls, (std::vector<std::string>{"render Привет", "render Привет"}));
    EXPECT_EQ(view.Data().phrase, "Привет");
}

TEST_F(DataDriven, DisposeRunsThePreDisposeHookBeforeTheObjectGoes) {
    auto& view = View();
    // The handle is taken before Dispose because it can still be asked after the object is gone,
    // unlike the view reference.
    auto object = view.GameObject().Handle();
    view.Dispose();
    EXPECT_EQ(calls, (std::vector<std::string>{"pre-dispose"}));
    StepFrames(1);
    EXPECT_FALSE(object);
}

TEST_F(DataDriven, APresenterRendersItsStartValueAndDisposesItsView) {
    Bubble start;
    start.phrase = "Бито";
    EXPECT_THROW(Presenter<Bubble>(start, nullptr), System::NullReferenceException);
    auto& view = View();
    Presenter<Bubble> presenter(start, &view);
    EXPECT_EQ(presenter.View(), &view);
    EXPECT_EQ(calls, (std::vector<std::string>{"render Бито"}));
    presenter.Dispose();
    StepFrames(1);
    // Once the view is destroyed the presenter returns null instead of a dangling pointer.
    EXPECT_EQ(presenter.View(), nullptr);
}

TEST(DataDrivenValues, CommandsAndIntegerVectors) {
    int got = 0;
    Commands::CommandWith<int> command([&](int v) { got = v; });
    command.Execute(5);
    EXPECT_EQ(got, 5);
    // The check covers building and executing together, so it does not tell which of the two
    // throws.
    EXPECT_THROW(Commands::CommandWith<int>(nullptr).Execute(1), System::NullReferenceException);

    Data::Vector2IntJson v(3, -4);
    Platform::Vector2Int engine = v;
    EXPECT_EQ(engine, (Platform::Vector2Int{3, -4}));
    EXPECT_EQ(Data::Vector2IntJson(engine), v);
    EXPECT_EQ(Data::Vector2IntJson(1, 2), Data::Vector2IntJson(1, 2));
    EXPECT_NE(Data::Vector2IntJson(1, 2), Data::Vector2IntJson(2, 1));
}

} // namespace
