/*
 * Turns an SDL key symbol into a key name plus two modifier flags, and yields nothing for keys
 * without a name here, which the caller then ignores.
 */
#include "desktop/SdlKeys.h"

#include <array>
#include <string_view>

namespace desktop {
namespace {

// Letter names are one-character views into this constant, so they stay valid after the call: 'c'
// gives offset 2.
constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyz";

std::optional<std::string_view> nameOf(SDL_Keycode code) {
    switch (code) {
        case SDLK_UP:
            return "ArrowUp";
        case SDLK_DOWN:
            return "ArrowDown";
        case SDLK_LEFT:
            return "ArrowLeft";
        case SDLK_RIGHT:
            return "ArrowRight";
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return "Enter";
        case SDLK_SPACE:
            return " ";
        case SDLK_BACKSPACE:
            return "Backspace";
        case SDLK_ESCAPE:
            return "Escape";
        default:
            break;
    }
    // SDL's letter keys are their lower-case characters.
    if (code >= 'a' && code <= 'z') return kLetters.substr(static_cast<std::size_t>(code - 'a'), 1);
    return std::nullopt;
}

}  // namespace

std::optional<host::KeyPress> keyPressOf(const SDL_Keysym& key) {
    const std::optional<std::string_view> name = nameOf(key.sym);
    if (!name) return std::nullopt;
    // Either Ctrl key sets the first flag, Alt or GUI the second; Shift is not looked at.
    return host::KeyPress{*name, (key.mod & KMOD_CTRL) != 0,
                          (key.mod & (KMOD_ALT | KMOD_GUI)) != 0};
}

}  // namespace desktop
