/*
 * Builds small UI worlds for tests out of JSON texts put together in memory. Each text goes
 * through templateFrom, which parses it into a template, and the stage then instantiates that
 * template in its own world. The constructor makes the optional master canvas and then the helper;
 * initializeAll is a separate step that hands the helper its four view templates. After that the
 * inspection methods read the children of the safe area afresh on each call, and the tap methods
 * queue finger input and run one frame to deliver it.
 */
#include "ui/UiShellStage.h"

#include <nlohmann/json.hpp>

#include "host/GameTypes.h"
#include "platform/Reflection.h"
#include "platform/content/ContentReader.h"
#include "platform/ui/UiView.h"

namespace uishell {
namespace {

// Makes a content text that names another template or asset fail with that name in the error, so
// stage content has to be self-contained.
class NoLoads final : public platform::ContentLoader {
public:
    std::shared_ptr<const platform::Template> loadTemplate(std::string_view name) override {
        throw platform::ContentNameError("the test content names the template " +
                                         std::string(name));
    }
    std::shared_ptr<const platform::Asset> loadAsset(std::string_view name) override {
        throw platform::ContentNameError("the test content names the asset " + std::string(name));
    }
};

void registerOnce() {
    // A static local is initialised once per process, so later calls cost nothing and the global
    // registry is not filled twice.
    static const bool done = [] {
        registerGameTypes(platform::TypeRegistry::global());
        return true;
    }();
    (void)done;
}

bool hasStartButton(const std::string& type) {
    return type == "TapToStartView" || type == "WinView" || type == "LoseView";
}

}  // namespace

std::shared_ptr<const platform::Template> templateFrom(const std::string& name,
                                                       const std::string& json) {
    registerOnce();
    NoLoads loader;
    // Malformed JSON throws from parse. The path is only passed along to the reader; the content
    // comes from the text.
    auto root = platform::readTemplateRoot(nlohmann::json::parse(json),
                                           "templates/" + name + ".json", loader);
    return std::make_shared<const platform::Template>(name, std::move(root));
}

std::shared_ptr<const platform::Template> viewTemplate(const std::string& type, float seconds) {
    nlohmann::json viewComponent = {{"type", type}};
    nlohmann::json root = {{"name", type},
                           {"components",
                            {{{"type", "RectTransform"},
                              {"anchorMin", {0, 0}},
                              {"anchorMax", {1, 1}},
                              {"sizeDelta", {0, 0}}},
                             {{"type", "UiView"},
                              {"viewCategory", "Test"},
                              {"viewName", type},
                              {"showAnimation", {{"duration", seconds}}},
                              {"hideAnimation", {{"duration", seconds}}}},
                             viewComponent}}};
    if (hasStartButton(type)) {
        // Index 2 is viewComponent, the third entry of the components list above, so that order
        // must hold. The reference "start" matches the id given to the child below.
        root["components"][2]["startButton"] = {{"ref", "start"}};
        root["children"] = {{{"name", "StartButton"},
                             {"id", "start"},
                             {"components",
                              {{{"type", "RectTransform"},
                                {"anchorMin", {0, 0}},
                                {"anchorMax", {1, 1}},
                                {"sizeDelta", {0, 0}}},
                               {{"type", "UiButton"}}}}}};
    }
    return templateFrom(type, nlohmann::json{{"root", root}}.dump());
}

UiShellStage::UiShellStage(const StageOptions& options) {
    registerOnce();
    // Without this a test that expects a hook to throw, such as a view enabled without its start
    // button, could not catch the error.
    world.setRethrowErrors(true);
    if (options.masterCanvas) {
        nlohmann::json components = {{{"type", "RectTransform"}},
                                     {{"type", "Canvas"}, {"renderMode", options.engineMode}},
                                     {{"type", "UiCanvas"}, {"canvasName", options.canvasName}}};
        // An empty string leaves this component out. The pointer itself is dereferenced, so it
        // must not be null.
        if (*options.ownCanvas) components.push_back({{"type", options.ownCanvas}});
        const nlohmann::json master = {
            {"root",
             {{"name", "MasterCanvas"},
              {"components", components},
              {"children",
               {{{"name", "SafeArea"},
                 {"components", {{{"type", "RectTransform"}}, {{"type", "SafeArea"}}}}}}}}}};
        canvas = &world.instantiate(templateFrom("MasterCanvas", master.dump())->root());
        safeArea = &canvas->child(0);
    }
    const nlohmann::json helperJson = {
        {"root",
         {{"name", "UI Helper"},
          {"components", {{{"type", "UIHelper"}, {"canvasRenderMode", options.helperMode}}}}}}};
    helper = world.instantiate(templateFrom("UIHelper", helperJson.dump())->root())
                 .getComponent<UIHelper>();
}

void UiShellStage::initializeAll() {
    helper->Initialize(viewTemplate("TapToStartView"), viewTemplate("InGameView"),
                       viewTemplate("WinView"), viewTemplate("LoseView"));
}

std::vector<View*> UiShellStage::copies() const {
    std::vector<View*> out;
    if (!safeArea) return out;
    for (const auto& child : safeArea->children()) {
        // A destroyed object stays among the children until the frame ends, so it has to be
        // filtered out here.
        if (child->destroyRequested()) continue;
        if (View* v = child->getComponent<View>()) out.push_back(v);
    }
    return out;
}

std::vector<std::string> UiShellStage::shown() const {
    std::vector<std::string> out;
    for (View* v : copies()) {
        if (v->FrameworkView()->isShown()) out.push_back(v->typeName());
    }
    return out;
}

void UiShellStage::tap(platform::Vec2 at) {
    // Down and up are both queued before the single frame, so one call is a complete tap.
    world.touch().queueFingerDown(0, at);
    world.touch().queueFingerUp(0, at);
    runFrame();
}

void UiShellStage::tap(const platform::UiButton& button) {
    const auto centre = button.screenCenter();
    // A failed assertion returns from this method only: no tap is sent, the test is marked as
    // failed and the caller carries on.
    ASSERT_TRUE(centre.has_value()) << button.object().name() << " is not on the screen";
    tap(*centre);
}

void SpyView::UpdateUI(const Brevant::UI::Model::UIDataModel& data) {
    if (calls) calls->push_back(label + ":" + std::to_string(data.TestField()));
}

}  // namespace uishell
