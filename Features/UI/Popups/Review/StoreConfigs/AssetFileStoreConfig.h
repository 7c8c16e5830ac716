#pragma once
// The store from "store-config.txt" among the game's data files: line 1 the name, line 2 the review link.
#include <string_view>

#include "Features/UI/Popups/Review/StoreConfigs/IStoreConfig.h"

namespace Features::UI::Popups::Review::StoreConfigs {

class AssetFileStoreConfig final : public IStoreConfig {
public:
    static constexpr const char* FileName = "store-config.txt";

    // Reads the file on the next frame, as a request would complete.
    Platform::Tasks::Task<Utils::Result<StoreData>> CurrentStoreAsync() override;

    // Lines split at line feeds, each trimmed; lines after the second are ignored.
    static Utils::Result<StoreData> Parse(std::string_view text);

private:
    static Platform::Tasks::Task<Utils::Result<StoreData>> Read();
};

// Keeps the first success; errors are not kept, so the next call reads again.
class CachedStoreConfig final : public IStoreConfig {
public:
    explicit CachedStoreConfig(std::shared_ptr<IStoreConfig> origin);
    Platform::Tasks::Task<Utils::Result<StoreData>> CurrentStoreAsync() override;

private:
    struct State {
        std::shared_ptr<IStoreConfig> origin;
        std::optional<Utils::Result<StoreData>> cache;
    };
    static Platform::Tasks::Task<Utils::Result<StoreData>> Load(std::shared_ptr<State> state);
    std::shared_ptr<State> state;
};

struct StoreConfigExtensions {
    // Starts a read and forgets it; its result and errors are dropped.
    static void Prewarm(IStoreConfig& storeConfig);
};

} // namespace Features::UI::Popups::Review::StoreConfigs
