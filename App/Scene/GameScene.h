#pragma once
// The game's scene as factory functions: the services, the screens under their switcher, the popups, and
// the root that wires them. Building it starts nothing: the root initialises on the scene's first frame.
#include <functional>
#include <memory>
#include <optional>

#include "Platform/Scene/SceneObject.h"
#include "Scripts/Services/Net/Auths/Auth.h"
#include "Scripts/Services/Net/ServerClient.h"

namespace Root {
class ZuzezRootNode;
enum class ZuzezRootMode;
} // namespace Root

namespace App {

struct SceneOptions {
    // The endpoint configuration; empty for the root's own default (Local).
    std::optional<Root::ZuzezRootMode> mode;
    // Whether the scene writes what a window driver reads ("dev-state.json", see DeveloperChannel.h).
    bool developerChannel = false;
    // The server client's socket and HTTP client; empty for the real ones.
    std::function<std::shared_ptr<::Net::Sockets::IWebSocket>(Services::Net::ServerClient&)> webSocketFactory;
    std::function<std::shared_ptr<Services::Net::IHttpClient>(Services::Net::ServerClient&)> httpClientFactory;
};

// The scene's "Services" object with the server client (on the options' socket and HTTP client) and the
// account: the game's scene and the developer scenes that talk to the server start from it.
struct NetServices {
    Platform::SceneObject& object;
    Services::Net::ServerClient& serverClient;
    Services::Net::Auths::Auth& auth;
};
NetServices BuildNetServices(Platform::Scene& scene, const SceneOptions& options);

// Builds the whole scene and returns its root component.
Root::ZuzezRootNode& BuildGameScene(Platform::Scene& scene, const SceneOptions& options = {});

} // namespace App
