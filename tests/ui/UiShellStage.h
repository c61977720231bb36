#pragma once

// A stage for the UI shell's tests: a world with the game's types whose hook errors reach
// the test, a master canvas and a UI helper read from small content texts, view templates
// made the same way, and ways to look at the view copies the helper placed.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/SceneObject.h"
#include "platform/Template.h"
#include "platform/World.h"
#include "platform/ui/UiButton.h"
#include "ui/extension/UIHelper.h"
#include "ui/views/View.h"

namespace uishell {

inline constexpr float kFrame = 1.0f / 60.0f;

using Brevant::UI::Extension::GameManager::UIHelper;
using Brevant::UI::Views::View;

// A template read from a content text (no other templates or assets may be named).
std::shared_ptr<const platform::Template> templateFrom(const std::string& name,
                                                       const std::string& json);

// A view template: the view type, its framework view with fades of `seconds`, and for the
// types that have one a full-screen start button wired to it.
std::shared_ptr<const platform::Template> viewTemplate(const std::string& type,
                                                       float seconds = 0.2f);

struct StageOptions {
    const char* engineMode = "ScreenSpaceOverlay";
    const char* ownCanvas = "ScreenSpaceOverlayCanvas";  // "" for none
    const char* canvasName = "MasterCanvas";
    int helperMode = 0;
    bool masterCanvas = true;
};

class UiShellStage {
public:
    explicit UiShellStage(const StageOptions& options = {});

    platform::World world;
    platform::SceneObject* canvas = nullptr;    // the master canvas, when made
    platform::SceneObject* safeArea = nullptr;  // its safe area
    UIHelper* helper = nullptr;

    // The four level templates.
    void initializeAll();

    // The view copies under the safe area that are not on their way out, in child order.
    std::vector<View*> copies() const;
    // The one such copy of type T, or nullptr.
    template <class T>
    T* copy() const {
        T* found = nullptr;
        for (View* v : copies()) {
            if (auto* match = dynamic_cast<T*>(v)) {
                EXPECT_EQ(found, nullptr) << "two copies of one view type";
                found = match;
            }
        }
        return found;
    }
    // The type names of the copies that are shown (showing or visible).
    std::vector<std::string> shown() const;

    void runFrame() { world.runFrame(kFrame); }
    // A finger tap at a screen position, delivered in the next frame.
    void tap(platform::Vec2 at);
    void tap(const platform::UiButton& button);
};

// A view of no particular kind that writes down what reaches it.
class SpyView : public View {
public:
    std::vector<std::string>* calls = nullptr;
    std::string label;

    void UpdateUI(const Brevant::UI::Model::UIDataModel& data) override;
    void ShowAnimation() override {}
    void HideAnimation() override {}
};

}  // namespace uishell
