#pragma once

// Lets the content folder serve level files as board templates: the template name
// "levels/<name>" compiles content/levels/<name>.json, with its decorations taken from
// the templates "decorations/<name>".

#include "board/BoardBuilder.h"
#include "platform/content/ContentLibrary.h"

void addLevelTemplates(platform::ContentLibrary& library, const BoardLayout& layout = {});

// Compiles one level file against the library's decorations. Throws LevelFileError.
std::shared_ptr<platform::Template> compileLevel(const LevelDescription& level,
                                                 platform::ContentLibrary& library,
                                                 const BoardLayout& layout = {},
                                                 const std::string& templateName = "");
