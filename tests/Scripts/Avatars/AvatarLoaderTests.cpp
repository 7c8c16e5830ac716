/*
 * Runs the avatar loader and the player's own avatar widget against a real HTTP server on the
 * loopback address. Two clocks matter: frames, delays and retries follow the virtual clock, while
 * the server answers in real time. Tests therefore wait for an answer with a condition, and step
 * seconds when a delay is what they examine. The server's request list and the log are the
 * evidence of what was sent. The upload tests add a scripted image picker and a login, whose own
 * download is always the first request on the server.
 */
#include <gtest/gtest.h>

#include "Common/System/Convert.h"
#include "Framework/Context/EmptyContext.h"
#include "Framework/Nodes/Node.h"
#include "Platform/Net/NetOptions.h"
#include "Platform/Rendering/ImageConversion.h"
#include "Platform/Services/ImagePicker.h"
#include "Scripts/Avatars/AvatarLoader.h"
#include "Scripts/Avatars/PlayerAvatar.h"
#include "Scripts/Services/Net/Config/NetConfigObject.h"
#include "TestSupport/EngineFixture.h"
#include "TestSupport/FakeBotProvider.h"
#include "TestSupport/HeldWorker.h"
#include "TestSupport/Net/FakeNetApi.h"
#include "TestSupport/Net/LoopbackHttpServer.h"
#include "TestSupport/Net/StepUntil.h"
#include "TestSupport/Net/TestCertificates.h"
#include "TestSupport/StubAuth.h"

namespace {

using Avatars::AvatarLoader;
using Avatars::Texture;

// Makes a square of one colour. PNG loses nothing, so a pixel read back after the download can be
// compared exactly.
std::string Png(int side, Platform::Rendering::Pixel colour) {
    auto t = Platform::Rendering::Texture::Create(side, side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            t->SetPixel(x, y, colour);
    auto bytes = Platform::Rendering::ImageConversion::EncodeToPNG(*t);
    return std::string(bytes.begin(), bytes.end());
}

class AvatarLoaderTest : public TestSupport::EngineFixture {
protected:
    AvatarLoaderTest() {
        server.SetBody("/avatar", Png(8, {200, 30, 30, 255}));
        // The loader gets a function that reads the fixture's config, not a fixed address, so a
        // test can point it elsewhere after construction.
        loader = &root->CreateChild("Avatars").AddComponent<AvatarLoader>([this] { return config; }, &bots);
        loader->Construct(auth.Handle());
        // The virtual clock runs far ahead of the loopback server's real I/O: no retry unless a test wants one.
        loader->avatarLoadRetryDelay = 1e6f;
    }
    // Changes the shared config object in place, so loads started afterwards use the new path.
    void UseServerPath(const std::string& path) { config->avatarServerIp = server.Base() + path; }
    // Steps the engine until the condition holds. The result has to be asserted: false means the
    // wait ended without it.
    bool Until(const std::function<bool()>& condition) { return TestSupport::Net::StepUntil(Engine(), condition); }
    std::vector<std::string> Targets() const { return server.Targets(); }
    // Downloads the loader started for `id`.
    int Sends(int id) const {
        // Compares whole lines, so a request for 57 is not counted as one for 5. The count depends
        // on the exact wording the loader logs.
        auto lines = log.Lines();
        return static_cast<int>(std::count(lines.begin(), lines.end(), "Avatar WWW request for " + std::to_string(id)));
    }
    bool Logged(const std::string& line) const {
        auto lines = log.Lines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    // Must be declared before the config, whose initialiser asks it for its address: members are
    // built in order of declaration.
    TestSupport::Net::LoopbackHttpServer server;
    std::shared_ptr<NetConfigObject> config =
        std::make_shared<NetConfigObject>("ws://game", server.Base() + "/avatar", "http://api");
    TestSupport::FakeBotProvider bots;
    TestSupport::StubAuth auth;
    // The scene owns the loader. Once a test destroys its object, this pointer must not be used
    // again.
    AvatarLoader* loader = nullptr;
};

TEST_F(AvatarLoaderTest, BotPicturesComeAtOnceWithoutARequestOrACacheEntry) {
    std::vector<Texture> got;
    loader->LoadAvatar([&](const Texture& t) { got.push_back(t); }, -2);
    loader->LoadAvatar([&](const Texture& t) { got.push_back(t); }, -2);
    // No frame has been stepped yet, so both callbacks ran inside LoadAvatar.
    ASSERT_EQ(got.size(), 2u);
    EXPECT_NE(got[0], got[1]); // a new texture at every call
    EXPECT_EQ(loader->CachedStore().Count(), 0u);
    StepFrames(3);
    EXPECT_TRUE(Targets().empty());
}

TEST_F(AvatarLoaderTest, DownloadIsCachedAndTheNextLoadAnswersBeforeItReturns) {
    auto& imageObject = root->CreateChild("Image");
    auto& image = imageObject.AddComponent<Platform::UI::RawImage>();
    std::vector<std::string> order;
    Texture got;
    loader->LoadAvatar(Platform::RefOf(&image), 57, [&](const Texture& t) {
        // Notes whether the image was already filled when the callback ran. The expected order is
        // the callback first and the image after it.
        order.push_back(image.texture ? "image first" : "callback first");
        got = t;
    });
    ASSERT_TRUE(Until([&] { return got != nullptr; }));
    EXPECT_EQ(order, std::vector<std::string>{"callback first"});
    EXPECT_EQ(image.texture, got);
    EXPECT_EQ(got->GetPixel(3, 3), (Platform::Rendering::Pixel{200, 30, 30, 255}));
    EXPECT_EQ(Targets(), std::vector<std::string>{"/avatar?id=57"});
    for (const char* line : {"Load avatar for 57", "Load avatar from WWW", "Avatar WWW request for 57",
                             "Avatar loadResult is Success for 57"})
        EXPECT_TRUE(Logged(line)) << line;
    EXPECT_TRUE(Logged("Request address " + server.Base() + "/avatar?id=57"));

    Texture again;
    loader->LoadAvatar([&](const Texture& t) { again = t; }, 57);
    EXPECT_EQ(again, got); // before LoadAvatar returned
    EXPECT_TRUE(Logged("Loaded from avatar cache store"));
    // Still the one request from the first load, so the second answer came from the cache alone.
    EXPECT_EQ(Targets().size(), 1u);
}

TEST_F(AvatarLoaderTest, IdZeroIsRequestedLikeAnyOther) {
    Texture got;
    loader->LoadAvatar([&](const Texture& t) { got = t; }, 0);
    ASSERT_TRUE(Until([&] { return got != nullptr; }));
    EXPECT_EQ(Targets(), std::vector<std::string>{"/avatar?id=0"});
}

TEST_F(AvatarLoaderTest, AFourThousandPixelPictureIsKeptAtTheSizeItIsShown) {
    // 4096 x 4096 in four quarters of one colour each: a PNG of some tens of KB, 64 MB decoded whole.
    const Platform::Rendering::Pixel quarters[4] = {
        {200, 30, 30, 255}, {30, 200, 30, 255}, {30, 30, 200, 255}, {240, 240, 240, 255}};
    auto big = Platform::Rendering::Texture::Create(4096, 4096);
    // The quarter's index is twice the row half plus the column half: x = 3000, y = 100 gives 0 *
    // 2 + 1 = 1.
    for (int y = 0; y < 4096; ++y)
        for (int x = 0; x < 4096; ++x)
            big->SetPixel(x, y, quarters[(y / 2048) * 2 + x / 2048]);
    const auto png = Platform::Rendering::ImageConversion::EncodeToPNG(*big);
    // Frees the 64 MB source before the loader decodes its own two copies.
    big.reset();
    server.SetBody("/avatar", std::string(png.begin(), png.end()));

    std::vector<Texture> got(2);
    loader->LoadAvatar([&](const Texture& t) { got[0] = t; }, 41);
    loader->LoadAvatar([&](const Texture& t) { got[1] = t; }, 42);
    ASSERT_TRUE(Until([&] { return got[0] && got[1]; }));
    std::size_t kept = 0;
    for (int id : {41, 42}) {
        const Texture cached = loader->CachedStore().GetOrNull(id);
        ASSERT_NE(cached, nullptr) << id;
        EXPECT_EQ(cached->Width(), AvatarLoader::MaxAvatarSide) << id;
        EXPECT_EQ(cached->Height(), AvatarLoader::MaxAvatarSide) << id;
        // Four bytes per pixel; the cast comes first so that the product is computed in size_t.
        kept += static_cast<std::size_t>(cached->Width()) * cached->Height() * 4;
        // Samples the middle of each quarter, far from the seams where scaling may mix colours.
        // Quarter 3, for example, is read at (384, 384).
        for (int q = 0; q < 4; ++q)
            EXPECT_EQ(cached->GetPixel(128 + 256 * (q % 2), 128 + 256 * (q / 2)), quarters[q]) << id << " " << q;
    }
    // Each picture is 512 * 512 * 4 bytes, which is 1 MB.
    EXPECT_EQ(kept, 2u << 20); // two pictures, 2 MB in all
}

// The picture decodes on the worker: while it does, frames go on and nothing is shown; it arrives after.
// A loader gone before the decode ends delivers nothing.
TEST_F(AvatarLoaderTest, FramesGoOnWhileAPictureDecodesAndThePictureArrivesAfter) {
    // The round that destroys the loader has to come last, since the loader cannot serve another
    // one.
    for (bool loaderGone : {false, true}) {
        // Holds back background work until Release, so the test decides when the decode may run.
        TestSupport::HeldWorker held;
        auto& image = root->CreateChild("Image").AddComponent<Platform::UI::RawImage>();
        Texture got;
        loader->LoadAvatar(Platform::RefOf(&image), 60, [&](const Texture& t) { got = t; });
        auto& worker = Platform::Tasks::BackgroundWorker::Current();
        ASSERT_TRUE(Until([&] { return worker.Waiting() == 1; })) << "the body has come, its decode waits";
        const auto frames = Engine().FrameCount();
        StepFrames(60);
        EXPECT_EQ(Engine().FrameCount(), frames + 60);
        EXPECT_EQ(got, nullptr);
        EXPECT_EQ(image.texture, nullptr);
        EXPECT_EQ(loader->CachedStore().GetOrNull(60), nullptr);
        // The loader goes after the body has arrived but before its decode has run, so the
        // finished decode has nobody to deliver to.
        if (loaderGone) Engine().GetScene().Destroy(loader->GameObject());
        held.Release();
        ASSERT_TRUE(Until([&] { return worker.Waiting() == 0; }));
        if (loaderGone) {
            // Gives a late delivery a few frames in which it would show up.
            StepFrames(5);
            EXPECT_EQ(got, nullptr);
            EXPECT_EQ(image.texture, nullptr);
            continue;
        }
        ASSERT_TRUE(Until([&] { return got != nullptr; }));
        EXPECT_EQ(image.texture, got);
        EXPECT_EQ(got->GetPixel(3, 3), (Platform::Rendering::Pixel{200, 30, 30, 255}));
        EXPECT_EQ(loader->CachedStore().GetOrNull(60), got);
        // Without this the second round would be answered from the cache, and no decode would ever
        // wait on the worker.
        loader->ResetCacheForId(60);
    }
}

TEST_F(AvatarLoaderTest, ErrorAnswersAndUndecodableBodiesAreNeitherShownNorCached) {
    for (const char* path : {"/missing", "/echo"}) { // 404; a 200 whose body is no picture
        UseServerPath(path);
        int delivered = 0;
        // The server's list grows across both rounds, so the test counts from where this round
        // began.
        const std::size_t before = Targets().size();
        loader->LoadAvatar([&](const Texture&) { ++delivered; }, 9);
        ASSERT_TRUE(Until([&] { return Targets().size() == before + 1; }));
        StepSeconds(5, 0.1);
        EXPECT_EQ(delivered, 0) << path;
        EXPECT_EQ(loader->CachedStore().GetOrNull(9), nullptr) << path;
        EXPECT_EQ(Targets().size(), before + 1) << path << ": a finished download is not retried";
    }
}

TEST_F(AvatarLoaderTest, AStalledDownloadIsStartedAgainEveryRetryDelayAlsoFastForwardedUpToItsAttempts) {
    UseServerPath("/stall");
    loader->avatarLoadRetryDelay = 3;
    // Counted where the loader sends, on the virtual clock: the server's receipt follows in real time.
    int delivered = 0;
    loader->LoadAvatar([&](const Texture&) { ++delivered; }, 5);
    EXPECT_EQ(Sends(5), 1);
    StepSeconds(3.0, 0.05);
    EXPECT_EQ(Sends(5), 1);
    StepSeconds(0.2, 0.05); // after 3 s of game time and one more 0.1 s poll
    EXPECT_EQ(Sends(5), 2);
    EXPECT_TRUE(Logged("ConnectionTimeOut"));
    EXPECT_TRUE(Logged("Retry load avatar"));
    StepSeconds(6.6, 0.05);
    // A round takes about 3.1 s: the delay and one poll. Sends fall at 0, 3.1, 6.2 and 9.3, so
    // there are four by 9.8 s.
    EXPECT_EQ(Sends(5), 4); // a little more than every 3 s, without back-off
    // Taken while the retry loop still waits, so a lower count later shows that the loop has gone.
    const auto waits = Engine().PendingWaits();
    Engine().SetTimeScale(5);
    StepSeconds(3.0, 0.05); // 15 s of game time, polled every 0.5 s of it
    EXPECT_EQ(Sends(5), loader->avatarLoadAttempts);
    EXPECT_TRUE(Logged("Avatar for 5 not loaded after 5 attempts"));
    EXPECT_LT(Engine().PendingWaits(), waits) << "the loop has ended";
    // Another 30 s of game time, enough for several rounds more, must bring no further send.
    StepSeconds(6.0, 0.05);
    EXPECT_EQ(Sends(5), loader->avatarLoadAttempts);
    EXPECT_EQ(delivered, 0);
    ASSERT_TRUE(Until([&] { return Targets().size() >= 2; })); // the server did see the requests again
}

// A seat of a game left: its picture is no longer wanted, so its stalled download ends with it; one whose
// requester also waits for the callback keeps its download in flight but starts none again.
TEST_F(AvatarLoaderTest, AStalledDownloadForAnImageDestroyedMeanwhileEndsOrIsNotRetried) {
    UseServerPath("/stall");
    loader->avatarLoadRetryDelay = 3;
    auto& kept = root->CreateChild("Kept").AddComponent<Platform::UI::RawImage>();
    auto& seat = root->CreateChild("Seat");
    auto& popup = root->CreateChild("Popup");
    int called = 0;
    // The three loads differ in who still wants them: 6 keeps its image, 8 loses the image that
    // was its sole taker, and 9 loses its image but still has a callback.
    loader->LoadAvatar(Platform::RefOf(&kept), 6);
    loader->LoadAvatar(Platform::RefOf(&seat.AddComponent<Platform::UI::RawImage>()), 8);
    loader->LoadAvatar(Platform::RefOf(&popup.AddComponent<Platform::UI::RawImage>()), 9,
                       [&](const Texture&) { ++called; });
    StepSeconds(1, 0.05);
    const auto waits = Engine().PendingWaits();
    Engine().GetScene().Destroy(seat);
    Engine().GetScene().Destroy(popup);
    // The loss is noticed by the polling loop, so a few frames are needed, but not a whole retry
    // delay.
    StepSeconds(0.2, 0.05);
    EXPECT_TRUE(Logged("Avatar for 8 no longer wanted, download ended"));
    EXPECT_LT(Engine().PendingWaits(), waits) << "the seat's loop has ended";
    EXPECT_FALSE(Logged("Avatar for 9 no longer wanted, download ended"));

    // The clock reaches 3.5 s, past the first retry at about 3.1 s. Here 6 is sent again and 9 is
    // given up; the later 5 s bring the third send of 6, due at about 6.2 s.
    StepSeconds(2.3, 0.05);
    EXPECT_EQ(Sends(6), 2);
    EXPECT_TRUE(Logged("Avatar for 9 no longer wanted, not retried"));
    StepSeconds(5, 0.05);
    EXPECT_EQ(Sends(6), 3);
    EXPECT_EQ(Sends(8), 1);
    EXPECT_EQ(Sends(9), 1);
    EXPECT_EQ(called, 0);
}

TEST_F(AvatarLoaderTest, AnImageDestroyedBeforeTheDownloadIsSkippedAndTheCallbackStillRuns) {
    auto& imageObject = root->CreateChild("Image");
    auto& image = imageObject.AddComponent<Platform::UI::RawImage>();
    Texture got;
    // The loader gets a reference that can tell when its image is gone, so destroying the image
    // below leaves it nothing dangling to write to.
    loader->LoadAvatar(Platform::RefOf(&image), 58, [&](const Texture& t) { got = t; });
    Engine().GetScene().Destroy(imageObject);
    ASSERT_TRUE(Until([&] { return got != nullptr; }));
}

TEST_F(AvatarLoaderTest, DownloadsEndWithTheLoader) {
    UseServerPath("/stall");
    int delivered = 0;
    loader->LoadAvatar([&](const Texture&) { ++delivered; }, 5);
    // Waits until the server has the request, so that the download is truly in flight when the
    // loader is destroyed.
    ASSERT_TRUE(Until([&] { return Targets().size() == 1; }));
    Engine().GetScene().Destroy(loader->GameObject());
    StepSeconds(8, 0.1);
    EXPECT_EQ(Targets().size(), 1u);
    EXPECT_EQ(delivered, 0);
}

// Adds a logged-in player 77 with an avatar widget. By the time a test body starts, the login's
// download has finished and is cached, so the server already holds one request.
class PlayerAvatarUploadTest : public AvatarLoaderTest {
protected:
    PlayerAvatarUploadTest() {
        Platform::Services::IImagePicker::SetCurrent(picker);
        auth.id = 77;
        avatar = &Avatars::PlayerAvatar::Create(*root, "Own");
        avatar->AttachTo(&parent, std::make_shared<Avatars::PlayerAvatar::Context>(net.Handle(), loader));
        net.LoginSuccess().Raise(ZuzezNet::PlayerInfoData(77, "Я", 1, 0, 0, 0));
        // This is EXPECT and not ASSERT because gtest's ASSERT macros return from the function,
        // which a constructor does not allow.
        EXPECT_TRUE(Until([&] { return loader->CachedStore().GetOrNull(77) != nullptr; }));
    }
    std::shared_ptr<Platform::Services::FakeImagePicker> picker =
        std::make_shared<Platform::Services::FakeImagePicker>();
    TestSupport::FakeNetApi net;
    Tolvix::Framework::Nodes::Node<Tolvix::Framework::Context::EmptyContext> parent;
    Avatars::PlayerAvatar* avatar = nullptr;
};

TEST_F(PlayerAvatarUploadTest, PickedPictureIsPostedThenTheOwnAvatarIsDownloadedOnceAndAnnounced) {
    auto picked = Platform::Rendering::Texture::Create(16, 12);
    picker->answers.push_back(Platform::Services::PickResult::Chosen(picked));
    Texture announced;
    auto sub = Avatars::PlayerAvatar::AvatarUpdated().Subscribe([&](const Texture& t) { announced = t; });
    // A second widget that takes no part in the upload, there to show that the announcement
    // reaches the others as well.
    auto& other = Avatars::PlayerAvatar::Create(*root, "Other");
    std::vector<Avatars::AvatarChange> heard;
    avatar->SelectAvatar([&](Avatars::AvatarChange c) { heard.push_back(c); });
    ASSERT_TRUE(Until([&] { return announced != nullptr; }));
    EXPECT_EQ(heard, std::vector<Avatars::AvatarChange>{Avatars::AvatarChange::Uploaded});
    EXPECT_EQ(picker->titles, std::vector<std::string>{"Select Image"});
    EXPECT_EQ(picker->maxSides, std::vector<int>{Avatars::MaxAvatarSide}) << "picked, and so uploaded, as shown";
    auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 3u); // login download, upload, fresh download
    const auto& post = requests[1];
    EXPECT_EQ(post.method, "POST");
    EXPECT_EQ(post.target, "/avatar");
    EXPECT_EQ(post.Field("token"), auth.ActiveTokenOrEmpty());
    EXPECT_EQ(post.Field("Content-Type"), "application/x-www-form-urlencoded");
    // The same picture is encoded again at quality 70, and the whole body must match it.
    const auto jpeg = Platform::Rendering::ImageConversion::EncodeToJPG(*picked, 70);
    // Base64 can contain +, / and =, which mean something else in form data, so they have to be
    // escaped.
    EXPECT_EQ(post.body, "data=" + System::Uri::EscapeDataString(System::Convert::ToBase64String(jpeg)));
    // The login had already cached a picture for 77. This third request shows that the upload
    // fetches afresh instead of answering from that entry.
    EXPECT_EQ(requests[2].target, "/avatar?id=77");
    EXPECT_EQ(other.rawImage->texture, announced); // every live avatar shows it
    EXPECT_EQ(avatar->rawImage->texture, announced);
}

TEST_F(PlayerAvatarUploadTest, NothingIsSentWithoutAPictureAndTheCallerHearsWhy) {
    using Avatars::AvatarChange;
    using Platform::Services::PickOutcome;
    for (auto [outcome, change] : {std::pair{PickOutcome::Cancelled, AvatarChange::Cancelled},
                                   std::pair{PickOutcome::Unreadable, AvatarChange::Unreadable},
                                   std::pair{PickOutcome::Unavailable, AvatarChange::PickerUnavailable}}) {
        picker->answers.push_back(Platform::Services::PickResult::Not(outcome));
        std::vector<AvatarChange> heard;
        avatar->SelectAvatar([&](AvatarChange c) { heard.push_back(c); });
        StepSeconds(2, 0.1);
        EXPECT_EQ(heard, std::vector<AvatarChange>{change});
        // The one request is the login's download, so none of these outcomes reached the server.
        EXPECT_EQ(server.Requests().size(), 1u);
    }
    avatar->SelectAvatar(); // nobody listening: nothing scripted is a cancel
    StepSeconds(1, 0.1);
    EXPECT_EQ(server.Requests().size(), 1u);
}

TEST_F(PlayerAvatarUploadTest, TheTokenNeverTravelsInTheClearToAnotherMachine) {
    // Four ways to miss the rule: plain http to another host; a loopback address placed before the
    // @, where a URL holds user details and not the host; a host name that merely begins with
    // localhost; and a loopback host under a scheme that is not http.
    for (std::string address : {"http://avatars.example.invalid/avatar", "http://127.0.0.1:80@avatars.example.invalid/",
                                "http://localhost.example.invalid/avatar", "ftp://127.0.0.1/avatar"}) {
        config->avatarServerIp = address;
        // Stays empty until the callback runs, so a callback that never came cannot pass for a
        // result.
        std::optional<Avatars::AvatarUpload> done;
        loader->UploadAvatar(Platform::Rendering::Texture::Create(4, 4), [&](Avatars::AvatarUpload u) { done = u; });
        // Two frames are enough, because a refusal needs no answer from any server.
        StepFrames(2);
        EXPECT_EQ(done, Avatars::AvatarUpload::Refused) << address;
        EXPECT_EQ(server.Requests().size(), 1u) << address;
        EXPECT_EQ(log.Lines(Platform::LogLevel::Error).back(),
                  "Avatar upload refused: the avatar server is not reached over https")
            << address;
    }
}

// The https check holds through redirects: an upload to an https server that redirects to plain http never
// reaches the plain address, with its token or its body.
TEST_F(PlayerAvatarUploadTest, AnUploadRedirectedFromHttpsToHttpReachesNobody) {
    auto certs = TestSupport::Net::TestCertificates::Make(data.Path());
    // Makes the client accept the test server's certificate; otherwise the upload would fail
    // before it met the redirect.
    Platform::Net::NetOptions::SetExtraCaFile(certs.caFile);
    TestSupport::Net::LoopbackHttpServer secure(&certs);
    // In HTTP, 307 asks for the same method and body at the new address, while clients commonly
    // turn a 302 into a GET. The two would expose different parts of the request.
    for (int status : {302, 307}) {
        secure.SetRedirect("/upload", status, server.Base() + "/avatar");
        config->avatarServerIp = secure.Base() + "/upload";
        std::optional<Avatars::AvatarUpload> done;
        loader->UploadAvatar(Platform::Rendering::Texture::Create(4, 4), [&](Avatars::AvatarUpload u) { done = u; });
        ASSERT_TRUE(Until([&] { return done.has_value(); })) << status;
        EXPECT_NE(done, Avatars::AvatarUpload::Sent) << status;
        EXPECT_EQ(server.Requests().size(), 1u) << status; // the login's download only
        // The https server did receive the token, so the upload really started and was stopped at
        // the redirect.
        EXPECT_EQ(secure.Requests().back().Field("token"), auth.ActiveTokenOrEmpty()) << status;
        EXPECT_EQ(log.Lines(Platform::LogLevel::Error).back(),
                  "Avatar upload failed: The redirect to " + server.Base() +
                      "/avatar was not followed: a request made over https is never sent on in the clear")
            << status;
    }
}

} // namespace
