/*
 * Finds content files under one root, has them read, and shares the finished templates and assets
 * by name. A load looks in the cache first, then locates the file, puts its label on the reading_
 * chain, reads it and stores the result. The reader gets this library as its loader, so a file
 * that names another one comes back into loadTemplate or loadAsset while the outer load is still
 * running. That nesting is what the chain records. Scenes take the same path without cache or
 * chain.
 */
#include "platform/content/ContentLibrary.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "platform/PlatformTypes.h"
#include "platform/Reflection.h"
#include "platform/content/ContentJson.h"
#include "platform/content/ContentPath.h"
#include "platform/content/ContentReader.h"

namespace platform {
namespace {

// Resolves links in the root up front, because contentFile compares resolved file paths with it
// segment by segment; a root still holding a link would match none of them.
std::filesystem::path canonicalFolder(const std::filesystem::path& root) {
    std::error_code error;
    std::filesystem::path canonical = std::filesystem::canonical(root, error);
    if (error || !std::filesystem::is_directory(canonical, error)) {
        throw ContentError("the content folder " + root.string() + " does not exist");
    }
    return canonical;
}

std::string fileLabel(std::string_view folder, std::string_view name) {
    return std::string(folder) + "/" + std::string(name) + ".json";
}

}  // namespace

ContentLibrary::ContentLibrary(const std::filesystem::path& root) : root_(canonicalFolder(root)) {
    // Content names the engine's own types too, even before any world exists.
    registerPlatformTypes(TypeRegistry::global());
}

ContentLibrary::Reading::Reading(ContentLibrary& library, const std::string& file)
    : library_(&library) {
    auto& chain = library.reading_;
    // With the chain [templates/a.json, templates/b.json], asking for a again reports
    // "templates/a.json -> templates/b.json -> templates/a.json". Starting at the first match
    // leaves out files that merely led to the cycle. The throw comes before push_back, and a
    // constructor that throws gets no destructor call, so the chain stays balanced.
    if (const auto first = std::find(chain.begin(), chain.end(), file); first != chain.end()) {
        std::string cycle;
        for (auto it = first; it != chain.end(); ++it)
            cycle += *it + " -> ";
        throw ContentNameError(file + " needs itself: " + cycle + file);
    }
    chain.push_back(file);
}

ContentLibrary::Reading::~Reading() {
    // Readings are locals of nested loads, so they end in reverse order and the last entry is this
    // one's own.
    library_->reading_.pop_back();
}

std::filesystem::path ContentLibrary::locate(std::string_view folder, std::string_view name,
                                             std::string_view kind) const {
    std::filesystem::path file = contentFile(root_, folder, name, kind);
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        throw ContentNameError("there is no " + std::string(kind) + " " + inQuotes(name) +
                               ": no file " + fileLabel(folder, name) + " in " + root_.string());
    }
    return file;
}

std::vector<std::unique_ptr<SceneObject>> ContentLibrary::buildScene(std::string_view name) {
    checkSceneName(name);
    std::filesystem::path file;
    try {
        file = locate("scenes", name, "scene");
    } catch (const ContentNameError& e) {
        // An unusable or unknown scene name becomes SceneError; faults inside the file are raised
        // later, outside this try, and stay ContentError.
        throw SceneError(e.what());
    }
    const std::string label = fileLabel("scenes", name);
    return readScene(readContentJson(file, label), label, *this);
}

std::shared_ptr<const Template> ContentLibrary::loadTemplate(std::string_view name) {
    if (const auto cached = templates_.find(name); cached != templates_.end())
        return cached->second;
    const auto slash = name.find('/');
    // Only the part before the first '/' picks a maker: with one added for "levels",
    // "levels/cave/one" reads <root>/levels/cave/one.json. With no such maker the same name means
    // <root>/templates/levels/cave/one.json.
    if (slash != std::string_view::npos) {
        if (const auto maker = makers_.find(name.substr(0, slash)); maker != makers_.end()) {
            const std::string folder = maker->first;
            const std::string rest(name.substr(slash + 1));
            const std::filesystem::path file = locate(folder, rest, "file");
            Reading reading(*this, fileLabel(folder, rest));
            std::shared_ptr<const Template> made = maker->second(file, std::string(name));
            templates_.emplace(std::string(name), made);
            return made;
        }
    }
    const std::filesystem::path file = locate("templates", name, "template");
    const std::string label = fileLabel("templates", name);
    Reading reading(*this, label);
    auto root = readTemplateRoot(readContentJson(file, label), label, *this);
    auto made = std::make_shared<const Template>(std::string(name), std::move(root));
    // Stored only once reading has succeeded, so a failed load leaves no entry and the next
    // request reads the file again.
    templates_.emplace(std::string(name), made);
    return made;
}

void ContentLibrary::addTemplateMaker(std::string folder, TemplateMaker make) {
    // A second maker for the same folder replaces the first, but templates already cached stay as
    // they are.
    makers_[std::move(folder)] = std::move(make);
}

std::shared_ptr<const Asset> ContentLibrary::loadAsset(std::string_view name) {
    if (const auto cached = assets_.find(name); cached != assets_.end()) return cached->second;
    const std::filesystem::path file = locate("assets", name, "asset");
    const std::string label = fileLabel("assets", name);
    Reading reading(*this, label);
    std::unique_ptr<Asset> asset = readAsset(readContentJson(file, label), label, *this);
    // The name has to be set here, while the asset is still mutable; from the next line on it is
    // shared as const.
    asset->setAssetName(std::string(name));
    std::shared_ptr<const Asset> made = std::move(asset);
    assets_.emplace(std::string(name), made);
    return made;
}

}  // namespace platform
