/*
 * Captures console output to check the exact layout of a log entry: prefix, tag, message, one line
 * per parameter, then a blank line.
 */
#include <gtest/gtest.h>

#include "Common/System/Console.h"
#include "ZuzezCore/Logging/ConsoleLogger.h"

using namespace ZuzezCore::Logging::Logger;

namespace {
class RecordingWriter final : public System::TextWriter {
public:
    std::vector<std::string> lines;
    // Text sent through Write is dropped, so an entry counts only if it arrives by WriteLine.
    void Write(std::string_view) override {}
    void WriteLine(std::string_view text) override { lines.emplace_back(text); }
};
struct Source final : ILogTaggable {
    std::string Tag() const override { return "T"; }
};
} // namespace

TEST(ConsoleLogger, WritesOneMultiLineEntryAndStartsAfreshEachCall) {
    auto writer = std::make_shared<RecordingWriter>();
    System::Console::SetOut(writer);
    ConsoleLogger logger("P");
    Source source;
    LogParams params{{"a", "1"}, {"b", "2"}};
    logger.Log(&source, "M", &params);
    LogParams none;
    logger.Log(&source, "N", &none);
    // The writer is shared by the whole process, so it is restored before ASSERT_EQ can leave the
    // test early.
    System::Console::ResetOut();
    ASSERT_EQ(writer->lines.size(), 2u);
    EXPECT_EQ(writer->lines[0], "P\nT\nM\na: 1\nb: 2\n\n");
    EXPECT_EQ(writer->lines[1], "P\nT\nN\n\n");
}
