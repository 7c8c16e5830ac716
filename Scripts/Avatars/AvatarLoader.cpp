#include "Scripts/Avatars/AvatarLoader.h"

#include <fmt/format.h>

#include "Common/System/Convert.h"
#include "Platform/Core/Engine.h"
#include "Platform/Log/Debug.h"
#include "Platform/Net/WebForm.h"
#include "Platform/Net/WebRequest.h"
#include "Platform/Rendering/ImageConversion.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Tasks/Awaitables.h"
#include "Platform/Tasks/Background.h"
#include "Scripts/Factories/BotFactory.h"
#include "Scripts/Services/Net/ServerClient.h"

namespace Avatars {

using Platform::Debug;
using Platform::Net::WebRequest;
using Platform::Net::WebRequestResult;
using Platform::Tasks::CancellationToken;
using Platform::Tasks::Task;

namespace {

// Real seconds between two looks at a download in flight.
constexpr double PollInterval = 0.1;
constexpr int JpegQuality = 70;

const char* ResultName(WebRequestResult r) {
    switch (r) {
    case WebRequestResult::InProgress:
        return "InProgress";
    case WebRequestResult::Success:
        return "Success";
    case WebRequestResult::ConnectionError:
        return "ConnectionError";
    case WebRequestResult::ProtocolError:
        return "ProtocolError";
    case WebRequestResult::DataProcessingError:
        return "DataProcessingError";
    }
    return "Unknown";
}

// The token travels only encrypted, or to this machine (the tests' servers): the host of a plain http address
// must be a loopback one, read from the authority itself so that "user@host" tricks do not pass. Redirects
// are the request's own check: one carrying the token follows only those to https.
bool MayCarryToken(const std::string& address) {
    if (address.rfind("https://", 0) == 0) return true;
    constexpr std::string_view plain = "http://";
    if (address.rfind(plain, 0) != 0) return false;
    const std::string_view rest = std::string_view(address).substr(plain.size());
    const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    if (authority.find('@') != std::string_view::npos) return false;
    std::string_view host = authority;
    if (!host.empty() && host.front() == '[')
        host = host.substr(0, host.find(']') + 1);
    else
        host = host.substr(0, host.find(':'));
    return host == "127.0.0.1" || host == "localhost" || host == "[::1]";
}

} // namespace

AvatarLoader::Endpoints AvatarLoader::EndpointsOf(Services::Net::ServerClient& serverClient) {
    return [client = Platform::RefOf(&serverClient)]() -> std::shared_ptr<Services::Net::Config::INetConfig> {
        auto* c = client.Get();
        return c ? c->NetConfigObject() : nullptr;
    };
}

AvatarLoader::AvatarLoader(Endpoints endpoints, IBotProvider* provider)
    : endpoints(std::move(endpoints)), botProvider(provider) {}

void AvatarLoader::Awake() {
    if (botProvider) return;
    if (auto* factory = GameObject().GetScene().FindComponent<BotFactory>(true)) {
        botComponent = Platform::RefOf<Platform::Component>(factory);
        botProvider = factory;
    }
}

std::optional<std::string> AvatarLoader::AvatarServer() const {
    auto config = endpoints ? endpoints() : nullptr;
    if (!config) return std::nullopt;
    return config->AvatarServerIp();
}

void AvatarLoader::LoadAvatar(Platform::Ref<Platform::UI::RawImage> image, std::int32_t id,
                              AvatarCallback loadedAvatar) {
    Requester requester{[image] { return image.Get() != nullptr; }, static_cast<bool>(loadedAvatar)};
    Load(
        id,
        [image = std::move(image), loadedAvatar = std::move(loadedAvatar)](const Texture& texture) {
            if (loadedAvatar) loadedAvatar(texture);
            // Held weakly: an image destroyed meanwhile is skipped.
            if (auto* target = image.Get()) Ext::Set(*target, texture);
        },
        std::move(requester));
}

void AvatarLoader::LoadAvatar(AvatarCallback loadedAvatar, std::int32_t id) {
    Load(
        id,
        [loadedAvatar = std::move(loadedAvatar)](const Texture& texture) {
            if (loadedAvatar) loadedAvatar(texture);
        },
        Requester{});
}

void AvatarLoader::Load(std::int32_t id, Delivery deliver, Requester requester) {
    Debug::Log(fmt::format("Load avatar for {0}", id));
    if (id < 0) {
        // A bot: drawn at once, neither requested nor cached.
        if (!botProvider || (botComponent.Raw() && !botComponent))
            throw System::NullReferenceException("element of type BotFactory is null");
        deliver(botProvider->GetRandomAvatar(id));
        return;
    }
    Debug::Log("Load avatar from WWW");
    // The routine's first step, run here: a cached picture needs no routine at all.
    if (DeliverCached(id, deliver)) return;
    Get(Platform::RefOf(this), id, std::move(deliver), std::move(requester), 1, DestroyCancellationToken()).Detach();
}

bool AvatarLoader::DeliverCached(std::int32_t id, const Delivery& deliver) {
    Texture cached = _cachedStore.GetOrNull(id);
    if (!cached) return false;
    Debug::Log("Loaded from avatar cache store");
    deliver(cached);
    return true;
}

Task<void> AvatarLoader::Get(Platform::Ref<AvatarLoader> self, std::int32_t id, Delivery deliver, Requester requester,
                             int attempt, CancellationToken token) {
    if (self->DeliverCached(id, deliver)) co_return;
    Debug::Log(fmt::format("Avatar WWW request for {0}", id));
    auto server = self->AvatarServer();
    if (!server) throw System::NullReferenceException("The avatar server address is not configured");
    // The configured address is an argument here, never a pattern.
    std::string address = fmt::format("{0}?id={1}", *server, id);
    WebRequest request = WebRequest::Get(address);
    Debug::Log("Request address " + address);
    auto& engine = Platform::Engine::Current();
    const double start = engine.Time();
    const float retryDelay = self->avatarLoadRetryDelay;
    bool timeout = false;
    auto sent = request.SendWebRequest(token);
    // A body has arrived once the request ended with an answer; a connection error never brings one.
    auto arrived = [&] { return sent.IsCompleted() && request.Result() != WebRequestResult::ConnectionError; };
    bool connectionErrorLogged = false;
    while (!arrived() && !timeout) {
        if (sent.IsCompleted() && !connectionErrorLogged) {
            Debug::LogError("ConnectionERROR");
            connectionErrorLogged = true;
        }
        if (engine.Time() - start > retryDelay) timeout = true;
        co_await Platform::Tasks::Delay(PollInterval, Platform::TimeBase::Real, token);
        if (!self) co_return;
        // A seat of a game left: nobody would see the picture.
        if (!requester.callbackWaits && !arrived() && requester.Gone()) {
            Debug::Log(fmt::format("Avatar for {0} no longer wanted, download ended", id));
            request.Abort();
            co_return;
        }
    }
    if (timeout) {
        Debug::LogError("ConnectionTimeOut");
        request.Abort();
        // The download in flight still serves a requester gone meanwhile, a new one would not.
        if (requester.Gone()) {
            Debug::Log(fmt::format("Avatar for {0} no longer wanted, not retried", id));
            co_return;
        }
        if (attempt >= self->avatarLoadAttempts) {
            Debug::LogWarning(fmt::format("Avatar for {0} not loaded after {1} attempts", id, attempt));
            co_return;
        }
        Debug::Log("Retry load avatar");
        Get(self, id, std::move(deliver), std::move(requester), attempt + 1, token).Detach();
        co_return;
    }
    // Only a successful answer that decodes as a picture is kept and shown. It decodes on the worker: a
    // 4096 px picture takes a good part of a second, which no frame waits for.
    Texture texture;
    if (request.Result() == WebRequestResult::Success) {
        Platform::Rendering::Texture::PrepareDecoders();
        std::function<Texture()> decode = [body = request.Text()] {
            return Platform::Rendering::Texture::DecodeToFit(body.data(), body.size(), MaxAvatarSide);
        };
        try {
            texture = co_await Platform::Tasks::RunInBackground(std::move(decode), token);
        } catch (const System::OperationCanceledException&) {
            co_return; // the loader is gone
        } catch (const std::exception& e) {
            Debug::LogWarning(fmt::format("Avatar for {0} does not decode: {1}", id, e.what()));
        }
        if (!self) co_return;
    }
    if (texture) {
        self->_cachedStore.Set(id, texture);
        deliver(texture);
        Debug::Log(fmt::format("Avatar loadResult is {0} for {1}", ResultName(request.Result()), id));
    } else {
        Debug::LogWarning(fmt::format("Avatar loadResult is {0} for {1}, not kept", ResultName(request.Result()), id));
    }
}

void AvatarLoader::UploadAvatar(Texture avatar, std::function<void(AvatarUpload)> onDone) {
    if (!avatar) throw System::ArgumentNullException("avatar");
    auto server = AvatarServer();
    if (!server) throw System::NullReferenceException("The avatar server address is not configured");
    const auto jpeg = Platform::Rendering::ImageConversion::EncodeToJPG(*avatar, JpegQuality);
    std::string token = auth ? auth->ActiveTokenOrEmpty() : std::string();
    SendByHttp(Platform::RefOf(this), *server, System::Convert::ToBase64String(jpeg), std::move(token),
               std::move(onDone), DestroyCancellationToken())
        .Detach();
}

Task<void> AvatarLoader::SendByHttp(Platform::Ref<AvatarLoader>, std::string address, std::string body,
                                    std::string token, std::function<void(AvatarUpload)> onDone,
                                    CancellationToken cancel) {
    AvatarUpload outcome = AvatarUpload::Refused;
    if (!MayCarryToken(address)) {
        Debug::LogError("Avatar upload refused: the avatar server is not reached over https");
    } else {
        Platform::Net::WebForm form;
        form.AddField("data", std::move(body));
        WebRequest request = WebRequest::Post(address, form);
        // Kept on https through any redirect.
        request.SetCredentialHeader("token", token);
        co_await request.SendWebRequest(cancel);
        if (request.Result() == WebRequestResult::Success)
            outcome = AvatarUpload::Sent;
        else if (request.Result() == WebRequestResult::ConnectionError)
            outcome = AvatarUpload::ConnectionLost;
        if (request.Result() != WebRequestResult::Success) Debug::LogError("Avatar upload failed: " + request.Error());
        Debug::Log(fmt::format("Avatar upload result is {0}", ResultName(request.Result())));
    }
    if (onDone) onDone(outcome);
}

} // namespace Avatars
