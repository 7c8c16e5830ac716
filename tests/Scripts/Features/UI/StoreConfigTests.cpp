/*
 * Checks how a store's name and link are read from a text file and how a caching wrapper treats
 * good and bad reads. The fixture points the assets folder, through an environment variable, at a
 * temporary folder where each test writes its own store-config.txt. Reads finish on a later frame,
 * so a test starts one, steps the engine and only then takes the result.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "Features/UI/Popups/Review/StoreConfigs/AssetFileStoreConfig.h"
#include "TestSupport/EngineFixture.h"

namespace {

using namespace Features::UI::Popups::Review::StoreConfigs;
using R = Utils::Result<StoreData>;

// A success gives a text that no expected error equals, so a wrong outcome fails the comparison
// with a readable message instead of dereferencing null.
std::string ErrorText(const R& r) {
    auto* e = r.As<R::Error>();
    return e ? System::MessageOf(e->Exception) : "(success)";
}

class StoreConfigTest : public TestSupport::EngineFixture {
protected:
    // The variable is process-wide, so the destructor removes it again; tests that run later would
    // otherwise look into a deleted folder.
    StoreConfigTest() { ::setenv("ZUZEZ_ASSETS_DIR", assets.Path().c_str(), 1); }
    ~StoreConfigTest() override { ::unsetenv("ZUZEZ_ASSETS_DIR"); }
    // Binary mode keeps \r\n as written. The stream is a temporary, so the file is flushed and
    // closed when the statement ends, and each call replaces the earlier text.
    void Write(const std::string& text) { std::ofstream(assets.File("store-config.txt"), std::ios::binary) << text; }
    R Read(IStoreConfig& config) {
        auto task = config.CurrentStoreAsync();
        StepFrames(2);
        return task.Result();
    }
    TestSupport::TempFolder assets;
};

TEST_F(StoreConfigTest, ParsesNameAndLink) {
    struct Case {
        std::string text;
        std::optional<StoreData> expected; // none: "Invalid store-config.txt file"
    };
    // The line break after the name decides: "Store\n" is valid with an empty link, while "Store"
    // is an error. Blanks and \r around a value are trimmed, and a third line is ignored.
    const Case cases[] = {
        {"Store\nhttps://s/review\n", StoreData{"Store", "https://s/review"}},
        {"  Store \r\nhttps://s/review\r\n", StoreData{"Store", "https://s/review"}},
        {"Store\nhttps://s/review\nthird line", StoreData{"Store", "https://s/review"}},
        {"Store\n", StoreData{"Store", ""}},
        {"Store", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        auto result = AssetFileStoreConfig::Parse(c.text);
        if (c.expected)
            EXPECT_EQ(result, R::MakeSuccess(*c.expected)) << c.text;
        else
            EXPECT_EQ(ErrorText(result), "Invalid store-config.txt file") << c.text;
    }
}

TEST_F(StoreConfigTest, ReadsTheDataFileOnTheNextFrame) {
    Write("Магазин\r\nhttps://s/review\r\n");
    AssetFileStoreConfig config;
    auto task = config.CurrentStoreAsync();
    EXPECT_FALSE(task.IsCompleted());
    StepFrames(1);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Result(), R::MakeSuccess({"Магазин", "https://s/review"}));
}

TEST_F(StoreConfigTest, MissingFileIsAnError) {
    AssetFileStoreConfig config;
    EXPECT_EQ(ErrorText(Read(config)), "Failed to load file: store-config.txt");
}

TEST_F(StoreConfigTest, CacheKeepsTheFirstSuccessAndRetriesErrors) {
    auto file = std::make_shared<AssetFileStoreConfig>();
    CachedStoreConfig cached(file);
    Write("one line");
    // The failure must not be stored, or the prewarm below would never see the corrected file.
    EXPECT_EQ(ErrorText(Read(cached)), "Invalid store-config.txt file");
    Write("Store\nhttps://s/1\n");
    StoreConfigExtensions::Prewarm(cached);
    StepFrames(2);
    // The file changes after the first success, so an answer with the first link can only come
    // from the cache.
    Write("Other\nhttps://s/2\n");
    auto again = cached.CurrentStoreAsync();
    ASSERT_TRUE(again.IsCompleted()); // from the cache, without a frame
    EXPECT_EQ(again.Result(), R::MakeSuccess({"Store", "https://s/1"}));
}

TEST_F(StoreConfigTest, ShippedFileHasANameAndAnHttpsLink) {
    ::unsetenv("ZUZEZ_ASSETS_DIR");
    AssetFileStoreConfig config;
    auto result = Read(config);
    ASSERT_TRUE(result.Is<R::Success>()) << ErrorText(result);
    const auto& data = result.As<R::Success>()->Data;
    EXPECT_FALSE(data.first.empty());
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    EXPECT_EQ(data.second.rfind("https://", 0), 0u);
}

} // namespace
