#pragma once

// SDL's keys under the names of the one key map (host/KeyMap.h), which are the browser's.

#include <SDL_keyboard.h>

#include <optional>

#include "host/KeyMap.h"

namespace desktop {

// None for a key the map has no name for.
std::optional<host::KeyPress> keyPressOf(const SDL_Keysym& key);

}  // namespace desktop
