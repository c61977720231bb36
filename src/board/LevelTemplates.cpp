#include "board/LevelTemplates.h"

#include "platform/content/ContentLoader.h"

std::shared_ptr<platform::Template> compileLevel(const LevelDescription& level,
                                                 platform::ContentLibrary& library,
                                                 const BoardLayout& layout) {
    const DecorationLookup decorations = [&library](const std::string& name) {
        try {
            return platform::Prefab<>(library.loadTemplate("decorations/" + name));
        } catch (const platform::ContentNameError&) {
            return platform::Prefab<>();  // the builder names the missing decoration
        }
    };
    return buildBoardTemplate(level, layout, decorations);
}

void addLevelTemplates(platform::ContentLibrary& library, const BoardLayout& layout) {
    platform::ContentLibrary* lib = &library;
    library.addTemplateMaker("levels",
                             [lib, layout](const std::filesystem::path& file, const std::string&) {
                                 try {
                                     return std::shared_ptr<const platform::Template>(
                                         compileLevel(readLevelFile(file), *lib, layout));
                                 } catch (const LevelFileError& e) {
                                     throw platform::ContentError(e.what());
                                 }
                             });
}
