/*
 * Checks the wrappers that keep a boolean or an integer under a key of the settings, and the
 * logging wrapper that can be put around them. The value lives in the shared settings rather than
 * in the wrapper, so two wrappers with one key see the same value, and a read gives the caller's
 * default while the key is absent. The logging wrapper passes an access on first and writes its
 * line afterwards. Setting a value does not save the settings to their file.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Scripts/Services/Storage/BoolStoredValue.h"
#include "Scripts/Services/Storage/IntStoredValue.h"
#include "Scripts/Services/Storage/LogStoredValue.h"
#include "TestSupport/EngineFixture.h"

using namespace Services::Storage;
using Platform::Storage::Settings;

namespace {
class StoredValueTest : public TestSupport::EngineFixture {
protected:
    std::vector<std::string> Info() { return log.Lines(Platform::LogLevel::Info); }
};

// Records the order of reads and writes against the log lines written after them.
class Spy final : public IStoredValue<bool> {
public:
    // The spy owns neither pointer, so the log capture and the list must outlive it.
    Spy(Platform::ScopedLogCapture* log, std::vector<std::string>* order) : log(log), order(order) {}
    bool HasValue() override { return Note("read"), true; }
    bool ValueOr(bool) override { return Note("read"), true; }
    void Set(bool) override { Note("write"); }

private:
    // The number after the sign is the count of log lines at the moment of access. With five lines
    // written, a read that comes before its own log line is noted as read@5; one that came after
    // it would be read@6.
    void Note(const char* what) { order->push_back(std::string(what) + "@" + std::to_string(log->Lines().size())); }
    Platform::ScopedLogCapture* log;
    std::vector<std::string>* order;
};
} // namespace

TEST_F(StoredValueTest, FreshInstallHasNoValueAndReadsTheDefault) {
    BoolStoredValue flag("search_transferability");
    IntStoredValue count("search_player_count");
    EXPECT_FALSE(flag.HasValue());
    EXPECT_FALSE(count.HasValue());
    EXPECT_TRUE(flag.ValueOr(true));
    EXPECT_EQ(count.ValueOr(3), 3);
}

TEST_F(StoredValueTest, BooleansAreStoredAsOneOrZeroAndOtherIntegersReadFalse) {
    BoolStoredValue flag("search_attack_one");
    flag.Set(true);
    EXPECT_EQ(Settings::Instance().GetInt("search_attack_one"), 1);
    EXPECT_TRUE(flag.ValueOr(false));
    flag.Set(false);
    EXPECT_EQ(Settings::Instance().GetInt("search_attack_one"), 0);
    Settings::Instance().SetInt("search_attack_one", 2);
    // A stored 2 reads as false although the default is true: the default counts only when the key
    // is absent.
    EXPECT_FALSE(flag.ValueOr(true));
    EXPECT_TRUE(BoolStoredValue("search_attack_one").HasValue()); // a second holder shares the setting
}

TEST_F(StoredValueTest, ZeroIsAStoredIntegerNotAnAbsentOne) {
    IntStoredValue bet("search_bet");
    bet.Set(0);
    EXPECT_TRUE(bet.HasValue());
    // Getting 0 back instead of 7 shows that the presence of the key decides, not the value under
    // it.
    EXPECT_EQ(bet.ValueOr(7), 0);
    bet.Set(-1500000);
    EXPECT_EQ(IntStoredValue("search_bet").ValueOr(7), -1500000);
}

TEST_F(StoredValueTest, LogLinesFollowEachAccess) {
    auto flag = std::make_shared<BoolStoredValue>("search_attack_one");
    // Written before the logging wrapper is put on, so this write has no line in the expected
    // list.
    flag->Set(true);
    auto logged = StoredValueExtensions::WithLog(flag, "AttackOne");
    EXPECT_TRUE(logged->ValueOr(false));
    EXPECT_TRUE(logged->HasValue());
    auto bet = StoredValueExtensions::WithLog(std::make_shared<IntStoredValue>("search_bet"), "Bet");
    bet->Set(1000000);
    EXPECT_EQ(bet->ValueOr(5), 1000000);
    EXPECT_EQ(Info(),
              (std::vector<std::string>{"StoredValue AttackOne: ValueOr - True when default is False",
                                        "StoredValue AttackOne: HasValue - True", "StoredValue Bet: Set - 1000000",
                                        "StoredValue Bet: ValueOr - 1000000 when default is 5"}));
}

TEST_F(StoredValueTest, LoggingWrapperWritesBeforeItLogsAndReadsBeforeItLogs) {
    std::vector<std::string> order;
    auto logged = StoredValueExtensions::WithLog(std::make_shared<Spy>(&log, &order), "Transferability");
    // The log may already hold lines, so the expected counts are taken relative to this one.
    std::size_t start = log.Lines().size();
    logged->Set(true);
    logged->HasValue();
    (void)logged->ValueOr(false);
    auto at = [start](std::size_t n) { return std::to_string(start + n); };
    // The write sees no new line, the first read sees the write's line and the second read sees
    // two.
    EXPECT_EQ(order, (std::vector<std::string>{"write@" + at(0), "read@" + at(1), "read@" + at(2)}));
    EXPECT_EQ(log.Lines().size(), start + 3);
}

TEST_F(StoredValueTest, StoredValuesNeverSaveTheStore) {
    IntStoredValue count("search_player_count");
    count.Set(4);
    // A second Settings on the same path sees what the file holds, not the values the shared
    // instance has in memory.
    Settings reopened(Settings::Instance().Path());
    EXPECT_FALSE(reopened.HasKey("search_player_count"));
}
