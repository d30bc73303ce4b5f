// The SDL_ttf side of text, private to the engine.
#pragma once
#include <SDL_ttf.h>

#include "engine/ui/text.h"

namespace vb {

// An open face of a font at a pixel size; falls back to the regular face when a style has no file.
TTF_Font* FaceOf(Font& font, int pixelSize, bool bold, bool italic);

}  // namespace vb
