#pragma once
// The game's whole scene on a headless engine, with the server client on a socket that never connects (or
// one a test gives) and an HTTP client that answers nothing.
#include <memory>

#include "App/Scene/GameScene.h"
#include "Scripts/Root/ZuzezRootNode.h"
#include "TestSupport/Net/FakeTransport.h"
#include "TestSupport/UiFixture.h"

namespace AppTests {

class SceneFixture : public TestSupport::UiFixture {
protected:
    SceneFixture() { Answer(); }
    // Drawn into a window of this size.
    SceneFixture(int width, int height) : UiFixture(width, height) { Answer(); }
    void Answer() { http->bodies["http://127.0.0.1:8766/OnlinePlayersCount"] = R"({"count": 3})"; }

    App::SceneOptions Options() {
        App::SceneOptions options;
        options.httpClientFactory = [this](Services::Net::ServerClient&) { return http; };
        options.webSocketFactory = [this](Services::Net::ServerClient&) { return socket; };
        return options;
    }
    Root::ZuzezRootNode& Build() {
        root = &App::BuildGameScene(Engine().GetScene(), Options());
        return *root;
    }

    std::shared_ptr<TestSupport::FakeHttpClient> http = std::make_shared<TestSupport::FakeHttpClient>();
    std::shared_ptr<TestSupport::FakeWebSocket> socket = std::make_shared<TestSupport::FakeWebSocket>();
    Root::ZuzezRootNode* root = nullptr;
};

} // namespace AppTests
