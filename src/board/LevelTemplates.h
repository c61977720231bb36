#pragma once

// Lets the content folder serve level files as board templates: the template name
// "levels/<name>" compiles content/levels/<name>.json, with its decorations taken from
// the templates "decorations/<name>".

#include <string_view>

#include "board/BoardBuilder.h"
#include "platform/content/ContentLibrary.h"

// The folder of the level files and of the template names that serve them.
inline constexpr std::string_view kLevelTemplateFolder = "levels";

void addLevelTemplates(platform::ContentLibrary& library, const BoardLayout& layout = {});

// Compiles one level file against the library's decorations. Throws LevelFileError.
std::shared_ptr<platform::Template> compileLevel(const LevelDescription& level,
                                                 platform::ContentLibrary& library,
                                                 const BoardLayout& layout = {},
                                                 const std::string& templateName = "");
