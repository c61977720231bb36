// The content-file reader on any text, as a scene ({"objects": ...}), a template
// ({"root": ...}) or an asset (anything else), with the game's own types: it builds the
// content or refuses it with a ContentError; nothing else may escape, crash or hang. What
// it builds is then put into a world and runs two frames, as a loaded scene does.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "host/GameTypes.h"
#include "platform/Log.h"
#include "platform/Reflection.h"
#include "platform/World.h"
#include "platform/content/ContentJson.h"
#include "platform/content/ContentLoader.h"
#include "platform/content/ContentReader.h"

namespace {

// Every template name is a plain object; assets are unknown.
class PlainLoader final : public platform::ContentLoader {
public:
    std::shared_ptr<const platform::Template> loadTemplate(std::string_view name) override {
        auto made = std::make_shared<platform::Template>(std::string(name));
        return made;
    }
    std::shared_ptr<const platform::Asset> loadAsset(std::string_view name) override {
        throw platform::ContentNameError("no asset \"" + std::string(name) + "\" here");
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        registerGameTypes(platform::TypeRegistry::global());
        platform::Log::setSink([](platform::LogLevel, std::string_view) {});
        return true;
    }();
    (void)ready;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    PlainLoader loader;
    try {
        const platform::Json document = platform::parseContentJson(text, "fuzz.json");
        if (document.is_object() && document.contains("objects")) {
            auto roots = platform::readScene(document, "fuzz.json", loader);
            platform::World world;
            for (auto& root : roots)
                world.attach(std::move(root));
            world.runFrame(1.0f / 60.0f);
            world.runFrame(1.0f / 60.0f);
        } else if (document.is_object() && document.contains("root")) {
            auto root = platform::readTemplateRoot(document, "fuzz.json", loader);
            platform::World world;
            world.attach(std::move(root));
            world.runFrame(1.0f / 60.0f);
            world.runFrame(1.0f / 60.0f);
        } else {
            platform::readAsset(document, "fuzz.json", loader);
        }
    } catch (const platform::ContentError&) {
    }
    return 0;
}
