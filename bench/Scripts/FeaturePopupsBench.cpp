// The feature popups' frame costs: with a popup open and nothing changing, a frame allocates nothing and
// rasterises no text; and the time the 21-row leaderboard takes to open with every avatar cached.
#include <benchmark/benchmark.h>

#include <memory>

#include "Features/UI/Popups/LeaderBoard/LeaderBoardPopup.h"
#include "Features/UI/Popups/RewardDaily/DailyRewardsPopup.h"
#include "Features/UI/Popups/SignIn/SignInPopup.h"
#include "Features/UI/Popups/SignUp/SignUpPopup.h"
#include "Platform/Core/Engine.h"
#include "Platform/Desktop/UiBackend.h"
#include "Platform/Rendering/Fonts.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/DefaultControls.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Scripts/Tools/MainThreadDispatcher.h"
#include "TestSupport/FakeAvatarLoader.h"
#include "TestSupport/FakeFeatures.h"
#include "TestSupport/Net/FakeNetApi.h"
#include "TestSupport/StubAuth.h"
#include "bench/Support/CountingAllocator.h"

namespace {

using namespace Platform;
namespace DC = Platform::UI::DefaultControls;
namespace Popups = Features::UI::Popups;

constexpr double Frame = 1.0 / 60;

// A menu-like screen drawn into a 1920x1080 software surface, with one feature popup of each kind built.
struct Scene {
    Engine engine;
    std::shared_ptr<LifeToken> life = std::make_shared<LifeToken>();
    TestSupport::FakeNetApi net;
    TestSupport::StubAuth auth;
    TestSupport::FakeAvatarLoader loader;
    std::shared_ptr<TestSupport::FakeDailyRewards> rewards = std::make_shared<TestSupport::FakeDailyRewards>();
    std::shared_ptr<TestSupport::FakeLeaderBoard> board = std::make_shared<TestSupport::FakeLeaderBoard>();
    Popups::RewardDaily::DailyRewardsPopup* daily;
    Popups::LeaderBoard::LeaderBoardPopup* leaderBoard;
    Popups::SignIn::SignInPopup* signIn;
    Popups::SignUp::SignUpPopup* signUp;

    Scene() {
        engine.SetBackend(std::make_shared<Desktop::HeadlessBackend>(1920, 1080));
        Platform::UI::Canvas::SetReferenceResolution({1920, 1080});
        engine.GetScene().CreateObject("Main").AddComponent<MainThreadDispatcher>();
        auto& canvas = DC::CreateCanvas(engine.GetScene(), "Canvas").GameObject();
        DC::CreateImage(canvas, "Felt", Rendering::Color::FromRgba8(22, 92, 58))
            .GameObject()
            .GetRectTransform()
            ->Stretch();
        auth.id = 1011;
        board->users = TestSupport::FakeLeaderBoard::MakeRows(1, 21);
        for (const auto& user : board->users)
            loader.pictures[user->ID()] = Rendering::Texture::Create(64, 64);

        daily = &Popups::RewardDaily::DailyRewardsPopup::Create(canvas);
        leaderBoard = &Popups::LeaderBoard::LeaderBoardPopup::Create(canvas);
        signIn = &Popups::SignIn::SignInPopup::Create(canvas);
        signUp = &Popups::SignUp::SignUpPopup::Create(canvas);
        engine.Step(Frame);
        daily->Construct(rewards, Ref<INetApi>(&net, life));
        leaderBoard->Construct(board, Ref<Services::Net::Auths::IAuth>(&auth, life), {},
                               Ref<Avatars::IAvatarStorage>(&loader, life));
        signIn->Construct(Ref<Services::Net::Auths::IAuth>(&auth, life));
    }
    void Steps(int frames) {
        for (int i = 0; i < frames; ++i)
            engine.Step(Frame);
    }
};

// Opens one popup, lets it settle, then measures idle frames.
void IdleFrameWithAnOpenPopup(benchmark::State& state) {
    Scene scene;
    switch (state.range(0)) {
    case 0:
        scene.daily->Show({}).Detach();
        break;
    case 1:
        scene.leaderBoard->Show({}).Detach();
        break;
    case 2:
        scene.signIn->ShowForResultAsync({}).Detach();
        break;
    default:
        scene.signUp->ShowForResultAsync({}).Detach();
        break;
    }
    scene.Steps(45); // the opening (30 frames) and the backdrop's fade, every text rasterised once
    long long before = BenchSupport::Allocations();
    auto rasterised = Rendering::Fonts::RasterizeCount();
    for (auto _ : state)
        scene.engine.Step(Frame);
    state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(BenchSupport::Allocations() - before) /
                                                        static_cast<double>(state.iterations()));
    state.counters["rasterised"] = static_cast<double>(Rendering::Fonts::RasterizeCount() - rasterised);
    static const char* names[] = {"daily rewards", "leaderboard", "sign-in", "sign-up"};
    state.SetLabel(names[state.range(0)]);
}
BENCHMARK(IdleFrameWithAnOpenPopup)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

// From Show to the 21 rows built (the fake board answers at once, every avatar is a cache hit); with
// range 1 also the first frame that lays them out and draws them.
void LeaderBoardOpensWith21Rows(benchmark::State& state) {
    Scene scene;
    const bool withFrame = state.range(0) == 1;
    for (auto _ : state) {
        scene.leaderBoard->Show({}).Detach();
        if (withFrame) scene.engine.Step(Frame);
        state.PauseTiming();
        scene.leaderBoard->Close(true);
        scene.engine.Step(Frame); // the old rows go at the end of this frame
        state.ResumeTiming();
    }
    state.SetLabel(withFrame ? "show + first frame" : "show");
}
BENCHMARK(LeaderBoardOpensWith21Rows)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
