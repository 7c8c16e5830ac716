#pragma once
// The one avatar service: downloads a player's picture by id from the avatar server, keeps every picture for
// the run, draws bots from the bot factory at once, and uploads the player's own new picture.
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>

#include "Platform/Scene/Component.h"
#include "Platform/Scene/Ref.h"
#include "Platform/Tasks/Task.h"
#include "Scripts/Avatars/IAvatarLoader.h"
#include "Scripts/Factories/IBotProvider.h"
#include "Scripts/Services/Net/Auths/IAuth.h"
#include "Scripts/Services/Net/Config/INetConfig.h"

namespace Services::Net {
class ServerClient;
}

namespace Avatars {

// Every downloaded picture by player id, for as long as its loader lives. Never evicted.
class AvatarCachedStore {
public:
    void Set(std::int32_t id, Texture texture) { store[id] = std::move(texture); }
    // None when absent.
    Texture GetOrNull(std::int32_t id) const {
        auto it = store.find(id);
        return it == store.end() ? nullptr : it->second;
    }
    void Reset(std::int32_t id) { store.erase(id); }
    std::size_t Count() const noexcept { return store.size(); }

private:
    std::unordered_map<std::int32_t, Texture> store;
};

class AvatarLoader final : public Platform::Component, public IAvatarLoader {
public:
    // The endpoint configuration, read at every request.
    using Endpoints = std::function<std::shared_ptr<Services::Net::Config::INetConfig>()>;

    // Reads the server client's configuration at each request.
    static Endpoints EndpointsOf(Services::Net::ServerClient& serverClient);

    // Without a bot provider the scene's BotFactory is looked up when the loader is created.
    explicit AvatarLoader(Endpoints endpoints, IBotProvider* botProvider = nullptr);

    static constexpr int MaxAvatarSide = Avatars::MaxAvatarSide;

    // Game-time seconds after which a download whose body has not arrived is started again.
    float avatarLoadRetryDelay = 3;
    // Downloads started for one request at most: a server that never answers leaves no endless loop behind.
    int avatarLoadAttempts = 5;

    // The account whose token authorises an upload, held weakly.
    void Construct(Platform::Ref<Services::Net::Auths::IAuth> newAuth) { auth = std::move(newAuth); }

    void LoadAvatar(Platform::Ref<Platform::UI::RawImage> image, std::int32_t id,
                    AvatarCallback loadedAvatar = {}) override;
    void LoadAvatar(AvatarCallback loadedAvatar, std::int32_t id) override;
    void UploadAvatar(Texture avatar, std::function<void(AvatarUpload)> onDone) override;
    void ResetCacheForId(std::int32_t id) override { _cachedStore.Reset(id); }

    AvatarCachedStore& CachedStore() noexcept { return _cachedStore; }

protected:
    void Awake() override;

private:
    using Delivery = std::function<void(const Texture&)>;
    // Who asked, as far as the loader can see: the image to show the picture in (none for a callback only).
    // Once it is gone nothing is started again; without a callback of its own the download ends at once.
    struct Requester {
        std::function<bool()> alive;
        bool callbackWaits = true;
        bool Gone() const { return alive && !alive(); }
    };
    void Load(std::int32_t id, Delivery deliver, Requester requester);
    bool DeliverCached(std::int32_t id, const Delivery& deliver);
    static Platform::Tasks::Task<void> Get(Platform::Ref<AvatarLoader> self, std::int32_t id, Delivery deliver,
                                           Requester requester, int attempt, Platform::Tasks::CancellationToken token);
    static Platform::Tasks::Task<void> SendByHttp(Platform::Ref<AvatarLoader> self, std::string address,
                                                  std::string body, std::string token,
                                                  std::function<void(AvatarUpload)> onDone,
                                                  Platform::Tasks::CancellationToken cancel);
    std::optional<std::string> AvatarServer() const;

    Endpoints endpoints;
    Platform::Ref<Platform::Component> botComponent;
    IBotProvider* botProvider = nullptr;
    Platform::Ref<Services::Net::Auths::IAuth> auth;
    AvatarCachedStore _cachedStore;
};

} // namespace Avatars

ZUZEZ_TYPE_NAME(Avatars::AvatarLoader, "Avatars.AvatarLoader");
