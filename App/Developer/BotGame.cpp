#include "App/Developer/BotGame.h"

#include <map>

#include "Platform/Audio/Audio.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/DefaultControls.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Scripts/Avatars/IAvatarLoader.h"
#include "Scripts/Bots/BotConfigDelayment.h"
#include "Scripts/Factories/BotAvatars.h"
#include "Scripts/Factories/BotFactory.h"
#include "Scripts/Miscs/Tinting.h"
#include "Scripts/Screens/Canvas/Gameplay/GameTableContent.h"
#include "Scripts/Screens/Canvas/Gameplay/GameplayAdapter/Debugging/LocalGameStage.h"
#include "Scripts/Screens/Canvas/Gameplay/TableLook.h"
#include "Scripts/Screens/Canvas/Gameplay/ViewLogic/OnWinPopupsGroup.h"
#include "Scripts/Services/Net/Auths/IAuth.h"
#include "Scripts/UI/Money/MoneyFlow.h"
#include "Scripts/UI/Popups/EnemyProfilePopup.h"
#include "Scripts/UI/Popups/NotifyPopup.h"
#include "Scripts/UI/Popups/ReportPopup.h"
#include "Scripts/Utils/EngineLogger.h"

namespace App::Developer {

namespace {

// The local player of an offline game: no server, a fixed name.
class OfflineAuth final : public Services::Net::Auths::IAuth {
public:
    System::Event<void()>& OnAccountUpdated() override { return updated; }
    std::optional<ZuzezNet::LoginResult> LastResult() const override { return std::nullopt; }
    ZuzezNet::PlayerInfoData PlayerInfo() const override { return {0, "Игрок", 1, 1000, 0, 0}; }
    // An empty token and an empty email stand for having no account on a server; the calls that
    // would change the account do nothing or report failure.
    std::string ActiveTokenOrEmpty() const override { return {}; }
    std::string EmailOrEmpty() const override { return {}; }
    void Relogin() override {}
    void LogoutAndEnterAsGuest() override {}
    void RenameLocal(const std::string&) override {}
    Platform::Tasks::Task<ZuzezNet::SetNewEmailResult> ChangeEmail(const std::string&, const std::string&,
                                                                   Platform::Tasks::CancellationToken) override {
        // The task is already complete when it is returned, so a caller that awaits it goes on
        // with a plain refusal instead of waiting for a server.
        return Platform::Tasks::Task<ZuzezNet::SetNewEmailResult>::FromResult(
            ZuzezNet::SetNewEmailResult::UserNotFound);
    }
    Platform::Tasks::Task<bool> Login(const std::string&, const std::string&,
                                      Platform::Tasks::CancellationToken) override {
        return Platform::Tasks::Task<bool>::FromResult(false);
    }

private:
    System::Event<void()> updated;
};

// Bots' pictures from the factory, the player's a drawn one of its own.
class OfflineAvatars final : public Avatars::IAvatarLoader {
public:
    explicit OfflineAvatars(IBotProvider& bots) : bots(&bots) {}
    void LoadAvatar(Avatars::AvatarCallback loadedAvatar, std::int32_t id) override {
        // The callback runs before this method returns, since no download is involved; a caller
        // must have its state ready before it asks.
        if (loadedAvatar) loadedAvatar(Picture(id));
    }
    void LoadAvatar(Platform::Ref<Platform::UI::RawImage> image, std::int32_t id,
                    Avatars::AvatarCallback loadedAvatar) override {
        auto picture = Picture(id);
        // The callback gets the picture even when the image is already gone; the image itself is
        // looked up afterwards and skipped if it no longer exists.
        if (loadedAvatar) loadedAvatar(picture);
        if (auto* i = image.Get()) Avatars::Ext::Set(*i, picture);
    }
    void UploadAvatar(Avatars::Texture, std::function<void(Avatars::AvatarUpload)> onDone) override {
        if (onDone) onDone(Avatars::AvatarUpload::Refused); // no avatar server offline
    }
    void ResetCacheForId(std::int32_t id) override { cache.erase(id); }

private:
    Avatars::Texture Picture(std::int32_t id) {
        // Indexing the map creates an empty entry for a new id, which the next line fills, so
        // later calls for the same id return the same picture. After ResetCacheForId the entry is
        // made anew. An id of -2 asks the bot factory; 0 or more gets the drawn picture.
        auto& picture = cache[id];
        if (!picture) picture = id < 0 ? bots->GetRandomAvatar(id) : BotAvatars::Draw(7);
        return picture;
    }
    IBotProvider* bots;
    std::map<std::int32_t, Avatars::Texture> cache;
};

// Lives on the scene, with the game it drives.
struct BotGame final : Platform::Component {
    Bots::BotConfigDelayment timing;
    // Held by value, so its address stays the same for the component's whole life; Deal passes
    // that address to the stage together with the component's lifetime.
    OfflineAuth auth;
    std::unique_ptr<OfflineAvatars> avatars;
    std::shared_ptr<Utils::EngineLogger> logger = std::make_shared<Utils::EngineLogger>();
    BotFactory* factory = nullptr;
    Gameplay::GameplayAdapter::Debugging::LocalGameStage* stage = nullptr;
    Platform::Audio::AudioSource* audio = nullptr;
    Popups::NotifyPopup* toasts = nullptr;
    UI::Money::MoneyFlow* money = nullptr;
    // Keeps the current subscription to the end popups; each Deal assigns a new one over it.
    System::Subscription leave;
    int bots = 3;

    // Starts a new game on the same stage. The stage, audio, money, toasts, factory and avatars
    // must have been set by OpenBotGame, as none of the pointers is tested here.
    void Deal() {
        // The running game is left before the next one opens; this call is made on the first deal
        // too, when nothing has been opened yet.
        stage->Leave();
        Gameplay::GameplayAdapter::Debugging::LocalGameStage::Dependencies deps;
        deps.AudioSource = audio;
        // The account lives and dies with this component.
        deps.Auth = Platform::Ref<Services::Net::Auths::IAuth>(&auth, Life());
        deps.AvatarLoader = avatars.get();
        deps.NotifyPopup = toasts;
        deps.MoneyFlow = money;
        deps.Logger = logger;
        Canvas::Args::LocalGameStartedArgs args(factory->GetRandomBots(bots), false, false, false);
        stage->Open(deps, args);
        leave = stage->Content()->OnWinPopupsGroup()->RequestMainMenu().SubscribeWithSkipFirst([this] {
            // The new deal waits for the next frame because Deal leaves the stage and replaces
            // this very subscription, which must not happen while its handler is still running.
            // The component may be destroyed in between, hence the reference that is tested before
            // use.
            Platform::Engine::Current().OnNextFrame([self = Platform::RefOf(this)] {
                if (auto* g = self.Get()) g->Deal();
            });
        });
    }
};

} // namespace

// The number of bots is passed on as given; the command line has already limited it to 1 to 3.
void OpenBotGame(Platform::Scene& scene, int bots) {
    namespace DC = Platform::UI::DefaultControls;
    auto& canvas = DC::CreateCanvas(scene, "Canvas").GameObject();
    constexpr auto whole = Gameplay::TableLook::reference;
    auto& services = DC::CreateRect(canvas, "Services", {}, whole);
    auto& game = services.AddComponent<BotGame>();
    game.bots = bots;
    game.audio = &services.AddComponent<Platform::Audio::AudioSource>();
    game.factory = &services.AddComponent<BotFactory>();
    game.factory->SetContext({game.timing.BotThinkDelayRange(), game.timing.BotDelayBetweenThrows()});
    // Comes after the factory has been added, because the avatars keep a pointer to it. Both
    // belong to the same scene object's components, so the pointer is not held beyond them.
    game.avatars = std::make_unique<OfflineAvatars>(*game.factory);
    auto& coins = DC::CreateRect(canvas, "Coins", {}, whole);
    game.money = &coins.AddComponent<UI::Money::MoneyFlow>();
    auto& stageObject = DC::CreateRect(canvas, "Game", {}, whole);
    stageObject.GetRectTransform()->Stretch();
    game.stage = &stageObject.AddComponent<Gameplay::GameplayAdapter::Debugging::LocalGameStage>();
    auto& dim = DC::CreateImage(canvas, "Tinting", Platform::Rendering::Color{0, 0, 0, 0});
    dim.GameObject().GetRectTransform()->Stretch();
    // The dimmer stretches over the whole canvas, so it must let clicks through to the table even
    // while it is fully transparent.
    dim.raycastTarget = false;
    dim.GameObject().AddComponent<Miscs::Tinting>();
    // A tap on a bot's seat opens its profile; with no server its report goes nowhere.
    Popups::EnemyProfilePopup::Build(canvas, Popups::ReportPopup::Build(canvas));
    game.toasts = &Popups::NotifyPopup::Build(canvas);
    // The table is dealt on the first frame, once every component has started.
    scene.GetEngine().OnNextFrame([self = Platform::RefOf(&game)] {
        if (auto* g = self.Get()) g->Deal();
    });
}

} // namespace App::Developer
