#pragma once
// A game against bots: the player picks the table size and the two rule options and starts; the bots come
// from the bot provider. The options are not remembered between visits.
#include <memory>

#include "Framework/Context/AbstractContext.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Toggle.h"
#include "Scripts/Factories/IBotProvider.h"
#include "Scripts/Screens/Canvas/AbstractCanvas.h"

namespace Canvas {

// The bot provider is a scene component that outlives the lobby.
struct SinglePlayerLobbyCanvasContext final : Tolvix::Framework::Context::Record<SinglePlayerLobbyCanvasContext> {
    IBotProvider* BotProvider;
    explicit SinglePlayerLobbyCanvasContext(IBotProvider* botProvider) : BotProvider(botProvider) {}
    ZUZEZ_RECORD("Context", BotProvider)
};

class SinglePlayerLobbyCanvas : public AbstractCanvas {
public:
    using Context = SinglePlayerLobbyCanvasContext;

    struct Params {
        Platform::Ref<Platform::UI::Button> startGame, backToMain;
        // One toggle per table size, each with a PlayerToggle on its object.
        Platform::Ref<Platform::UI::ToggleGroup> playerCount;
        // On means the attack-one option is off.
        Platform::Ref<Platform::UI::Toggle> attackOne;
        Platform::Ref<Platform::UI::Toggle> transferability;
    };

    SinglePlayerLobbyCanvas() = default;
    explicit SinglePlayerLobbyCanvas(Params params) : params(std::move(params)) {}

    ZUZEZ_CONTEXTFUL_NAME("Canvas.SinglePlayerLobbyCanvas")

    // The lobby's scene under `parent` (a full-screen rect), hidden until the switcher shows it.
    static SinglePlayerLobbyCanvas& Build(Platform::SceneObject& parent);

    void SetContext(std::shared_ptr<const Context> context) { _context = std::move(context); }
    void Init() override;
    void OnActivate(const ArgsPtr&) override {}
    void OnDisactivate() override {}
    const Params& Scene() const noexcept { return params; }

protected:
    void OnDestroy() override;

private:
    void StartGame();

    Params params;
    std::shared_ptr<const Context> _context;
    System::Subscription startClick, backClick;
};

} // namespace Canvas

ZUZEZ_TYPE_NAME(Canvas::SinglePlayerLobbyCanvas, "Canvas.SinglePlayerLobbyCanvas");
