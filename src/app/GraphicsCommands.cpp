/*
 * Gathers the entries of the play and render commands into one table for runCommandLine.
 */
#include "app/GraphicsCommands.h"

#include <array>

#include "app/PlayCommand.h"
#include "app/RenderCommand.h"

namespace {

const std::array<CommandEntry, 2> kCommands{kPlayCommand, kRenderCommand};

}  // namespace

CommandTable graphicsCommands() {
    return kCommands;
}
