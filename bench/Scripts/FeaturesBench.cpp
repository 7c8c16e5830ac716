// The feature services' costs: parsing a 1,000-row ranking, a cached avatar, a frame with 100 avatar
// downloads waiting when no retry is due, and an idle frame with the ad stack and notifications built
// (which must allocate nothing).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <optional>

#include "Platform/Core/Engine.h"
#include "Platform/Log/Debug.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Services/AdSdk.h"
#include "Platform/Services/Notifications.h"
#include "Platform/Storage/Settings.h"
#include "Scripts/Avatars/AvatarLoader.h"
#include "Scripts/Features/LeaderBoards/NetLeaderBoard.h"
#include "Scripts/Services/Ad/AdManagerDecorators.h"
#include "Scripts/Services/Ad/SdkAdapters.h"
#include "Scripts/Services/Net/Config/NetConfigObject.h"
#include "Scripts/Services/Notification/NotificationManager.h"
#include "Scripts/Tools/MainThreadDispatcher.h"
#include "bench/Support/CountingAllocator.h"

namespace {

struct NoBots final : IBotProvider {
    std::vector<std::shared_ptr<Player::BotProfile>> GetRandomBots(int) override { return {}; }
    std::shared_ptr<Platform::Rendering::Texture> GetRandomAvatar(std::int32_t) override {
        return Platform::Rendering::Texture::Create(2, 2);
    }
};

void BM_ParseRanking1000(benchmark::State& state) {
    std::string body = "[";
    for (int i = 0; i < 1000; ++i)
        body += (i ? "," : "") + std::string("{\"Place\":") + std::to_string(i + 1) +
                ",\"ID\":" + std::to_string(100000 + i) + ",\"Name\":\"Игрок " + std::to_string(i) +
                "\",\"Level\":3,\"CoinsCount\":" + std::to_string(1000000 - i * 37) + "}";
    body += "]";
    for (auto _ : state)
        benchmark::DoNotOptimize(Features::LeaderBoards::NetLeaderBoard::Parse(body));
}
BENCHMARK(BM_ParseRanking1000)->Unit(benchmark::kMillisecond);

struct LoaderScene {
    Platform::Engine engine;
    NoBots bots;
    std::shared_ptr<NetConfigObject> config =
        std::make_shared<NetConfigObject>("ws://game", "http://127.0.0.1:9/avatar", "http://api");
    Avatars::AvatarLoader* loader;
    LoaderScene() {
        auto& main = engine.GetScene().CreateObject("Main");
        main.AddComponent<MainThreadDispatcher>();
        loader = &main.AddComponent<Avatars::AvatarLoader>([this] { return config; }, &bots);
        engine.Step(1.0 / 60);
    }
};

void BM_AvatarCacheHit(benchmark::State& state) {
    LoaderScene scene;
    scene.loader->CachedStore().Set(57, Platform::Rendering::Texture::Create(2, 2));
    Avatars::Texture got;
    Avatars::AvatarCallback callback = [&got](const Avatars::Texture& t) { got = t; };
    // The two log lines of each call go to memory, emptied now and then.
    Platform::ScopedLogCapture capture;
    std::size_t n = 0;
    for (auto _ : state) {
        scene.loader->LoadAvatar(callback, 57);
        if (++n % 4096 == 0) capture.Sink().Clear();
    }
    benchmark::DoNotOptimize(got);
}
BENCHMARK(BM_AvatarCacheHit)->Unit(benchmark::kNanosecond);

// 100 downloads to a port nobody answers on, polled every 0.1 s; frames in which no retry is due.
void BM_HundredRetryingDownloadsFrame(benchmark::State& state) {
    LoaderScene scene;
    scene.loader->avatarLoadRetryDelay = 1e9f;
    for (int id = 0; id < 100; ++id)
        scene.loader->LoadAvatar([](const Avatars::Texture&) {}, id);
    for (int i = 0; i < 30; ++i)
        scene.engine.Step(1.0 / 60);
    for (auto _ : state)
        scene.engine.Step(1.0 / 60);
}
BENCHMARK(BM_HundredRetryingDownloadsFrame)->Unit(benchmark::kMicrosecond);

// Settings in a folder of their own for the scene's life.
struct BenchSettings {
    std::string folder = (std::filesystem::temp_directory_path() / "zuzez-bench-features").string();
    BenchSettings() {
        std::filesystem::create_directories(folder);
        // Each engine opens its settings there.
        ::setenv("ZUZEZ_DATA_DIR", folder.c_str(), 1);
    }
    ~BenchSettings() {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
};

struct AdScene {
    BenchSettings settings;
    Platform::Engine engine;
    AdScene() {
        auto& main = engine.GetScene().CreateObject("Main");
        main.AddComponent<MainThreadDispatcher>();
        auto& ads = engine.GetScene().CreateObject("Ads");
        auto& sdk = Services::Ad::SdkAdManager::Create(ads);
        auto& adaptation = ads.AddComponent<Services::Ad::ScreenAdaptationAds>(&sdk);
        auto& autoLoad = ads.AddComponent<Services::Ad::AutoLoadAds>(&adaptation);
        auto& analytic = ads.AddComponent<Services::Ad::AnalyticAds>(&autoLoad);
        ads.AddComponent<Services::Ad::LogAds>(&analytic);
        auto& notes = engine.GetScene().CreateObject("Notifications").AddComponent<Notification::NotificationManager>();
        notes.retentionBackReminderDelay = {1, 0, 0, 0};
        notes.offsetNotifyNextReward = {0, 20, 0, 0};
        notes.repeatNotifyNextReward = {1, 0, 0, 0};
        engine.SetPaused(true);
        engine.SetPaused(false);
        // Past the first banner and the first loads.
        for (int i = 0; i < 240; ++i)
            engine.Step(1.0 / 60);
    }
};

void BM_IdleFrameWithAdsAndNotifications(benchmark::State& state) {
    Platform::Debug::ResetSinks();
    AdScene scene;
    long long allocations = 0, frames = 0, allocatingFrames = 0;
    for (auto _ : state) {
        const long long before = BenchSupport::Allocations();
        scene.engine.Step(1.0 / 60);
        const long long made = BenchSupport::Allocations() - before;
        allocations += made;
        allocatingFrames += made > 0;
        ++frames;
    }
    // The auto-loader wakes once a second of game time; every other frame is idle.
    state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(frames));
    state.counters["allocating frames/s"] =
        benchmark::Counter(60.0 * static_cast<double>(allocatingFrames) / static_cast<double>(frames));
}
BENCHMARK(BM_IdleFrameWithAdsAndNotifications)->Unit(benchmark::kMicrosecond);

} // namespace
