#include "Scripts/Screens/Canvas/Menu/MenuCanvas.h"

#include "Platform/Core/Application.h"

namespace Canvas {

void MenuCanvas::Back() { Platform::Application::Quit(); }

} // namespace Canvas
