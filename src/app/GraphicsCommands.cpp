#include "app/GraphicsCommands.h"

#include <array>

#include "app/GraphicalCommands.h"
#include "app/PlayCommand.h"
#include "app/RenderCommand.h"

namespace {

const std::array<CommandEntry, 2> kCommands{{
    {kPlay.name, kPlay.summary, runPlayCommand},
    {kRender.name, kRender.summary, runRenderCommand},
}};

}  // namespace

CommandTable graphicsCommands() {
    return kCommands;
}
