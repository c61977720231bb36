#pragma once

// The game's content folder: scenes, templates and assets read from JSON files.
//
//   <root>/scenes/<Name>.json       a scene, built anew on every load
//   <root>/templates/<name>.json    a template; names may hold '/' for subfolders
//   <root>/assets/<name>.json       a shared read-only asset
//
// Templates and assets are read once and shared. Names never reach outside the root.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/SceneLoad.h"
#include "platform/Template.h"
#include "platform/content/ContentLoader.h"

namespace platform {

class ContentLibrary final : public SceneSource, public ContentLoader {
public:
    // Throws ContentError when `root` is not a folder.
    explicit ContentLibrary(const std::filesystem::path& root);

    const std::filesystem::path& root() const { return root_; }

    // The scene's root objects, detached. Throws SceneError for a name that is not a scene
    // and ContentError for a scene file (or a template or asset it needs) that is bad.
    std::vector<std::unique_ptr<SceneObject>> buildScene(std::string_view name) override;

    // Throw ContentNameError for a name that is unsafe, unknown or part of a cycle of
    // templates and assets that need each other, and ContentError for a bad file.
    std::shared_ptr<const Template> loadTemplate(std::string_view name) override;
    std::shared_ptr<const Asset> loadAsset(std::string_view name) override;

    // Templates made from JSON files of another kind: the template name "<folder>/<rest>"
    // is given to `make` with the file <root>/<folder>/<rest>.json (the same name rules
    // apply, and the result is cached like any template). The game compiles its level
    // files this way. `make` throws ContentError (or a subclass) for a bad file.
    using TemplateMaker = std::function<std::shared_ptr<const Template>(
        const std::filesystem::path& file, const std::string& name)>;
    void addTemplateMaker(std::string folder, TemplateMaker make);

private:
    // Marks a file as being read, so that a file needing itself is caught.
    class Reading {
    public:
        Reading(ContentLibrary& library, const std::string& file);
        Reading(const Reading&) = delete;
        Reading& operator=(const Reading&) = delete;
        ~Reading();

    private:
        ContentLibrary* library_;
    };

    std::filesystem::path locate(std::string_view folder, std::string_view name,
                                 std::string_view kind) const;

    std::filesystem::path root_;
    std::map<std::string, TemplateMaker, std::less<>> makers_;
    std::map<std::string, std::shared_ptr<const Template>, std::less<>> templates_;
    std::map<std::string, std::shared_ptr<const Asset>, std::less<>> assets_;
    std::vector<std::string> reading_;
};

}  // namespace platform
