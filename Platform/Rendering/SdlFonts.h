#pragma once
// Inside the platform layer only: text straight onto SDL surfaces.
#include <SDL.h>

#include <string_view>

#include "Platform/Rendering/Color.h"
#include "Platform/Rendering/Fonts.h"

namespace Platform::Rendering::detail {

// An RGBA32 surface with the text in `color`, or null; the caller frees it.
SDL_Surface* RenderText(std::string_view utf8, int pixelSize, FontStyle style, Color color, int wrapWidth);

} // namespace Platform::Rendering::detail
