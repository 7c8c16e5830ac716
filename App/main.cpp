// The game executable.
#include <cstdio>
#include <cstring>

#include "Platform/Core/Application.h"
#include "Platform/Core/Engine.h"
#include "Platform/Scene/SceneObject.h"
#include "Scripts/Tools/MainThreadDispatcher.h"

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("zuzez %s\n", Platform::Application::Version().c_str());
            return 0;
        }
    }
    Platform::Engine engine;
    auto& root = engine.GetScene().CreateObject("Main");
    root.AddComponent<MainThreadDispatcher>();
    engine.Step(0);
    std::printf("zuzez %s: engine started; the game's screens are not built yet.\n",
                Platform::Application::Version().c_str());
    return 0;
}
