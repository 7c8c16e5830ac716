/*
 * Checks small helpers: how a Result prints and compares, how the engine logger and the console
 * writer feed the debug log, how a component's path is built, and how a plain value becomes a
 * finished task. The Result tests need no engine. The others use the engine fixture, whose log
 * capture collects the lines they compare.
 */
#include <gtest/gtest.h>

#include "Common/System/Console.h"
#include "Scripts/Tools/Logs/StaticLogger.h"
#include "Scripts/Utils/ComponentUtils.h"
#include "Scripts/Utils/EngineLogWriter.h"
#include "Scripts/Utils/EngineLogger.h"
#include "Scripts/Utils/Result.h"
#include "Scripts/Utils/TaskResultExtensions.h"
#include "TestSupport/EngineFixture.h"

using Utils::Result;

TEST(ResultRecords, PrintAsTheGameDoes) {
    auto error = std::make_exception_ptr(System::InvalidOperationException("bad"));
    EXPECT_EQ(Result<>(Result<>::Success{}).ToString(), "(Success)");
    EXPECT_EQ(Result<std::string>(Result<std::string>::Success{"abc"}).ToString(), "(Success: abc)");
    EXPECT_EQ(Result<std::string>(Result<std::string>::Success{""}).ToString(), "(Success: )");
    // A null pointer prints like the empty string above, so the text alone cannot tell the two
    // apart.
    EXPECT_EQ(Result<std::shared_ptr<std::string>>(Result<std::shared_ptr<std::string>>::Success{nullptr}).ToString(),
              "(Success: )");
    using Pair = std::pair<std::string, std::string>;
    // The pair brings its own parentheses, nested inside those of the record.
    EXPECT_EQ(Result<Pair>(Result<Pair>::Success{{"Store", "https://x"}}).ToString(), "(Success: (Store, https://x))");
    EXPECT_EQ(Result<>(Result<>::Error{error}).ToString(), "(Error: System.InvalidOperationException: bad)");
    EXPECT_EQ(Result<int>(Result<int>::Error{nullptr}).ToString(), "(Error: )");
}

TEST(ResultRecords, CompareCasesByFieldAndExceptionsByIdentity) {
    // Equal type and message, but two separate exception objects. Exception pointers compare equal
    // only when they refer to the same object, so errors holding e1 and e2 differ while two
    // holding e1 match.
    auto e1 = std::make_exception_ptr(System::Exception("same"));
    auto e2 = std::make_exception_ptr(System::Exception("same"));
    Result<> s1 = Result<>::Success{}, s2 = Result<>::Success{};
    EXPECT_EQ(s1, s2);
    EXPECT_EQ(s1.GetHashCode(), s2.GetHashCode());
    EXPECT_NE(s1, Result<>(Result<>::Error{e1}));
    EXPECT_NE(Result<>(Result<>::Error{e1}), Result<>(Result<>::Error{e2}));
    EXPECT_EQ(Result<>(Result<>::Error{e1}), Result<>(Result<>::Error{e1}));
    Result<int> i = Result<int>::Success{1};
    Result<long long> l = Result<long long>::Success{1};
    // Both hold 1, but results of different data types are never equal; the comparison still has
    // to compile.
    EXPECT_FALSE(i == l);
    EXPECT_EQ(std::optional<Result<>>(), std::optional<Result<>>());
    EXPECT_NE(std::optional<Result<>>(), std::optional<Result<>>(s1));
    // An assertion that ends the test, because the next line dereferences what As returns.
    ASSERT_TRUE(i.Is<Result<int>::Success>());
    EXPECT_EQ(i.As<Result<int>::Success>()->Data, 1);
}

class Loggers : public TestSupport::EngineFixture {};

namespace {
// The smallest possible log source; its tag becomes the "Table: " prefix of the logged lines.
struct TableSource : ZuzezCore::Logging::Logger::ILogTaggable {
    std::string Tag() const override { return "Table"; }
};
} // namespace

TEST_F(Loggers, EngineLoggerWritesOneLinePerEntry) {
    Utils::EngineLogger logger;
    TableSource table;
    ZuzezCore::Logging::Logger::LogParams params{{"a", "1"}};
    logger.Log(&table, "Dealt", &params);
    logger.Log(&table, "Dealt", nullptr);
    // Parameters follow the message as a JSON object, and a null pointer is written out as the
    // word null.
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"Table: Dealt {\"a\":\"1\"}", "Table: Dealt null"}));
    EXPECT_THROW(logger.Log(nullptr, "x", nullptr), System::NullReferenceException);
}

TEST_F(Loggers, StaticLoggerStartsEmptyAndConsoleLinesReachTheDebugLog) {
    TableSource table;
    // This entry must vanish: the complete list of lines at the end of the test does not contain
    // it.
    StaticLogger::Instance()->Log(&table, "nothing", nullptr);
    EXPECT_NE(dynamic_cast<EmptyLogger*>(StaticLogger::Instance().get()), nullptr);
    System::Console::SetOut(std::make_shared<Utils::EngineLogWriter>());
    // Text without a line end is not logged, nor is it put in front of the line that follows.
    System::Console::Write("no line end");
    System::Console::WriteLine("Start ZuzezRootNode.Initialize");
    // The console output is shared by the whole process, so it is put back before other tests can
    // write to it.
    System::Console::ResetOut();
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"Start ZuzezRootNode.Initialize"}));
}

TEST_F(Loggers, ComponentFullNameIsTheSlashSeparatedPath) {
    auto& canvas = Engine().GetScene().CreateObject("Canvas");
    auto& hand = canvas.CreateChild("Table").CreateChild("Hand");
    struct Holder : Platform::Component {};
    EXPECT_EQ(Utils::ComponentUtils::FullName(hand.AddComponent<Holder>()), "Canvas/Table/Hand");
    // An object at the top of the scene gives its bare name, with no slash.
    EXPECT_EQ(Utils::ComponentUtils::FullName(canvas.AddComponent<Holder>()), "Canvas");
}

TEST_F(Loggers, AsTaskResultIsAlreadyComplete) {
    auto task = Utils::TaskResultExtensions::AsTaskResult(5);
    // No frame has been stepped, so the task must be complete on return.
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Result(), 5);
}
