#include "Scripts/Screens/Canvas/GameplayCanvas.h"

#include "Common/System/Exception.h"
#include "Platform/Log/Debug.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/RectTransform.h"
#include "Scripts/Screens/Canvas/Args/GameCanvasArgs.h"
#include "Scripts/Screens/Canvas/Menu/MenuCanvas.h"

namespace Canvas {

struct GameplayCanvasContext {};

struct GameplayCanvas::Game {};

GameplayCanvas::GameplayCanvas(TableTemplate gameTableContentTemplate)
    : gameTableContentTemplate(std::move(gameTableContentTemplate)) {}

GameplayCanvas::~GameplayCanvas() = default;

void GameplayCanvas::SetContext(std::shared_ptr<const Context> newContext) { context = std::move(newContext); }

void GameplayCanvas::OnActivate(const ArgsPtr& args) {
    if (!std::dynamic_pointer_cast<const Args::LocalGameStartedArgs>(args) &&
        !std::dynamic_pointer_cast<const Args::OnlineGameStartedArgs>(args))
        throw System::ArgumentOutOfRangeException("Specified argument was out of the range of valid values. (Parameter 'args')");
}

void GameplayCanvas::OnDisactivate() { game.reset(); }

void GameplayCanvas::Back() {}

void GameplayCanvas::ForceQuit() { RequestMenu(); }

void GameplayCanvas::RequestMenu() { Switch<MenuCanvas>(std::make_shared<const Args::ShowAdArgs>()); }

void GameplayCanvas::OnDisconnect() { Platform::Debug::Log("Disconnect handled"); }

Gameplay::GameTableContent* GameplayCanvas::GameTableContent() const noexcept { return nullptr; }

GameplayCanvas& GameplayCanvas::Build(Platform::SceneObject& parent, TableTemplate gameTableContentTemplate) {
    auto& object = parent.GetScene().CreateObject("GameplayCanvas", &parent);
    object.AddComponent<Platform::UI::RectTransform>().Stretch();
    auto& canvas = object.AddComponent<GameplayCanvas>(std::move(gameTableContentTemplate));
    object.SetActive(false);
    return canvas;
}

} // namespace Canvas
