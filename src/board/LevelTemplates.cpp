/*
 * Turns level files into board templates, either directly through compileLevel or on request
 * through the maker registered with the content library.
 */
#include "board/LevelTemplates.h"

#include "platform/content/ContentLoader.h"

std::shared_ptr<platform::Template> compileLevel(const LevelDescription& level,
                                                 platform::ContentLibrary& library,
                                                 const BoardLayout& layout,
                                                 const std::string& templateName) {
    const DecorationLookup decorations = [&library](const std::string& name) {
        // Only an unknown name becomes an empty prefab; other loading errors pass on to the
        // caller.
        try {
            return platform::Prefab<>(library.loadTemplate("decorations/" + name));
        } catch (const platform::ContentNameError&) {
            return platform::Prefab<>();  // the builder names the missing decoration
        }
    };
    return buildBoardTemplate(level, layout, decorations, templateName);
}

void addLevelTemplates(platform::ContentLibrary& library, const BoardLayout& layout) {
    platform::ContentLibrary* lib = &library;
    // The maker keeps a pointer to the library but its own copy of the layout, so the library must
    // stay at its address while the caller's layout may go.
    const auto compile = [lib, layout](const std::filesystem::path& file, const std::string& name) {
        try {
            return std::shared_ptr<const platform::Template>(
                compileLevel(readLevelFile(file), *lib, layout, name));
        } catch (const LevelFileError& e) {
            // Rethrown as the content system's own error type, keeping the message.
            throw platform::ContentError(e.what());
        }
    };
    library.addTemplateMaker(std::string(kLevelTemplateFolder), compile);
}
