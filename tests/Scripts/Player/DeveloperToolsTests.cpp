// The table debugger and the grey-as-alpha image tool.
#include <gtest/gtest.h>

#include <filesystem>

#include "Platform/Core/Application.h"
#include "Scripts/Debuging/DebugTable.h"
#include "Scripts/Tools/Graphic/RGBToAlpha.h"
#include "Snapshots.h"
#include "TestSupport/EngineFixture.h"

using namespace FlowTests;

namespace {

// Checks the debugger component, which mirrors a table as JSON text, and the tool that writes an
// image's grey value into all its channels. The table here returns whatever its public data holds,
// so a test can change the game in place and step frames until the debugger has picked it up. The
// image tool works on files in the fixture's data folder.
class FixedTable final : public ZuzezCore::IReadonlyTable {
public:
    explicit FixedTable(ZuzezCore::Data::GameplayData data) : data(std::move(data)) {}
    ZuzezCore::Data::GameConfig GameConfig() const override { return {}; }
    ZuzezCore::Data::GameplayData GameplayData() const override { return data; }
    ZuzezCore::Data::GameplayData data;
};

class DeveloperToolsTest : public TestSupport::EngineFixture {};

SnapshotBuilder Game(int id) {
    SnapshotBuilder s;
    s.gameId = id;
    s.seats = {{{7, "Я"}, {{Suit::clubs, Rank::C6}}}, {{-1, "Аня"}, {}}};
    return s;
}

} // namespace

TEST_F(DeveloperToolsTest, DebuggerConnectsOnlyInADeveloperBuildAndFollowsTheLastTable) {
    auto first = std::make_shared<FixedTable>(Game(1).Build());
    auto second = std::make_shared<FixedTable>(Game(2).Build());
    // Taken before the calls: a developer build may add one object in spite of two calls, other
    // builds none.
    const auto objects = Engine().GetScene().ObjectCount();
    Debuging::DebugTable::CreateDebugger(first);
    Debuging::DebugTable::CreateDebugger(second);
    StepFrames(3);
    if (!Platform::Application::IsEditor()) {
        EXPECT_EQ(Engine().GetScene().ObjectCount(), objects);
        return;
    }
    EXPECT_EQ(Engine().GetScene().ObjectCount(), objects + 1);
    auto* debugger = Engine().GetScene().FindComponent<Debuging::DebugTable>();
    ASSERT_NE(debugger, nullptr);
    // The one debugger must have switched to the second table, not stayed with the first.
    EXPECT_EQ(debugger->wholeJson, second->data.ToJson());
}

TEST_F(DeveloperToolsTest, DebuggerRefreshesFromItsTableAndStopsWhenTheTableIsGone) {
    // Added by hand and not through CreateDebugger, so this test runs in any build.
    auto& debugger = Engine().GetScene().CreateObject("Table Debugger").AddComponent<Debuging::DebugTable>();
    auto table = std::make_shared<FixedTable>(Game(3).Build());
    debugger.Connect(table);
    EXPECT_EQ(debugger.wholeJson, table->data.ToJson());
    EXPECT_EQ(debugger.deck, table->data.DeckData.ToJson());
    EXPECT_EQ(debugger.players, table->data.Players.ToJson());
    EXPECT_EQ(debugger.roundId, 1);
    // Nothing announces this change, so the debugger has to read the table again by itself.
    table->data.RoundData.Index = 4;
    StepFrames(3);
    EXPECT_EQ(debugger.roundId, 4);

    std::weak_ptr<FixedTable> weak = table;
    table.reset();
    EXPECT_TRUE(weak.expired()) << "the debugger holds the table weakly";
    const auto waits = Engine().PendingWaits();
    StepFrames(3);
    // With the table gone the refresh may end its wait but must not keep adding new ones.
    EXPECT_LE(Engine().PendingWaits(), waits);
}

TEST_F(DeveloperToolsTest, GreyAsAlphaWritesTheMeanOfTheChannels) {
    auto source = Platform::Rendering::Texture::Create(2, 1);
    source->SetPixel(0, 0, {255, 0, 0, 255});
    // The mean covers the three colours, (30 + 60 + 90) / 3 = 60, and the source's alpha of 10
    // plays no part. The result goes into alpha as well.
    source->SetPixel(1, 0, {30, 60, 90, 10});
    const auto path = data.File("red.png");
    Tools::Graphic::RGBToAlpha tool(Platform::Rendering::Sprite::Whole(source), path);
    tool.Execute();
    auto written = Platform::Rendering::Texture::Load(path);
    EXPECT_EQ(written->GetPixel(0, 0), (Platform::Rendering::Pixel{85, 85, 85, 85})) << "a third of pure red";
    EXPECT_EQ(written->GetPixel(1, 0), (Platform::Rendering::Pixel{60, 60, 60, 60}));
    // Looks through the whole folder, since a leftover would have a different name from the
    // target.
    for (const auto& entry : std::filesystem::directory_iterator(data.Path()))
        EXPECT_EQ(entry.path().string().find(".tmp-"), std::string::npos) << "no temporary file left";

    // The folder does not exist and is not created, so the write fails with an IOException.
    Tools::Graphic::RGBToAlpha nowhere(Platform::Rendering::Sprite::Whole(source), data.File("missing/dir/x.png"));
    EXPECT_THROW(nowhere.Execute(), System::IOException);
}
